// Vector shapes: solid and repeating bitmap fills, outlines, curved corners,
// bounds with line widths, straight alpha out of cairo, and the tiling of
// large drawings.

#include "RenderFixture.h"

#include "engine/display/Shape.h"

namespace {

using namespace display_test;

constexpr std::uint32_t CHECK_A = 0xFFFF0000, CHECK_B = 0xFF0000FF;

// A 2 x 2 checker bitmap: red on the diagonal, blue off it.
eng::TexturePtr checker() {
    auto data = eng::TextureData::solid(2, 2, CHECK_A);
    auto* px = static_cast<std::uint32_t*>(data->surface()->pixels);
    const int stride = data->surface()->pitch / 4;
    px[1] = CHECK_B;
    px[stride] = CHECK_B;
    return eng::Texture::fromData(data);
}

TEST(Shape, SolidFillOutlineAndRoundCorners) {
    RenderScene scene;
    auto shape = std::make_shared<eng::Shape>();
    shape->setPosition(20, 20);
    auto& g = shape->graphics();
    g.beginFill(0x00FF00);
    g.drawRect(0, 0, 40, 30);
    g.endFill();
    g.lineStyle(4, 0xFFFFFF);
    g.beginFill(0xFF0000);
    g.drawRoundRect(60, 0, 40, 40, 20);
    g.endFill();
    scene.root->addChild(shape);
    scene.render();

    EXPECT_EQ(scene.pixel(40, 35), 0x00FF00u);
    EXPECT_EQ(scene.pixel(20 + 41, 35), 0x000000u);
    EXPECT_EQ(scene.pixel(100, 40), 0xFF0000u);           // inside the round rect
    EXPECT_EQ(scene.pixel(100, 20), 0xFFFFFFu);           // on its outline
    EXPECT_EQ(scene.pixel(80, 20), 0x000000u);            // the corner is cut off
    EXPECT_EQ(scene.pixel(80 + 1, 40), 0xFFFFFFu);        // the straight side is outlined
    // Bounds take half the line width beyond the path.
    const eng::Rectangle b = shape->getBounds(shape.get());
    EXPECT_FLOAT_EQ(b.x, 0);
    EXPECT_FLOAT_EQ(b.right(), 102);
    EXPECT_FLOAT_EQ(b.y, -2);
    EXPECT_FLOAT_EQ(b.bottom(), 42);
}

TEST(Shape, RepeatingBitmapFillTilesTheCheckerFromItsMatrix) {
    RenderScene scene;
    auto shape = std::make_shared<eng::Shape>();
    shape->setPosition(10, 10);
    auto& g = shape->graphics();
    g.beginBitmapFill(checker(), eng::Matrix(), true, false);
    g.drawRect(0, 0, 8, 8);
    // Shifted by one pixel and doubled in size.
    g.beginBitmapFill(checker(), eng::Matrix(2, 0, 0, 2, 1, 0), true, false);
    g.drawRect(20, 0, 8, 8);
    g.endFill();
    scene.root->addChild(shape);
    scene.render();

    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const std::uint32_t plain = ((x + y) % 2 == 0 ? CHECK_A : CHECK_B) & 0xFFFFFF;
            EXPECT_EQ(scene.pixel(10 + x, 10 + y), plain) << x << "," << y;
            const int u = (20 + x - 1) / 2, v = y / 2;  // bitmap pixel under the shifted, doubled fill
            const std::uint32_t scaled = ((u + v) % 2 == 0 ? CHECK_A : CHECK_B) & 0xFFFFFF;
            EXPECT_EQ(scene.pixel(30 + x, 10 + y), scaled) << x << "," << y;
        }
    }
}

