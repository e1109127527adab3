// The display list drawn by the headless host and read back: quads, tinted
// and faded images, clip rectangles, the glow twin drawn behind an image, and
// what the renderer leaves out, copies plainly or batches together.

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

namespace {
eng::ImagePtr solidImage(int w, int h, std::uint32_t argb, float x, float y) {
    auto image = std::make_shared<eng::Image>(eng::Texture::fromData(eng::TextureData::solid(w, h, argb)));
    image->setPosition(x, y);
    return image;
}
}  // namespace

TEST(Render, OffScreenQuadsAreLeftOutAndUprightLargeOnesArePlainCopies) {
    struct Case {
        const char* what;
        float x, y, rotation, scale;
        int copies, culled;
        std::uint32_t at100;  // the pixel at (100, 100)
    };
    // A 300 x 300 red picture: in place, moved by a fraction of a pixel,
    // scaled, turned, and wholly off the screen on either side or in a clip.
    const Case cases[] = {
        {"in place", 0, 0, 0, 1, 1, 0, 0xFF0000},   {"fraction", 0.4f, 0.3f, 0, 1, 1, 0, 0xFF0000},
        {"scaled", 0, 0, 0, 1.5f, 1, 0, 0xFF0000},  {"turned", 100, 0, 0.3f, 1, 0, 0, 0xFF0000},
        {"right of it", 481, 0, 0, 1, 0, 1, 0x000000}, {"above it", 0, -301, 0, 1, 0, 1, 0x000000},
    };
    for (const Case& c : cases) {
        RenderScene scene;
        auto image = solidImage(300, 300, 0xFFFF0000, c.x, c.y);
        image->rotation = c.rotation;
        image->setScale(c.scale);
        scene.root->addChild(image);
        scene.render();
        const eng::Renderer& r = *scene.host.renderer();
        EXPECT_EQ(r.copies(), c.copies) << c.what;
        EXPECT_EQ(r.culled(), c.culled) << c.what;
        EXPECT_EQ(scene.pixel(100, 100), c.at100) << c.what;
    }
    // Inside a clip that it does not meet: left out as well.
    RenderScene scene;
    auto clip = std::make_shared<eng::Sprite>();
    clip->clipRect = eng::Rectangle(0, 0, 50, 50);
    clip->addChild(solidImage(300, 300, 0xFFFF0000, 60, 60));
    scene.root->addChild(clip);
    scene.render();
    EXPECT_EQ(scene.host.renderer()->culled(), 1);
    EXPECT_EQ(scene.host.drawCalls(), 0);
}

TEST(Render, SmallPicturesOfTwoBitmapsTakingTurnsShareTwoCallsYetKeepTheirOrder) {
    // Frames and faces side by side: two calls. A face that overlaps the next
    // frame must stay below it: a third call.
    auto frame = eng::TextureData::solid(8, 8, 0xFF0000FF), face = eng::TextureData::solid(8, 8, 0xFF00FF00);
    auto add = [](RenderScene& scene, const eng::TextureDataPtr& data, float x) {
        auto image = std::make_shared<eng::Image>(eng::Texture::fromData(data));
        image->setPosition(x, 10);
        scene.root->addChild(image);
    };
    RenderScene apart;
    for (int i = 0; i < 4; ++i) add(apart, frame, 20.0f * i), add(apart, face, 20.0f * i + 10);
    apart.render();
    EXPECT_EQ(apart.host.drawCalls(), 2);
    EXPECT_EQ(apart.pixel(12, 12), 0x00FF00u);

    RenderScene overlapping;
    add(overlapping, frame, 0), add(overlapping, face, 10), add(overlapping, frame, 14), add(overlapping, face, 30);
    overlapping.render();
    EXPECT_EQ(overlapping.host.drawCalls(), 3);
    EXPECT_EQ(overlapping.pixel(15, 12), 0x0000FFu);  // the later frame lies on the face
}

TEST(Render, ALargePictureJoinsAnOpenBatchOfItsBitmapAtItsOwnSizeOrScaled) {
    // Small, large, small of one bitmap: one call instead of three.
    for (const float scale : {1.0f, 1.5f}) {
        SCOPED_TRACE(scale);
        RenderScene scene;
        auto data = eng::TextureData::solid(300, 300, 0xFFFF0000);
        auto add = [&](float x, float y, float s) {
            auto image = std::make_shared<eng::Image>(eng::Texture::fromData(data));
            image->setPosition(x, y);
            image->setScale(s);
            scene.root->addChild(image);
        };
        add(0, 0, 0.1f), add(100.4f, 100.3f, scale), add(40, 0, 0.1f);
        scene.render();
        EXPECT_EQ(scene.host.drawCalls(), 1);
        EXPECT_EQ(scene.host.renderer()->copies(), 0);
        EXPECT_EQ(scene.pixel(100, 100), 0xFF0000u);
        EXPECT_EQ(scene.pixel(99, 150), 0x000000u);
        EXPECT_EQ(scene.pixel(150, 99), 0x000000u);
        EXPECT_EQ(scene.pixel(399, 399), 0xFF0000u);
        EXPECT_EQ(scene.pixel(35, 5), 0x000000u);
        EXPECT_EQ(scene.pixel(45, 5), 0xFF0000u);
    }
}

}  // namespace

