#pragma once
// The rules the stage files keep, checked on their text: record counts per
// file, the limits of every record, value forms, sound shapes and the
// settings gimmicks need, and the pixels the stage's bakes take. Each fault names the file, the stage and the element.

#include <string>
#include <vector>

namespace stagecheck {

struct Fault {
    std::string file;     // "stagelevel1.xml"
    unsigned stage = 0;   // stage number (0: the file as a whole)
    std::string element;  // "<box> #4" (the record's 1-based child element), or ""
    std::string message;

    std::string text() const;
};

// Checks the text of stage file k (1 to 6) named `fileName`. With `bakes`,
// adds a line a stage with the pixels its baked pictures take on the phone
// (see BakeBudget); a stage over the budget is a fault either way.
std::vector<Fault> checkFile(const std::string& text, unsigned k, const std::string& fileName,
                             std::vector<std::string>* bakes = nullptr);

}  // namespace stagecheck
