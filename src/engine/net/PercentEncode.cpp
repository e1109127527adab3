/*
 * Builds the encoded text byte by byte; the reserved size is only a lower bound, as an escaped
 * byte takes three characters.
 */
#include "engine/net/PercentEncode.h"

namespace eng {

std::string percentEncode(std::string_view text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Unsigned, so that byte 0xC3 indexes 12 and 3, giving %C3; a signed char could index
        // below zero.
        const auto c = static_cast<unsigned char>(ch);
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_' || c == '~';
        if (keep) {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

}  // namespace eng
