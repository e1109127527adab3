/*
 * Packs small numbers into few bytes, using the top bit of the first three to say that another
 * follows.
 */
#include "util/VarUint.h"

bool VarUint::encode(std::uint32_t value, std::string& out) {
    auto put = [&out](std::uint32_t byte) { out.push_back(static_cast<char>(byte & 0xFF)); };
    if (value <= 0x7F) {
        put(value);
    } else if (value <= 0x3FFF) {
        // 300 becomes 0x82 0x2C: 300 >> 7 is 2, and the low seven bits are 0x2C.
        put((value >> 7) | 0x80);
        put(value & 0x7F);
    } else if (value <= 0x1FFFFF) {
        put((value >> 14) | 0x80);
        put(((value >> 7) & 0x7F) | 0x80);
        put(value & 0x7F);
    } else if (value <= MAX) {
        // The shifts are 22, 15 and 8, one more than sevens would give, because the last byte
        // carries eight bits.
        put((value >> 22) | 0x80);
        put(((value >> 15) & 0x7F) | 0x80);
        put(((value >> 8) & 0x7F) | 0x80);
        put(value & 0xFF);
    } else {
        return false;
    }
    return true;
}

// Longer forms than encode writes are accepted too: 0x80 0x05 reads as 5.
std::optional<std::uint32_t> VarUint::decode(std::string_view in, std::size_t& pos) {
    std::uint32_t value = 0;
    std::size_t at = pos;
    for (int i = 0; i < 4; ++i) {
        if (at >= in.size()) return std::nullopt;
        const auto byte = static_cast<unsigned char>(in[at++]);
        if (i == 3) {
            value = (value << 8) | byte;  // the fourth byte is a whole byte
            break;
        }
        value = (value << 7) | (byte & 0x7Fu);
        if ((byte & 0x80) == 0) break;
    }
    pos = at;
    return value;
}
