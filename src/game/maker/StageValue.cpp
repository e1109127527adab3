#include "maker/StageValue.h"

#include <charconv>
#include <cmath>

namespace stagevalue {

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trim(std::string_view t) {
    while (!t.empty() && isBlank(t.front())) t.remove_prefix(1);
    while (!t.empty() && isBlank(t.back())) t.remove_suffix(1);
    return t;
}
}  // namespace

std::optional<double> parseNumber(std::string_view text) {
    text = trim(text);
    if (text.empty()) return std::nullopt;
    // from_chars takes no leading '+'; allow it as decimal texts do.
    if (text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
    }
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

double number(const pugi::xml_node& element, const char* name) {
    return parseNumber(element.attribute(name).value()).value_or(0);
}

unsigned whole(const pugi::xml_node& element, const char* name) {
    const double v = number(element, name);
    if (v <= 0) return 0;
    if (v >= 4294967295.0) return 4294967295u;
    return static_cast<unsigned>(v);
}

unsigned quota(const pugi::xml_node& element) {
    const std::string_view t = trim(element.attribute("max").value());
    if (t.empty()) return 0;
    const auto v = parseNumber(t);
    if (!v) return 1;
    if (*v <= 0) return 0;
    if (*v >= 4294967295.0) return 4294967295u;
    return static_cast<unsigned>(*v);
}

bool flag(const pugi::xml_node& element, const char* name) {
    return std::string_view(element.attribute(name).value()) == "true";
}

std::string text(const pugi::xml_node& element, const char* name) { return element.attribute(name).value(); }

bool isMalformedNumber(const pugi::xml_node& element, const char* name) {
    const pugi::xml_attribute a = element.attribute(name);
    if (!a) return false;
    return !parseNumber(a.value()).has_value();
}

std::string stripBlanks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ') continue;
        if (i + 2 < text.size() && static_cast<unsigned char>(text[i]) == 0xE3 &&
            static_cast<unsigned char>(text[i + 1]) == 0x80 && static_cast<unsigned char>(text[i + 2]) == 0x80) {
            i += 2;
            continue;
        }
        out.push_back(text[i]);
    }
    return out;
}

std::vector<std::string> splitList(std::string_view text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        out.emplace_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return out;
}

std::vector<eng::Point> polyVertices(std::string_view data, std::string_view multi, std::string_view add) {
    const std::vector<std::string> d = splitList(stripBlanks(data));
    std::vector<double> values;
    values.reserve(d.size());
    for (const std::string& e : d) values.push_back(parseNumber(e).value_or(0));
    auto apply = [&](std::string_view list, bool multiply) {
        if (list.empty()) return;
        const std::vector<std::string> entries = splitList(stripBlanks(list));
        for (std::size_t i = 0; i < entries.size() && i < values.size(); ++i) {
            if (const auto v = parseNumber(entries[i])) values[i] = multiply ? values[i] * *v : values[i] + *v;
        }
    };
    apply(multi, true);
    apply(add, false);
    std::vector<eng::Point> points;
    for (std::size_t i = 0; i + 1 < values.size(); i += 2)
        points.emplace_back(static_cast<float>(values[i]), static_cast<float>(values[i + 1]));
    return points;
}

}  // namespace stagevalue
