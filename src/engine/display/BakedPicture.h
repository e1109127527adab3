#pragma once
// Helpers of the pictures that are rasterised on the CPU (text fields, vector
// shapes, glow twins): the scale to rasterise at, so that they stay crisp when
// the GPU layer scales the logical screen, and the drawing of a baked bitmap
// over a rectangle of local space. A small bake can be moved into shared
// texture pages (the game names them), where it shares draw calls with the
// other pictures of the pages.

#include "engine/core/Geometry.h"
#include "engine/display/TexturePages.h"
#include "engine/render/Renderer.h"

namespace eng {

class BakedPicture {
public:
    static constexpr float SCALE_STEP = 0.25f;
    static constexpr float MIN_SCALE = 0.25f;
    static constexpr float MAX_SCALE = 8.0f;

    // Device pixels per local unit of `toDevice` (the larger axis), rounded up
    // to a SCALE_STEP so that small changes do not cause a new bake.
    static float scaleFor(const Matrix& toDevice);

    // The largest side, in pixels, of a bake that goes into the pages.
    static constexpr int PAGED_SIDE = 384;

    // Where small bakes go from now on (nullptr: each keeps its own bitmap).
    static void setPages(TexturePagesPtr pages);
    static TexturePages* pages();
    // A place in the pages for the pixels of `data`, when there are pages and
    // it is small enough (PAGED_SIDE) and they have room without growing.
    static std::optional<TexturePages::Place> toPages(const TextureData& data);

    // Draws `data` (all of it) over the local rectangle `local`, white-tinted,
    // at `alpha`.
    static void draw(Renderer& renderer, TextureData* data, const Matrix& toDevice, const Rectangle& local,
                     float alpha, BlendMode blend);
    // Draws the part `part` of it (within `local`, in the same space).
    static void drawPart(Renderer& renderer, TextureData* data, const Matrix& toDevice, const Rectangle& local,
                         const Rectangle& part, float alpha, BlendMode blend);
    // The same for a picture that lies at `texels` in `data` (a place in a
    // page); `tile`: drawn as a piece of a picture cut into tiles (see
    // Renderer::drawQuad).
    static void drawPart(Renderer& renderer, TextureData* data, const SDL_Rect& texels, const Matrix& toDevice,
                         const Rectangle& local, const Rectangle& part, float alpha, BlendMode blend, bool tile);
};

}  // namespace eng
