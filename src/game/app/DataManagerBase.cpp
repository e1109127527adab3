#include "app/DataManagerBase.h"

#include <cstddef>

#include "util/BlowfishECB.h"
#include "util/SaveContainer.h"
#include "util/Utf8.h"

std::optional<std::string> DataManagerBase::encrypt(std::string_view name, std::string_view key,
                                                    std::string_view text) {
    if (name != CIPHER) return std::nullopt;
    const BlowfishECB cipher(key);  // the key text is ASCII/UTF-8 already: its bytes are the key
    auto enciphered = cipher.encrypt(text);
    if (!enciphered) return std::nullopt;
    std::string out;
    out.reserve(enciphered->size() + 5);
    if (!SaveContainer::append(*enciphered, out)) return std::nullopt;
    return out;
}

std::optional<std::string> DataManagerBase::decrypt(std::string_view name, std::string_view key,
                                                    std::string_view bytes) {
    if (name != CIPHER) return std::nullopt;
    std::size_t pos = 0;
    // Anything after the ciphertext is ignored: it cannot hide a part of it.
    const auto enciphered = SaveContainer::read(bytes, pos);
    if (!enciphered) return std::nullopt;
    const BlowfishECB cipher(key);
    auto text = cipher.decrypt(*enciphered);
    if (!text || !Utf8::isValid(*text)) return std::nullopt;
    return text;
}
