#pragma once
// Helpers of the pictures that are rasterised on the CPU (text fields, vector
// shapes, glow twins): the scale to rasterise at, so that they stay crisp when
// the GPU layer scales the logical screen, and the drawing of a baked bitmap
// over a rectangle of local space.

#include "engine/core/Geometry.h"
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

    // Draws `data` (all of it) over the local rectangle `local`, white-tinted,
    // at `alpha`.
    static void draw(Renderer& renderer, TextureData* data, const Matrix& toDevice, const Rectangle& local,
                     float alpha, BlendMode blend);
    // Draws the part `part` of it (within `local`, in the same space).
    static void drawPart(Renderer& renderer, TextureData* data, const Matrix& toDevice, const Rectangle& local,
                         const Rectangle& part, float alpha, BlendMode blend);
};

}  // namespace eng
