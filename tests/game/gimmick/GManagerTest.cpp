// The gimmick registry on a real stage world: the elements it reads, the
// order in which it stacks pictures and registers callbacks and pick bodies,
// its reset, and the attacker targeting rule.

#include "GimmickFixture.h"

#include <vector>

#include "chara/FrogBase.h"
#include "engine/display/Sprite.h"

namespace {

using GManagerTest = GimmickTest;

// Checks the registry from reading to reset by feeding it XML and then looking at what it shares
// with the rest of the game: its static lists, the layer's children, the contact and callback
// lists, and the bodies offered for picking. Reading fills the lists and makes the bodies, build
// then stacks pictures and registers pick bodies, and process hands targets to attackers. The
// targeting rule is also run on plain positions and a stub attacker, with no world at all.
template <class T>
const eng::DisplayObject* pictureOf(const GManager::List<T>& list, std::size_t i) {
    // The pointer is only compared with the layer's children, and at() throws if the list is
    // shorter than the test believes.
    return list.at(i)->picture().get();
}

TEST_F(GManagerTest, ReadingTable) {
    struct Case {
        const char* xml;
        std::size_t crates, balls, mushrooms, ropes, chainBalls;
        double mass;  // kg, of the one body read (0: none)
        bool pickable;
    };
    const double disc20 = M_PI * 0.2 * 0.2;  // m^2 of a disc of radius 20 px
    // At 100 px to the metre a 200 x 32 crate is 2 m x 0.32 m, so 0.64 kg whatever density is
    // written. Only the exact word "true" makes a gimmick pickable; "True" and "1" do not. A
    // ball's density falls back to 1 when the text is no number, as with "heavy".
    const Case cases[] = {
        // A crate always weighs its area at density 1, whatever its element says.
        {R"(<gbox left="0" top="0" right="200" bottom="32"/>)", 1, 0, 0, 0, 0, 2 * 0.32, false},
        {R"(<gbox left="0" top="0" right="200" bottom="32" density="10"/>)", 1, 0, 0, 0, 0, 2 * 0.32, false},
        {R"(<gbox left="0" top="0" right="200" bottom="32" density="0.5" pickable="true"/>)", 1, 0, 0, 0, 0, 2 * 0.32, true},
        {R"(<gbox left="0" top="0" right="200" bottom="32" pickable="True"/>)", 1, 0, 0, 0, 0, 2 * 0.32, false},
        {R"(<gbox left="0" top="0" right="200" bottom="32" pickable="1"/>)", 1, 0, 0, 0, 0, 2 * 0.32, false},
        // A ball's density is 1 when absent or empty.
        {R"(<ball x="100" y="100" radius="20"/>)", 0, 1, 0, 0, 0, disc20, false},
        {R"(<ball x="100" y="100" radius="20" density=""/>)", 0, 1, 0, 0, 0, disc20, false},
        {R"(<ball x="100" y="100" radius="20" density="3" pickable="true"/>)", 0, 1, 0, 0, 0, 3 * disc20, true},
        {R"(<ball x="100" y="100" radius="20" density="heavy"/>)", 0, 1, 0, 0, 0, disc20, false},
        {R"(<kinoko x="100" y="100" radius="30" rotate="180"/>)", 0, 0, 1, 0, 0, 0, false},
        {R"(<rope x="100" y="100" length="390" pickable="true"/>)", 0, 0, 0, 1, 0, 0, true},
        {R"(<chainball startX="100" startY="100" endX="100" endY="300" radius="20"/>)", 0, 0, 0, 0, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        // The counts and index 0 below must stand for this row alone.
        GManager::reset();
        read(c.xml);
        ASSERT_EQ(GManager::box.size(), c.crates);
        ASSERT_EQ(GManager::ball.size(), c.balls);
        ASSERT_EQ(GManager::kinoko.size(), c.mushrooms);
        ASSERT_EQ(GManager::rope.size(), c.ropes);
        ASSERT_EQ(GManager::chainBall.size(), c.chainBalls);
        // Only crates and balls have their mass compared; for the other kinds the 0 in the table
        // is not looked at.
        if (c.crates) {
            EXPECT_NEAR(GManager::box[0]->getBody()->GetMass(), c.mass, 1e-5);
            EXPECT_EQ(GManager::box[0]->pickable, c.pickable);
        }
        if (c.balls) {
            EXPECT_NEAR(GManager::ball[0]->getBody()->GetMass(), c.mass, 1e-5);
            EXPECT_EQ(GManager::ball[0]->pickable, c.pickable);
        }
        if (c.ropes) {
            EXPECT_EQ(GManager::rope[0]->pickable, c.pickable);
        }
    }
}

TEST_F(GManagerTest, DegenerateElementsAreRefusedWithAWarning) {
    // The rows hold missing, zero, negative, reversed and huge measures. A chain ball is refused
    // when its ends are closer than its radius: offsets of 10 and 15 px give 18.03 px, less than
    // 20.
    const char* cases[] = {
        R"(<gbox left="100" top="100" right="100" bottom="140"/>)",  // no width
        R"(<gbox left="100" top="140" right="140" bottom="100"/>)",  // upside down
        R"(<gbox/>)",
        R"(<gbox left="0" top="0" right="1e300" bottom="1e300"/>)",
        R"(<ball x="100" y="100"/>)",
        R"(<ball x="100" y="100" radius="-5"/>)",
        R"(<ball x="100" y="100" radius="1e30"/>)",
        R"(<kinoko x="100" y="100"/>)",                              // a missing radius reads 0
        R"(<kinoko x="100" y="100" radius="thirty"/>)",
        R"(<rope x="100" y="100" length="19"/>)",                   // shorter than one link
        R"(<rope x="100" y="100" length="19" pickable="true"/>)",
        R"(<rope x="100" y="100"/>)",
        R"(<rope x="100" y="100" length="1e300"/>)",
        R"(<chainball startX="100" startY="100" endX="110" endY="115" radius="20"/>)",  // 18 px apart
        R"(<chainball startX="100" startY="100" endX="100" endY="100" radius="20"/>)",
        R"(<chainball startX="100" startY="100" endX="100" endY="300"/>)",  // no radius
    };
    // Counted once before the loop, so bodies left behind by any row would add up and be seen.
    const int bodies = bodyCount();
    for (const char* xml : cases) {
        SCOPED_TRACE(xml);
        testing::internal::CaptureStderr();
        read(xml);
        const std::string warning = testing::internal::GetCapturedStderr();
        EXPECT_NE(warning.find("stage data"), std::string::npos) << warning;
        EXPECT_EQ(GManager::box.size() + GManager::ball.size() + GManager::kinoko.size() + GManager::rope.size() +
                      GManager::chainBall.size(),
                  0u);
        EXPECT_EQ(bodyCount(), bodies);
        // Ropes and chain balls are made of several parts, so a refusal half way through could
        // leave joints behind; there must be none.
        EXPECT_EQ(world->engine().GetJointCount(), 0);
        EXPECT_EQ(CallBack::getCallbackCount(), 0u);
    }
    eng::Sprite layer;
    // Building after all the refusals shows that no empty entry stayed in the registry to be drawn
    // or picked.
    GManager::build(layer);
    EXPECT_EQ(layer.numChildren(), 0);
    EXPECT_TRUE(KMouse::pickKeys().empty());
}

TEST_F(GManagerTest, NumbersThatDoNotParseReadAsZeroWithAWarning) {
    testing::internal::CaptureStderr();
    // The whole text has to be a number: "1,5" is not cut to 1, nor "90deg" to 90. Three different
    // fallbacks meet here, as x and left become 0, the rotation is dropped, and the density
    // becomes 1.
    read(R"(<ball x="1,5" y="100" radius="20" density="2,5"/>
            <gbox left="abc" top="0" right="40" bottom="40" rotate="90deg"/>)");
    const std::string warning = testing::internal::GetCapturedStderr();
    EXPECT_NE(warning.find("\"1,5\" is not a number"), std::string::npos) << warning;
    EXPECT_NE(warning.find("\"90deg\" is not a number"), std::string::npos) << warning;
    ASSERT_EQ(GManager::ball.size(), 1u);
    ASSERT_EQ(GManager::box.size(), 1u);
    EXPECT_FLOAT_EQ(GManager::ball[0]->getBody()->GetPosition().x, 0);
    // Density is the exception to reading as zero: "2,5" gives the default of 1, so the ball keeps
    // a mass.
    EXPECT_FLOAT_EQ(GManager::ball[0]->getBody()->GetFixtureList()->GetDensity(), 1);
    // With left read as 0 and right at 40, the centre is at 20 px, which is 0.2 m.
    EXPECT_FLOAT_EQ(GManager::box[0]->getBody()->GetPosition().x, 0.2f);
    frame(10);
    // A value that is not finite would spread through the physics, so after ten frames every body
    // in the world is looked at, not just the two read here.
    for (const b2Body* b = world->engine().GetBodyList(); b; b = b->GetNext()) {
        EXPECT_TRUE(std::isfinite(b->GetPosition().x) && std::isfinite(b->GetPosition().y));
        EXPECT_TRUE(std::isfinite(b->GetAngle()));
    }
}

TEST_F(GManagerTest, PicturesStackInKindOrderWhateverTheDocumentOrder) {
    read(R"(<rope x="400" y="0" length="100"/>
            <ball x="100" y="100" radius="20"/>
            <kinoko x="50" y="300" radius="30"/>
            <chainball startX="200" startY="0" endX="200" endY="100" radius="16"/>
            <gbox left="0" top="0" right="40" bottom="40"/>
            <kinoko x="150" y="300" radius="30"/>
            <gbox left="100" top="0" right="140" bottom="40"/>)");
    eng::Sprite layer;
    GManager::build(layer);
    // Mushrooms lie lowest, then crates, balls, chain balls and ropes on top; within a kind the
    // earlier element lies lower. The document starts with the rope, so document order alone would
    // fail.
    const std::vector<const eng::DisplayObject*> expected{
        pictureOf(GManager::kinoko, 0), pictureOf(GManager::kinoko, 1), pictureOf(GManager::box, 0),
        pictureOf(GManager::box, 1),    pictureOf(GManager::ball, 0),   pictureOf(GManager::chainBall, 0),
        pictureOf(GManager::rope, 0)};
    // Asserted first, because the loop asks the layer for each of these indices.
    ASSERT_EQ(layer.numChildren(), static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(layer.getChildAt(static_cast<int>(i)), expected[i]) << i;
    // Two mushrooms, one callback; nothing else of these kinds listens.
    EXPECT_EQ(KSContactListener::BeginContactList.size(), 1u);
    EXPECT_TRUE(KSContactListener::EndContactList.empty());
}

TEST_F(GManagerTest, AStageWithoutGimmicksRegistersNothing) {
    eng::Sprite layer;
    GManager::build(layer);
    EXPECT_EQ(layer.numChildren(), 0);
    EXPECT_TRUE(KSContactListener::BeginContactList.empty());
    EXPECT_TRUE(KSContactListener::EndContactList.empty());
    EXPECT_TRUE(KMouse::pickKeys().empty());
    // A step with no frogs and no attackers has to pass without touching anything.
    GManager::process({});
}

TEST_F(GManagerTest, PickKeysCountEveryGimmickOfTheKind) {
    read(R"(<gbox left="0" top="0" right="40" bottom="40"/>
            <gbox left="100" top="0" right="140" bottom="40" pickable="true"/>
            <ball x="300" y="100" radius="20" pickable="true"/>
            <rope x="400" y="0" length="100"/>
            <rope x="450" y="0" length="100" pickable="true"/>
            <chainball startX="200" startY="0" endX="200" endY="100" radius="16" pickable="true"/>)");
    eng::Sprite layer;
    GManager::build(layer);
    // The number in a key is the gimmick's index in its own list, unpickable ones included: the
    // second crate is "box1" though it is the first pickable one. The keys follow the order of
    // kinds, so chainBall0 comes before rope1 although the rope is read first.
    EXPECT_EQ(KMouse::pickKeys(), (std::vector<std::string>{"box1", "ball0", "chainBall0", "rope1"}));
    EXPECT_EQ(KMouse::pickBody("box1"), GManager::box[1]->getBody());
    EXPECT_EQ(KMouse::pickBody("ball0"), GManager::ball[0]->getBody());
    // A chain ball is grabbed by the ball at its end, and a rope by the last body of its chain.
    EXPECT_EQ(KMouse::pickBody("chainBall0"), GManager::chainBall[0]->ball.body.get());
    EXPECT_EQ(KMouse::pickBody("rope1"), GManager::rope[1]->chain.last());
    // The crate exists but is not pickable, so its key finds nothing.
    EXPECT_EQ(KMouse::pickBody("box0"), nullptr);
}

TEST_F(GManagerTest, ResetEmptiesTheRegistryAndStopsTheStepsAndTheDrag) {
    read(R"(<kinoko x="50" y="300" radius="30"/>
            <gbox left="0" top="0" right="40" bottom="40" pickable="true"/>
            <ball x="300" y="100" radius="20"/>
            <rope x="400" y="0" length="100"/>
            <chainball startX="200" startY="0" endX="200" endY="100" radius="16"/>)");
    eng::Sprite layer;
    GManager::build(layer);
    EXPECT_EQ(CallBack::getCallbackCount(), 5u);
    // (20, 20) is the centre of the crate, so the press starts a drag that is still going on when
    // the reset comes.
    ASSERT_TRUE(KMouse::onMouseDown(20, 20));
    // Holding the picture here keeps it alive past the reset, so that its listener can be asked
    // about afterwards.
    const eng::DisplayObjectPtr mushroom = GManager::kinoko[0]->picture();
    ASSERT_TRUE(mushroom->hasEventListener(eng::EventType::TOUCH));

    GManager::reset();
    EXPECT_TRUE(GManager::kinoko.empty() && GManager::box.empty() && GManager::ball.empty() &&
                GManager::rope.empty() && GManager::chainBall.empty());
    EXPECT_FALSE(mushroom->hasEventListener(eng::EventType::TOUCH));
    EXPECT_FALSE(KMouse::isDragging());
    EXPECT_TRUE(KMouse::pickKeys().empty());
    CallBack::doFunction();  // the steps of the gimmicks let go are gone, not dangling
    // Counted after the list has run once, with all five callbacks gone.
    EXPECT_EQ(CallBack::getCallbackCount(), 0u);

    // The next build of the stage (the world cleared) drags again.
    world->clearWorld();
    world->setContactListener(std::make_unique<KSContactListener>());
    // The same crate in the same place as before, so the same press has to grab it; this fails if
    // the reset left the picking switched off.
    read(R"(<gbox left="0" top="0" right="40" bottom="40" pickable="true"/>)");
    GManager::build(layer);
    EXPECT_TRUE(KMouse::onMouseDown(20, 20));
}

// Attacker targeting.

TEST_F(GManagerTest, EachStepTheIdleAttackersAreGivenTheNearestFrogStillInPlay) {
    // The frogs are held by pointer, so the addresses handed out by addFrog stay good while the
    // vector grows.
    std::vector<std::shared_ptr<FrogBase>> frogs;
    const auto addFrog = [&](double x, double y) {
        frogs.push_back(std::make_shared<FrogBase>());
        frogs.back()->init(*world, "Normal", "Normal", x, y);
        return frogs.back().get();
    };
    // The attacker stands at (200, 200); the frogs stand 6 px above their start points.
    FrogBase* landed = addFrog(200, 306);  // 100 px away, but on a clear point
    FrogBase* far = addFrog(500, 206);     // 300 px
    FrogBase* near = addFrog(200, 406);    // 200 px
    // Without this flag the nearest frog would be this one, so the test tells "nearest" from
    // "nearest still in play".
    landed->hasClear = true;
    read("<attacker/>");
    ASSERT_EQ(GManager::attacker.size(), 1u);
    Attacker& a = *GManager::attacker[0];
    GManager::process({landed, far, near});
    EXPECT_FALSE(a.hasTarget);  // a new attacker rests first
    // The rest is ended by hand instead of running frames until it is over.
    a.wait = false;
    GManager::process({landed, far, near});
    ASSERT_TRUE(a.hasTarget);
    EXPECT_FLOAT_EQ(a.targetPos.x, near->getPosition().x);
    EXPECT_FLOAT_EQ(a.targetPos.y, near->getPosition().y);

    // With no frog in reach a fresh attacker waits.
    GManager::reset();
    world->clearWorld();
    // From here on landed, far and near point to frogs that are gone and must not be used.
    frogs.clear();
    read("<attacker/>");
    // The frog stands at 718 - 6 = 712, exactly 512 px from the attacker, which is already out of
    // reach.
    FrogBase* away = addFrog(200, 718);  // 512 px below
    GManager::attacker[0]->wait = false;
    GManager::process({away});
    EXPECT_FALSE(GManager::attacker[0]->hasTarget);
    EXPECT_TRUE(GManager::attacker[0]->wait);
    // The frogs take their bodies out while the world still exists; only the last one is left in
    // the list.
    for (auto& f : frogs) f->destroy(*world);
}

TEST(GManagerTargeting, NearestFrogInReach) {
    using Spot = GManager::FrogSpot;
    const eng::Point at(200, 200);
    struct Case {
        const char* what;
        std::vector<Spot> frogs;
        std::optional<std::size_t> chosen;
    };
    // The reach is strict: 712 - 200 = 512 is refused and 511.9 is taken. The result is an index
    // into the list as given, landed frogs included, so skipping a landed first frog yields 1 and
    // not 0. In the tie both frogs are 100 px away, and the later one does not replace the
    // earlier.
    const Case cases[] = {
        {"no frogs", {}, std::nullopt},
        {"exactly 512 px away is out of reach", {{{712, 200}, false}}, std::nullopt},
        {"just inside reach", {{{711.9f, 200}, false}}, 0},
        {"300 and 200 px: the nearer", {{{500, 200}, false}, {{200, 400}, false}}, 1},
        {"a tie goes to the earlier frog", {{{300, 200}, false}, {{100, 200}, false}}, 0},
        {"a landed frog is never taken", {{{210, 200}, true}, {{400, 200}, false}}, 1},
        {"only landed frogs", {{{210, 200}, true}}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(GManager::nearestFrog(at, c.frogs), c.chosen);
    }
}

// Stands in for an attacker without a body or a world. giveTarget accepts any type with these two
// flags and three methods, so renaming one in the real attacker means renaming it here as well.
struct StubAttacker {
    bool hasTarget = false;
    bool wait = false;
    eng::Point position{200, 200};
    // Empty until setTargetPos is called, which tells "no target given" apart from a target at (0,
    // 0).
    std::optional<eng::Point> given;
    eng::Point getPosition() const { return position; }
    void setTargetPos(eng::Point p) {
        given = p;
        hasTarget = true;
    }
    void setWait() { wait = true; }
};

TEST(GManagerTargeting, OnlyIdleAttackersAreGivenATargetOrMadeToWait) {
    // One frog is 60 px from the stub's place and the other 700 px, on either side of the 512 px
    // reach.
    const std::vector<GManager::FrogSpot> nearFrog{{{260, 200}, false}};
    const std::vector<GManager::FrogSpot> farFrog{{{900, 200}, false}};

    StubAttacker idle;
    GManager::giveTarget(idle, nearFrog);
    ASSERT_TRUE(idle.given.has_value());
    EXPECT_EQ(idle.given->x, 260);
    EXPECT_FALSE(idle.wait);

    StubAttacker busy;
    // An attacker that already has a target keeps it, even with a frog in reach.
    busy.hasTarget = true;
    GManager::giveTarget(busy, nearFrog);
    EXPECT_FALSE(busy.given.has_value());

    StubAttacker waiting;
    // A frog in reach does not end the wait; giveTarget leaves a waiting attacker alone.
    waiting.wait = true;
    GManager::giveTarget(waiting, nearFrog);
    EXPECT_FALSE(waiting.given.has_value());

    StubAttacker alone;
    // Idle with nobody in reach is the one case here that leads to setWait.
    GManager::giveTarget(alone, farFrog);
    EXPECT_FALSE(alone.given.has_value());
    EXPECT_TRUE(alone.wait);
}

}  // namespace
