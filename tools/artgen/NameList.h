#pragma once
// The list of every texture name the game looks up, with the atlas that must
// hold it (names.tsv beside this file). Checks what the families made against
// it: each name exactly once, in its own atlas, nothing unknown.

#include "Art.h"

#include <string>
#include <vector>

namespace art {

class NameList {
public:
    struct Entry {
        std::string name;
        std::string atlas;  // empty for a loose bitmap
    };
    struct Report {
        std::vector<std::string> errors;    // the build must stop
        std::vector<std::string> warnings;  // whole atlases nobody made yet
    };

    // Reads "name<TAB>atlas" lines ('#' starts a comment, "-" marks a loose
    // bitmap). Throws std::runtime_error when the file cannot be read.
    static NameList load(const std::string& path);

    Report check(const std::vector<AtlasSpec>& atlases) const;
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

}  // namespace art
