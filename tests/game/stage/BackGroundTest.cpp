// The stage background: what each stage gets (sky, picture, particles), the
// layout of picture, quad, clip and tile, the particles' start areas and
// wraps, the snow's sway by the effect clock (and its one pass against each
// flake moving on its own), and a retry that leaves it running as it was.

#include <vector>

#include "StageFixture.h"
#include "app/Asset.h"
#include "app/Manager.h"
#include "engine/anim/Transitions.h"
#include "engine/display/Quad.h"
#include "maker/BackGroundMaker.h"
#include "maker/BackObj.h"

namespace {

// Fixture with two sprites standing free of any stage. The back layer holds a quad named backQuad
// and a sprite named backImage, and the tile layer starts empty. The tests hand both layers to a
// BackGroundMaker and read what it did to them through the same two names.
class Background : public StageFixture {
public:
    void SetUp() override {
        StageFixture::SetUp();
        back = std::make_shared<eng::Sprite>();
        tile = std::make_shared<eng::Sprite>();
        auto quad = std::make_shared<eng::Quad>(480, 800);
        quad->name = "backQuad";
        back->addChild(quad);
        auto image = std::make_shared<eng::Sprite>();
        image->name = "backImage";
        back->addChild(image);
    }
    // Looks the child up by name on every call, so it follows back when SetUp replaces that sprite
    // in the middle of a test. The child must exist with this type, as the result is dereferenced
    // unchecked.
    eng::Quad& quad() { return *dynamic_cast<eng::Quad*>(back->getChildByName("backQuad")); }
    eng::Sprite& image() { return *dynamic_cast<eng::Sprite*>(back->getChildByName("backImage")); }

