#pragma once
// Draws the display list through SDL_Renderer. A quad that lies wholly
// outside the visible area (the target, within the clip) is not drawn at all.
// A large quad that is only moved and scaled on screen, in one colour, becomes
// a plain texture copy (SDL_RenderCopy), which every renderer, the software
// one above all, draws by its fast blit; everything else becomes textured
// triangles (SDL_RenderGeometry), consecutive triangles of the same bitmap and
// blend mode batched into one draw call; a large quad whose bitmap has a
// batch open joins it instead of breaking it with a copy (on whole pixels
// when at its own size, as the copy would stand). The software renderer blends a
// scaled copy through a scratch bitmap each time, so there a large scaled copy
// is drawn from a twin scaled once to its size on screen, kept while it is
// drawn from frame to frame.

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
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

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
    // Adds a quad with one colour per corner. `tile`: a piece of a picture cut
    // into tiles, drawn as a plain copy at any size (when it can be one), so
    // that all pieces of it meet on whole pixels alike.
    void drawQuad(TextureData* data, const Point corners[4], float u0, float v0, float u1, float v1,
                  const SDL_Color colors[4], BlendMode blend = BlendMode::Normal, bool tile = false);

    // Clipping in device pixels; nested clips intersect.
    void pushClip(const Rectangle& deviceRect);
    void popClip();

    // The smallest quad, in device pixels of area, drawn as a plain copy;
    // smaller ones stay in the triangle batches, where they share a call.
    static constexpr float COPY_AREA = 256.0f * 256.0f;
    // The largest scaled twin, in screens of area.
    static constexpr float TWIN_SCREENS = 3.0f;

    void flush();
    int drawCalls() const { return lastDrawCalls_; }
    int drawCallsSoFar() const { return drawCalls_; }
    // Quads of the last frame drawn as plain copies, and those left out as
    // lying off the visible area.
    int copies() const { return lastCopies_; }
    int culled() const { return lastCulled_; }
    // One draw call of a frame, as recorded while tracing: the bitmap (0 for
    // solid colour), its size, the quads it drew and, for a batch, the device
    // pixels it covered; a plain copy has one quad.
    struct Call {
        std::uint64_t serial = 0;
        int width = 0, height = 0;
        int quads = 1;
        bool copy = false;
        Rectangle bounds;
    };
    // Records the calls of every frame from now on (a development aid).
    void setTrace(bool on) { trace_ = on; }
    // The calls of the last frame ended while tracing.
    const std::vector<Call>& lastCalls() const { return lastTrace_; }

    // The part of the target that can be drawn on now: the target within the
    // current clip, in device pixels.
    const Rectangle& visibleArea() const { return visible_; }

    // Whether the SDL renderer composes the erase blend itself. Where it does
    // not (the software renderer), an erased picture is drawn as its own
    // silhouette in black with normal blending, which gives the same colours:
    // beneath x (1 - opacity). Only the alpha of the target differs, and the
    // game draws straight to the screen.
    bool composesErase();
    // Forces the fallback (tests of the software path on any renderer).
    void setEraseFallback(bool on) { eraseChecked_ = true, eraseNative_ = !on; }

    // Drops the scaled twins (before the renderer goes, or when the graphics
    // context was lost).
    void releaseTwins();

private:
    void applyClip();
    // A copy of `src` of `tex` scaled to w x h, for the software renderer;
    // nullptr elsewhere or when it cannot be made.
    SDL_Texture* scaledTwin(TextureData* data, SDL_Texture* tex, const SDL_Rect& src, int w, int h);
    // Whether the corners form an upright rectangle in their order, in one colour.
    static bool upright(const Point corners[4], const SDL_Color colors[4]);
    // Whether the quad shows `data`'s texels one for one on screen, upright
    // and in one colour; `out` then gets its corners on whole pixels.
    static bool atOwnSize(TextureData* data, const Point corners[4], float u0, float v0, float u1, float v1,
                          const SDL_Color colors[4], Point out[4]);
    // Draws the quad as a plain copy when it is one on screen; false when not.
    bool drawCopy(TextureData* data, const Point corners[4], float u0, float v0, float u1, float v1,
                  const SDL_Color colors[4], BlendMode blend);
    // The SDL blend mode of a batch.
    SDL_BlendMode sdlBlend(BlendMode blend) const;

    SDL_Renderer* sdl_;
    // Triangles waiting to be drawn, one batch per bitmap and blend mode, in
    // drawing order. A quad joins an earlier batch of its bitmap when it
    // overlaps none of the batches after that one, so that pictures from two
    // bitmaps taking turns (an icon's frame and its face) share two calls.
    struct Batch {
        TextureData* data = nullptr;
        BlendMode blend = BlendMode::Normal;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        Rectangle bounds;  // device pixels covered, one pixel of room around
    };
    static constexpr int LOOK_BACK = 8;  // batches a quad may pass over
    static constexpr int MAX_OPEN = 32;
    std::vector<Batch> batches_;  // the first open_ are in use; the rest keep their room
    int open_ = 0;
    std::vector<Rectangle> clips_;
    // Until the first frame tells the target's size, nothing is left out.
    Rectangle target_{-1e9f, -1e9f, 2e9f, 2e9f};  // the whole target
    Rectangle visible_ = target_;                  // the target within the clip
    int drawCalls_ = 0;
    int lastDrawCalls_ = 0;
    int copies_ = 0, lastCopies_ = 0;
    int culled_ = 0, lastCulled_ = 0;
    bool trace_ = false;
    std::vector<Call> traceCalls_, lastTrace_;
    void traced(TextureData* data, int quads, bool copy, const Rectangle& bounds);
    bool eraseChecked_ = false;
    bool eraseNative_ = false;

    struct Twin {
        std::uint64_t source;  // TextureData::serial() of the bitmap it was made from
        std::uint64_t version;  // and its version() then
        SDL_Rect src;
        int w, h;
        SDL_Texture* texture;
        std::uint64_t lastFrame;
    };
    std::vector<Twin> twins_;
    std::uint64_t frame_ = 0;
    int software_ = -1;  // whether the SDL renderer is the software one; -1: not asked yet
};

}  // namespace eng
