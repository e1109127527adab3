// Decimal numbers read as std::from_chars reads them, on any C++ library.

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>
#include <version>

#include "engine/core/Decimal.h"

namespace {

// The error decides which fields count: value is compared only on success, length on success and
// out of range, so both zeros in the invalid_argument rows are fillers.
struct Case {
    const char* text;
    std::errc error;
    double value;        // when read (NaN: a NaN)
    std::size_t length;  // characters taken
};

// Length marks where reading must stop: "1e" gives 1 with length 1, as an exponent without digits
// stays unread, while "5." takes its point too.
const Case cases[] = {
    {"0", {}, 0, 1},
    {"2.7", {}, 2.7, 3},
    {"-0.5", {}, -0.5, 4},
    {".5", {}, 0.5, 2},
    {"5.", {}, 5, 2},
    {"1e3", {}, 1000, 3},
    {"1E-2", {}, 0.01, 4},
    {"1e", {}, 1, 1},
    {"12abc", {}, 12, 2},
    {"0.1", {}, 0.1, 3},
    {"123456789012345678901234567890", {}, 1.2345678901234568e29, 30},
    {"4.9e-324", {}, 4.9e-324, 8},  // the least subnormal: in range
    {"1.7976931348623157e308", {}, 1.7976931348623157e308, 22},
    {"inf", {}, std::numeric_limits<double>::infinity(), 3},
    {"-Infinity", {}, -std::numeric_limits<double>::infinity(), 9},
    {"nan", {}, std::nan(""), 3},
    {"1e400", std::errc::result_out_of_range, 0, 5},
    {"-1e400", std::errc::result_out_of_range, 0, 6},
    {"1e-400", std::errc::result_out_of_range, 0, 6},
    {"", std::errc::invalid_argument, 0, 0},
    {"+1", std::errc::invalid_argument, 0, 0},
    {" 1", std::errc::invalid_argument, 0, 0},
    {"x", std::errc::invalid_argument, 0, 0},
    {"-", std::errc::invalid_argument, 0, 0},
    {"e5", std::errc::invalid_argument, 0, 0},
};

// No row expects 42, so a refused parse that still wrote a result would show.
constexpr double kUntouched = 42;

}  // namespace

TEST(Decimal, ReadsAsFromCharsDoes) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = c.text;
        double value = kUntouched;
        const auto r = eng::Decimal::parse(text.data(), text.data() + text.size(), value);
        EXPECT_EQ(r.ec, c.error);
        if (c.error == std::errc()) {
            EXPECT_EQ(static_cast<std::size_t>(r.ptr - text.data()), c.length);
            // NaN equals nothing, itself included, so it needs its own check.
            if (std::isnan(c.value)) {
                EXPECT_TRUE(std::isnan(value));
            } else {
                EXPECT_EQ(value, c.value);
            }
        } else {
            EXPECT_EQ(value, kUntouched) << "a refused text leaves the value alone";
        }
        // An out-of-range number is still consumed whole, "1e400" to length 5, so a caller can
        // read on behind it.
        if (c.error == std::errc::result_out_of_range) {
            EXPECT_EQ(static_cast<std::size_t>(r.ptr - text.data()), c.length);
        }
#if defined(__cpp_lib_to_chars) && defined(__GLIBCXX__)
        // Where the library has it, the standard reading agrees.
        double expected = kUntouched;
        // Starts from the same 42 as value, so the comparison below also holds for refused texts,
        // where neither is written.
        const auto s = std::from_chars(text.data(), text.data() + text.size(), expected);
        EXPECT_EQ(r.ec, s.ec);
        EXPECT_EQ(r.ptr, s.ptr);
        if (!std::isnan(expected)) {
            EXPECT_EQ(value, expected);
        }
#endif
    }
}

TEST(Decimal, FloatsRangeIsTheirOwnAndTheLocaleDoesNotMatter) {
    // A locale that writes a comma before the fraction, where one is installed.
    const bool commaLocale = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    // Both are ordinary doubles, but 1e39 lies above float's maximum of about 3.4e38 and 1e-50
    // below its least subnormal.
    for (const char* text : {"1e39", "1e-50"}) {
        float value = 7;
        const std::string t = text;
        EXPECT_EQ(eng::Decimal::parse(t.data(), t.data() + t.size(), value).ec, std::errc::result_out_of_range) << text;
        EXPECT_EQ(value, 7);
    }
    float value = 0;
    // Exact in binary, so plain equality works; a reader obeying a comma locale would stop after
    // "3".
    const std::string t = "3.25";
    const auto r = eng::Decimal::parse(t.data(), t.data() + t.size(), value);
    EXPECT_EQ(r.ec, std::errc());
    EXPECT_EQ(value, 3.25f);
    EXPECT_EQ(r.ptr, t.data() + t.size());
    // The locale is process-wide, so later tests would inherit the comma. A failed setlocale
    // changed nothing and needs no undoing.
    if (commaLocale) std::setlocale(LC_NUMERIC, "C");
}