TEST(Shape, BakedPixelsHaveStraightAlpha) {
    eng::Graphics g;
    g.beginFill(0xFF8000, 0.5f);
    g.drawRect(0, 0, 10, 10);
    g.endFill();
    const auto tiles = g.bake(1);
    ASSERT_EQ(tiles.size(), 1u);
    // The tile starts two pixels before the drawing.
    EXPECT_FLOAT_EQ(tiles[0].area.x, -2);
    const std::uint32_t p = tiles[0].data->pixel(7, 7);
    EXPECT_NEAR(static_cast<int>(p >> 24), 128, 1);
    EXPECT_EQ((p >> 16) & 0xFF, 0xFFu);
    EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), 0x80, 1);
}

TEST(Shape, AFillOverTheSameFillShowsNoEdgeAtAnyPlaceOrScale) {
    // A band of a colour drawn over a wider field of that colour, at places
    // and scales where its edges fall inside device pixels: the edges blend
    // into the field instead of leaving dark hairlines (the clear pixels
    // around a bake carry the colour of their drawn neighbours).
    struct Case {
        float x, y, scale;  // the band is baked at scale 1, then shown at `scale`
    } cases[] = {{40, 40, 1}, {40.5f, 40.25f, 1}, {40.3f, 40.7f, 0.9f}, {40, 40, 0.6f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y << " at " << c.scale);
        RenderScene scene;
        auto field = std::make_shared<eng::Shape>();
        field->graphics().beginFill(0x4080C0);
        field->graphics().drawRect(0, 0, 300, 300);
        field->graphics().endFill();
        auto band = std::make_shared<eng::Shape>();
        band->graphics().beginFill(0x4080C0);
        band->graphics().drawRect(0, 0, 100, 60);
        band->graphics().endFill();
        band->setPosition(c.x, c.y);
        scene.root->addChild(field);
        scene.root->addChild(band);
        scene.render();
        band->setScale(c.scale);
        scene.render();
        ASSERT_FLOAT_EQ(band->bakedScale(), 1);
        int darkest = 255;
        for (int y = 20; y < 200; ++y)
            for (int x = 20; x < 200; ++x) darkest = std::min(darkest, blue(scene.pixel(x, y)));
        EXPECT_GE(darkest, 0xC0 - 2);
    }
    // The clear pixel beside a drawn one carries its colour, unseen.
    eng::Graphics g;
    g.beginFill(0xFF8000);
    g.drawRect(0, 0, 10, 10);
    g.endFill();
    const auto tiles = g.bake(1);
    ASSERT_EQ(tiles.size(), 1u);
    EXPECT_EQ(tiles[0].data->pixel(1, 5), 0x00FF8000u);  // one pixel left of the drawing
    EXPECT_EQ(tiles[0].data->pixel(0, 5), 0u);           // two pixels left: untouched
}

