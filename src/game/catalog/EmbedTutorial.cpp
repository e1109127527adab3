/*
 * Reads the whole tutorial movie into a string, from disk on each call and without caching; binary
 * mode leaves line ends untouched.
 */
#include "catalog/EmbedTutorial.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/assets/Resources.h"

std::string EmbedTutorial::movieText() {
    const std::string path = eng::Resources::path(Tutorial);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "tutorial: cannot read the movie " << path << "\n";
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
