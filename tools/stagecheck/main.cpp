// Checks stage files. Usage: stagecheck [--quiet] [--bakes] PATH...
// Each PATH is a stage file named stagelevelK.xml (K = 1 to 6) or a folder
// holding all six. Prints every fault (file, stage, element, what) and exits
// with 1 when there is any, 2 on a usage error. --bakes prints, before the
// faults of each file, the pixels each stage's baked pictures take on the
// phone.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "StageCheck.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    bool quiet = false, bakes = false;
    std::vector<fs::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--quiet") {
            quiet = true;
        } else if (a == "--bakes") {
            bakes = true;
        } else if (fs::is_directory(a)) {
            for (int k = 1; k <= 6; ++k) files.push_back(fs::path(a) / ("stagelevel" + std::to_string(k) + ".xml"));
        } else {
            files.emplace_back(a);
        }
    }
    if (files.empty()) {
        std::fprintf(stderr, "usage: stagecheck [--quiet] [--bakes] FILE-OR-FOLDER...\n");
        return 2;
    }
    std::size_t faults = 0;
    const std::regex nameForm("stagelevel([1-6])\\.xml");
    for (const fs::path& p : files) {
        const std::string name = p.filename().string();
        std::smatch m;
        const unsigned k = std::regex_match(name, m, nameForm) ? static_cast<unsigned>(std::stoul(m[1])) : 0;
        std::ifstream in(p, std::ios::binary);
        std::vector<stagecheck::Fault> found;
        std::vector<std::string> report;
        if (!in) {
            found.push_back({name, 0, "", "cannot be read"});
        } else {
            std::ostringstream s;
            s << in.rdbuf();
            found = stagecheck::checkFile(s.str(), k, name, bakes ? &report : nullptr);
        }
        for (const std::string& line : report) std::printf("%s\n", line.c_str());
        for (const auto& f : found) std::printf("%s\n", f.text().c_str());
        faults += found.size();
    }
    if (!quiet) std::printf("stagecheck: %zu file(s), %zu fault(s)\n", files.size(), faults);
    return faults ? 1 : 0;
}
