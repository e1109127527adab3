#pragma once
// Blowfish in ECB mode with PKCS#5 padding: every 8-byte block is enciphered
// on its own, with no initialisation vector; 1 to 8 padding bytes, each
// holding the count added, are always appended before enciphering.

#include <nettle/blowfish.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class BlowfishECB {
public:
    static constexpr std::size_t BLOCK = BLOWFISH_BLOCK_SIZE;  // 8 bytes
    static constexpr std::size_t MIN_KEY = 1;                  // bytes (8 bits)
    static constexpr std::size_t MAX_KEY = BLOWFISH_MAX_KEY_SIZE;  // 56 bytes (448 bits)

    // The key is used as raw bytes; valid() is false outside MIN_KEY..MAX_KEY.
    explicit BlowfishECB(std::string_view key);

    bool valid() const { return valid_; }

    // Pads and enciphers; the result is a multiple of 8 bytes, at least 8.
    // Nullopt when the key is not valid.
    std::optional<std::string> encrypt(std::string_view plain) const;
    // Deciphers and removes the padding. Nullopt when the key is not valid,
    // the length is zero or not a multiple of 8, or the padding is malformed.
    std::optional<std::string> decrypt(std::string_view cipher) const;

private:
    blowfish_ctx ctx_{};
    bool valid_ = false;
};
