// Writes the shipped stage files into the folder given as the seed corpus of
// fuzz_stage.

#include <filesystem>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    namespace fs = std::filesystem;
    const fs::path from = fs::path(VELMO_STAGE_DIR);
    for (int k = 1; k <= 6; ++k) {
        const std::string name = "stagelevel" + std::to_string(k) + ".xml";
        std::error_code ec;
        fs::copy_file(from / name, fs::path(argv[1]) / name, fs::copy_options::overwrite_existing, ec);
    }
    return 0;
}
