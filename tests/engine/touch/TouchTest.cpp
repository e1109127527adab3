// Touch dispatch on the display list: the target, bubbling, stopping and
// untouchable containers.

#include <gtest/gtest.h>

#include <string>

#include "engine/display/Quad.h"
#include "engine/display/Stage.h"

namespace {

using eng::Quad;
using eng::Sprite;
using eng::Stage;
using eng::TouchEvent;
using eng::TouchPhase;

struct Scene {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(480, 800);
    std::shared_ptr<Sprite> layer = std::make_shared<Sprite>();
    std::shared_ptr<Quad> back = std::make_shared<Quad>(100, 100);
    std::shared_ptr<Quad> front = std::make_shared<Quad>(50, 50);
    std::string log;

    Scene() {
        stage->addChild(layer);
        layer->x = 100;
        layer->y = 100;
        layer->addChild(back);
        layer->addChild(front);  // on top, covering the top-left quarter of back
        front->x = 10;
        front->y = 10;
        listen(stage.get(), "S");
        listen(layer.get(), "L");
        listen(back.get(), "B");
        listen(front.get(), "F");
    }
    void listen(eng::DisplayObject* o, std::string tag) {
        o->addEventListener(eng::EventType::TOUCH, [this, tag](eng::Event& e) {
            auto& te = static_cast<TouchEvent&>(e);
            const char phase = "bmsec"[static_cast<int>(te.touches()[0].phase)];
            log += tag + phase;
        });
    }
};

TEST(Touch, TopMostTargetAndBubbling) {
    Scene s;
    s.stage->processTouch(0, TouchPhase::Began, 120, 120);  // on front (and back below it)
    EXPECT_EQ(s.log, "FbLbSb");
    s.log.clear();
    s.stage->processTouch(0, TouchPhase::Began, 190, 190);  // only back
    EXPECT_EQ(s.log, "BbLbSb");
    s.log.clear();
    s.stage->processTouch(0, TouchPhase::Began, 400, 600);  // nothing: the stage itself
    EXPECT_EQ(s.log, "Sb");
}

TEST(Touch, LaterPhasesGoToTheTargetOfTheBegin) {
    Scene s;
    s.stage->processTouch(0, TouchPhase::Began, 120, 120);
    s.log.clear();
    s.stage->processTouch(0, TouchPhase::Moved, 400, 600);  // far away, still front's touch
    s.stage->processTouch(0, TouchPhase::Ended, 400, 600);
    EXPECT_EQ(s.log, "FmLmSmFeLeSe");
    s.log.clear();
    s.stage->processTouch(0, TouchPhase::Moved, 120, 120);  // no touch in progress: ignored
    EXPECT_EQ(s.log, "");
}

TEST(Touch, CancellingEndsEachTouchAtItsTargetAndForgetsIt) {
    Scene s;
    s.stage->processTouch(0, TouchPhase::Began, 120, 120);
    s.stage->processTouch(1, TouchPhase::Began, 190, 190);
    s.stage->processTouch(1, TouchPhase::Moved, 300, 300);
    s.log.clear();
    s.stage->cancelTouches();
    EXPECT_EQ(s.log, "FcLcScBcLcSc");
    s.log.clear();
    s.stage->processTouch(0, TouchPhase::Ended, 120, 120);  // the finger lifts later: nothing left to end
    s.stage->cancelTouches();
    EXPECT_EQ(s.log, "");
}

TEST(Touch, StopPropagationKeepsParentsOut) {
    Scene s;
    s.front->addEventListener(eng::EventType::TOUCH, [](eng::Event& e) { e.stopPropagation(); });
    s.stage->processTouch(0, TouchPhase::Began, 120, 120);
    EXPECT_EQ(s.log, "Fb");  // the other listener of front still ran
}

TEST(Touch, UntouchableObjectsAndSubtrees) {
    Scene s;
    s.front->touchable = false;  // touches fall through to what lies below
    s.stage->processTouch(0, TouchPhase::Began, 120, 120);
    EXPECT_EQ(s.log, "BbLbSb");
    s.log.clear();
    s.front->touchable = true;
    s.layer->touchable = false;  // hides its whole subtree
    s.stage->processTouch(1, TouchPhase::Began, 120, 120);
    EXPECT_EQ(s.log, "Sb");
    s.log.clear();
    s.layer->touchable = true;
    s.layer->visible = false;
    s.stage->processTouch(2, TouchPhase::Began, 120, 120);
    EXPECT_EQ(s.log, "Sb");
}

TEST(Touch, HitTestHonoursTransformsAndClipping) {
    Scene s;
    s.layer->rotation = 3.14159265f / 2;  // quarter turn clockwise about (100, 100)
    s.stage->processTouch(0, TouchPhase::Began, 80, 120);  // front rotated to the left of the layer origin
    EXPECT_EQ(s.log.substr(0, 2), "Fb");
    s.log.clear();
    s.layer->rotation = 0;
    s.layer->clipRect = eng::Rectangle(0, 0, 30, 30);
    s.stage->processTouch(1, TouchPhase::Began, 140, 140);  // inside front, outside the clip
    EXPECT_EQ(s.log, "Sb");
}

TEST(Touch, LocationInAnySpaceAndTouchIds) {
    Scene s;
    eng::Point local;
    int id = -1;
    s.front->addEventListener(eng::EventType::TOUCH, [&](eng::Event& e) {
        auto& te = static_cast<TouchEvent&>(e);
        const eng::Touch* t = te.getTouch(s.layer.get());  // front lies inside layer
        ASSERT_NE(t, nullptr);
        local = t->getLocation(s.front.get());
        id = t->id;
    });
    s.stage->processTouch(3, TouchPhase::Began, 125, 130);
    EXPECT_FLOAT_EQ(local.x, 15);
    EXPECT_FLOAT_EQ(local.y, 20);
    EXPECT_EQ(id, 3);
}

TEST(Touch, TargetRemovedDuringTouchHearsNothingMore) {
    Scene s;
    s.stage->processTouch(0, TouchPhase::Began, 120, 120);
    s.log.clear();
    s.front->removeFromParent();
    s.stage->processTouch(0, TouchPhase::Ended, 120, 120);
    EXPECT_EQ(s.log, "");
}

}  // namespace