TEST(Shape, BoundsFollowCurvesCirclesAndHairlines) {
    struct Case {
        const char* what;
        std::function<void(eng::Graphics&)> draw;
        eng::Rectangle expected;
    };
    const Case cases[] = {
        {"curve", [](eng::Graphics& g) { g.lineStyle(0); g.moveTo(0, 0); g.curveTo(50, 100, 100, 0); },
         {0, 0, 100, 50}},
        {"circle", [](eng::Graphics& g) { g.beginFill(0); g.drawCircle(10, 20, 5); }, {5, 15, 10, 10}},
        {"thick polygon", [](eng::Graphics& g) { g.lineStyle(2); g.drawPolygon({{0, 0}, {10, 0}, {0, 10}}); },
         {-1, -1, 12, 12}},
        {"invisible path", [](eng::Graphics& g) { g.moveTo(5, 5); g.lineTo(50, 50); }, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        eng::Graphics g;
        c.draw(g);
        const eng::Rectangle b = g.bounds();
        EXPECT_NEAR(b.x, c.expected.x, 1e-3) << c.what;
        EXPECT_NEAR(b.y, c.expected.y, 1e-3) << c.what;
        EXPECT_NEAR(b.width, c.expected.width, 1e-3) << c.what;
        EXPECT_NEAR(b.height, c.expected.height, 1e-3) << c.what;
    }
}

TEST(Shape, HairlineIsOneDevicePixelAtAnyScale) {
    for (int scale : {1, 2}) {
        RenderScene scene(scale);
        auto shape = std::make_shared<eng::Shape>();
        shape->graphics().lineStyle(0, 0xFFFFFF);
        shape->graphics().moveTo(10, 20.5f);  // the middle of a logical pixel row
        shape->graphics().lineTo(60, 20.5f);
        scene.root->addChild(shape);
        scene.render();
        int lit = 0;
        for (int y = 0; y < 40 * scale; ++y) lit += red(scene.pixel(30 * scale, y)) > 0;
        EXPECT_LE(lit, 2) << "scale " << scale;
        EXPECT_GE(lit, 1) << "scale " << scale;
        EXPECT_FLOAT_EQ(shape->bakedScale(), static_cast<float>(scale));
    }
}

TEST(Shape, LargeDrawingsBakeOnlyTheTilesThatMeetTheScreen) {
    RenderScene scene;
    auto shape = std::make_shared<eng::Shape>();
    shape->graphics().beginFill(0x00FF00);
    shape->graphics().drawRect(0, 0, 2000, 3000);
    shape->graphics().endFill();
    shape->setPosition(-1600, -2500);  // the stage shows the far corner, which lies in the last tile
    scene.root->addChild(shape);
    scene.render();
    // Rows of 1024 pixels (three, the last from 2048 on), of which the last
    // meets the screen; of the overlapping columns, the one that holds the
    // whole width in sight.
    static_assert(eng::Shape::TILE_HEIGHT == 1024);
    ASSERT_EQ(shape->tiles().size(), 1u);
    for (const auto& t : shape->tiles()) EXPECT_GT(t.area.bottom(), 2500);
    for (const auto& t : shape->tiles()) {
        EXPECT_LE(t.data->width(), eng::Shape::TILE_WIDTH);
        EXPECT_LE(t.data->height(), eng::Shape::TILE_HEIGHT);
    }
    EXPECT_EQ(scene.pixel(100, 100), 0x00FF00u);
    EXPECT_EQ(scene.pixel(395, 495), 0x00FF00u);
    EXPECT_EQ(scene.pixel(405, 300), 0x000000u);  // past the right edge (stage x 400)
    EXPECT_EQ(scene.pixel(100, 505), 0x000000u);  // past the bottom (stage y 500)

    // Unchanged drawing at the same scale: no new bake; once drawn, a tile
    // is held by its GPU copy alone.
    const auto* first = shape->tiles()[0].data.get();
    scene.render();
    EXPECT_EQ(shape->tiles()[0].data.get(), first);
    EXPECT_EQ(first->surface(), nullptr);
    // The context lost: the tile is baked again and drawn as before.
    eng::TextureData::releaseAllGpuTextures();
    EXPECT_TRUE(first->lost());
    scene.render();
    EXPECT_EQ(scene.pixel(100, 100), 0x00FF00u);
    // The top-left corner on show: its tile is baked too.
    shape->setPosition(0, 0);
    scene.render();
    EXPECT_EQ(shape->tiles().size(), 2u);
    EXPECT_EQ(scene.pixel(100, 100), 0x00FF00u);
    shape->graphics().clear();
    scene.render();
    EXPECT_TRUE(shape->tiles().empty());
}

// The measure of a whole bake (for the stage checker's budget): every tile
// of the grid, cut to the parts of the drawing on it, less what is covered.
TEST(Shape, AWholeBakeIsMeasuredFromThePartsOnEachTile) {
    eng::Shape shape;
    shape.graphics().beginFill(0x00FF00);
    shape.graphics().drawRect(0, 0, 100, 100);
    shape.graphics().drawRect(0, 1900, 100, 100);
    shape.graphics().endFill();
    ASSERT_EQ(shape.graphics().partBounds().size(), 2u);
    // Rows of 1024 px from y -2, one slice wide: each holds a square of
    // 102 x 102 (with its pixel of antialiasing).
    EXPECT_EQ(shape.layout(1).size(), 2u);
    EXPECT_DOUBLE_EQ(shape.pixelsAt(1), 2 * 102.0 * 102.0);
    EXPECT_DOUBLE_EQ(shape.pixelsAt(2), 2 * 202.0 * 202.0);
    // Covered from y 1000 down: the last row goes, the first is cut.
    shape.coveredArea = eng::Rectangle(-10, 1000, 200, 1100);
    const std::vector<SDL_Rect> tiles = shape.layout(1);
    ASSERT_EQ(tiles.size(), 1u);
    EXPECT_EQ(tiles[0].y + tiles[0].h, 1000);
    EXPECT_DOUBLE_EQ(shape.pixelsAt(1), 102.0 * 102.0);
}

// Half-transparent green over the black screen: a pixel drawn twice (two
// columns overlapping) or not at all (a gap between slices) stands out.
void expectEvenRow(RenderScene& scene, int y, int width) {
    const std::uint32_t first = scene.pixel(0, y);
    EXPECT_NEAR(green(first), 128, 2);
    int odd = 0;
    for (int x = 1; x < width; ++x) odd += scene.pixel(x, y) != first;
    EXPECT_EQ(odd, 0) << "at row " << y;
}

TEST(Shape, AViewMeetsOneColumnOfTilesAndAWiderOneTheirSlicesEdgeToEdge) {
    static_assert(eng::Shape::TILE_WIDTH - eng::Shape::COLUMN_STEP >= 1080);
    for (const int scale : {1, 3}) {
        SCOPED_TRACE(scale);
        RenderScene scene(scale);
        auto shape = std::make_shared<eng::Shape>();
        shape->graphics().beginFill(0x00FF00, 0.5f);
        shape->graphics().drawRect(0, 0, 2400, 100);
        shape->graphics().endFill();
        shape->setPosition(-700, 0);  // local 700 to 1180 in sight
        scene.root->addChild(shape);
        scene.render();
        // 480 device pixels in sight lie in one column; 1440 do not, and
        // each column draws only its own slice.
        if (scale == 1) EXPECT_EQ(shape->tiles().size(), 1u);
        else EXPECT_GE(shape->tiles().size(), 2u);
        expectEvenRow(scene, 50 * scale, 480 * scale);
        // A little further on, the view in one column or in slices again.
        shape->setPosition(-1333, 0);
        scene.render();
        expectEvenRow(scene, 50 * scale, 480 * scale);
    }
}

TEST(Shape, ACoveredCornerIsLeftOutUnlessItIsSmallThenTheCellIsOneCall) {
    struct Case {
        eng::Rectangle covered;
        int calls;
        std::uint32_t inCover;  // the pixel at (250, 250), inside the covered part
    };
    const Case cases[] = {
        {{200, 200, 100, 100}, 1, 0x00FF00},  // a ninth of the cell: drawn over, under its cover
        {{100, 100, 200, 200}, 2, 0x000000},  // four ninths: the two bands around it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.calls);
        RenderScene scene;
        auto shape = std::make_shared<eng::Shape>();
        shape->graphics().beginFill(0x00FF00);
        shape->graphics().drawRect(0, 0, 300, 300);
        shape->graphics().endFill();
        shape->coveredArea = c.covered;
        scene.root->addChild(shape);
        scene.render();
        EXPECT_EQ(scene.host.drawCalls(), c.calls);
        EXPECT_EQ(scene.pixel(250, 250), c.inCover);
        EXPECT_EQ(scene.pixel(50, 250), 0x00FF00u);
        EXPECT_EQ(scene.pixel(250, 50), 0x00FF00u);
    }
}

}  // namespace