    // BackGroundMaker::make gets plain references to these, so the fixture must hold them for as
    // long as a test's maker works on them.
    eng::SpritePtr back, tile;
};

TEST_F(Background, WhatEachStageGets) {
    struct Case {
        unsigned stage;
        unsigned color;
        std::size_t particles;
        // Not read where particles is 0, because the loop over obj then has nothing to compare.
        unsigned kind;
    };
    // Apart from 1 and 44, the stages come in pairs on both sides of a change: 13 and 14, 34 and
    // 35, 37 and 38, 42 and 43.
    const Case cases[] = {
        {1, BackGroundMaker::FIELD_COLOR, 14, BackObj::CLOUD},   {13, BackGroundMaker::FIELD_COLOR, 14, BackObj::CLOUD},
        {14, BackGroundMaker::FOREST_COLOR, 0, 0},               {34, BackGroundMaker::FOREST_COLOR, 0, 0},
        {35, BackGroundMaker::SNOW_COLOR1, 0, 0},                {37, BackGroundMaker::SNOW_COLOR1, 0, 0},
        {38, BackGroundMaker::SNOW_COLOR1, 100, BackObj::SNOW},  {42, BackGroundMaker::SNOW_COLOR1, 100, BackObj::SNOW},
        {43, BackGroundMaker::SNOW_COLOR2, 100, BackObj::SNOW},  {44, BackGroundMaker::SNOW_COLOR2, 100, BackObj::SNOW},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        // Runs once more on top of the call made by gtest. destroy() leaves the picture in
        // backImage, so only new layers let the child count of each case start from nothing.
        SetUp();
        BackGroundMaker bg;
        bg.make(*back, *tile, c.stage, 600, 480, nullptr);
        EXPECT_EQ(quad().color(), c.color);
        ASSERT_TRUE(bg.picture);
        EXPECT_EQ(bg.obj.size(), c.particles);
        for (const auto& o : bg.obj) EXPECT_EQ(o->type, c.kind);
        // The picture first, the particles above it.
        EXPECT_EQ(image().getChildAt(0), bg.picture.get());
        // Stage 38 has 1 + 100 = 101 children here, and after destroy() only the picture is left.
        EXPECT_EQ(image().numChildren(), static_cast<int>(1 + c.particles));
        bg.destroy();
        EXPECT_EQ(image().numChildren(), 1);
        EXPECT_EQ(tile->numChildren(), 0);
    }
}

TEST_F(Background, PictureQuadClipAndTile) {
    BackGroundMaker bg;
    // SetUp made the quad 480 x 800, so a different size here shows that make() resizes it to the
    // stage.
    bg.make(*back, *tile, 20, 960, 1440, Asset::getTexture("ShotCount"));
    EXPECT_EQ(quad().localWidth(), 960);
    EXPECT_EQ(quad().localHeight(), 1440);
    ASSERT_TRUE(bg.picture);
    EXPECT_EQ(bg.picture->x, 0);
    EXPECT_FLOAT_EQ(bg.picture->y + bg.picture->height(), 1440);  // bottom edge on the stage's bottom
    EXPECT_EQ(bg.picture->blendMode, eng::BlendMode::None);
    EXPECT_FALSE(bg.picture->touchable);
    ASSERT_TRUE(back->clipRect);
    EXPECT_EQ(back->clipRect->width, 960);
    EXPECT_EQ(back->clipRect->height, 1440);
    ASSERT_EQ(tile->numChildren(), 1);
    const eng::Rectangle t = bg.backTileShape->graphics().bounds();
    EXPECT_EQ(t.x, -384);
    EXPECT_EQ(t.y, -768);
    // The tiles reach past the stage on all sides: from -384 to -384 + 1984 = 1600 across, which
    // is 640 beyond the right edge, and from -768 to 2464 down, 1024 beyond the bottom.
    EXPECT_EQ(t.width, 960 + 1024);
    EXPECT_EQ(t.height, 1440 + 1792);
}

TEST_F(Background, ParticleStartAreas) {
    // On a 600 x 480 stage: clouds over 900 x [-600, 200), snow over 600 x 800.
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        eng::Random::seed(seed);
        BackGroundMaker clouds;
        clouds.make(*back, *tile, 3, 600, 480, nullptr);
        for (const auto& o : clouds.obj) {
            ASSERT_TRUE(o->image);
            EXPECT_GE(o->image->x, 0);
            // One and a half stage widths, so a cloud may start out of sight to the right.
            EXPECT_LT(o->image->x, 900);
            EXPECT_GE(o->image->y, -600);
            EXPECT_LT(o->image->y, 200);
            // The small margin lets a speed that rounds to -0.45 pass. Negative speeds drift left,
            // positive ones right.
            EXPECT_GT(o->moveX, -0.45 - 1e-9);
            EXPECT_LE(o->moveX, 0.05);
        }
        clouds.destroy();
        BackGroundMaker snow;
        snow.make(*back, *tile, 40, 600, 480, nullptr);
        for (const auto& o : snow.obj) {
            ASSERT_TRUE(o->image);
            EXPECT_GE(o->image->x, 0);
            EXPECT_LT(o->image->x, 600);
            EXPECT_GE(o->image->y, 0);
            // The area is taller than this 480-px stage. A flake that starts at 700 is already
            // past the bottom, and its first step sends it to the top.
            EXPECT_LT(o->image->y, 800);
            EXPECT_GE(o->moveY, 2);
            EXPECT_LT(o->moveY, 4);
        }
        snow.destroy();
    }
}

