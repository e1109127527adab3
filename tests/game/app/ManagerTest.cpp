// The central state: stage-data text readers, clocks, flags and device keys.

#include <gtest/gtest.h>

#include "app/Manager.h"
#include "engine/anim/DelayedCall.h"
#include "engine/host/Host.h"
#include "engine/host/KeyEvent.h"
#include "app/Asset.h"

namespace {

// Checks Manager's static state piece by piece: words turned into values, fixed constants, the
// four clocks, the flow flags, device keys and the final exit. The state is shared by the whole
// process, so the clock tests start from Init, and tests that change a counter or install a key
// action put it back. Key events are mostly handed straight to onDeviceKeyDown; the exit test
// sends one through a host to check that the route is cut.
TEST(ManagerText, DirectionWords) {
    struct Case {
        const char* text;
        float x, y;
    };
    // Words are found anywhere in the text, case-sensitively, so "topleft" sets both axes and
    // "Top" neither. Opposite words do not cancel out: "top|bottom" gives 1, not 0, and
    // "left|right" gives 1. With no known word an axis stays 0.
    const Case cases[] = {
        {"", 0, 0},           {"top", 0, -1},        {"up", 0, 0},         {"left", -1, 0},
        {"bottom", 0, 1},     {"right", 1, 0},       {"top|bottom", 0, 1}, {"left|right", 1, 0},
        {"right|bottom", 1, 1}, {"topleft", -1, -1}, {"Top", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const eng::Point v = Manager::getVecVal(c.text);
        EXPECT_EQ(v.x, c.x);
        EXPECT_EQ(v.y, c.y);
    }
}

TEST(ManagerText, BooleanOnlyForExactTrue) {
    EXPECT_TRUE(Manager::getBooleanFromXML("true"));
    // The text is neither trimmed nor folded to lower case, so one stray space makes it false.
    for (const char* t : {"", "True", "TRUE", "1", "yes", " true", "true "}) {
        SCOPED_TRACE(t);
        EXPECT_FALSE(Manager::getBooleanFromXML(t));
    }
}

TEST(ManagerConstants, FixedValues) {
    EXPECT_DOUBLE_EQ(Manager::stepTime, 1.0 / 15);
    EXPECT_EQ(Manager::iteration, 10u);
    EXPECT_EQ(Manager::posIteration, 10u);
    EXPECT_DOUBLE_EQ(Manager::MAX_POWER_LENGTH, 124);
    EXPECT_EQ(Manager::processAimCount, 22u);
    Manager::powerLength = 68;
    EXPECT_DOUBLE_EQ(Manager::getPower(), 2.0);
    Manager::powerLength = 0;
    EXPECT_EQ(Manager::getCoinText(), "120/200");
}

class ManagerClocks : public ::testing::Test {
protected:
    void SetUp() override { Manager::Init(nullptr); }
};

TEST_F(ManagerClocks, InitSetsSlotsAndAttachesOnlyTheMainClock) {
    EXPECT_EQ(Manager::skin, std::vector<std::string>(4, "Normal"));
    EXPECT_EQ(Manager::effect, std::vector<std::string>(4, "Normal"));
    EXPECT_TRUE(Manager::isJugglerEnabled(Manager::JUGGLER_MAIN));
    EXPECT_FALSE(Manager::isJugglerEnabled(Manager::JUGGLER_UI));
    EXPECT_FALSE(Manager::isJugglerEnabled(Manager::JUGGLER_ARROW));
    EXPECT_FALSE(Manager::isJugglerEnabled(Manager::JUGGLER_EFFECT));
}

// Attaching is not counted: a second enable adds nothing that would need a second disable.
TEST_F(ManagerClocks, AttachingTwiceAndDetachingOnceLeavesItDetached) {
    Manager::enableJuggler(Manager::JUGGLER_UI);
    Manager::enableJuggler(Manager::JUGGLER_UI);
    Manager::disableJuggler(Manager::JUGGLER_UI);
    EXPECT_FALSE(Manager::isJugglerEnabled(Manager::JUGGLER_UI));
}

TEST_F(ManagerClocks, PurgeDropsAnimationsWithoutRunningThem) {
    bool ran = false;
    // The delayed calls refer to the local flag, so neither may be left on a static clock when the
    // test ends.
    Manager::getJuggler(Manager::JUGGLER_UI)->delayCall([&] { ran = true; }, 0.1);
    Manager::getJuggler()->delayCall([&] { ran = true; }, 0.1);
    Manager::clearAllJugger();
    EXPECT_EQ(Manager::getJuggler()->size(), 0u);
    EXPECT_EQ(Manager::getJuggler(Manager::JUGGLER_UI)->size(), 0u);
    // One second is well past the 0.1 s delay, so a call that had survived the purge would run
    // here.
    Manager::getJuggler()->advanceTime(1);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(Manager::isJugglerEnabled(Manager::JUGGLER_MAIN));  // attachment unchanged
}

TEST_F(ManagerClocks, ResetClearsTheFlowFlagsOnly) {
    Manager::onTouchControl = Manager::shot = Manager::stopWorld = Manager::stopProcess = true;
    Manager::currentFrog = 2;
    Manager::reset();
    EXPECT_FALSE(Manager::onTouchControl || Manager::shot || Manager::stopWorld || Manager::stopProcess);
    EXPECT_EQ(Manager::currentFrog, 2u);
    // Reset leaves this alone, so the test has to put it back itself.
    Manager::currentFrog = 0;
}

TEST(ManagerKeys, BackKeyIsAlwaysTrapped) {
    Manager::backKeyCallBack = nullptr;
    // With no action set, the key must still be both default-prevented and stopped, so the missing
    // action may not skip the trapping.
    eng::KeyEvent bare(eng::Key::Back);
    Manager::onDeviceKeyDown(bare);
    EXPECT_TRUE(bare.isDefaultPrevented());
    EXPECT_TRUE(bare.isStopped());

    int backs = 0;
    Manager::backKeyCallBack = [&] { ++backs; };
    eng::KeyEvent withAction(eng::Key::Back);
    Manager::onDeviceKeyDown(withAction);
    EXPECT_EQ(backs, 1);
    // The action refers to a local counter, so it must not stay in the static slot after the test.
    Manager::backKeyCallBack = nullptr;
}

TEST(ManagerKeys, OtherKeys) {
    int menus = 0, backs = 0;
    Manager::menuKeyCallBack = [&] { ++menus; };
    Manager::backKeyCallBack = [&] { ++backs; };
    // Both actions are installed, so a key sent to the wrong one would show in the counts. Of the
    // four keys, Menu alone runs an action, and none has its default prevented.
    for (eng::Key k : {eng::Key::Home, eng::Key::Search, eng::Key::Other, eng::Key::Menu}) {
        eng::KeyEvent e(k);
        Manager::onDeviceKeyDown(e);
        EXPECT_FALSE(e.isDefaultPrevented());
    }
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(backs, 0);
    Manager::menuKeyCallBack = nullptr;
    Manager::backKeyCallBack = nullptr;
}

TEST(ManagerExit, ReleasesAssetsStopsKeyRoutingAndEndsTheRun) {
    eng::HostConfig config;
    config.headless = true;
    eng::Host host(config);
    int backs = 0;
    Manager::backKeyCallBack = [&] { ++backs; };
    Manager::keyListenerId = host.addKeyDownListener([](eng::KeyEvent& e) { Manager::onDeviceKeyDown(e); });
    Asset::loadBackGround(0, nullptr);
    // Makes sure there is a background set to release, or the check after exit would prove
    // nothing.
    ASSERT_TRUE(Asset::backManager);
    Manager::exit();
    EXPECT_TRUE(host.exitRequested());
    EXPECT_FALSE(Asset::backManager);
    host.pressBack();
    EXPECT_EQ(backs, 0);  // keys no longer reach the game
    Manager::backKeyCallBack = nullptr;
}

}  // namespace
