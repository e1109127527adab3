// Writes the seed corpus of the movie reader: the shipped movies, as they stand.

#include <filesystem>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: corpus_movie <folder>\n";
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path out(argv[1]);
    fs::create_directories(out);
    for (const auto& entry : fs::directory_iterator(fs::path(VELMO_ROOT) / "assets" / "movies"))
        if (entry.path().extension() == ".movie")
            fs::copy_file(entry.path(), out / entry.path().filename(), fs::copy_options::overwrite_existing);
    return 0;
}
