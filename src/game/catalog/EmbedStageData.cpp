/*
 * Maps stage file names to paths and reads their text from disk afresh on each call, accepting
 * only names that has() recognises.
 */
#include "catalog/EmbedStageData.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/assets/Resources.h"

bool EmbedStageData::has(const std::string& n) {
    for (unsigned k = 1; k <= FILE_COUNT; ++k)
        if (n == name(k)) return true;
    return false;
}

// Does no range check: name(7) gives "stagelevel7", which has() then rejects.
std::string EmbedStageData::name(unsigned k) { return "stagelevel" + std::to_string(k); }

std::string EmbedStageData::relativePath(const std::string& n) { return "stages/" + n + ".xml"; }

std::string EmbedStageData::text(const std::string& n) {
    if (!has(n)) {
        std::fprintf(stderr, "EmbedStageData: no stage file named %s\n", n.c_str());
        return "";
    }
    const std::string path = eng::Resources::path(relativePath(n));
    // Binary mode keeps the bytes as stored, without line-end translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "EmbedStageData: cannot read %s\n", path.c_str());
        return "";
    }
    std::ostringstream s;
    // An empty file also yields "", but without a warning.
    s << in.rdbuf();
    return s.str();
}