TEST_F(Background, Wraps) {
    // A cloud picture 100 px wide that reaches x -100.3 on a 600-px-wide stage.
    BackObj cloud;
    cloud.type = BackObj::CLOUD;
    cloud.image = std::make_shared<eng::Image>(
        std::make_shared<eng::Texture>(eng::TextureData::solid(100, 50, 0xFFFFFFFF), eng::Rectangle(0, 0, 100, 50)));
    cloud.moveX = -0.2;
    cloud.image->x = -100.1f;
    cloud.process(600, 480);
    // The cloud is placed at stage width plus picture width, 600 + 100. The overshoot is not
    // carried over, which would give 699.7.
    EXPECT_FLOAT_EQ(cloud.image->x, 700);
    cloud.image->x = -99.9f;
    cloud.moveX = 0.05;  // drifting right: never comes back
    // 100000 steps of 0.05 px bring the cloud to about x 4900, far past the right edge, where a
    // wrap on that side would show.
    for (int i = 0; i < 100000; ++i) cloud.process(600, 480);
    EXPECT_GT(cloud.image->x, 600);

    BackObj flake;
    flake.type = BackObj::SNOW;
    flake.image = std::make_shared<eng::Image>(
        std::make_shared<eng::Texture>(eng::TextureData::solid(12, 12, 0xFFFFFFFF), eng::Rectangle(0, 0, 12, 12)));
    flake.moveY = 3;
    flake.image->y = 476;
    flake.process(600, 480);
    EXPECT_FLOAT_EQ(flake.image->y, 479);
    flake.process(600, 480);
    // 479 + 3 = 482 is past 480, and y becomes exactly 0, not the 2 px left over.
    EXPECT_FLOAT_EQ(flake.image->y, 0);
}

TEST_F(Background, SnowSwaysInAndOutByTheEffectClockAfterHalfASecond) {
    BackGroundMaker bg;
    bg.make(*back, *tile, 40, 600, 480, nullptr);
    ASSERT_FALSE(bg.obj.empty());
    eng::Juggler& effect = *Manager::getJuggler(Manager::JUGGLER_EFFECT);
    const BackObj& flake = *bg.obj.front();
    const double d = flake.swayTime();
    const float x0 = flake.image->x, amp = flake.swayAmplitude();
    EXPECT_GE(d, 1);
    EXPECT_LT(d, 2.5);
    EXPECT_GE(amp, 1);
    // The slower the sway, the narrower it may be: below 16 px for a sway time of 1 s, below 6 px
    // for 2 s.
    EXPECT_LT(amp, 10 * (2.5 - d) + 1);
    // Seconds of the effect clock from the start, and where x stands then.
    const std::pair<double, float> steps[] = {{0.5, x0},          {0.5 + d / 2, x0 + amp / 2}, {0.5 + d, x0 + amp},
                                              {0.5 + 1.5 * d, x0 + amp / 2}, {0.5 + 2 * d, x0}, {0.5 + 3 * d, x0 + amp}};
    double at = 0;
    for (const auto& [time, x] : steps) {
        // The table holds times since the start while the juggler wants a step, hence the
        // difference to the time before.
        effect.advanceTime(time - at);
        at = time;
        bg.process();
        EXPECT_NEAR(flake.image->x, x, 1e-3) << time;
    }
    // The clock standing still (detached): so does the sway.
    bg.process();
    EXPECT_NEAR(flake.image->x, x0 + amp, 1e-3);
    bg.destroy();
}

// One snowflake moving on its own, as each flake did before the snow moved
// in one pass: its own sway clock, the sway, then the fall.
struct LoneFlake {
    // from is the resting x and by the full width of the sway. The order of the fields matters,
    // because the test fills them by position.
    float from, by, x, y;
    double swayTime, fall, clock = 0;
    void frame(double seconds, double stageHeight) {
        // With no time passed the sway rests, but the fall below still runs. The second condition
        // also keeps the division by swayTime from meeting zero.
        if (seconds > 0 && swayTime > 0) {
            clock += seconds;
            const double t = clock - BackObj::SWAY_DELAY;
            if (t > 0) {
                const double turns = t / swayTime;
                const auto turn = static_cast<long long>(turns);
                double ratio = turns - static_cast<double>(turn);
                // Odd turns run backwards. With a sway time of 2 s and t at 3.25 s, turns is
                // 1.625, so the ratio 0.625 becomes 0.375 on the way back.
                if (turn & 1) ratio = 1 - ratio;
                const double eased = ratio <= 0 ? 0 : ratio >= 1 ? 1 : eng::Transitions::easeInOut(ratio);
                // Worked out from the resting place each time, so no rounding error piles up over
                // the frames.
                x = static_cast<float>(from + static_cast<double>(by) * eased);
            }
        }
        y += static_cast<float>(fall);
        if (y >= stageHeight) y = 0;
    }
};

