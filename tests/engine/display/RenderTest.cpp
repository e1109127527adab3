// The display list drawn by the headless host and read back: quads, tinted
// and faded images, clip rectangles, and the glow twin drawn behind an image.

#include "RenderFixture.h"

#include "engine/display/GlowBaker.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"

namespace {

using namespace display_test;

TEST(Render, QuadsImagesTintAlphaAndClip) {
    RenderScene scene;
    auto quad = std::make_shared<eng::Quad>(20, 20, 0xFF0000);
    quad->setPosition(10, 10);
    scene.root->addChild(quad);

    // White picture tinted green at half alpha over black: half green.
    auto image = std::make_shared<eng::Image>(eng::Texture::fromData(eng::TextureData::solid(20, 20, 0xFFFFFFFF)));
    image->setColor(0x00FF00);
    image->alpha = 0.5f;
    image->setPosition(50, 10);
    scene.root->addChild(image);

    // A 100 x 100 blue quad inside a 10 x 10 clip.
    auto clipped = std::make_shared<eng::Sprite>();
    clipped->setPosition(100, 100);
    clipped->clipRect = eng::Rectangle(0, 0, 10, 10);
    clipped->addChild(std::make_shared<eng::Quad>(100, 100, 0x0000FF));
    scene.root->addChild(clipped);

    scene.render();
    EXPECT_EQ(scene.pixel(15, 15), 0xFF0000u);
    EXPECT_EQ(scene.pixel(35, 15), 0x000000u);
    EXPECT_EQ(red(scene.pixel(60, 20)), 0);
    EXPECT_NEAR(green(scene.pixel(60, 20)), 128, 2);
    EXPECT_EQ(scene.pixel(105, 105), 0x0000FFu);
    EXPECT_EQ(scene.pixel(115, 105), 0x000000u);
    EXPECT_EQ(scene.pixel(105, 150), 0x000000u);
}

TEST(Render, EraseScalesWhatLiesBeneathByOneMinusThePicturesOpacity) {
    // Over a grey-blue backdrop (0x8040C0): pictures in any colour, opaque,
    // half transparent in their pixels, or faded by their own alpha.
    struct Case {
        std::uint32_t argb;  // the picture's pixels
        float alpha;         // the picture's opacity
        double kept;         // share of the backdrop left
    };
    const Case cases[] = {{0xFFFF0000, 1, 0}, {0xFF00FF00, 0.5f, 0.5}, {0x80FFFFFF, 1, 0.5}, {0x00FFFFFF, 1, 1},
                          {0xFFFFFFFF, 0.25f, 0.75}};
    for (bool fallback : {false, true}) {
        RenderScene scene;
        scene.host.render();
        if (fallback) scene.host.renderer()->setEraseFallback(true);
        scene.root->addChild(std::make_shared<eng::Quad>(480, 800, 0x8040C0));
        int x = 10;
        for (const Case& c : cases) {
            auto image = std::make_shared<eng::Image>(eng::Texture::fromData(eng::TextureData::solid(20, 20, c.argb)));
            image->blendMode = eng::BlendMode::Erase;
            image->alpha = c.alpha;
            image->setPosition(static_cast<float>(x), 10);
            scene.root->addChild(image);
            x += 30;
        }
        scene.render();
        x = 10;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << std::hex << c.argb << " alpha " << c.alpha << " fallback " << fallback);
            const std::uint32_t p = scene.pixel(x + 10, 20);
            EXPECT_NEAR(red(p), 0x80 * c.kept, 2);
            EXPECT_NEAR(green(p), 0x40 * c.kept, 2);
            EXPECT_NEAR(blue(p), 0xC0 * c.kept, 2);
            x += 30;
        }
        EXPECT_EQ(scene.pixel(5, 5), 0x8040C0u) << "nothing beside the pictures changes";
    }
}

TEST(Render, GlowFilterDrawsATintedHaloBehindAnImage) {
    eng::GlowBaker::clearCache();
    RenderScene scene;
    auto texture = eng::Texture::fromData(eng::TextureData::solid(10, 10, 0xFFFFFFFF));
    auto glowing = std::make_shared<eng::Image>(texture);
    glowing->setPosition(50, 50);
    glowing->filter = std::make_shared<eng::GlowFilter>(0xFF0000, 1.0f, 4.0f, 4.0f, 3.0f);
    auto twin = std::make_shared<eng::Image>(texture);  // same bitmap and glow: the twin is shared
    twin->setPosition(150, 50);
    twin->filter = glowing->filter;
    scene.root->addChild(glowing);
    scene.root->addChild(twin);
    scene.render();

    EXPECT_EQ(scene.pixel(55, 55), 0xFFFFFFu);  // the picture stays on top
    const std::uint32_t near = scene.pixel(48, 55), corner = scene.pixel(61, 61);
    EXPECT_GT(red(near), 150);
    EXPECT_EQ(green(near), 0);
    EXPECT_GT(red(corner), 0);
    EXPECT_EQ(scene.pixel(40, 55), 0x000000u);  // beyond the 4 px radius
    EXPECT_EQ(scene.pixel(55, 66), 0x000000u);
    EXPECT_EQ(scene.pixel(148, 55), near);
    EXPECT_EQ(eng::GlowBaker::cacheSize(), 1u);

    glowing->filter.reset();
    scene.render();
    EXPECT_EQ(scene.pixel(48, 55), 0x000000u);
}

}  // namespace
