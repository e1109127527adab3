#pragma once
// Readers of the attribute values of stage-file elements, in the forms the
// stage files use. Numbers are read without regard to the C locale.
//  - number: absent or empty reads `fallback` (0); text that is not a number
//    reads 0 with a warning;
//  - whole: a number with its fraction cut off (absent, empty or not a number: 0);
//  - degrees: a number of degrees, positive clockwise on the screen;
//  - flag: on only for the exact text "true";
//  - text: absent reads "";
//  - direction words: the substrings "top", "left", "bottom" and "right".

#include <string>

#include <pugixml.hpp>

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

    // A warning about stage data that cannot be built as written, on stderr:
    // "velmo: stage data: <element>: <what>".
    static void warn(const pugi::xml_node& element, const std::string& what);
};
