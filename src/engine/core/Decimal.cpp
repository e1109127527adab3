#include "engine/core/Decimal.h"

#include <fast_float/fast_float.h>

#include <cmath>
#include <system_error>

namespace eng {

namespace {

// True when the digits before the exponent are not all zero.
bool hasNonZeroDigit(const char* first, const char* last) {
    for (const char* p = first; p < last; ++p) {
        if (*p == 'e' || *p == 'E') break;
        if (*p >= '1' && *p <= '9') return true;
    }
    return false;
}

template <typename T>
std::from_chars_result parseAs(const char* first, const char* last, T& value) {
    T parsed{};
    const fast_float::from_chars_result r = fast_float::from_chars(first, last, parsed);
    std::from_chars_result out{r.ptr, r.ec};
    if (r.ec != std::errc()) return out;
    // fast_float rounds a number beyond the range to infinity or zero, where
    // std::from_chars reports it out of range.
    const bool spelledEndless = first < r.ptr && (*first == 'i' || *first == 'I' ||
                                                  (*first == '-' && r.ptr - first > 1 && (first[1] == 'i' || first[1] == 'I')));
    const bool overflow = std::isinf(parsed) && !spelledEndless;
    const bool underflow = parsed == 0 && hasNonZeroDigit(first, r.ptr);
    if (overflow || underflow) {
        out.ec = std::errc::result_out_of_range;
        return out;
    }
    value = parsed;
    return out;
}

}  // namespace

std::from_chars_result Decimal::parse(const char* first, const char* last, double& value) {
    return parseAs(first, last, value);
}

std::from_chars_result Decimal::parse(const char* first, const char* last, float& value) {
    return parseAs(first, last, value);
}

}  // namespace eng
