#pragma once
// The six stage files, stagelevel1 to stagelevel6: XML text kept in the
// build's asset folder under stages/.

#include <string>

class EmbedStageData {
public:
    EmbedStageData() = delete;
    static constexpr unsigned FILE_COUNT = 6;

    // True for the member names "stagelevel1" to "stagelevel6".
    static bool has(const std::string& name);
    // The member name of file k (1 to 6), e.g. "stagelevel3".
    static std::string name(unsigned k);
    // Path of a member relative to the resource root ("stages/NAME.xml").
    static std::string relativePath(const std::string& name);
    // The text of a member; "" (with a warning on stderr) when the name is not
    // a member or the file cannot be read.
    static std::string text(const std::string& name);
};
