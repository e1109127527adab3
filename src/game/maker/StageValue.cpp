#include "maker/StageValue.h"

#include <charconv>
#include <cmath>
#include <cstdio>

double StageValue::parseNumber(const std::string& text, bool* ok) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    while (first < last && (*first == ' ' || *first == '\t' || *first == '\n' || *first == '\r')) ++first;
    while (last > first && (last[-1] == ' ' || last[-1] == '\t' || last[-1] == '\n' || last[-1] == '\r')) --last;
    if (first < last && *first == '+') ++first;  // from_chars takes no plus sign
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    const bool good = first < last && error == std::errc() && end == last && std::isfinite(value);
    if (ok) *ok = good;
    return good ? value : 0;
}

double StageValue::number(const pugi::xml_node& element, const char* name, double fallback) {
    const pugi::xml_attribute a = element.attribute(name);
    const std::string t = a ? a.value() : "";
    if (t.empty()) return fallback;
    bool ok = false;
    const double v = parseNumber(t, &ok);
    if (!ok) warn(element, std::string("attribute ") + name + "=\"" + t + "\" is not a number; read as 0");
    return v;
}

long StageValue::whole(const pugi::xml_node& element, const char* name) {
    const double v = number(element, name);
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
