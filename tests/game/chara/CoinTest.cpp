// Coins from their stage-file elements: colours, directions and pushes, the
// yellow coin's turn and the gray coin's change at the frame loop's call rate,
// the hit geometry, taking, and what a destroyed coin leaves behind.

#include <cmath>
#include <numbers>
#include <string>

#include <pugixml.hpp>

#include "CharaFixture.h"
#include "chara/CoinRules.h"

namespace {

constexpr double kPi = std::numbers::pi;

// A coin made from one element's text, e.g. R"(<coin x="300" y="500"/>)".
class CoinTest : public CharaTest {
public:
    CoinPtr make(const std::string& xml) {
        // A pugi node is a handle into its document, so the documents live as long as the fixture;
        // the unique_ptr keeps their addresses fixed when the vector grows.
        docs.emplace_back(std::make_unique<pugi::xml_document>());
        EXPECT_TRUE(docs.back()->load_string(xml.c_str()));
        auto coin = std::make_shared<Coin>(docs.back()->first_child());
        layer->addChild(coin);
        return coin;
    }
    // One playing frame as the frame loop runs it for coins: one step per
    // frog, then the normal per-frame list's step.
    static void playFrame(Coin& coin, int frogCount) {
        // A coin is stepped frogCount + 1 times a frame: twice with one frog, three times with
        // two. The frame counts in the tests below follow from this. doFunction steps every coin
        // in the list, so the tests clear the list before they make a coin whose rate matters.
        for (int i = 0; i < frogCount; ++i) coin.process();
        CallBack::doFunction();
    }
    // Frames until the coin's direction changes (0: not within `limit`).
    static int framesToTurn(Coin& coin, int frogCount, int limit = 200) {
        // This is a copy, compared exactly: the direction stays untouched between turns, so any
        // difference is a turn.
        const eng::Point v = coin.vec;
        for (int f = 1; f <= limit; ++f) {
            playFrame(coin, frogCount);
            if (!(coin.vec == v)) return f;
        }
        return 0;
    }
    std::vector<std::unique_ptr<pugi::xml_document>> docs;
};

TEST_F(CoinTest, ElementsGiveTheirColourDirectionArrowAndPush) {
    struct Case {
        const char* xml;
        unsigned type;
        eng::Point push;
        double arrowRotation;
    };
    const Case cases[] = {
        {R"(<coin x="300" y="500"/>)", Coin::TYPE_NORMAL, {0, -0.2f}, 0},
        {R"(<coin vec="left|top"/>)", Coin::TYPE_NORMAL, {-0.2f, -0.2f}, -kPi / 4},
        {R"(<coin type="red" vec="left|top"/>)", Coin::TYPE_RED, {-0.35f, -0.35f}, -kPi / 4},
        {R"(<coin type="blue" vec="right"/>)", Coin::TYPE_BLUE, {-0.2f, 0}, kPi / 2},
        {R"(<coin type="green" vec="top|bottom"/>)", Coin::TYPE_NORMAL, {0, 0.2f}, kPi},
        {R"(<coin type="darkredish" vec="bottom"/>)", Coin::TYPE_RED, {0, 0.35f}, kPi},
        {R"(<coin type="red|blue"/>)", Coin::TYPE_BLUE, {0, 0.2f}, 0},
        {R"(<coin type="yellow" vec="right"/>)", Coin::TYPE_YELLOW, {0.2f, 0}, kPi / 2},
        {R"(<coin type="gray" vec="left"/>)", Coin::TYPE_GRAY, {-0.2f, 0}, -kPi / 2},
        // Values a coin cannot use: a warning; no colour word is green.
        {R"(<coin type="purple" vec="top"/>)", Coin::TYPE_NORMAL, {0, -0.2f}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        CoinPtr coin = make(c.xml);
        EXPECT_EQ(coin->type, c.type);
        EXPECT_NEAR(coin->getVec().x, c.push.x, 1e-6);
        EXPECT_NEAR(coin->getVec().y, c.push.y, 1e-6);
        EXPECT_NEAR(std::remainder(coin->arrow->rotation - c.arrowRotation, 2 * kPi), 0, 1e-5);
        EXPECT_EQ(coin->image->texture(), Coin::tex[c.type]);
        EXPECT_EQ(coin->arrow->texture(), Coin::arrowTex[c.type]);
    }
    CoinPtr placed = make(R"(<coin x="300" y="500"/>)");
    EXPECT_FLOAT_EQ(placed->x, 300);
    EXPECT_FLOAT_EQ(placed->y, 500);
    EXPECT_DOUBLE_EQ(placed->hitW, 2 * placed->image->width());
    EXPECT_DOUBLE_EQ(placed->hitH, placed->image->height() / 2);
}

// The centre of an arrow picture in the coin's space.
eng::Point arrowCentre(const Coin& coin, const eng::Image& arrow) {
    return arrow.getTransformationMatrix(&coin).transform(arrow.localWidth() / 2, arrow.localHeight() / 2);
}

void expectNear(eng::Point at, eng::Point want, double tolerance) {
    EXPECT_NEAR(at.x, want.x, tolerance);
    EXPECT_NEAR(at.y, want.y, tolerance);
}

TEST_F(CoinTest, ArrowsStandOnTheRimAlongTheirDirectionAndBobOneArrowHeight) {
    // The arrow's centre lies on the coin's axis along its direction, half an
    // arrow height out from the rim (yellow: one and a half); every arrow but
    // a yellow one bobs out by the arrow picture's own height.
    const char* directions[] = {"top",         "right|top",    "right", "right|bottom",
                                "bottom",      "left|bottom",  "left",  "left|top"};
    for (const char* colour : {"green", "red", "blue", "gray", "yellow"}) {
        for (const char* direction : directions) {
            const std::string xml = std::string(R"(<coin type=")") + colour + R"(" vec=")" + direction + R"("/>)";
            SCOPED_TRACE(xml);
            CallBack::clear();
            CoinPtr coin = make(xml);
            const bool yellow = coin->type == Coin::TYPE_YELLOW;
            const double h = coin->arrow->localHeight();
            const double out = coin->image->localHeight() / 2 + (yellow ? h : h / 2);
            const eng::Point unit = coin->vec * static_cast<float>(1 / coin->vec.length());
            expectNear(arrowCentre(*coin, *coin->arrow), unit * static_cast<float>(out), 1e-3);
            for (int i = 0; i < 24; ++i) advance(1.0 / 30);  // 0.8 s: the end of the outward move
            const double bob = yellow ? 0 : h;
            expectNear(arrowCentre(*coin, *coin->arrow), unit * static_cast<float>(out + bob), 1e-3);
            if (!yellow) continue;
            // A yellow arrow keeps its place through its turns.
            for (int turn = 0; turn < 8; ++turn) {
                ASSERT_GT(framesToTurn(*coin, 1), 0);
                expectNear(arrowCentre(*coin, *coin->arrow), coin->vec * static_cast<float>(out), 1e-3);
            }
            coin->destroy();
        }
    }
}

TEST_F(CoinTest, AGrayCoinsNewArrowLandsOnItsPreview) {
    const char* cases[] = {R"(<coin type="gray" vec="left" nextType="red" nextVec="right|bottom"/>)",
                           R"(<coin type="gray" vec="top" nextType="blue" nextVec="right"/>)",
                           R"(<coin type="gray" vec="right|top" nextType="yellow" nextVec="left|top"/>)"};
    for (const char* xml : cases) {
        SCOPED_TRACE(xml);
        CoinPtr coin = make(xml);
        coin->nextArrow->setScale(1);  // the preview at the end of its pulse
        const eng::Point preview = arrowCentre(*coin, *coin->nextArrow);
        const double h = coin->nextArrow->localHeight();
        const eng::Point unit = coin->nextVec * static_cast<float>(1 / coin->nextVec.length());
        expectNear(preview, unit * static_cast<float>(coin->image->localHeight() / 2 + h / 2), 1e-3);
        ASSERT_TRUE(coin->checkHit(nullptr, 0, 0));
        expectNear(arrowCentre(*coin, *coin->arrow), preview, 1e-3);
        for (int i = 0; i < 24; ++i) advance(1.0 / 30);  // and it bobs one arrow height along it
        expectNear(arrowCentre(*coin, *coin->arrow), preview + unit * static_cast<float>(h), 1e-3);
    }
}

TEST_F(CoinTest, YellowCoinsTurnAtTheFrameLoopsCallRate) {
    struct Case {
        const char* xml;
        int frogs;
        int frames;
        double turn;  // radians per turn
    };
    const Case cases[] = {
        {R"(<coin type="yellow"/>)", 1, 15, kPi / 4},
        {R"(<coin type="yellow"/>)", 2, 10, kPi / 4},
        {R"(<coin type="yellow" LR="left"/>)", 1, 15, -kPi / 4},
        {R"(<coin type="yellow" LR="R"/>)", 1, 15, kPi / 4},
        {R"(<coin type="yellow" count="10"/>)", 1, 5, kPi / 4},
        // A count that reads as no number of steps: 30.
        {R"(<coin type="yellow" count="soon"/>)", 1, 15, kPi / 4},
        {R"(<coin type="yellow" count="-4"/>)", 1, 15, kPi / 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        CallBack::clear();
        CoinPtr coin = make(c.xml);
        const float start = coin->arrow->rotation;
        EXPECT_EQ(framesToTurn(*coin, c.frogs), c.frames);
        EXPECT_NEAR(coin->arrow->rotation - start, c.turn, 1e-5);
        const double r = coin->arrow->rotation - kPi / 2;
        EXPECT_NEAR(coin->vec.x, std::cos(r), 1e-5);
        EXPECT_NEAR(coin->vec.y, std::sin(r), 1e-5);
        EXPECT_NEAR(coin->vec.length(), 1, 1e-5);
        EXPECT_EQ(framesToTurn(*coin, c.frogs), c.frames);  // and again
    }
}

TEST_F(CoinTest, AGrayCoinPushesOnceWaitsAndBecomesItsNextCoin) {
    struct Case {
        const char* xml;
        int frogs;
        int waitFrames;
        unsigned nextType;
        eng::Point nextVec;
    };
    // A wait of 20 steps fits all three rows: 10 frames x 2 steps with one frog; with two frogs, 6
    // x 3 = 18 is too few and the 7th frame completes it. Without `nextType` and `nextVec` the
    // coin becomes a green one pointing up.
    const Case cases[] = {
        {R"(<coin type="gray" vec="left" nextType="red" nextVec="right|bottom"/>)", 1, 10, Coin::TYPE_RED, {1, 1}},
        {R"(<coin type="gray" vec="left"/>)", 1, 10, Coin::TYPE_NORMAL, {0, -1}},
        {R"(<coin type="gray" vec="left"/>)", 2, 7, Coin::TYPE_NORMAL, {0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.xml << " with " << c.frogs << " frogs");
        CallBack::clear();
        CoinPtr coin = make(c.xml);
        coin->x = 200;
        coin->y = 200;
        ASSERT_NE(coin->nextArrow, nullptr);
        EXPECT_EQ(coin->getChildIndex(coin->nextArrow.get()), 1);  // between the picture and the arrow

        EXPECT_TRUE(coin->checkHit(nullptr, 200, 200));
        EXPECT_FALSE(coin->hasGot);  // not taken, not counted
        EXPECT_FALSE(coin->enable);
        // The push is read after checkHit, so the coin may show its next pictures at once but has
        // to keep its old direction until the wait is over.
        EXPECT_NEAR(coin->getVec().x, -0.2, 1e-6);  // the push of this hit is still gray's
        EXPECT_EQ(coin->nextArrow, nullptr);
        EXPECT_EQ(coin->image->texture(), Coin::tex[c.nextType]);
        EXPECT_EQ(coin->arrow->texture(), Coin::arrowTex[c.nextType]);
        EXPECT_FALSE(coin->checkHit(nullptr, 200, 200));  // waiting

        int frames = 0;
        // The bound of 100 frames turns a coin that stays disabled into a failed check instead of
        // an endless loop.
        while (!coin->enable && frames < 100) {
            playFrame(*coin, c.frogs);
            ++frames;
        }
        EXPECT_EQ(frames, c.waitFrames);
        EXPECT_EQ(coin->type, c.nextType);
        EXPECT_EQ(coin->vec, c.nextVec);
        EXPECT_TRUE(coin->checkHit(nullptr, 200, 200));
        EXPECT_TRUE(coin->hasGot);  // now it counts
    }
}

TEST_F(CoinTest, EdgeCasesThatNeverTurnOrGiveNoPush) {
    struct Case {
        const char* xml;
        bool hitFirst;  // a gray coin: hit it and wait for its change
        unsigned type;
        eng::Point push;
        double arrowRotation;
    };
    const Case cases[] = {
        // A gray coin that becomes yellow never turns, nor does a yellow coin of count 0.
        {R"(<coin type="gray" nextType="yellow" count="30"/>)", true, Coin::TYPE_YELLOW, {0, -0.2f}, 0},
        {R"(<coin type="gray" nextType="yellow" nextVec="right"/>)", true, Coin::TYPE_YELLOW, {0.2f, 0}, kPi / 2},
        {R"(<coin type="yellow" count="0"/>)", false, Coin::TYPE_YELLOW, {0, -0.2f}, 0},
        // No direction word: no push, the arrow pointing right.
        {R"(<coin vec="sideways"/>)", false, Coin::TYPE_NORMAL, {0, 0}, kPi / 2},
        {R"(<coin type="red" vec="none"/>)", false, Coin::TYPE_RED, {0, 0}, kPi / 2},
        {R"(<coin type="gray" nextVec="up"/>)", true, Coin::TYPE_NORMAL, {0, 0}, kPi / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        CallBack::clear();
        CoinPtr coin = make(c.xml);
        if (c.hitFirst) {
            ASSERT_TRUE(coin->checkHit(nullptr, 0, 0));
            while (!coin->enable) playFrame(*coin, 1);
        }
        EXPECT_EQ(coin->type, c.type);
        EXPECT_EQ(framesToTurn(*coin, 1, 1000), 0);
        EXPECT_NEAR(coin->getVec().x, c.push.x, 1e-6);
        EXPECT_NEAR(coin->getVec().y, c.push.y, 1e-6);
        EXPECT_NEAR(std::remainder(coin->arrow->rotation - c.arrowRotation, 2 * kPi), 0, 1e-5);
    }
}

TEST(CoinRules, HitBoundaries) {
    // A 32 x 32 coin at (100, 100): hitW 64, hitH 16; the circle of radius 32
    // about (116, 116) decides inside the square.
    struct Case {
        double tx, ty;
        bool hit;
    };
    // The circle's edge is excluded: (148, 116) is exactly 32 px from the centre and misses. (36,
    // 100) is on the square's left edge but about 82 px from the centre, so it misses too.
    const Case cases[] = {
        {116, 116, true},  {100, 100, true},  {116 + 31.9, 116, true}, {116 + 32, 116, false},
        {116, 148, false}, {116, 147.9, true}, {84.1, 116, true},      {84, 116, false},
        {164, 116, false}, {36, 100, false},  {116, 84.1, true},       {100 + 64.5, 116, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(coin_rules::coinHits(100, 100, 64, 16, c.tx, c.ty), c.hit) << c.tx << ", " << c.ty;
    // The square bound acts on its own where the circle reaches past it.
    EXPECT_TRUE(coin_rules::coinHits(0, 0, 100, 100, 100, 100));
    EXPECT_FALSE(coin_rules::coinHits(0, 0, 100, 100, 100.5, 100));
    EXPECT_FALSE(coin_rules::coinHits(0, 0, 100, 100, 100, -100.5));
}

TEST_F(CoinTest, ATakenCoinFadesOutAndStepsNoMore) {
    CoinPtr coin = make(R"(<coin type="yellow" x="50" y="50"/>)");
    EXPECT_FALSE(coin->checkHit(nullptr, 50, 120));
    // The circle's centre is 16 px right and down of the coin's position, here at (66, 66), so
    // this point is 8 px from it.
    EXPECT_TRUE(coin->checkHit(nullptr, 50 + 24, 50 + 16));
    EXPECT_TRUE(coin->hasGot);
    // The same position is refused once the coin is taken, so it cannot be counted twice.
    EXPECT_FALSE(coin->checkHit(nullptr, 50 + 24, 50 + 16));
    // 16 frames are 0.53 s, enough for the coin to grow to twice its size and vanish.
    for (int i = 0; i < 16; ++i) advance(1.0 / 30);
    EXPECT_FALSE(coin->visible);
    EXPECT_NEAR(coin->scaleX, 2, 1e-5);
    EXPECT_NEAR(coin->alpha, 0, 1e-5);
    const eng::Point v = coin->vec;
    // A yellow coin still being stepped would have turned after 15 of these frames.
    for (int i = 0; i < 100; ++i) playFrame(*coin, 1);
    EXPECT_EQ(coin->vec, v);
}

TEST_F(CoinTest, DestroyTakesTheStepAndTheEndlessTweensAlong) {
    // The empty list makes the exact count of 1 below mean this coin alone.
    CallBack::clear();
    eng::Juggler* effect = Manager::getJuggler(Manager::JUGGLER_EFFECT);
    const std::size_t tweensBefore = effect->size();
    CoinPtr coin = make(R"(<coin type="gray"/>)");
    EXPECT_EQ(CallBack::getCallbackCount(), 1u);
    EXPECT_EQ(effect->size(), tweensBefore + 2);  // the arrow's bob and the next arrow's pulse
    // A weak pointer, so that the test does not itself keep the arrow alive after the coin is
    // gone.
    std::weak_ptr<eng::Image> arrow = coin->arrow;
    coin->destroy();
    EXPECT_EQ(coin->parent(), nullptr);
    // The counts are read after one pass of the list and one clock step, which is when ended
    // entries drop out.
    CallBack::doFunction();
    EXPECT_EQ(CallBack::getCallbackCount(), 0u);
    advance(0.1);
    EXPECT_EQ(effect->size(), tweensBefore);
    coin.reset();
    EXPECT_TRUE(arrow.expired() || arrow.lock()->parent() == nullptr);
    // One more second runs with the coin released: a tween left behind would act on its arrow
    // here.
    advance(1);
}

}  // namespace
