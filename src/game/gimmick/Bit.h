#pragma once
// 16-bit collision categories and masks. Two fixtures collide when the
// category of each shares a bit with the mask of the other; a fixture whose
// filter is never set has category 1 and mask 0xFFFF.

#include <cstdint>

class Bit {
public:
    Bit() = delete;

    static constexpr std::uint16_t Category_NONE = 0;
    static constexpr std::uint16_t Category_ALL = 0xFFFF;
    static constexpr std::uint16_t Mask_ALL = 0xFFFF;

    static constexpr std::uint16_t CATEGORY_FROG = 0x0F00;
    static constexpr std::uint16_t CATEGORY_WALL = 0x0002;
    static constexpr std::uint16_t CATEGORY_PUSHER = 0x0004;
    static constexpr std::uint16_t CATEGORY_GEAR = 0x0008;
    static constexpr std::uint16_t CATEGORY_GEAR2 = 0x000F;
    static constexpr std::uint16_t CATEGORY_BOX = 0x0010;

    static constexpr std::uint16_t MASK_FROG = 0xFFFF;
    static constexpr std::uint16_t MASK_WALL = 0xFFFD;
    static constexpr std::uint16_t MASK_PUSHER = 0x0F00;
    static constexpr std::uint16_t MASK_GEAR = 0x0F00;
    static constexpr std::uint16_t MASK_GEAR2 = 0x0F00;
    static constexpr std::uint16_t MASK_CHAINSAW = 0x0F00;
    static constexpr std::uint16_t MASK_ROPE_TOP = 0x0F00;
    static constexpr std::uint16_t MASK_TSUKUSHIBODY = 0x0F06;
    static constexpr std::uint16_t MASK_CHAINBALL = 0x0F16;
    static constexpr std::uint16_t MASK_RINGHOLE = 0x0F02;
    static constexpr std::uint16_t MASK_DUST_BULLET = 0x0F12;
    static constexpr std::uint16_t MASK_ROPE = 0x0F12;
    static constexpr std::uint16_t MASK_RING_BALL = 0x0F10;
};
