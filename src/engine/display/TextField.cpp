/*
 * Lays out text with SDL_ttf in device pixels, bakes it with an optional glow into one bitmap, and
 * draws that until something changes. Three caches build on each other: the automatic box size,
 * the layout at one scale, and the bitmap; setters drop the ones they affect, and the const
 * getters refill the first two on demand. render picks a scale, bake takes the layout at that
 * scale and composes the pixels, and the result is drawn from a shared page or from its own
 * bitmap. Layout works in device pixels, while boxes, bounds and touches are in local units.
 */
#include "engine/display/TextField.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/display/BakedPicture.h"
#include "engine/display/GlowBaker.h"

namespace eng {

namespace {

constexpr int MAX_BITMAP = 2048;  // device pixels per side of the cached bitmap
constexpr int EDGE = 2;           // pixels of margin beyond the glow (glyph overhang)

// Text that cannot be measured counts as 0 wide, so it always fits and never forces a wrap or a
// smaller font.
int textWidth(TTF_Font* font, const std::string& s) {
    if (s.empty()) return 0;
    int w = 0, h = 0;
    return TTF_SizeUTF8(font, s.c_str(), &w, &h) == 0 ? w : 0;
}

// Length in bytes of the UTF-8 sequence that starts with `lead`.
std::size_t utf8Length(unsigned char lead) {
    // ASCII and stray continuation bytes (below 0xC0) count as one byte, so malformed text still
    // moves the caller forward.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Splits `word` into pieces no wider than `maxWidth` (at least one character each).
void breakWord(TTF_Font* font, const std::string& word, int maxWidth, std::vector<std::string>& out) {
    std::size_t start = 0;
    while (start < word.size()) {
        // The first character is taken unmeasured: even when maxWidth is narrower than one
        // character, each round uses up some of the word and the loop ends.
        std::size_t end = start + utf8Length(static_cast<unsigned char>(word[start]));
        while (end < word.size()) {
            const std::size_t next = end + utf8Length(static_cast<unsigned char>(word[end]));
            if (textWidth(font, word.substr(start, next - start)) > maxWidth) break;
            end = next;
        }
        // A sequence cut short at the end of the word would point past it: a last byte of 0xE2
        // alone claims three bytes.
        end = std::min(end, word.size());
        out.push_back(word.substr(start, end - start));
        start = end;
    }
}

// Greedy word wrap of one paragraph (no newlines) to `maxWidth` pixels.
// `breakWords` splits a word wider than a line; otherwise it overflows.
void wrapParagraph(TTF_Font* font, const std::string& paragraph, int maxWidth, bool breakWords,
                   std::vector<std::string>& out) {
    std::string line;
    bool lineStarted = false;
    std::size_t pos = 0;
    // `<=` rather than `<`, so that an empty paragraph still runs once and gives one empty line,
    // which keeps blank lines in the text. For "a b" pos goes 0, 2, 4 and stops, as 4 is past the
    // size of 3.
    while (pos <= paragraph.size()) {
        std::size_t blank = paragraph.find(' ', pos);
        if (blank == std::string::npos) blank = paragraph.size();
        const std::string word = paragraph.substr(pos, blank - pos);
        pos = blank + 1;
        const std::string candidate = lineStarted ? line + " " + word : word;
        // The first word goes on the line whatever its width; otherwise a word too wide would push
        // out an empty line before it. Repeated blanks give empty words, so they survive inside a
        // line.
        if (!lineStarted || textWidth(font, candidate) <= maxWidth) {
            line = candidate;
            lineStarted = true;
        } else {
            out.push_back(line);
            line = word;
        }
        // Only a line of a single word can be too wide here. Its last piece stays open, so that
        // the next words can follow on the same line.
        if (breakWords && textWidth(font, line) > maxWidth) {
            std::vector<std::string> pieces;
            breakWord(font, line, maxWidth, pieces);
            for (std::size_t i = 0; i + 1 < pieces.size(); ++i) out.push_back(pieces[i]);
            line = pieces.empty() ? std::string() : pieces.back();
        }
    }
    out.push_back(line);
}

// Copies the coverage of a rendered line into `mask` at (x, y), cut to `clip`.
void stampCoverage(SDL_Surface* glyphs, std::vector<std::uint8_t>& mask, int maskW, int x, int y,
                   const SDL_Rect& clip) {
    // Only the alpha byte is read, which in ARGB8888 is the top one. A converted surface is freed
    // here; `glyphs` stays the caller's.
    SDL_Surface* s = glyphs;
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) s = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!s) return;
    // `clip` must lie within the mask, as the indexing below is not checked again. Text that
    // starts left of or above the clip has a negative offset taken up by px - x and py - y.
    const int x0 = std::max(x, clip.x), x1 = std::min(x + s->w, clip.x + clip.w);
    const int y0 = std::max(y, clip.y), y1 = std::min(y + s->h, clip.y + clip.h);
    for (int py = y0; py < y1; ++py) {
        auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                           (py - y) * s->pitch);
        for (int px = x0; px < x1; ++px) {
            std::uint8_t& m = mask[py * maskW + px];
            // The stronger coverage wins where lines overlap; a sum could run past 255 and wrap
            // round.
            m = std::max(m, static_cast<std::uint8_t>(row[px - x] >> 24));
        }
    }
    if (s != glyphs) SDL_FreeSurface(s);
}

}  // namespace

