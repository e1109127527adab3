#pragma once
// A display object of vector drawing: its Graphics records the commands, and
// the shape bakes them with cairo into bitmaps at the scale it shows at on the
// device, in tiles of at most TILE_WIDTH x TILE_HEIGHT pixels, each tile when
// it first meets the screen (a tile never seen is never baked). The columns
// of tiles overlap: one starts every COLUMN_STEP pixels, so that a view up to
// TILE_WIDTH - COLUMN_STEP pixels wide lies within one column and a row of
// it costs one draw call. A wider view draws each column's own slice (from
// where it starts to where the next starts). The tiles held stay
// within MAX_PIXELS: tiles out of sight make room for new ones, and when what
// shows at once would need more, the shape bakes at a lower scale. A bake is
// kept while the scale shrinks, down to half of it, and redone when the scale
// grows or the drawing changes, so a zoom does not re-bake at every step. A
// tile's pixels go once its GPU copy is made; it is baked again if that copy
// is lost. A small shape of one tile goes into the shared pages of small
// bakes, when there are any (see BakedPicture). Bounds and touches are those
// of the drawing.

#include <optional>

#include "engine/display/DisplayObject.h"
#include "engine/display/Graphics.h"

namespace eng {

class Shape : public DisplayObject {
public:
    static constexpr int TILE_WIDTH = 1536;         // device pixels
    static constexpr int COLUMN_STEP = 384;
    static constexpr int TILE_HEIGHT = 1024;
    static constexpr float MAX_PIXELS = 5.0e6f;     // device pixels of the tiles held

    Shape() = default;

    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }

    // A rectangle of local space that something opaque drawn above always
    // covers: what lies inside it is neither baked nor drawn.
    std::optional<Rectangle> coveredArea;

    // The bitmaps baked so far (for tests and measurement).
    std::vector<Graphics::Tile> tiles() const;
    float bakedScale() const { return bakedScale_; }
    // Device pixels of the tiles baked so far.
    double bakedPixels() const;
    // The grid of a bake at `scale` device pixels per unit, in device pixels:
    // each tile's own slice (every pixel once, though the columns overlap for
    // drawing), cut by coveredArea (wholly covered ones left out).
    std::vector<SDL_Rect> layout(float scale) const;
    // Device pixels that every slice of that layout would hold once baked,
    // each cut to what the drawing's parts (by their bounds, with a pixel
    // of antialiasing) put on it: what the whole shape's pictures take.
    double pixelsAt(float scale) const;

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    void render(RenderContext& ctx, const Matrix& toDevice, float parentAlpha) override;

private:
    // One tile of the grid at the baked scale, baked on first sight.
    struct Cell {
        SDL_Rect pixels;  // device pixels at the baked scale
        Rectangle area;   // the same, in local units
        int column = 0;
        int columnX0 = 0, columnX1 = 0;  // the column's extent, device pixels at the baked scale
        int sliceX0 = 0, sliceX1 = 0;    // the column's own slice, the same
        TextureDataPtr data;  // its own bitmap, or a shared page
        SDL_Rect texels{};    // where its pixels lie in `data`
        std::shared_ptr<const void> lease;  // the place in the page
        bool baked = false;
    };
    void layOut(float scale);
    template <class CellFn>
    void forEachTile(float scale, CellFn cell) const;
    // `r` less what coveredArea covers across a whole side; nothing when all
    // of it is covered.
    std::optional<SDL_Rect> uncovered(float scale, SDL_Rect r) const;
    // Bakes the cell and makes its GPU copy (its pixels then go).
    void bake(Cell& cell, Renderer& renderer);
    // Draws the part of the cell outside coveredArea; `slice`: only its slice.
    void drawCell(Renderer& renderer, const Cell& cell, const Matrix& toDevice, float opacity, bool slice);
    // Draws the part `part` (local units) of the cell's picture.
    void drawPiece(Renderer& renderer, const Cell& cell, const Matrix& toDevice, const Rectangle& part, float opacity);

    Graphics graphics_;
    std::vector<Cell> cells_;
    std::uint64_t bakedVersion_ = ~std::uint64_t(0);
    float bakedScale_ = 0;
};

using ShapePtr = std::shared_ptr<Shape>;

}  // namespace eng
