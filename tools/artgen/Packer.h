#pragma once
// Lays out the pictures of one atlas on the smallest page that holds them all,
// using stb_rect_pack. Page sides are "power-of-two-ish": a power of two or a
// quarter step between two (..., 512, 640, 768, 896, 1024, 1280, ...), up to
// the largest side allowed. Pictures keep `padding` pixels between each other.

#include <optional>
#include <vector>

namespace art {

struct Size {
    int width = 0;
    int height = 0;
};

struct Position {
    int x = 0;
    int y = 0;
};

struct PageLayout {
    int width = 0;
    int height = 0;
    std::vector<Position> positions;  // top-left corner of each picture, in input order
};

class Packer {
public:
    Packer(int padding, int maxSide) : padding_(padding), maxSide_(maxSide) {}

    // The smallest page (by area, then the squarest) holding every size, or
    // nothing when even a maxSide x maxSide page is too small.
    std::optional<PageLayout> pack(const std::vector<Size>& sizes) const;

    // The allowed page sides up to maxSide, ascending.
    std::vector<int> pageSides() const;

private:
    std::optional<PageLayout> tryPage(const std::vector<Size>& sizes, int width, int height) const;

    int padding_;
    int maxSide_;
};

}  // namespace art
