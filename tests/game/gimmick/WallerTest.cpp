// The waller: where its face is for each `vec`, its slide once tapped, and
// the taps it refuses.

#include <cmath>

#include "DeviceFixture.h"
#include "gimmick/Waller.h"
#include "physics/KSJoint.h"
#include "physics/KSManager.h"

namespace {

// Checks how a wall reads its `vec` and how it moves once tapped. faceOf() turns the words into a
// side, a slide length and the place and turn of the face. The wall then slides away from that
// side along a prismatic joint until it has gone its own size, when `end` is set and it stops. The
// later tests build a wall from its four edges, tap it, step frames and measure its way from
// basePos in pixels. A tap the wall does not answer has to reach the stage, which stageTouches
// counts.
TEST(WallerFace, VecWordsInTheirOrder) {
    const double w = 200, h = 100;
    struct Case {
        const char* vec;
        float sideX, sideY;
        double slide, offsetX, offsetY, turn;
    };
    const Case cases[] = {
        {"", 0, -1, h, 0, -h / 2 + 50, 0},
        {"top", 0, -1, h, 0, -h / 2 + 50, 0},
        {"right", 1, 0, w, w / 2 - 50, 0, 90},
        {"bottom", 0, 1, h, 0, h / 2 - 50, 180},
        {"left", -1, 0, w, -w / 2 + 50, 0, -90},
        {"right|top", 0, -1, h, w / 2 - 50, -h / 2 + 50, 90},  // top wins the side, keeps the turn
        {"bottom,left", -1, 0, w, -w / 2 + 50, h / 2 - 50, -90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vec);
        const auto f = Waller::faceOf(c.vec, w, h);
        ASSERT_TRUE(f);
        EXPECT_FLOAT_EQ(f->side.x, c.sideX);
        EXPECT_FLOAT_EQ(f->side.y, c.sideY);
        EXPECT_DOUBLE_EQ(f->slide, c.slide);
        EXPECT_DOUBLE_EQ(f->offsetX, c.offsetX);
        EXPECT_DOUBLE_EQ(f->offsetY, c.offsetY);
        EXPECT_DOUBLE_EQ(f->turn, c.turn);
    }
    // An unknown word gives no face here. Falling back to the top is left to read(), as the last
    // test shows.
    EXPECT_FALSE(Waller::faceOf("up", w, h));
}

class WallerTest : public DeviceTest {
protected:
    // The default edges make a wall 100 wide and 60 high with its centre at (250, 330), the point
    // most tests tap.
    std::unique_ptr<Waller> make(const std::string& vec, double left = 200, double top = 300, double right = 300,
                                 double bottom = 360) {
        auto wall = Waller::read(*world, element("<waller left=\"" + std::to_string(left) + "\" top=\"" +
                                                 std::to_string(top) + "\" right=\"" + std::to_string(right) +
                                                 "\" bottom=\"" + std::to_string(bottom) + "\" vec=\"" + vec + "\"/>"));
        if (wall) layer->addChild(wall->picture());
        return wall;
    }
    // In pixels, like both positions, and without direction.
    static double distance(const Waller& w) { return (w.box.getPosition() - w.basePos).Length(); }
    static b2PrismaticJoint* joint(const Waller& w) { return KSJoint::prismatic(w.joint); }
};

// A 100 x 60 wall at (250, 330): how it goes once tapped.
TEST_F(WallerTest, SlidesAwayFromItsFaceByItsOwnSize) {
    struct Case {
        const char* vec;
        float dirX, dirY;   // the way it goes
        double slide;       // pixels
        double perFrame;    // pixels per frame at the start (0: falls)
        double upperLimit;  // pixels
    };
    const Case cases[] = {
        {"left", 1, 0, 100, 10, 400},
        {"right", -1, 0, 100, 10, 400},
        {"bottom", 0, -1, 60, 11.33, 60},
        {"", 0, 1, 60, 0, 60},
        {"top", 0, 1, 60, 0, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vec);
        SetUp();
        auto w = make(c.vec);
        frame(5);
        EXPECT_LT(distance(*w), 0.5) << "held until tapped";
        tap(250, 330);
        EXPECT_EQ(stageTouches, 0);
        EXPECT_EQ(played(), std::vector<std::string>{"pusher"});
        EXPECT_NEAR(joint(*w)->GetLowerLimit() * 100, 0, 1e-4);
        EXPECT_NEAR(joint(*w)->GetUpperLimit() * 100, c.upperLimit, 1e-3);

        frame();
        const b2Vec2 first = w->box.getPosition() - w->basePos;
        if (c.perFrame > 0) {
            EXPECT_NEAR(first.x, c.dirX * c.perFrame, 0.05);
            EXPECT_NEAR(first.y, c.dirY * c.perFrame, 0.05);
        }
        int frames = 1;
        while (!w->end && frames < 200) {
            frame();
            ++frames;
        }
        ASSERT_TRUE(w->end);
        const b2Vec2 moved = w->box.getPosition() - w->basePos;
        EXPECT_GE(moved.x * c.dirX + moved.y * c.dirY, c.slide - 1);
        EXPECT_LE(moved.x * c.dirX + moved.y * c.dirY, c.slide + std::max(c.perFrame, 1.0));
        EXPECT_NEAR(moved.x * c.dirY - moved.y * c.dirX, 0, 0.5) << "along its axis only";

        // It stays where it stopped, its picture with it, and its grey level
        // stays where the fade of a tenth a frame had brought it.
        const double grey = std::max(-1.0, -0.1 * frames);
        EXPECT_NEAR(w->mVal, grey, 1e-9);
        const float saturation = w->filter.filter()->saturation;
        const b2Vec2 stop = w->box.getPosition();
        frame(60);
        EXPECT_LT((w->box.getPosition() - stop).Length(), 0.5);
        EXPECT_NEAR(w->sprite->x, w->box.getPosition().x, 0.5);
        EXPECT_NEAR(w->sprite->y, w->box.getPosition().y, 0.5);
        EXPECT_NEAR(w->mVal, grey, 1e-9);
        EXPECT_FLOAT_EQ(w->filter.filter()->saturation, saturation);
        if (frames < 10) {
            EXPECT_GT(saturation, 0) << "stopped before full grey";
        }
    }
}

TEST_F(WallerTest, SideSlideRunsAtTenPixelsAFrame) {
    auto w = make("left");
    tap(250, 330);
    for (int f = 1; f <= 9; ++f) {
        SCOPED_TRACE(f);
        frame();
        // 10 pixels in 1/15 s are 150 pixels a second, or 1.5 m/s. After nine frames it has gone
        // 90 of its 100 pixels and must still be moving.
        EXPECT_NEAR(w->box.getPosition().x - w->basePos.x, 10 * f, 0.05);
        EXPECT_FALSE(w->end);
    }
    frame(2);  // 99 pixels are within a pixel of its width
    EXPECT_TRUE(w->end);
    EXPECT_NEAR(w->box.body->GetLinearVelocity().Length(), 0, 1e-4);
}

// Its velocity is set to 1.8 m/s upwards before every step, and gravity
// takes 0.1 m/s of it within the step: 11.33 pixels a frame.
TEST_F(WallerTest, BottomFacedWallRisesAtAConstantSpeed) {
    // Fifteen frames of 11.33 pixels make 170, so a wall this high is still rising at the last
    // one.
    auto w = make("bottom", 100, 300, 300, 540);  // 240 high
    tap(200, 420);
    for (int f = 1; f <= 15; ++f) {
        SCOPED_TRACE(f);
        // Callbacks and step are run apart here, because the velocity set by the callback can only
        // be seen before the step lets gravity change it.
        CallBack::doFunction();
        EXPECT_NEAR(w->box.body->GetLinearVelocity().y, -1.8, 1e-4);
        const float y = w->box.getPosition().y;
        world->step(Manager::stepTime, Manager::iteration, Manager::posIteration);
        // The y axis points down, so rising makes the old y the larger one: (1.8 - 0.1) x 100 / 15
        // = 11.33.
        EXPECT_NEAR(y - w->box.getPosition().y, (1.8 - Manager::GRAVITY * Manager::stepTime) * 100 * Manager::stepTime,
                    0.01);
    }
}

TEST_F(WallerTest, TapsRefusedGoOnToTheStage) {
    auto w = make("left");
    Manager::setEnableTouch(false);  // the overview mode
    tap(250, 330);
    EXPECT_EQ(stageTouches, 1);
    EXPECT_FALSE(w->isDown);
    frame(10);
    EXPECT_LT(distance(*w), 0.5);
    // The refused tap must leave the wall unused, so that the next one can still start it.
    EXPECT_DOUBLE_EQ(w->mVal, 0);

    Manager::setEnableTouch(true);
    tap(250, 330);
    EXPECT_EQ(stageTouches, 1);
    frame();
    // The wall has moved since the first tap, so this one aims at where its picture is now.
    tap(w->sprite->x, w->sprite->y);  // answered once
    EXPECT_EQ(stageTouches, 2);
    EXPECT_EQ(played().size(), 1u);
}

TEST_F(WallerTest, FaceSitsFiftyPixelsInFromItsEdge) {
    auto w = make("right");
    EXPECT_FLOAT_EQ(w->face->x, 0);  // 100 wide: w/2 - 50
    EXPECT_FLOAT_EQ(w->face->y, 0);
    EXPECT_FLOAT_EQ(w->face->rotation, static_cast<float>(M_PI / 2));
    EXPECT_FLOAT_EQ(w->face->scaleX, 1.5f);
    EXPECT_FALSE(w->face->touchable);
    // 200 high: -200 / 2 + 50 = -50, measured from the wall's centre at (150, 100).
    auto wide = make("top", 0, 0, 300, 200);
    EXPECT_FLOAT_EQ(wide->face->y, -50);
    EXPECT_FLOAT_EQ(wide->sprite->x, 150);
    EXPECT_FLOAT_EQ(wide->sprite->y, 100);
}

TEST_F(WallerTest, VecWithoutASideWordFacesTheTop) {
    // Capturing has to start before make(), since the message is written while the element is
    // read.
    testing::internal::CaptureStderr();
    auto w = make("up");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("<waller>"), std::string::npos) << err;
    ASSERT_TRUE(w);
    EXPECT_FLOAT_EQ(w->downVec.y, -1);
}

}  // namespace