// The colour loses its top byte here as in setColor, because bake takes red as color_ >> 16 and
// needs nothing above it.
TextField::TextField(float width, float height, std::string text, std::string fontName, float fontSize,
                     std::uint32_t color, bool bold)
    : text_(std::move(text)),
      fontName_(std::move(fontName)),
      fontSize_(fontSize),
      color_(color & 0xFFFFFFu),
      bold_(bold),
      width_(width),
      height_(height) {}

TextField::~TextField() = default;

// For changes that can move or resize the text. The filter has no part in this: bake compares the
// glow's values itself.
void TextField::changed() {
    boxValid_ = layoutValid_ = textureValid_ = false;
}

void TextField::setText(const std::string& text) {
    if (text != text_) { text_ = text; changed(); }
}
void TextField::setFontName(const std::string& font) {
    if (font != fontName_) { fontName_ = font; changed(); }
}
void TextField::setFontSize(float size) {
    if (size != fontSize_) { fontSize_ = size; changed(); }
}
void TextField::setColor(std::uint32_t rgb) {
    rgb &= 0xFFFFFFu;
    // The colour enters only when the bitmap is composed, so box and layout stay valid.
    if (rgb != color_) { color_ = rgb; textureValid_ = false; }
}
void TextField::setBold(bool bold) {
    if (bold != bold_) { bold_ = bold; changed(); }
}
void TextField::setHAlign(HAlign align) {
    if (align != hAlign_) { hAlign_ = align; changed(); }
}
void TextField::setVAlign(VAlign align) {
    if (align != vAlign_) { vAlign_ = align; changed(); }
}
void TextField::setAutoScale(bool on) {
    if (on != autoScale_) { autoScale_ = on; changed(); }
}
void TextField::setAutoSize(AutoSize mode) {
    if (mode != autoSize_) { autoSize_ = mode; changed(); }
}
void TextField::setBoxSize(float width, float height) {
    if (width != width_ || height != height_) { width_ = width; height_ = height; changed(); }
}

// Const, yet it fills the cached box on first use after a change. It measures with computeLayout,
// which takes the box as arguments; going through layoutAt would call back into boxWidth without
// end.
float TextField::boxWidth() const {
    if (autoSize_ == AutoSize::None) return width_;
    if (!boxValid_) {
        // The text's own size at scale 1 in the directions that follow it.
        const bool followW = autoSize_ == AutoSize::Horizontal || autoSize_ == AutoSize::Both;
        const bool followH = autoSize_ == AutoSize::Vertical || autoSize_ == AutoSize::Both;
        const Layout l = computeLayout(1, followW ? 0 : width_, followH ? 0 : height_);
        // The gutters are added to a side that follows the text, and computeLayout takes them off
        // a side that is given, so both kinds of box leave the same room around the text.
        boxW_ = followW ? static_cast<float>(l.blockWidth) + 2 * GUTTER : width_;
        boxH_ = followH ? static_cast<float>(l.blockHeight) + 2 * GUTTER : height_;
        boxValid_ = true;
    }
    return boxW_;
}

float TextField::boxHeight() const {
    if (autoSize_ == AutoSize::None) return height_;
    // Called for its side effect: it fills boxW_ and boxH_ together.
    boxWidth();
    return boxH_;
}

