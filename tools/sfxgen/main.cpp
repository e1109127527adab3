// sfxgen: synthesises every sound effect of the game from the recipes file
// into 16-bit mono WAV files, one per [section].
//
//   sfxgen RECIPES OUTDIR          write OUTDIR/<name>.wav for every recipe
//   sfxgen --list RECIPES          print the recipe names, one a line

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "RecipeReader.h"
#include "Synth.h"
#include "WavWriter.h"

namespace {

constexpr int kSampleRate = 44100;

bool readRecipes(const std::string& path, std::vector<Recipe>& recipes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "sfxgen: cannot read " << path << "\n";
        return false;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    if (!RecipeReader::parse(text, recipes, error)) {
        std::cerr << path << ": " << error << "\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<Recipe> recipes;
    if (argc == 3 && std::string(argv[1]) == "--list") {
        if (!readRecipes(argv[2], recipes)) return 1;
        for (const Recipe& r : recipes) std::cout << r.name << "\n";
        return 0;
    }
    if (argc != 3) {
        std::cerr << "usage: sfxgen RECIPES OUTDIR | sfxgen --list RECIPES\n";
        return 2;
    }
    if (!readRecipes(argv[1], recipes)) return 1;
    const std::filesystem::path dir = argv[2];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const Synth synth(kSampleRate);
    for (const Recipe& r : recipes) {
        const std::string path = (dir / (r.name + ".wav")).string();
        if (!WavWriter::write(path, synth.render(r), kSampleRate)) {
            std::cerr << "sfxgen: cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}
