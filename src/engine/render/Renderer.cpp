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

Renderer::~Renderer() { releaseTwins(); }

void Renderer::releaseTwins() {
    for (Twin& t : twins_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    twins_.clear();
}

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
    open_ = 0;
    clips_.clear();
    drawCalls_ = copies_ = culled_ = 0;
    traceCalls_.clear();
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0) w = h = 1 << 14;  // unknown: cull nothing on screen
    target_ = visible_ = Rectangle(0, 0, static_cast<float>(w), static_cast<float>(h));
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_SetRenderDrawColor(sdl_, (argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF, 0xFF);
    SDL_RenderClear(sdl_);
}

void Renderer::endFrame() {
    flush();
    // Twins not drawn in this frame go.
    for (Twin& t : twins_)
        if (t.lastFrame != frame_) SDL_DestroyTexture(t.texture), t.texture = nullptr;
    twins_.erase(std::remove_if(twins_.begin(), twins_.end(), [](const Twin& t) { return !t.texture; }),
                 twins_.end());
    ++frame_;
    lastDrawCalls_ = drawCalls_;
    lastCopies_ = copies_;
    lastCulled_ = culled_;
    if (trace_) lastTrace_.swap(traceCalls_);
}

void Renderer::traced(TextureData* data, int quads, bool copy, const Rectangle& bounds) {
    if (!trace_) return;
    Call c;
    if (data) c.serial = data->serial(), c.width = data->width(), c.height = data->height();
    c.quads = quads;
    c.copy = copy;
    c.bounds = bounds;
    traceCalls_.push_back(c);
}

void Renderer::drawQuad(TextureData* data, const Point corners[4], float u0, float v0, float u1, float v1,
                        SDL_Color color, BlendMode blend) {
    const SDL_Color colors[4] = {color, color, color, color};
    drawQuad(data, corners, u0, v0, u1, v1, colors, blend);
}

void Renderer::drawQuad(TextureData* data, const Point corners[4], float u0, float v0, float u1, float v1,
                        const SDL_Color colors[4], BlendMode blend, bool tile) {
    SDL_Color black[4];
    float left = corners[0].x, right = left, top = corners[0].y, bottom = top;
    for (int i = 1; i < 4; ++i) {
        left = std::min(left, corners[i].x), right = std::max(right, corners[i].x);
        top = std::min(top, corners[i].y), bottom = std::max(bottom, corners[i].y);
    }
    // NaN corners fail every comparison and are left out with the rest.
    if (!(right > visible_.x && left < visible_.right() && bottom > visible_.y && top < visible_.bottom())) {
        ++culled_;
        return;
    }
    if (blend == BlendMode::Erase && !composesErase()) {
        for (int i = 0; i < 4; ++i) black[i] = SDL_Color{0, 0, 0, colors[i].a};
        colors = black;
        blend = BlendMode::Normal;
    }
    const Rectangle area(left - 1, top - 1, right - left + 2, bottom - top + 2);
    int join = -1;
    for (int k = open_ - 1; k >= 0 && k >= open_ - LOOK_BACK; --k) {
        const Batch& b = batches_[k];
        if (b.data == data && b.blend == blend) {
            join = k;
            break;
        }
        if (!b.bounds.intersection(area).isEmpty()) break;  // it must be drawn above this one
    }
    Point snapped[4];
    if (tile || (right - left) * (bottom - top) >= COPY_AREA) {
        // A large picture joins a batch of its bitmap that is open (a call
        // less), a tile only at its own size, on whole pixels as its copy
        // would stand (the software renderer draws an upright quad of a
        // batch as a copy); anything else is copied now.
        if (join >= 0 && data && atOwnSize(data, corners, u0, v0, u1, v1, colors, snapped)) corners = snapped;
        else if ((join < 0 || tile) && drawCopy(data, corners, u0, v0, u1, v1, colors, blend)) return;
    }
    if (join < 0) {
        if (open_ == MAX_OPEN) flush();
        if (open_ == static_cast<int>(batches_.size())) batches_.emplace_back();
        Batch& b = batches_[open_];
        b.data = data;
        b.blend = blend;
        b.vertices.clear();
        b.indices.clear();
        b.bounds = area;
        join = open_++;
    }
    Batch& batch = batches_[join];
    batch.bounds = batch.bounds.unite(area);
    auto clamp01 = [](float f) { return std::clamp(f, 0.0f, 1.0f); };
    u0 = clamp01(u0); v0 = clamp01(v0); u1 = clamp01(u1); v1 = clamp01(v1);
    const float us[4] = {u0, u1, u0, u1};
    const float vs[4] = {v0, v0, v1, v1};
    const int base = static_cast<int>(batch.vertices.size());
    for (int i = 0; i < 4; ++i)
        batch.vertices.push_back(SDL_Vertex{{corners[i].x, corners[i].y}, colors[i], {us[i], vs[i]}});
    // Split along the top-left to bottom-right diagonal: the software renderer
    // then maps axis-aligned pictures texel for texel (the other diagonal
    // shifts texels by one near it).
    const int quad[6] = {0, 1, 3, 0, 3, 2};
    for (int q : quad) batch.indices.push_back(base + q);
}

