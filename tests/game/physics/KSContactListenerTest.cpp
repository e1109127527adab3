// Contact dispatch on a real world: which events reach which lists, in which
// order, and how callbacks that give true leave their list.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gimmick/ID.h"
#include "gimmick/UserData.h"
#include "physics/KSBox.h"
#include "physics/KSContactListener.h"
#include "physics/KSWorld.h"

namespace {

// A frog-sized box resting on a floor; the floor may carry a tag.
struct Pond : ::testing::Test {
    // Positive gravity on y pulls towards larger y, so the floor is placed at a greater y than the
    // frog.
    KSWorld world{0, 1.5};
    KSBox frog, floor;
    std::vector<std::string> calls;

    // The callback lists are static and outlive each test. They are emptied before it to start
    // from nothing, and after it because the recorders hold a pointer to this fixture.
    void SetUp() override { KSContactListener::resetContactListener(); }
    void TearDown() override { KSContactListener::resetContactListener(); }

    // Sizes are half extents: the frog's bottom is at 100 + 15 = 115 and the floor's top at 125 -
    // 10 = 115, so the two touch from the first step.
    void build(bool tagFloor) {
        frog.setSize(16, 15);
        frog.setDefPosition(100, 100);
        frog.allowSleep(false);  // a frog never sleeps: its contacts keep being solved
        frog.build(world, std::make_shared<UserData>(ID::FROG));
        floor.setBodyType(0);
        floor.setSize(200, 10);
        floor.setDefPosition(100, 125);
        // Without a tag the body carries no UserData, which is what decides whether begin
        // callbacks hear of the contact.
        floor.build(world, tagFloor ? std::make_shared<UserData>(ID::WALL) : nullptr);
        world.setContactListener(std::make_unique<KSContactListener>());
    }
    // Builds a callback that logs its name. The name and result are captured by value because the
    // callback outlives this call. Box2D chooses which body comes first, so either order is
    // accepted. A true result takes the callback off its list once it has run.
    KSContactListener::ContactCallback recorder(const std::string& name, bool result = false) {
        return [this, name, result](b2Body* a, b2Body* b) {
            EXPECT_TRUE((a == frog.body.get() && b == floor.body.get()) ||
                        (a == floor.body.get() && b == frog.body.get()));
            calls.push_back(name);
            return result;
        };
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step(1.0 / 15, 10, 10);
    }
    int count(const std::string& name) const { return static_cast<int>(std::count(calls.begin(), calls.end(), name)); }
};

// Plain functions, as the game registers its callbacks.
std::vector<std::string>* plainCalls = nullptr;
// A plain function can't capture the fixture, so it logs through plainCalls, which must be set
// before the first step.
bool plainStays(b2Body*, b2Body*) {
    plainCalls->push_back("stays");
    return false;
}
bool plainLeaves(b2Body*, b2Body*) {
    plainCalls->push_back("leaves");
    return true;
}

}  // namespace

TEST_F(Pond, PlainFunctionsRunInTheirPlaceAmongOthersAndMayLeave) {
    build(true);
    plainCalls = &calls;
    KSContactListener::addPostSolveContactListener(&plainLeaves);
    KSContactListener::addPostSolveContactListener(recorder("captures"));
    KSContactListener::addPostSolveContactListener(&plainStays);
    steps(1);
    ASSERT_GE(calls.size(), 3u);
    // One step may report more than one post-solve event, and "leaves" is gone after the first, so
    // only the first three calls have a fixed content.
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 3),
              (std::vector<std::string>{"leaves", "captures", "stays"}));
    calls.clear();
    steps(1);
    EXPECT_EQ(count("leaves"), 0);
    EXPECT_GT(count("captures"), 0);
    // Both remaining callbacks run once per event, so their counts match however many events the
    // step gives.
    EXPECT_EQ(count("stays"), count("captures"));
    EXPECT_EQ(KSContactListener::PostSolveContactList.size(), 2u);
    plainCalls = nullptr;
}

