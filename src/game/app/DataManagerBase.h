#pragma once
// Turns the XML text of a save file into the file's bytes and back: the text
// is enciphered (UTF-8, padded, Blowfish) and wrapped in the save container
// (marker 0x0C, V = 2 x n + 1, the n ciphertext bytes).

#include <optional>
#include <string>
#include <string_view>

class DataManagerBase {
public:
    DataManagerBase() = delete;

    // The one cipher the save files use. Its mode has no initialisation
    // vector, so the container holds a single byte array.
    static constexpr std::string_view CIPHER = "blowfish-ecb";

    // Cipher name, key text and plain text; gives the container bytes, or
    // nullopt for an unknown cipher, a key the cipher cannot take or a text
    // too long for the container.
    static std::optional<std::string> encrypt(std::string_view name, std::string_view key, std::string_view text);
    // Cipher name, key text and container bytes; gives the plain text, or
    // nullopt when anything fails: unknown cipher or key, a malformed
    // container or length, a ciphertext that is no multiple of 8 bytes,
    // malformed padding, or a text that is not well-formed UTF-8.
    static std::optional<std::string> decrypt(std::string_view name, std::string_view key, std::string_view bytes);
};
