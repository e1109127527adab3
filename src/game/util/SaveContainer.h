#pragma once
// The byte layout of a save file: one or more byte arrays, each written as the
// marker 0x0C, then V = 2 x length + 1 as a VarUint, then the bytes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class SaveContainer {
public:
    SaveContainer() = delete;

    static constexpr unsigned char MARKER = 0x0C;
    // Longest byte array that V can describe.
    static constexpr std::uint32_t MAX_LENGTH = (1u << 28) - 1;

    // Appends one byte array; false (nothing appended) when it is too long.
    static bool append(std::string_view bytes, std::string& out);
    // Reads the byte array at `pos` and moves `pos` past it. Nullopt (pos
    // unchanged) when the marker is wrong, V is even or its length runs past
    // the end of `in`. The result views `in`: nothing is copied or allocated.
    static std::optional<std::string_view> read(std::string_view in, std::size_t& pos);
};