TEST_F(Pond, UntaggedBodiesReachEndButNotBeginCallbacks) {
    build(false);
    KSContactListener::addBeginContactListener(recorder("begin"));
    KSContactListener::addPreSolveContactListener(recorder("pre"));
    KSContactListener::addPostSolveContactListener(recorder("post"));
    KSContactListener::addEndContactListener([this](b2Body* a, b2Body* b) {
        // The untagged floor is among the arguments; nothing to read from it.
        EXPECT_TRUE(UserData::of(a) == nullptr || UserData::of(b) == nullptr);
        calls.push_back("end");
        return false;
    });
    steps(10);
    EXPECT_EQ(count("begin"), 0);
    EXPECT_GT(count("pre"), 0);
    EXPECT_GT(count("post"), 0);
    // The frog still rests on the floor after ten steps, so no contact has ended yet.
    EXPECT_EQ(count("end"), 0);
    floor.destroy(world);  // outside the step: the contact ends there
    EXPECT_EQ(count("end"), 1);
}

TEST_F(Pond, TaggedPairsRunEveryListInRegistrationOrder) {
    build(true);
    KSContactListener::addBeginContactListener(recorder("gimmick begin"));
    KSContactListener::addBeginContactListener(recorder("frog begin"));
    KSContactListener::addEndContactListener(recorder("gimmick end"));
    KSContactListener::addEndContactListener(recorder("frog end"));
    steps(10);
    // Begin fires when touching starts, not at each step: ten steps give one event for two
    // callbacks, hence two calls.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], "gimmick begin");
    EXPECT_EQ(calls[1], "frog begin");
    frog.setPosition(100, -500);  // lifted clear: the contact ends in the next step
    steps(1);
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[2], "gimmick end");
    EXPECT_EQ(calls[3], "frog end");
}

TEST_F(Pond, CallbacksThatGiveTrueLeaveWithoutSkippingOthers) {
    struct Case {
        std::vector<bool> results;      // what a, b, c give
        std::vector<std::string> left;  // the list afterwards, by name
    };
    // Neighbouring true results are the hard cases. With {true, true, false}, b moves into a's
    // place once a is removed; a walk that advanced anyway would skip b and leave {"b", "c"}
    // instead of {"c"}.
    const std::vector<Case> cases = {
        {{true, false, false}, {"b", "c"}},
        {{true, true, false}, {"c"}},
        {{false, true, true}, {"a"}},
        {{true, true, true}, {}},
        {{false, false, false}, {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.left));
        KSContactListener::resetContactListener();
        calls.clear();
        const char* names[] = {"a", "b", "c"};
        for (int i = 0; i < 3; ++i) KSContactListener::addPostSolveContactListener(recorder(names[i], c.results[i]));
        // The bodies are built once and stay in contact across the cases; only the lists start
        // afresh.
        if (!frog.body) build(true);
        steps(1);
        // Every entry ran once for the first event, each in its order.
        ASSERT_GE(calls.size(), 3u);
        EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 3),
                  (std::vector<std::string>{"a", "b", "c"}));
        // Only those left keep running for later events.
        calls.clear();
        steps(1);
        for (const char* name : {"a", "b", "c"}) {
            const bool kept = std::find(c.left.begin(), c.left.end(), name) != c.left.end();
            EXPECT_EQ(count(name) > 0, kept) << name;
        }
        EXPECT_EQ(KSContactListener::PostSolveContactList.size(), c.left.size());
    }
}

TEST_F(Pond, EmptyListsAndAResetInsideAWalkAreSafe) {
    build(true);
    steps(3);  // no callbacks at all: nothing happens
    EXPECT_TRUE(calls.empty());

    // This callback empties the list being walked and then asks for its own removal, when its
    // entry is already gone.
    KSContactListener::addPostSolveContactListener([this](b2Body*, b2Body*) {
        calls.push_back("resetter");
        KSContactListener::resetContactListener();
        return true;
    });
    KSContactListener::addPostSolveContactListener(recorder("after"));
    // The first step shows that the walk stops at the reset, the second that nothing was put back.
    steps(2);
    EXPECT_EQ(count("resetter"), 1);
    EXPECT_EQ(count("after"), 0);
    EXPECT_TRUE(KSContactListener::PostSolveContactList.empty());
}

TEST_F(Pond, ClearingTakesTagsOffBeforeEndingContacts) {
    build(true);
    int untaggedEnds = 0;
    KSContactListener::addEndContactListener([&](b2Body* a, b2Body* b) {
        // Counts an end only if both tags are already off; were contacts ended first, the count
        // would stay 0.
        if (!UserData::of(a) && !UserData::of(b)) ++untaggedEnds;
        return false;
    });
    steps(5);
    world.clearWorld();
    EXPECT_EQ(untaggedEnds, 1);
    // The body that remains is the world's own ground body, which a clear keeps.
    EXPECT_EQ(world.engine().GetBodyCount(), 1);
}