// Lays out the text at `scale`. A box side of 0 (auto-size) imposes no limit.
TextField::Layout TextField::computeLayout(float scale, float boxW, float boxH) const {
    Layout l;
    l.scale = scale;
    // When the width follows the text there is nothing to wrap to: only newlines end a line.
    const bool wrap = autoSize_ != AutoSize::Horizontal && autoSize_ != AutoSize::Both;
    const int availW = boxW > 0 ? static_cast<int>(std::floor((boxW - 2 * GUTTER) * scale)) : INT_MAX;
    const int availH = boxH > 0 ? static_cast<int>(std::floor((boxH - 2 * GUTTER) * scale)) : INT_MAX;
    // A box no larger than its gutters leaves no room at any font size, so shrinking is not tried.
    const bool canShrink = autoScale_ && availW > 0 && availH > 0;

    std::vector<std::string> paragraphs;
    // Like the word loop, this runs once for empty text and once more after a final newline: "a\n"
    // gives "a" and an empty paragraph. Carriage returns are dropped, so "\r\n" breaks a line
    // once.
    for (std::size_t pos = 0; pos <= text_.size();) {
        std::size_t nl = text_.find('\n', pos);
        if (nl == std::string::npos) nl = text_.size();
        std::string p = text_.substr(pos, nl - pos);
        p.erase(std::remove(p.begin(), p.end(), '\r'), p.end());
        paragraphs.push_back(std::move(p));
        pos = nl + 1;
    }

    // Tries whole pixel sizes downwards, wrapping afresh at each, since a smaller font breaks
    // lines elsewhere. Font size 12 at scale 1.5 starts at 18, then 17, 16 and so on while
    // canShrink holds and the block does not fit, down to 1 at the least.
    for (int size = std::max(1, static_cast<int>(std::lround(fontSize_ * scale)));; --size) {
        l.pixelSize = size;
        l.font = Fonts::get(fontName_, size, bold_);
        l.lines.clear();
        if (!l.font || text_.empty()) break;
        l.lineSkip = TTF_FontLineSkip(l.font);
        l.fontHeight = TTF_FontHeight(l.font);
        // With auto-scale, words are not broken: one that is too wide must show up in blockWidth,
        // so that the font shrinks instead.
        std::vector<std::string> lines;
        for (const std::string& p : paragraphs)
            wrapParagraph(l.font, p, wrap ? std::max(1, availW) : INT_MAX, wrap && !autoScale_, lines);
        l.blockWidth = 0;
        for (std::string& s : lines) {
            const int w = textWidth(l.font, s);
            l.blockWidth = std::max(l.blockWidth, w);
            l.lines.push_back({std::move(s), w});
        }
        const int n = static_cast<int>(l.lines.size());
        // The last line counts its font height, not the full skip: three lines with a skip of 20
        // and a font height of 18 make 2 * 20 + 18 = 58.
        l.blockHeight = n > 0 ? (n - 1) * l.lineSkip + l.fontHeight : 0;
        const bool fits = l.blockWidth <= availW && l.blockHeight <= availH;
        if (!canShrink || fits || size <= 1) break;
    }
    // If a smaller size has no font, the lines are already cleared but the block still has the
    // measures of the size before.
    if (l.lines.empty()) l.blockWidth = l.blockHeight = 0;
    return l;
}

// Holds one layout only: a call with another scale overwrites what an earlier reference points to.
const TextField::Layout& TextField::layoutAt(float scale) const {
    if (!layoutValid_ || layout_.scale != scale) {
        const bool followW = autoSize_ == AutoSize::Horizontal || autoSize_ == AutoSize::Both;
        const bool followH = autoSize_ == AutoSize::Vertical || autoSize_ == AutoSize::Both;
        // Sides that follow the text stay unlimited here too. The box was measured at scale 1, and
        // glyph widths in whole pixels do not grow exactly with the scale, so using it as a limit
        // could wrap or shrink text that made it.
        layout_ = computeLayout(scale, followW ? 0 : boxWidth(), followH ? 0 : boxHeight());
        layoutValid_ = true;
    }
    return layout_;
}

// Gives a line's top-left corner in device pixels from the box's corner. Each line is aligned
// across on its own, while the block moves up or down as a whole. A block of 58 centred in a box
// of 50 starts at -4, and bake cuts off what sticks out. Rounding keeps glyphs on whole pixels, so
// bake can cast to int.
Point TextField::linePosition(const Layout& l, int i) const {
    const float s = l.scale;
    const float bw = boxWidth() * s, bh = boxHeight() * s, g = GUTTER * s;
    const int lw = l.lines.empty() ? 0 : l.lines[i].width;
    float left = g;
    if (hAlign_ == HAlign::Center) left = (bw - lw) / 2;
    else if (hAlign_ == HAlign::Right) left = bw - g - lw;
    float top = g;
    if (vAlign_ == VAlign::Center) top = (bh - l.blockHeight) / 2;
    else if (vAlign_ == VAlign::Bottom) top = bh - g - l.blockHeight;
    return {std::round(left), std::round(top) + static_cast<float>(i * l.lineSkip)};
}

