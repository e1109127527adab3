#pragma once
// Decimal numbers read from text, as std::from_chars reads them, on every
// C++ library: the phones' library has no floating-point from_chars. Always
// the C locale's form (a point before the fraction), whatever the process's
// locale. The same contract as std::from_chars with chars_format::general:
// no leading blanks or plus sign; "inf", "infinity" and "nan" in any case;
// a value beyond the type's range gives result_out_of_range and leaves
// `value` as it was.

#include <charconv>

namespace eng {

class Decimal {
public:
    Decimal() = delete;

    static std::from_chars_result parse(const char* first, const char* last, double& value);
    static std::from_chars_result parse(const char* first, const char* last, float& value);
};

}  // namespace eng
