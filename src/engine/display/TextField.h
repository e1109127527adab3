#pragma once
// A box of text in one font, size, colour and weight, aligned inside the box
// (centred both ways unless set otherwise) and wrapped at word boundaries to
// the box's width; a word wider than the box is broken. The text is laid out
// GUTTER units in from each edge, and cut off at the box's edges.
//
// Drawing: the text is rendered on the CPU (SDL_ttf) into a cached bitmap at
// the scale the field shows at on the device (so it stays crisp when the GPU
// layer scales the screen up), re-rendered only when something changed or that
// scale did. A GlowFilter in `filter` is baked into the same bitmap around the
// glyphs and may reach beyond the box.
//
// Options: auto-scale shrinks the font step by step until the text fits the
// box (wrapping then only at blanks); auto-size makes the box take the text's
// size in one or both directions (no wrapping when the width follows the text).
// Touches and bounds are the box.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/display/Fonts.h"
#include "engine/display/TexturePages.h"

namespace eng {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };
enum class AutoSize { None, Horizontal, Vertical, Both };

class TextField : public DisplayObject {
public:
    // Local units between the box's edges and the text.
    static constexpr float GUTTER = 2;

    // `width` x `height` in local units; `fontSize` in local units (the em height).
    TextField(float width, float height, std::string text, std::string fontName = Fonts::DEFAULT_FONT,
              float fontSize = 12, std::uint32_t color = 0x000000, bool bold = false);
    ~TextField() override;

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    const std::string& fontName() const { return fontName_; }
    void setFontName(const std::string& name);
    float fontSize() const { return fontSize_; }
    void setFontSize(float size);
    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t rgb);
    bool bold() const { return bold_; }
    void setBold(bool bold);
    HAlign hAlign() const { return hAlign_; }
    void setHAlign(HAlign align);
    VAlign vAlign() const { return vAlign_; }
    void setVAlign(VAlign align);
    bool autoScale() const { return autoScale_; }
    void setAutoScale(bool on);
    AutoSize autoSize() const { return autoSize_; }
    void setAutoSize(AutoSize mode);

    // The box in local units (with auto-size: the size the text gives it).
    float boxWidth() const;
    float boxHeight() const;
    void setBoxSize(float width, float height);

    // Where the text lies inside the box, in local units, as laid out at the
    // scale of the last drawing (1 before the first). Empty text: a zero-size
    // rectangle at the aligned position.
    Rectangle textBounds() const;
    // The font size after auto-scale, in local units, at that same scale.
    float effectiveFontSize() const;
    // Number of lines the text is laid out in.
    int numLines() const;

    // The cached bitmap for drawing at `scale` device pixels per unit, made
    // when needed (nullptr for an empty text or no font). It covers the box
    // plus bakeMargin() pixels on every side.
    const TextureDataPtr& bake(float scale);
    int bakeMargin() const { return margin_; }
    float bakedScale() const { return bakedScale_; }

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(const Point& local) override;
    void render(RenderContext& ctx, const Matrix& toDevice, float parentAlpha) override;

private:
    struct Line {
        std::string text;
        int width = 0;  // device pixels
    };
    // The text laid out at one scale, in device pixels of that scale.
    struct Layout {
        float scale = 0;
        int pixelSize = 0;
        TTF_Font* font = nullptr;
        std::vector<Line> lines;
        int lineSkip = 0, fontHeight = 0;
        int blockWidth = 0, blockHeight = 0;
    };
    struct GlowValues {
        bool on = false;
        std::uint32_t color = 0;
        float alpha = 0, blurX = 0, blurY = 0, strength = 0;
        bool operator==(const GlowValues&) const = default;
    };

    void changed();
    Layout computeLayout(float scale, float boxW, float boxH) const;
    const Layout& layoutAt(float scale) const;
    // Top-left corner of line `i` inside the box, in device pixels of the layout.
    Point linePosition(const Layout& layout, int i) const;
    GlowValues glowValues() const;
    float clampScale(float scale) const;

    std::string text_, fontName_;
    float fontSize_;
    std::uint32_t color_;
    bool bold_;
    HAlign hAlign_ = HAlign::Center;
    VAlign vAlign_ = VAlign::Center;
    bool autoScale_ = false;
    AutoSize autoSize_ = AutoSize::None;
    float width_, height_;

    mutable bool boxValid_ = false;
    mutable float boxW_ = 0, boxH_ = 0;
    mutable bool layoutValid_ = false;
    mutable Layout layout_;

    TextureDataPtr texture_;
    // Where texture_ is drawn from: a place in the shared pages of small
    // bakes, when it has one (then texture_ gets no GPU copy of its own).
    std::optional<TexturePages::Place> paged_;
    std::uint64_t pagedFrom_ = 0;  // the serial of the bitmap placed there
    bool textureValid_ = false;
    float bakedScale_ = 1;
    GlowValues bakedGlow_;
    int margin_ = 0;
};

using TextFieldPtr = std::shared_ptr<TextField>;

}  // namespace eng
