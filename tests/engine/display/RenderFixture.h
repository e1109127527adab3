#pragma once
// A headless host whose GPU layer shows `root` (480 x 800 logical points in a
// device surface of `scale` times that), drawn on demand and read back pixel
// by pixel.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/display/Sprite.h"
#include "engine/host/Host.h"

namespace display_test {

inline eng::HostConfig headlessConfig(int scale) {
    eng::HostConfig c;
    c.headless = true;
    c.width = 480 * scale;
    c.height = 800 * scale;
    c.renderEveryFrame = false;
    return c;
}

class RenderScene {
public:
    explicit RenderScene(int scale = 1) : host(headlessConfig(scale)), root(std::make_shared<eng::Sprite>()) {
        auto& gpu = host.createGpuLayer([this] { return root; }, SDL_Rect{0, 0, 480 * scale, 800 * scale}, 480, 800);
        gpu.start();
    }

    void render() { host.render(); }

    // The drawn pixel at device (x, y), 0xRRGGBB (the surface is opaque).
    std::uint32_t pixel(int x, int y) {
        SDL_Surface* s = host.surface();
        auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
        return row[x] & 0xFFFFFFu;
    }

    eng::Host host;
    std::shared_ptr<eng::Sprite> root;
};

inline int channel(std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }
inline int red(std::uint32_t rgb) { return channel(rgb, 16); }
inline int green(std::uint32_t rgb) { return channel(rgb, 8); }
inline int blue(std::uint32_t rgb) { return channel(rgb, 0); }

}  // namespace display_test
