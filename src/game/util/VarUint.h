#pragma once
// The variable-length unsigned integer of the save container: 1 to 4 bytes,
// most significant group first, values below 2^29.
//   up to 0x7F      0vvvvvvv
//   up to 0x3FFF    1vvvvvvv 0vvvvvvv
//   up to 0x1FFFFF  1vvvvvvv 1vvvvvvv 0vvvvvvv
//   below 2^29      1vvvvvvv 1vvvvvvv 1vvvvvvv vvvvvvvv  (the last byte holds 8 bits)

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class VarUint {
public:
    VarUint() = delete;

    static constexpr std::uint32_t MAX = (1u << 29) - 1;

    // Appends `value` in the fewest bytes; false (nothing appended) above MAX.
    static bool encode(std::uint32_t value, std::string& out);
    // Reads a value at `pos` and moves `pos` past it; nullopt (pos unchanged)
    // when the bytes end inside the value.
    static std::optional<std::uint32_t> decode(std::string_view in, std::size_t& pos);
};
