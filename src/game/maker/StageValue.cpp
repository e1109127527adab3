/*
 * Turns the text of stage-file attributes into numbers, flags, words and polygon corners. The
 * numeric readers all end in parseNumber, which reports failure apart from the value, and they
 * differ in what they make of a failure: number warns and gives 0, quota gives 1, toNumber gives
 * nothing. polyVertices chains stripBlanks, splitList and toNumber. No state is kept between
 * calls.
 */
#include "maker/StageValue.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/Decimal.h"

double StageValue::parseNumber(const std::string& text, bool* ok) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    while (first < last && (*first == ' ' || *first == '\t' || *first == '\n' || *first == '\r')) ++first;
    while (last > first && (last[-1] == ' ' || last[-1] == '\t' || last[-1] == '\n' || last[-1] == '\r')) --last;
    if (first < last && *first == '+') ++first;  // the parse takes no plus sign
    double value = 0;
    const auto [end, error] = eng::Decimal::parse(first, last, value);
    // The whole trimmed text must be used up, so "12px" fails instead of reading 12; an infinite
    // value fails too.
    const bool good = first < last && error == std::errc() && end == last && std::isfinite(value);
    if (ok) *ok = good;
    return good ? value : 0;
}

double StageValue::number(const pugi::xml_node& element, const char* name, double fallback) {
    const pugi::xml_attribute a = element.attribute(name);
    const std::string t = a ? a.value() : "";
    // Only a text of no length takes the fallback; one of blanks alone goes on, warns and reads 0.
    if (t.empty()) return fallback;
    bool ok = false;
    const double v = parseNumber(t, &ok);
    if (!ok) warn(element, std::string("attribute ") + name + "=\"" + t + "\" is not a number; read as 0");
    return v;
}

long StageValue::whole(const pugi::xml_node& element, const char* name) {
    const double v = number(element, name);
    // Keeps the cast below within a 32-bit long: 3000000000 reads 0 rather than a clipped value,
    // while -3.7 gives -3.
    if (!(std::fabs(v) < 2e9)) return 0;
    return static_cast<long>(std::trunc(v));
}

bool StageValue::flag(const pugi::xml_node& element, const char* name) {
    return text(element, name) == "true";
}

std::string StageValue::text(const pugi::xml_node& element, const char* name) {
    const pugi::xml_attribute a = element.attribute(name);
    return a ? a.value() : "";
}

bool StageValue::hasWord(const pugi::xml_node& element, const char* name, const char* word) {
    return text(element, name).find(word) != std::string::npos;
}

void StageValue::warn(const pugi::xml_node& element, const std::string& what) {
    std::fprintf(stderr, "velmo: stage data: <%s>: %s\n", element.name(), what.c_str());
}

std::optional<double> StageValue::toNumber(std::string_view text) {
    bool ok = false;
    const double v = parseNumber(std::string(text), &ok);
    if (!ok) return std::nullopt;
    return v;
}

unsigned StageValue::quota(const pugi::xml_node& element) {
    const std::string t = text(element, "max");
    // Blanks alone count as empty here; parseNumber would fail them and make the quota 1.
    if (t.find_first_not_of(" \t\n\r") == std::string::npos) return 0;
    bool ok = false;
    const double v = parseNumber(t, &ok);
    if (!ok) return 1;
    if (!(v > 0)) return 0;
    // Casting a double past the unsigned range is undefined, so the quota stops at the 32-bit
    // maximum. Below it the fraction is cut: 2.9 gives 2 and 0.5 gives 0.
    if (v >= 4294967295.0) return 4294967295u;
    return static_cast<unsigned>(v);
}

std::string StageValue::stripBlanks(std::string_view t) {
    std::string out;
    out.reserve(t.size());
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == ' ') continue;
        if (i + 2 < t.size() && static_cast<unsigned char>(t[i]) == 0xE3 && static_cast<unsigned char>(t[i + 1]) == 0x80 &&
            static_cast<unsigned char>(t[i + 2]) == 0x80) {
            // Two here and one from the loop pass the three bytes of the ideographic space.
            i += 2;
            continue;
        }
        out.push_back(t[i]);
    }
    return out;
}

std::vector<std::string> StageValue::splitList(std::string_view t) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = t.find(',', start);
        out.emplace_back(t.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        // After a closing comma, start equals the length and substr gives a last empty entry, so
        // "a," makes two.
        start = comma + 1;
    }
    return out;
}

// Multiplies before it adds: data "10,20,30" with multi "2" and add "1,5" becomes 20,20,30, then
// 21,25,30, and gives the one point (21, 25).
std::vector<eng::Point> StageValue::polyVertices(std::string_view data, std::string_view multi, std::string_view add) {
    std::vector<double> values;
    for (const std::string& e : splitList(stripBlanks(data))) values.push_back(toNumber(e).value_or(0));
    auto apply = [&](std::string_view list, bool multiply) {
        if (list.empty()) return;
        const std::vector<std::string> entries = splitList(stripBlanks(list));
        for (std::size_t i = 0; i < entries.size() && i < values.size(); ++i)
            if (const auto v = toNumber(entries[i])) values[i] = multiply ? values[i] * *v : values[i] + *v;
    };
    apply(multi, true);
    apply(add, false);
    // A value past the float range becomes an endless one (which the shape
    // check refuses) rather than an undefined conversion.
    auto toFloat = [](double v) {
        constexpr double largest = std::numeric_limits<float>::max();
        constexpr float endless = std::numeric_limits<float>::infinity();
        return std::fabs(v) <= largest ? static_cast<float>(v) : (v > 0 ? endless : -endless);
    };
    std::vector<eng::Point> points;
    for (std::size_t i = 0; i + 1 < values.size(); i += 2) points.emplace_back(toFloat(values[i]), toFloat(values[i + 1]));
    return points;
}
