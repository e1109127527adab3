// Fuzz target of pictures from the network: any bytes go through the header
// check and, when it passes, the decoder. A decoded picture keeps to the size
// limit and to the size its header gave.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/net/WebImage.h"

namespace {

void require(bool condition) {
    if (!condition) __builtin_trap();
}

constexpr int kMaxSide = 256;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto header = eng::WebImage::probe(bytes);
    if (header) require(header->width >= 0 && header->height >= 0);
    SDL_Surface* s = eng::WebImage::decode(bytes, kMaxSide);
    if (!s) return 0;
    require(header.has_value());
    require(s->w == header->width && s->h == header->height);
    require(s->w >= 1 && s->h >= 1 && s->w <= kMaxSide && s->h <= kMaxSide);
    SDL_FreeSurface(s);
    return 0;
}