TEST_F(Background, SnowInOnePassMovesAsEachFlakeOnItsOwn) {
    // Frame times of the effect clock: steady, uneven, standing still and one long jump.
    const std::vector<double> paces = {1.0 / 30, 1.0 / 60, 0, 1.0 / 15, 1.0 / 30, 0, 0, 7.3, 1.0 / 45};
    for (const unsigned stage : {40u, 44u}) {
        SCOPED_TRACE(stage);
        eng::Random::seed(stage);
        BackGroundMaker bg;
        bg.make(*back, *tile, stage, 600, 900, nullptr);
        ASSERT_EQ(bg.obj.size(), BackGroundMaker::SNOW_COUNT);
        std::vector<LoneFlake> lone;
        // Copied before the first frame, so both versions start from the same places with their
        // clocks at zero.
        for (const auto& o : bg.obj)
            lone.push_back({o->swayFrom(), o->swayAmplitude(), o->image->x, o->image->y, o->swayTime(), o->moveY});
        eng::Juggler& effect = *Manager::getJuggler(Manager::JUGGLER_EFFECT);
        for (int frame = 0; frame < 3000; ++frame) {
            const double before = effect.elapsedTime();
            // Each pace lasts seven frames, so the nine paces repeat every 63 frames. The 7.3 s
            // jump spans at least two whole turns, as a sway time is below 2.5 s.
            effect.advanceTime(paces[static_cast<std::size_t>(frame / 7) % paces.size()]);
            bg.process();
            // Takes the difference of the clock readings, not the pace itself, because the
            // subtraction can round to a slightly different number.
            for (LoneFlake& f : lone) f.frame(effect.elapsedTime() - before, 900);
            for (std::size_t i = 0; i < lone.size(); ++i) {
                // Exact comparison on purpose: the single pass has to round just as the lone flake
                // does.
                ASSERT_EQ(bg.obj[i]->image->x, lone[i].x) << "frame " << frame << ", flake " << i;
                ASSERT_EQ(bg.obj[i]->image->y, lone[i].y) << "frame " << frame << ", flake " << i;
            }
        }
        bg.destroy();
    }
}

TEST_F(Background, RetryKeepsItRunning) {
    BackGroundMaker bg;
    bg.make(*back, *tile, 2, 480, 800, nullptr);
    // One callback serves the whole background, however many particles it has.
    EXPECT_EQ(CallBack::getNonStopCallbackCount(), 1u);
    for (int i = 0; i < 30; ++i) CallBack::doNonStopFunction();
    std::vector<float> places;
    for (const auto& o : bg.obj) places.push_back(o->image->x);
    // A retry empties the lists, then remakes: the same particles carry on.
    CallBack::clear();
    bg.remake();
    // The second call checks that remaking twice does not register twice. If it did, the next
    // frame would move each cloud by two steps.
    bg.remake();
    std::vector<float> now;
    for (const auto& o : bg.obj) now.push_back(o->image->x);
    EXPECT_EQ(now, places);
    CallBack::doNonStopFunction();  // registered once: one step per frame
    EXPECT_FLOAT_EQ(bg.obj[0]->image->x, places[0] + static_cast<float>(bg.obj[0]->moveX));
    EXPECT_EQ(CallBack::getNonStopCallbackCount(), 1u);
    EXPECT_EQ(tile->numChildren(), 1);
    bg.destroy();
    // The count is read after one more pass, so it holds whether the callback goes at once or
    // during that pass.
    CallBack::doNonStopFunction();
    EXPECT_EQ(CallBack::getNonStopCallbackCount(), 0u);
}

}  // namespace
