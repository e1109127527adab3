// Frog icons and the zoom button under touches, and the icon's mirror of its
// frog; the forecast copy of the frog.

#include <cmath>

#include "CharaFixture.h"
#include "chara/ChangeFrog.h"
#include "chara/FakeFrog.h"
#include "chara/ZoomBtn.h"
#include "engine/display/TouchEvent.h"

namespace {

// Sends one touch of `phase` at the root's point (gx, gy) to `target`.
bool touch(eng::DisplayObject& target, eng::TouchPhase phase, float gx, float gy) {
    eng::Touch t;
    t.phase = phase;
    t.globalX = gx;
    t.globalY = gy;
    // The event goes straight to `target` without a hit test on (gx, gy), so a test can send an
    // end to a picture whose point lies elsewhere. The result tells whether a handler stopped the
    // event.
    t.target = &target;
    eng::TouchEvent event({t});
    target.dispatchEvent(event);
    return event.isStopped();
}

class ButtonsTest : public CharaTest {
public:
    void SetUp() override {
        CharaTest::SetUp();
        root = std::make_shared<eng::Sprite>();
        calls = 0;
        // `callback` is static and this lambda holds the fixture's `this`, so TearDown has to
        // clear it before the fixture dies.
        ChangeFrog::callback = [this] { ++calls; };
        Manager::currentFrog = 0;
    }
    void TearDown() override {
        ChangeFrog::callback = nullptr;
        // The zoom test's callback refers to locals of the test body, which are gone by now; it
        // must not stay set for a later test.
        ZoomBtn::callback = nullptr;
        CharaTest::TearDown();
    }
    // An icon for a frog (or none) at (65 + 68 no, 736), as the stage places it.
    std::shared_ptr<ChangeFrog> icon(FrogBase* frog, unsigned no) {
        auto b = std::make_shared<ChangeFrog>("Normal", Asset::getTextureSkin("Normal1"), frog, no);
        // Icon 1, for example, stands at x = 65 + 68 = 133.
        b->x = static_cast<float>(65 + ChangeFrog::ADD_X_POS * no);
        b->y = 736;
        root->addChild(b);
        return b;
    }
    std::shared_ptr<eng::Sprite> root;
    int calls = 0;
};

TEST_F(ButtonsTest, ATapThatEndsOverAnIconMakesItsFrogCurrent) {
    auto first = icon(nullptr, 0);
    auto second = icon(nullptr, 1);
    // Starting from the waiting look lets the test see the tap itself switch the alpha to
    // ACTIVE_ALPHA.
    second->setWait();
    const float cx = second->x, cy = second->y;
    EXPECT_FLOAT_EQ(second->image->alpha, ChangeFrog::WAIT_ALPHA);

    EXPECT_FALSE(touch(*second->image, eng::TouchPhase::Began, cx, cy));  // only noted
    EXPECT_EQ(Manager::currentFrog, 0u);
    // The end need not hit the point of the begin: 5 px off is still over the icon.
    EXPECT_TRUE(touch(*second->image, eng::TouchPhase::Ended, cx + 5, cy + 5));  // goes no further
    EXPECT_EQ(Manager::currentFrog, 1u);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(second->btn->texture(), Asset::getTexture("change_btn"));
    EXPECT_FLOAT_EQ(second->image->alpha, ChangeFrog::ACTIVE_ALPHA);

    // A touch that ends outside the icon changes nothing.
    EXPECT_FALSE(touch(*first->image, eng::TouchPhase::Began, first->x, first->y));
    EXPECT_FALSE(touch(*first->image, eng::TouchPhase::Ended, first->x + 200, first->y - 300));
    EXPECT_EQ(Manager::currentFrog, 1u);
    EXPECT_EQ(calls, 1);
    // An end without a begin on it neither.
    EXPECT_FALSE(touch(*first->image, eng::TouchPhase::Ended, first->x, first->y));
    // This end lies right on the icon, so a count that stays at 1 also shows that the end outside
    // dropped the begin noted before it.
    EXPECT_EQ(calls, 1);
}

TEST_F(ButtonsTest, AStoneIconStillSelectsItsFrogAndKeepsItsPlate) {
    auto b = icon(nullptr, 2);
    b->setStone();
    EXPECT_TRUE(b->isStone);
    // The touch goes to the plate here and to the picture in the test above; both have to reach
    // the icon's handler.
    touch(*b->btn, eng::TouchPhase::Began, b->x, b->y);
    EXPECT_TRUE(touch(*b->btn, eng::TouchPhase::Ended, b->x, b->y));
    EXPECT_EQ(Manager::currentFrog, 2u);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(b->btn->texture(), Asset::getTexture("change_btn_stone"));
}

TEST_F(ButtonsTest, AnIconMirrorsItsFrogsFaceWhenItChangesAndItsTurnEveryStep) {
    FrogBase& frog = addFrog(240, 300);
    auto b = icon(&frog, 0);
    frog.setAngry();
    frog.rotation = 0.7f;
    b->process();
    EXPECT_EQ(b->getTexture(), Asset::getTextureSkin("Normal3"));
    EXPECT_FLOAT_EQ(b->image->rotation, 0.7f);
    EXPECT_FLOAT_EQ(b->image->scaleX, 0.8f);
    // The pivot is the 45 px that the frog's own picture uses, so both turn about the same point.
    EXPECT_FLOAT_EQ(b->image->pivotY, 45);
    // The face is copied only on a change of status; a new picture keeps the
    // button's state.
    b->setWait();
    // The frog is still angry, so a process() that copied the face at every step would bring
    // Normal3 back here.
    b->setTexture(Asset::getTextureSkin("Normal2"));
    EXPECT_FLOAT_EQ(b->image->alpha, ChangeFrog::WAIT_ALPHA);
    frog.rotation = -0.2f;
    b->process();
    EXPECT_EQ(b->getTexture(), Asset::getTextureSkin("Normal2"));
    EXPECT_FLOAT_EQ(b->image->rotation, -0.2f);
    // With isClear set, neither the new stone status nor the turn to 1 reaches the icon; both keep
    // their last values.
    b->isClear = true;
    frog.setStone();
    frog.rotation = 1;
    b->process();
    EXPECT_EQ(b->getTexture(), Asset::getTextureSkin("Normal2"));
    EXPECT_FLOAT_EQ(b->image->rotation, -0.2f);
    b->destroy();
    EXPECT_EQ(b->parent(), nullptr);
}

TEST_F(ButtonsTest, TheZoomButtonSwapsItsPicturesOnlyWhenTheSceneAccepts) {
    std::vector<bool> asked;
    bool accept = true;
    // Each question is recorded before the answer is given, so a refused one shows up in `asked`
    // as well.
    ZoomBtn::callback = [&](bool zoomOut) {
        asked.push_back(zoomOut);
        return accept;
    };
    auto zoom = std::make_shared<ZoomBtn>();
    zoom->x = 440;
    zoom->y = 40;
    root->addChild(zoom);
    EXPECT_TRUE(zoom->zoomOut->visible);
    EXPECT_FALSE(zoom->zoomIn->visible);

    touch(*zoom->zoomOut, eng::TouchPhase::Began, 440, 40);  // reacts at the begin
    EXPECT_FALSE(zoom->zoomOut->visible);
    EXPECT_TRUE(zoom->zoomIn->visible);
    // Had this end asked the scene, `asked` would hold a fourth entry at the end of the test.
    touch(*zoom->zoomIn, eng::TouchPhase::Ended, 440, 40);  // the end does nothing
    touch(*zoom->zoomIn, eng::TouchPhase::Began, 440, 40);
    EXPECT_TRUE(zoom->zoomOut->visible);
    // A refusal leaves the pictures as they are, although the scene was asked: the last `true` in
    // the list is this question.
    accept = false;  // a cleared stage refuses
    touch(*zoom->zoomOut, eng::TouchPhase::Began, 440, 40);
    EXPECT_TRUE(zoom->zoomOut->visible);
    EXPECT_EQ(asked, (std::vector<bool>{true, false, true}));
}

TEST_F(CharaTest, TheForecastCopyTakesTheShotImpulse) {
    KSWorld preview(0, Manager::GRAVITY);
    FakeFrog fake;
    fake.init(preview, 100, 200, 0.3);
    ASSERT_NE(fake.body.body, nullptr);
    b2Body* b = fake.body.body;
    // The frog's own bodies: a 32 x 30 px box, and the 4 x 2 box held 14 px below it in its turn.
    EXPECT_NEAR(b->GetMass(), 0.32 * 0.30, 1e-5);
    EXPECT_NEAR(b->GetAngle(), 0.3, 1e-6);
    EXPECT_NEAR(b->GetAngularDamping(), FrogBase::ANGLURDUMPING, 1e-6);
    EXPECT_NEAR(fake.bottomBody.body->GetMass(), 0.04 * 0.02, 1e-6);
    EXPECT_NEAR(fake.bottomBody.body->GetPosition().x * 100, 100 - 14 * std::sin(0.3), 1e-3);
    EXPECT_NEAR(fake.bottomBody.body->GetPosition().y * 100, 200 + 14 * std::cos(0.3), 1e-3);
    EXPECT_EQ(preview.engine().GetJointCount(), 1);
    b->SetLinearVelocity(b2Vec2(2, 2));
    b->SetAngularVelocity(1);
    fake.setBulletStone(124.0 / 34 * std::cos(-1.0), 124.0 / 34 * std::sin(-1.0));
    EXPECT_NEAR(b->GetLinearVelocity().x * b->GetMass(), 0.365 * std::cos(-1.0), 1e-3);
    EXPECT_NEAR(b->GetLinearVelocity().y * b->GetMass(), 0.365 * std::sin(-1.0), 1e-3);
    EXPECT_FLOAT_EQ(b->GetAngularVelocity(), 0);
    fake.destroy(preview);
    EXPECT_EQ(preview.engine().GetBodyCount(), 1);
    EXPECT_EQ(preview.engine().GetJointCount(), 0);
}

}  // namespace