bool Renderer::upright(const Point c[4], const SDL_Color colors[4]) {
    // Only moved and scaled: the corners form an upright rectangle in their
    // order, neither turned nor mirrored.
    constexpr float eps = 1e-3f;
    auto same = [&](float a, float b) { return std::fabs(a - b) <= eps * std::max(1.0f, std::fabs(a)); };
    if (!same(c[0].y, c[1].y) || !same(c[2].y, c[3].y) || !same(c[0].x, c[2].x) || !same(c[1].x, c[3].x)) return false;
    if (!(c[1].x > c[0].x) || !(c[2].y > c[0].y)) return false;
    for (int i = 1; i < 4; ++i)
        if (colors[i].r != colors[0].r || colors[i].g != colors[0].g || colors[i].b != colors[0].b ||
            colors[i].a != colors[0].a)
            return false;
    return true;
}

bool Renderer::atOwnSize(TextureData* data, const Point c[4], float u0, float v0, float u1, float v1,
                         const SDL_Color colors[4], Point out[4]) {
    if (!upright(c, colors)) return false;
    const float w = static_cast<float>(data->width()), h = static_cast<float>(data->height());
    const float sx0 = std::clamp(u0, 0.0f, 1.0f) * w, sy0 = std::clamp(v0, 0.0f, 1.0f) * h;
    const float sx1 = std::clamp(u1, 0.0f, 1.0f) * w, sy1 = std::clamp(v1, 0.0f, 1.0f) * h;
    auto whole = [](float f) { return std::fabs(f - std::round(f)) <= 0.01f; };
    if (!whole(sx0) || !whole(sy0) || !whole(sx1) || !whole(sy1)) return false;
    const float sw = std::round(sx1 - sx0), sh = std::round(sy1 - sy0);
    if (!(sw > 0) || !(sh > 0)) return false;
    if (std::fabs(c[1].x - c[0].x - sw) >= 0.5f || std::fabs(c[2].y - c[0].y - sh) >= 0.5f) return false;
    const float x0 = std::round(c[0].x), y0 = std::round(c[0].y);
    out[0] = Point{x0, y0}, out[1] = Point{x0 + sw, y0}, out[2] = Point{x0, y0 + sh}, out[3] = Point{x0 + sw, y0 + sh};
    return true;
}

bool Renderer::drawCopy(TextureData* data, const Point c[4], float u0, float v0, float u1, float v1,
                        const SDL_Color colors[4], BlendMode blend) {
    if (!upright(c, colors)) return false;
    // Whole device pixels: neighbouring tiles meet without a gap.
    const float x0 = std::round(c[0].x), y0 = std::round(c[0].y);
    SDL_FRect dst{x0, y0, std::round(c[1].x) - x0, std::round(c[2].y) - y0};
    if (dst.w <= 0 || dst.h <= 0) return true;  // less than half a pixel: nothing shows
    const SDL_Color& col = colors[0];
    if (!data) {
        flush();
        SDL_SetRenderDrawBlendMode(sdl_, sdlBlend(blend));
        SDL_SetRenderDrawColor(sdl_, col.r, col.g, col.b, col.a);
        SDL_RenderFillRectF(sdl_, &dst);
        ++drawCalls_, ++copies_;
        traced(nullptr, 1, true, Rectangle(dst.x, dst.y, dst.w, dst.h));
        return true;
    }
    // The texture's own rectangle, in whole texels (atlas regions and tiles
    // are); anything between texels keeps to the triangles.
    u0 = std::clamp(u0, 0.0f, 1.0f), v0 = std::clamp(v0, 0.0f, 1.0f);
    u1 = std::clamp(u1, 0.0f, 1.0f), v1 = std::clamp(v1, 0.0f, 1.0f);
    const float w = static_cast<float>(data->width()), h = static_cast<float>(data->height());
    const float sx0 = u0 * w, sy0 = v0 * h, sx1 = u1 * w, sy1 = v1 * h;
    auto whole = [](float f) { return std::fabs(f - std::round(f)) <= 0.01f; };
    if (!whole(sx0) || !whole(sy0) || !whole(sx1) || !whole(sy1) || !(sx1 > sx0) || !(sy1 > sy0)) return false;
    SDL_Texture* tex = data->gpuTexture(sdl_);
    flush();
    if (!tex) return true;  // as the triangles: a bitmap that cannot be uploaded draws nothing
    SDL_Rect src{static_cast<int>(std::round(sx0)), static_cast<int>(std::round(sy0)),
                 static_cast<int>(std::round(sx1 - sx0)), static_cast<int>(std::round(sy1 - sy0))};
    const float fw = c[1].x - c[0].x, fh = c[2].y - c[0].y;
    if (std::fabs(fw - static_cast<float>(src.w)) < 0.5f && std::fabs(fh - static_cast<float>(src.h)) < 0.5f) {
        // At its own size: texel for texel, wherever the fraction of a pixel falls.
        dst.w = static_cast<float>(src.w), dst.h = static_cast<float>(src.h);
    } else {
        // Scaled: a size that does not flicker with the fraction of a pixel
        // the picture stands at, from the pixel the picture starts in and a
        // pixel over, so that it covers all of its place (neighbours overlap
        // rather than part).
        dst.x = std::floor(c[0].x), dst.y = std::floor(c[0].y);
        dst.w = std::ceil(fw - 1e-3f) + 1, dst.h = std::ceil(fh - 1e-3f) + 1;
    }
    const int dw = static_cast<int>(dst.w), dh = static_cast<int>(dst.h);
    if (src.w != dw || src.h != dh) {
        if (SDL_Texture* twin = scaledTwin(data, tex, src, dw, dh)) {
            tex = twin;
            src = SDL_Rect{0, 0, dw, dh};
        }
    }
    SDL_SetTextureBlendMode(tex, sdlBlend(blend));
    SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(tex, col.a);
    SDL_RenderCopyF(sdl_, tex, &src, &dst);
    // The triangles carry their own colours: leave the texture untinted.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    ++drawCalls_, ++copies_;
    traced(data, 1, true, Rectangle(dst.x, dst.y, dst.w, dst.h));
    return true;
}

