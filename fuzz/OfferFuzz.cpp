// Fuzz target of the offer-list reply: any bytes are read as a reply body.
// A reply read must give offers whose texts are trimmed and whose addresses
// keep to their length limit; reading the same bytes twice gives the same.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ad/AdReply.h"

namespace {

void require(bool condition) {
    if (!condition) __builtin_trap();
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

void checkTrimmed(const std::string& s) {
    if (!s.empty()) require(!isBlank(s.front()) && !isBlank(s.back()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const auto items = parseAdReply(body);
    const auto again = parseAdReply(body);
    require(items.has_value() == again.has_value());
    if (!items) return 0;
    require(items->size() == again->size());
    for (std::size_t i = 0; i < items->size(); ++i) {
        const AdItem& a = (*items)[i];
        require(a.title == (*again)[i].title && a.URL == (*again)[i].URL);
        require(a.URL.size() <= AD_MAX_URL_LENGTH && a.imageURL.size() <= AD_MAX_URL_LENGTH);
        for (const std::string* s : {&a.title, &a.description, &a.imageURL, &a.URL, &a.categories})
            checkTrimmed(*s);
        require(!a.bitmapData);
    }
    return 0;
}