// Uses the layout at the scale of the last bake and divides back to local units. Empty text gives
// a rectangle without size at the place where its first line would start.
Rectangle TextField::textBounds() const {
    const Layout& l = layoutAt(bakedScale_);
    const float s = l.scale;
    if (l.lines.empty()) {
        Point p = linePosition(l, 0);
        return {p.x / s, p.y / s, 0, 0};
    }
    Rectangle r;
    for (int i = 0; i < static_cast<int>(l.lines.size()); ++i) {
        const Point p = linePosition(l, i);
        // Every line but the last is a full skip high, so the rectangles meet without gaps.
        const float h = static_cast<float>(i + 1 == static_cast<int>(l.lines.size()) ? l.fontHeight : l.lineSkip);
        const Rectangle line(p.x / s, p.y / s, std::max(1, l.lines[i].width) / s, h / s);
        r = i == 0 ? line : r.unite(line);
    }
    return r;
}

float TextField::effectiveFontSize() const {
    const Layout& l = layoutAt(bakedScale_);
    // The size after any auto-scale shrinking, in local units: 40 pixels at scale 2 is a font size
    // of 20.
    return static_cast<float>(l.pixelSize) / l.scale;
}

int TextField::numLines() const { return static_cast<int>(layoutAt(bakedScale_).lines.size()); }

// A plain copy of the glow's settings, so that bake can notice a filter whose fields were changed
// in place. No filter, or one of another type, gives the default values.
TextField::GlowValues TextField::glowValues() const {
    auto* g = dynamic_cast<const GlowFilter*>(filter.get());
    if (!g) return {};
    return {true, g->color & 0xFFFFFFu, g->alpha, g->blurX, g->blurY, g->strength};
}

// Lowers `scale` until the bitmap fits MAX_BITMAP pixels on each side.
float TextField::clampScale(float scale) const {
    const GlowValues glow = glowValues();
    const float reach = glow.on ? std::max(glow.blurX, glow.blurY) : 0;
    // The longer side plus the wider blur stands for both directions. With EDGE at 2 the fixed
    // part is 8 pixels, so a side of 1000 without glow fits up to a scale of 2.04.
    const float side = std::max(boxWidth(), boxHeight()) + 2 * reach;
    while (scale > BakedPicture::MIN_SCALE && side * scale + 2 * (EDGE + 2) > MAX_BITMAP)
        scale -= BakedPicture::SCALE_STEP;
    // The last step down may land below MIN_SCALE; that floor comes before the size limit.
    return std::max(scale, BakedPicture::MIN_SCALE);
}

