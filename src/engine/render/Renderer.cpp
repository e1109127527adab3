/*
 * Collects quads into one vertex and index list and submits it to SDL when the texture data or
 * blend mode changes, the clip changes or the frame ends. beginFrame drops pending quads and the
 * clip stack, so drawing belongs between it and endFrame. Clip changes flush first, because queued
 * quads must be drawn under the clip they were added with.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// Source colour ignored; destination scaled by one minus the source alpha.
SDL_BlendMode eraseMode() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}
}  // namespace

bool Renderer::composesErase() {
    // The answer is kept after the first call, even without an SDL renderer, so the probe texture
    // is made at most once.
    if (eraseChecked_) return eraseNative_;
    eraseChecked_ = true;
    eraseNative_ = false;
    if (!sdl_) return false;
    // Renderers that cannot compose a custom mode refuse to take it.
    if (SDL_Texture* probe = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1)) {
        eraseNative_ = SDL_SetTextureBlendMode(probe, eraseMode()) == 0;
        SDL_DestroyTexture(probe);
    }
    return eraseNative_;
}

SDL_BlendMode Renderer::sdlBlend(BlendMode blend) const {
    switch (blend) {
        case BlendMode::None: return SDL_BLENDMODE_NONE;
        case BlendMode::Erase: return eraseMode();
        case BlendMode::Normal: break;
    }
    return SDL_BLENDMODE_BLEND;
}

void Renderer::beginFrame(std::uint32_t argb) {
    vertices_.clear();
    indices_.clear();
    batchData_ = nullptr;
    clips_.clear();
    drawCalls_ = 0;
    SDL_RenderSetClipRect(sdl_, nullptr);
    // The top byte of argb is ignored: 0x00336699 clears to opaque 51, 102, 153.
    SDL_SetRenderDrawColor(sdl_, (argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF, 0xFF);
    SDL_RenderClear(sdl_);
}

void Renderer::endFrame() {
    flush();
    // Copied after the flush so that the last batch counts; drawCalls() then reports this frame
    // while the next one is being built.
    lastDrawCalls_ = drawCalls_;
}

void Renderer::drawQuad(TextureData* data, const Point corners[4], float u0, float v0, float u1, float v1,
                        SDL_Color color, BlendMode blend) {
    const SDL_Color colors[4] = {color, color, color, color};
    drawQuad(data, corners, u0, v0, u1, v1, colors, blend);
}

void Renderer::drawQuad(TextureData* data, const Point corners[4], float u0, float v0, float u1, float v1,
                        const SDL_Color colors[4], BlendMode blend) {
    SDL_Color black[4];
    // Black at alpha 64 over a channel of 200 leaves 200 x (1 - 64/255), about 150, as the erase
    // blend would. Switching to Normal before the batch test lets these quads join a normal batch
    // of the same data.
    if (blend == BlendMode::Erase && !composesErase()) {
        for (int i = 0; i < 4; ++i) black[i] = SDL_Color{0, 0, 0, colors[i].a};
        colors = black;
        blend = BlendMode::Normal;
    }
    if (data != batchData_ || blend != batchBlend_) {
        flush();
        // Only the raw pointer is held, so the data must stay alive until the flush that draws it.
        batchData_ = data;
        batchBlend_ = blend;
    }
    auto clamp01 = [](float f) { return std::clamp(f, 0.0f, 1.0f); };
    u0 = clamp01(u0); v0 = clamp01(v0); u1 = clamp01(u1); v1 = clamp01(v1);
    const float us[4] = {u0, u1, u0, u1};
    const float vs[4] = {v0, v0, v1, v1};
    // Indices count from the start of the batch: the third quad has base 8 and adds 8, 9, 11, 8,
    // 11, 10.
    const int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < 4; ++i)
        vertices_.push_back(SDL_Vertex{{corners[i].x, corners[i].y}, colors[i], {us[i], vs[i]}});
    // Split along the top-left to bottom-right diagonal: the software renderer
    // then maps axis-aligned pictures texel for texel (the other diagonal
    // shifts texels by one near it).
    const int quad[6] = {0, 1, 3, 0, 3, 2};
    for (int q : quad) indices_.push_back(base + q);
}

void Renderer::flush() {
    if (indices_.empty()) return;
    SDL_Texture* tex = batchData_ ? batchData_->gpuTexture(sdl_) : nullptr;
    if (tex) SDL_SetTextureBlendMode(tex, sdlBlend(batchBlend_));
    else SDL_SetRenderDrawBlendMode(sdl_, sdlBlend(batchBlend_));
    // Null data is meant to draw untextured, but data that yields no texture is dropped, not drawn
    // as a solid block.
    if (!batchData_ || tex) {
        SDL_RenderGeometry(sdl_, tex, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
        ++drawCalls_;
    }
    vertices_.clear();
    indices_.clear();
}

void Renderer::pushClip(const Rectangle& deviceRect) {
    flush();
    // Each entry is already cut by those beneath it, so the top one is the whole clip and a pop
    // restores the outer one.
    Rectangle r = clips_.empty() ? deviceRect : clips_.back().intersection(deviceRect);
    clips_.push_back(r);
    applyClip();
}

void Renderer::popClip() {
    flush();
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

void Renderer::applyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(sdl_, nullptr);
        return;
    }
    const Rectangle& c = clips_.back();
    SDL_Rect r{static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y)),
               static_cast<int>(std::ceil(c.width)), static_cast<int>(std::ceil(c.height))};
    if (r.w <= 0 || r.h <= 0) r = SDL_Rect{-1, -1, 1, 1};  // nothing visible
    SDL_RenderSetClipRect(sdl_, &r);
}

}  // namespace eng
