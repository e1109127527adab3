#pragma once
// Readers of the value forms of stage-file attributes. Numbers are read the
// same way whatever the process locale is: ASCII blanks around the text are
// ignored, then the whole rest must be a decimal number ("12", "-3.5", "1e2").

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/Geometry.h"

namespace stagevalue {

// The number the text holds, or nothing when it is empty or not a number.
std::optional<double> parseNumber(std::string_view text);

// An attribute read as a number: 0 when absent, empty or not a number.
double number(const pugi::xml_node& element, const char* name);
// An attribute read as a whole number (fraction cut off, never below 0): 0
// when absent, empty or not a number.
unsigned whole(const pugi::xml_node& element, const char* name);
// The shot quota of a `data` element's `max`: 0 when absent or empty, 1 when
// it is not a number, the whole part otherwise (never below 0).
unsigned quota(const pugi::xml_node& element);
// On only for the exact text "true".
bool flag(const pugi::xml_node& element, const char* name);
// The attribute's text; "" when absent.
std::string text(const pugi::xml_node& element, const char* name);
// True when the attribute is present with a text that is not a number
// (what the stage checker reports).
bool isMalformedNumber(const pugi::xml_node& element, const char* name);

// Removes blanks (U+0020) and ideographic spaces (U+3000, UTF-8 E3 80 80).
std::string stripBlanks(std::string_view text);
// Splits a comma-separated list; "a,,b" gives three entries, "" gives one empty entry.
std::vector<std::string> splitList(std::string_view text);

// The vertices of a `poly`: the numbers of `data` after stripping blanks,
// each multiplied by the numeric entry of `multi` at its index, then with the
// numeric entry of `add` at its index added. Entries that are empty or not
// numbers change nothing; entries beyond `data` are ignored. A non-numeric
// `data` entry reads 0; an odd last number is dropped.
std::vector<eng::Point> polyVertices(std::string_view data, std::string_view multi, std::string_view add);

}  // namespace stagevalue
