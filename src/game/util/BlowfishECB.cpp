#include "util/BlowfishECB.h"

#include <cstdint>

BlowfishECB::BlowfishECB(std::string_view key) {
    if (key.size() < MIN_KEY || key.size() > MAX_KEY) return;
    // nettle reports keys whose schedule repeats an S-box entry as weak; such
    // a key still runs standard Blowfish, so files written with it stay
    // readable everywhere, and we take it like any other.
    blowfish_set_key(&ctx_, key.size(), reinterpret_cast<const std::uint8_t*>(key.data()));
    valid_ = true;
}

std::optional<std::string> BlowfishECB::encrypt(std::string_view plain) const {
    if (!valid_) return std::nullopt;
    const std::size_t pad = BLOCK - plain.size() % BLOCK;  // 1 to 8
    std::string out(plain);
    out.append(pad, static_cast<char>(pad));
    auto* bytes = reinterpret_cast<std::uint8_t*>(out.data());
    blowfish_encrypt(&ctx_, out.size(), bytes, bytes);  // nettle works block by block: ECB
    return out;
}

std::optional<std::string> BlowfishECB::decrypt(std::string_view cipher) const {
    if (!valid_ || cipher.empty() || cipher.size() % BLOCK != 0) return std::nullopt;
    std::string out(cipher);
    auto* bytes = reinterpret_cast<std::uint8_t*>(out.data());
    blowfish_decrypt(&ctx_, out.size(), bytes, bytes);

    const auto pad = static_cast<unsigned char>(out.back());
    if (pad < 1 || pad > BLOCK) return std::nullopt;
    for (std::size_t i = out.size() - pad; i < out.size(); ++i) {
        if (static_cast<unsigned char>(out[i]) != pad) return std::nullopt;
    }
    out.resize(out.size() - pad);
    return out;
}
