#pragma once
// Readers of the attribute values of stage-file elements, in the forms the
// stage files use. Numbers are read without regard to the C locale.
//  - number: absent or empty reads `fallback` (0); text that is not a number
//    reads 0 with a warning;
//  - whole: a number with its fraction cut off (absent, empty or not a number: 0);
//  - degrees: a number of degrees, positive clockwise on the screen;
//  - flag: on only for the exact text "true";
//  - text: absent reads "";
//  - direction words: the substrings "top", "left", "bottom" and "right";
//  - the shot quota (`data` `max`): absent or empty 0, not a number 1;
//  - number lists (`poly`): comma-separated, blanks and ideographic spaces removed.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/Geometry.h"

class StageValue {
public:
    StageValue() = delete;

    // The largest size (a width, height, radius or length, in pixels) that a
    // gimmick element may give; larger ones are refused as bad data.
    static constexpr double MAX_SIZE = 100000;

    static double number(const pugi::xml_node& element, const char* name, double fallback = 0);
    static long whole(const pugi::xml_node& element, const char* name);
    static double degrees(const pugi::xml_node& element, const char* name) { return number(element, name); }
    static bool flag(const pugi::xml_node& element, const char* name);
    static std::string text(const pugi::xml_node& element, const char* name);
    // True when the attribute's text holds `word` ("top", "left", ...).
    static bool hasWord(const pugi::xml_node& element, const char* name, const char* word);

    // The text forms themselves: `ok` (when given) says whether the text was
    // a number; empty text is not.
    static double parseNumber(const std::string& text, bool* ok = nullptr);
    // The number a text holds, or nothing when it is empty or not a number.
    static std::optional<double> toNumber(std::string_view text);

    // The shot quota of a `data` element's `max`: 0 when absent or empty, 1
    // when it is not a number, the whole part otherwise (never below 0).
    static unsigned quota(const pugi::xml_node& element);

    // Removes blanks (U+0020) and ideographic spaces (U+3000, UTF-8 E3 80 80).
    static std::string stripBlanks(std::string_view text);
    // Splits a comma-separated list; "a,,b" gives three entries, "" one empty entry.
    static std::vector<std::string> splitList(std::string_view text);
    // The vertices of a `poly`: the numbers of `data` after stripping blanks,
    // each multiplied by the numeric entry of `multi` at its index, then with
    // the numeric entry of `add` at its index added. Entries that are empty or
    // not numbers change nothing; entries beyond `data` are ignored. A
    // non-numeric `data` entry reads 0; an odd last number is dropped.
    static std::vector<eng::Point> polyVertices(std::string_view data, std::string_view multi, std::string_view add);

    // A warning about stage data that cannot be built as written, on stderr:
    // "velmo: stage data: <element>: <what>".
    static void warn(const pugi::xml_node& element, const std::string& what);
};
