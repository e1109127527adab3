#pragma once
// Checks of UTF-8 text.

#include <string_view>

class Utf8 {
public:
    Utf8() = delete;

    // True for well-formed UTF-8: no stray or missing continuation bytes, no
    // overlong forms, no surrogates, nothing above U+10FFFF.
    static bool isValid(std::string_view text);
};
