// Clear points: the blink, the bob, the hit square, what a hit sets off, and
// what destroy takes along.

#include "CharaFixture.h"
#include "chara/CoinRules.h"

namespace {

// The centre is 3/4 of the height above the foot, 300 - 48 = 252, and each side is 48 px from the
// centre.
TEST(ClearPointRules, TheHitSquareStandsThreeQuartersUpThePicture) {
    // 64 x 64 at (400, 300): x 352..448, y 204..300, both ends included.
    struct Case {
        double tx, ty;
        bool hit;
    };
    // Each miss is 0.1 px past one edge while the other coordinate is well inside, so the four
    // edges are tested one by one.
    const Case cases[] = {{400, 252, true},   {352, 204, true},  {448, 300, true},  {351.9, 252, false},
                          {448.1, 252, false}, {400, 203.9, false}, {400, 300.1, false}, {352, 300, true}};
    for (const Case& c : cases)
        EXPECT_EQ(coin_rules::clearPointHits(400, 300, 64, 64, c.tx, c.ty), c.hit) << c.tx << ", " << c.ty;
}

TEST_F(CharaTest, AClearPointBlinksTwoHundredAndOneThenElevenSteps) {
    auto point = std::make_shared<ClearPoint>();
    EXPECT_FLOAT_EQ(point->pivotX, point->pointWidth() / 2);
    EXPECT_FLOAT_EQ(point->pivotY, point->pointHeight());
    std::vector<int> switches;
    eng::TexturePtr shown = point->image->texture();
    // The switches fall on steps 201, 212, 413 and 424, so 500 steps hold the four that the
    // assertion asks for.
    for (int i = 1; i <= 500; ++i) {
        point->process();
        if (point->image->texture() != shown) {
            switches.push_back(i);
            shown = point->image->texture();
        }
    }
    ASSERT_GE(switches.size(), 4u);
    EXPECT_EQ(switches[0], 201);
    EXPECT_EQ(switches[1] - switches[0], 11);
    EXPECT_EQ(switches[2] - switches[1], 201);
    EXPECT_EQ(point->image->texture() == ClearPoint::tex[0] || point->image->texture() == ClearPoint::tex[1], true);
    point->destroy();
}

TEST_F(CharaTest, AReachedClearPointFadesAndSetsOffItsStars) {
    auto point = std::make_shared<ClearPoint>();
    point->x = 400;
    point->y = 300;
    layer->addChild(point);
    const int before = layer->numChildren();
    // 320 is below the point's foot at 300, where the square ends; 260 is inside it.
    EXPECT_FALSE(point->checkHit(layer.get(), 400, 320));
    EXPECT_TRUE(point->checkHit(layer.get(), 400, 260));
    EXPECT_TRUE(point->hasGot);
    // The stars, the burst and the four puffs.
    EXPECT_GE(layer->numChildren(), before + 5);
    // A point that has been reached refuses the same position, so its stars cannot be set off
    // twice.
    EXPECT_FALSE(point->checkHit(layer.get(), 400, 260));
    const eng::TexturePtr shown = point->image->texture();
    // 300 steps are more than the longest pause of the blink, so a blink still running would show
    // a switch.
    for (int i = 0; i < 300; ++i) point->process();
    EXPECT_EQ(point->image->texture(), shown);  // the blink stops
    // 31 frames are 1.03 s, by which the fade must be over.
    for (int i = 0; i < 31; ++i) advance(1.0 / 30);
    EXPECT_FALSE(point->visible);
    EXPECT_NEAR(point->alpha, 0, 1e-5);
}

TEST_F(CharaTest, AClearPointBobsAndDestroyTakesItsStepAndTween) {
    eng::Juggler* main = Manager::getJuggler(Manager::JUGGLER_MAIN);
    // The juggler's size is compared with this count because other tweens may already be in it.
    const std::size_t before = main->size();
    auto point = std::make_shared<ClearPoint>();
    layer->addChild(point);
    EXPECT_EQ(CallBack::getNonStopCallbackCount(), 1u);
    EXPECT_EQ(main->size(), before + 1);
    for (int i = 0; i < 60; ++i) advance(1.0 / 30);  // 2 s: the top of the bob
    EXPECT_NEAR(point->image->y, -point->pointHeight() / 4, 0.5);
    point->destroy();
    EXPECT_EQ(point->parent(), nullptr);
    // The count is read after one pass of the list, which is where a destroyed point's step drops
    // out.
    CallBack::doNonStopFunction();
    EXPECT_EQ(CallBack::getNonStopCallbackCount(), 0u);
    // No clock step comes between destroy and this check, so destroy itself has to take the tween
    // out of the juggler.
    EXPECT_EQ(main->size(), before);
}

}  // namespace
