// End-contact callbacks that Box2D runs outside a step (inside a destroy, a
// disable, a type change or a world clear) and that destroy, create or change
// bodies themselves; and the release of tags whose bodies are gone.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "gimmick/ID.h"
#include "gimmick/UserData.h"
#include "physics/KSBox.h"
#include "physics/KSContactListener.h"
#include "physics/KSWorld.h"

namespace {

// A world with a static floor and a crate resting on it (touching after one
// step), and an end-contact callback the test fills.
class Reentry : public ::testing::Test {
public:
    void SetUp() override {
        KSContactListener::resetContactListener();
        KSContactListener::addEndContactListener([this](b2Body* a, b2Body* b) {
            ++ends;
            if (onEnd) onEnd(a, b);
            return false;
        });
        world.setContactListener(std::make_unique<KSContactListener>());
        floor.setBodyType(0);
        floor.setSize(200, 10);
        floor.setDefPosition(0, 100);
        floor.build(world, std::make_shared<UserData>(ID::WALL));
        crate.setSize(10, 10);
        crate.setDefPosition(0, 80);
        crate.build(world, std::make_shared<UserData>(ID::BOX));
        top.setSize(10, 10);
        top.setDefPosition(0, 60);
        top.build(world, std::make_shared<UserData>(ID::BOX));
        world.step(1.0 / 15, 10, 10);
        ASSERT_GT(world.engine().GetContactCount(), 0);
    }
    void TearDown() override { KSContactListener::resetContactListener(); }

    KSWorld world{0, 1.5};
    KSBox floor, crate, top;
    int ends = 0;
    std::function<void(b2Body*, b2Body*)> onEnd;
};

TEST_F(Reentry, ABodyDestroyedAgainFromItsOwnEndCallbackGoesOnce) {
    b2Body* seen = nullptr;
    b2Body* raw = crate.body;
    onEnd = [&, raw](b2Body*, b2Body*) {
        seen = crate.body;       // the handle already reads null
        world.destroyBody(raw);  // nothing: it is going
    };
    world.destroyBody(raw);
    EXPECT_EQ(seen, nullptr);
    EXPECT_EQ(crate.body, nullptr);
    EXPECT_GE(ends, 1);
    EXPECT_EQ(world.engine().GetBodyCount(), 3);  // ground, floor, top
}

TEST_F(Reentry, DestroysAskedForInsideADestroyWaitForItsEnd) {
    // The crate under `top` goes; its end callbacks destroy `top`, which
    // rests on it, and the floor.
    onEnd = [&](b2Body*, b2Body*) {
        world.destroyBody(top.body);
        world.destroyBody(floor.body);
        EXPECT_NE(top.body, nullptr);  // not yet: after the outer destroy
    };
    world.destroyBody(crate.body);
    EXPECT_EQ(crate.body, nullptr);
    EXPECT_EQ(top.body, nullptr);
    EXPECT_EQ(floor.body, nullptr);
    EXPECT_EQ(world.engine().GetBodyCount(), 1);
}

TEST_F(Reentry, DestroysFromEndCallbacksDuringAClearFindTheirBodiesGone) {
    onEnd = [&](b2Body* a, b2Body* b) {
        world.destroyBody(a);
        world.destroyBody(b);
        world.destroyBody(top.body);
    };
    world.clearWorld();
    EXPECT_GE(ends, 1);
    EXPECT_EQ(world.engine().GetBodyCount(), 1);
    EXPECT_EQ(world.engine().GetBodyList(), world.getGroundBody());
    EXPECT_EQ(world.tagCount(), 0u);
}

TEST_F(Reentry, CreatesAndChangesInsideADestroyAreRefused) {
    KSBodyRef made;
    bool builtLate = true;
    onEnd = [&](b2Body*, b2Body*) {
        b2BodyDef def;
        made = world.createBody(def);
        KSBox late;
        builtLate = late.build(world) != nullptr;
        top.setActive(false);
        top.setBodyType(0);
        top.setPosition(300, 300);
    };
    world.destroyBody(crate.body);
    EXPECT_EQ(made, nullptr);
    EXPECT_FALSE(builtLate);
    ASSERT_NE(top.body, nullptr);
    EXPECT_TRUE(top.body->IsEnabled());
    EXPECT_EQ(top.body->GetType(), b2_dynamicBody);
    EXPECT_NEAR(top.getPosition().x, 0, 1);
}

// A disable and a type change end contacts too; destroys asked for by their
// callbacks come after them.
TEST_F(Reentry, DisableAndTypeChangeDeferDestroysOfTheirCallbacks) {
    struct Case {
        const char* name;
        std::function<void(Reentry&)> act;
    };
    const Case cases[] = {
        {"disable", [](Reentry& t) { t.crate.setActive(false); }},
        {"type change", [](Reentry& t) { t.crate.setBodyType(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        world.clearWorld();
        floor = KSBox();
        crate = KSBox();
        top = KSBox();
        ends = 0;
        onEnd = nullptr;
        SetUp();
        onEnd = [this](b2Body*, b2Body*) { world.destroyBody(top.body); };
        c.act(*this);
        EXPECT_GE(ends, 1);
        EXPECT_EQ(top.body, nullptr);
        ASSERT_NE(crate.body, nullptr);
    }
}

TEST(KSWorldTags, ASpawningStageKeepsOnlyTheTagsOfLiveBodies) {
    KSWorld world(0, 1.5);
    KSBox floor;
    floor.setBodyType(0);
    floor.setSize(500, 10);
    floor.setDefPosition(0, 100);
    floor.build(world, std::make_shared<UserData>(ID::WALL));
    std::weak_ptr<UserData> first;
    for (int i = 0; i < 2000; ++i) {
        KSBox dust;
        dust.setSize(2, 2);
        dust.setDefPosition(i % 50, 90);
        auto tag = std::make_shared<UserData>(ID::DUST);
        if (i == 0) first = tag;
        dust.build(world, std::move(tag));
        if (i % 10 == 0) world.step(1.0 / 15, 10, 10);
        dust.destroy(world);
    }
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(world.tagCount(), 1u);  // the floor's

    // A tag shared by two bodies stays until the second goes; a retag lets
    // the old one go.
    auto shared = std::make_shared<UserData>(ID::FROG);
    std::weak_ptr<UserData> watch = shared;
    KSBox a, b;
    a.build(world, shared);
    b.build(world, shared);
    shared.reset();
    a.destroy(world);
    EXPECT_FALSE(watch.expired());
    b.setUserData(std::make_shared<UserData>(ID::BOX));
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(world.tagCount(), 2u);
}

}  // namespace