const TextureDataPtr& TextField::bake(float scale) {
    const GlowValues glow = glowValues();
    if (textureValid_ && scale == bakedScale_ && glow == bakedGlow_) return texture_;
    texture_.reset();
    // Marked valid before the work is done, so a bake that yields no bitmap is remembered as well
    // and not tried again on every frame.
    textureValid_ = true;
    bakedScale_ = scale;
    bakedGlow_ = glow;

    const Layout& l = layoutAt(scale);
    const int spreadX = glow.on ? GlowBaker::spread(glow.blurX * scale) : 0;
    const int spreadY = glow.on ? GlowBaker::spread(glow.blurY * scale) : 0;
    margin_ = std::max(spreadX, spreadY) + EDGE;
    if (l.lines.empty() || !l.font) return texture_;

    const int bw = static_cast<int>(std::lround(boxWidth() * scale));
    const int bh = static_cast<int>(std::lround(boxHeight() * scale));
    const int cw = bw + 2 * margin_, ch = bh + 2 * margin_;
    if (bw <= 0 || bh <= 0) return texture_;

    // Coverage of the glyphs, cut at the box.
    std::vector<std::uint8_t> cover(static_cast<std::size_t>(cw) * ch, 0);
    // The margin outside this box is left to the glow: glyphs are cut at the box, the blur may
    // spread past it.
    const SDL_Rect box{margin_, margin_, bw, bh};
    for (int i = 0; i < static_cast<int>(l.lines.size()); ++i) {
        // Blank lines have nothing to render, yet they keep their height, because linePosition
        // counts by line index.
        if (l.lines[i].text.empty()) continue;
        // White, as only the coverage is used; the text colour comes in when the pixels are
        // composed.
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(l.font, l.lines[i].text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!glyphs) continue;
        const Point p = linePosition(l, i);
        stampCoverage(glyphs, cover, cw, margin_ + static_cast<int>(p.x), margin_ + static_cast<int>(p.y), box);
        SDL_FreeSurface(glyphs);
    }
    std::vector<std::uint8_t> halo;
    if (glow.on) {
        // Blurred in a copy, since the sharp coverage is still needed for the text on top.
        halo = cover;
        GlowBaker::blur(halo, cw, ch, glow.blurX * scale, glow.blurY * scale);
    }

    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, cw, ch, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return texture_;
    const GlowFilter glowFilter(glow.color, glow.alpha, glow.blurX, glow.blurY, glow.strength);
    const std::uint32_t tr = color_ >> 16, tg = (color_ >> 8) & 0xFF, tb = color_ & 0xFF;
    const std::uint32_t gr = glow.color >> 16, gg = (glow.color >> 8) & 0xFF, gb = glow.color & 0xFF;
    for (int py = 0; py < ch; ++py) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out->pixels) + py * out->pitch);
        for (int px = 0; px < cw; ++px) {
            const std::size_t i = static_cast<std::size_t>(py) * cw + px;
            const std::uint32_t ta = cover[i];
            const std::uint32_t ga = glow.on ? GlowBaker::glowAlpha(halo[i], glowFilter) : 0;
            // Text over glow, straight alpha.
            const std::uint32_t under = ga * (255 - ta);  // glow weight, scaled by 255
            // With ta = 128 and ga = 100, under is 100 * 127 = 12700 and a255 is 32640 + 12700 =
            // 45340, an alpha of 178. A red of 255 in the text over 0 in the glow mixes to 184.
            // Staying scaled by 255 until the end rounds once only.
            const std::uint32_t a255 = ta * 255 + under;  // result alpha, scaled by 255
            // Nothing here, and mix would divide by zero.
            if (a255 == 0) {
                row[px] = 0;
                continue;
            }
            auto mix = [&](std::uint32_t t, std::uint32_t g) { return (t * ta * 255 + g * under + a255 / 2) / a255; };
            row[px] = ((a255 + 127) / 255) << 24 | mix(tr, gr) << 16 | mix(tg, gg) << 8 | mix(tb, gb);
        }
    }
    texture_ = TextureData::fromSurface(out);
    return texture_;
}

// The bounds are the box, not the glyphs; the glow's margin is left out. textBounds gives the text
// itself.
Rectangle TextField::getBounds(const DisplayObject* targetSpace) const {
    return getTransformationMatrix(targetSpace).transformBounds({0, 0, boxWidth(), boxHeight()});
}

DisplayObject* TextField::hitTest(const Point& local) {
    if (!visible || !touchable) return nullptr;
    // Anywhere in the box counts, also between the glyphs. The right and bottom edges are outside.
    return (local.x >= 0 && local.y >= 0 && local.x < boxWidth() && local.y < boxHeight()) ? this : nullptr;
}

void TextField::render(RenderContext& ctx, const Matrix& toDevice, float parentAlpha) {
    if (text_.empty()) return;
    const float scale = clampScale(BakedPicture::scaleFor(toDevice));
    TextureData* data = bake(scale).get();
    if (!data) return;
    // The serial tells a new bitmap from the one last offered to the pages. It is noted even when
    // toPages gives no place, so each bitmap is offered once and not on every frame.
    if (pagedFrom_ != data->serial()) {
        paged_.reset();  // its place is free for the new one
        paged_ = BakedPicture::toPages(*data);
        pagedFrom_ = data->serial();
    }
    const float m = static_cast<float>(margin_) / scale;
    // The bitmap starts margin_ pixels outside the box's corner: a margin of 6 at scale 2 puts it
    // at -3. Its size comes from its own pixels, not the box, so that one texel covers exactly 1 /
    // scale units.
    const Rectangle area(-m, -m, static_cast<float>(data->width()) / scale, static_cast<float>(data->height()) / scale);
    if (paged_)
        BakedPicture::drawPart(ctx.renderer, paged_->page.get(), paged_->rect, toDevice, area, area, parentAlpha * alpha,
                               blendMode, false);
    else BakedPicture::draw(ctx.renderer, data, toDevice, area, parentAlpha * alpha, blendMode);
}

}  // namespace eng