SDL_Texture* Renderer::scaledTwin(TextureData* data, SDL_Texture* tex, const SDL_Rect& src, int w, int h) {
    if (software_ < 0) {
        SDL_RendererInfo info{};
        software_ = SDL_GetRendererInfo(sdl_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) ? 1 : 0;
    }
    if (!software_) return nullptr;
    for (Twin& t : twins_) {
        if (t.source == data->serial() && t.w == w && t.h == h && SDL_RectEquals(&t.src, &src)) {
            if (data->changedSince(t.version, src)) {
                // Made of pixels since written anew: made again below.
                SDL_DestroyTexture(t.texture);
                t = twins_.back();
                twins_.pop_back();
                break;
            }
            t.lastFrame = frame_;
            return t.texture;
        }
    }
    // A few screens at most (a stage's picture): a twin is only ever drawn on the target.
    if (static_cast<float>(w) * static_cast<float>(h) > TWIN_SCREENS * target_.width * target_.height) return nullptr;
    SDL_Texture* twin = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!twin) return nullptr;
    // Scaled as the copy itself would be, every texel taken as it is.
    SDL_Texture* previous = SDL_GetRenderTarget(sdl_);
    SDL_Rect clip;
    const bool clipped = SDL_RenderIsClipEnabled(sdl_);
    if (clipped) SDL_RenderGetClipRect(sdl_, &clip);
    bool made = SDL_SetRenderTarget(sdl_, twin) == 0;
    if (made) {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        made = SDL_RenderCopy(sdl_, tex, &src, nullptr) == 0;
        SDL_SetRenderTarget(sdl_, previous);
    }
    if (clipped) SDL_RenderSetClipRect(sdl_, &clip);
    if (!made) {
        SDL_DestroyTexture(twin);
        return nullptr;
    }
    SDL_SetTextureScaleMode(twin, SDL_ScaleModeLinear);
    twins_.push_back(Twin{data->serial(), data->version(), src, w, h, twin, frame_});
    return twin;
}

void Renderer::flush() {
    for (int k = 0; k < open_; ++k) {
        Batch& b = batches_[k];
        if (b.indices.empty()) continue;
        SDL_Texture* tex = b.data ? b.data->gpuTexture(sdl_) : nullptr;
        if (tex) SDL_SetTextureBlendMode(tex, sdlBlend(b.blend));
        else SDL_SetRenderDrawBlendMode(sdl_, sdlBlend(b.blend));
        if (!b.data || tex) {
            SDL_RenderGeometry(sdl_, tex, b.vertices.data(), static_cast<int>(b.vertices.size()), b.indices.data(),
                               static_cast<int>(b.indices.size()));
            ++drawCalls_;
            traced(b.data, static_cast<int>(b.indices.size() / 6), false, b.bounds);
        }
    }
    open_ = 0;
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
        visible_ = target_;
        return;
    }
    const Rectangle& c = clips_.back();
    SDL_Rect r{static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y)),
               static_cast<int>(std::ceil(c.width)), static_cast<int>(std::ceil(c.height))};
    if (r.w <= 0 || r.h <= 0) r = SDL_Rect{-1, -1, 1, 1};  // nothing visible
    SDL_RenderSetClipRect(sdl_, &r);
    visible_ = target_.intersection(Rectangle(static_cast<float>(r.x), static_cast<float>(r.y),
                                              static_cast<float>(r.w), static_cast<float>(r.h)));
}

}  // namespace eng
