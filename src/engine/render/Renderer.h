#pragma once
// Draws the display list through SDL_Renderer. Every picture becomes textured
// triangles (SDL_RenderGeometry); consecutive triangles of the same bitmap and
// blend mode are batched into one draw call.

#include <SDL.h>

#include <vector>

#include "engine/core/Geometry.h"
#include "engine/display/TextureData.h"

namespace eng {

// Normal: source over. None: the source replaces what lies beneath.
// Erase: what lies beneath is multiplied by one minus the source's opacity,
// so an opaque picture cuts a dark silhouette of itself.
enum class BlendMode { Normal, None, Erase };

class Renderer {
public:
    explicit Renderer(SDL_Renderer* sdl) : sdl_(sdl) {}

    SDL_Renderer* sdl() const { return sdl_; }

    // Starts a frame: clears the whole target to `argb` and resets the counters.
    void beginFrame(std::uint32_t argb);
    // Draws whatever is batched; the frame's draw calls are then counted.
    void endFrame();

    // Adds a quad: corners in device pixels in the order top-left, top-right,
    // bottom-left, bottom-right, with texture coordinates u0 v0 u1 v1 (clamped
    // to [0, 1]) and one colour for all corners. `data` nullptr draws solid colour.
    void drawQuad(TextureData* data, const Point corners[4], float u0, float v0, float u1, float v1,
                  SDL_Color color, BlendMode blend = BlendMode::Normal);
    // Adds a quad with one colour per corner.
    void drawQuad(TextureData* data, const Point corners[4], float u0, float v0, float u1, float v1,
                  const SDL_Color colors[4], BlendMode blend = BlendMode::Normal);

    // Clipping in device pixels; nested clips intersect.
    void pushClip(const Rectangle& deviceRect);
    void popClip();

    void flush();
    int drawCalls() const { return lastDrawCalls_; }
    int drawCallsSoFar() const { return drawCalls_; }

    // Whether the SDL renderer composes the erase blend itself. Where it does
    // not (the software renderer), an erased picture is drawn as its own
    // silhouette in black with normal blending, which gives the same colours:
    // beneath x (1 - opacity). Only the alpha of the target differs, and the
    // game draws straight to the screen.
    bool composesErase();
    // Forces the fallback (tests of the software path on any renderer).
    void setEraseFallback(bool on) { eraseChecked_ = true, eraseNative_ = !on; }

private:
    void applyClip();
    // The SDL blend mode of a batch.
    SDL_BlendMode sdlBlend(BlendMode blend) const;

    SDL_Renderer* sdl_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    TextureData* batchData_ = nullptr;
    BlendMode batchBlend_ = BlendMode::Normal;
    std::vector<Rectangle> clips_;
    int drawCalls_ = 0;
    int lastDrawCalls_ = 0;
    bool eraseChecked_ = false;
    bool eraseNative_ = false;
};

}  // namespace eng
