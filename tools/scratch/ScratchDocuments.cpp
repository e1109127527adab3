/*
 * Makes a uniquely named temp folder and later deletes it; an empty path_ means none was made.
 */
#include "ScratchDocuments.h"

#include <cstdlib>
#include <filesystem>

ScratchDocuments::ScratchDocuments(const std::string& tool) {
    std::error_code error;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
    if (error) return;
    std::string pattern = (temp / ("velmo-" + tool + "-XXXXXX")).string();
    // mkdtemp replaces the X's in place, so pattern then holds the real name.
    if (::mkdtemp(pattern.data())) path_ = pattern;
}

ScratchDocuments::~ScratchDocuments() {
    if (path_.empty()) return;
    // Without this, a failed removal would throw inside the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}
