// Stage data the tap blocks and turning devices cannot build is refused with
// a warning and builds nothing; good data reaches the registry's lists and
// its pictures the layer.

#include <functional>

#include "DeviceFixture.h"
#include "gimmick/GManager.h"

namespace {

// Drives the device readers from XML along two paths. Refused data goes straight to each reader,
// which must warn and return null, leaving the world and the callback list as they were. Good data
// goes through the registry's add methods, then its build, some frames of play, and its reset. The
// registry is static and holds devices whose bodies live in the fixture's world, so it is bound to
// each new world and emptied before that world goes.
class DeviceDataTest : public DeviceTest {
protected:
    void SetUp() override {
        // The base makes the world, so it has to run before the registry is handed a reference to
        // it.
        DeviceTest::SetUp();
        GManager::reset();
        GManager::init(*world);
    }
    void TearDown() override {
        // The reverse of the set-up order: the base destroys the world, and the registry must let
        // go of its devices while that world still exists.
        GManager::reset();
        DeviceTest::TearDown();
    }
};

TEST_F(DeviceDataTest, DataThatCannotBeBuiltIsRefusedWithAWarning) {
    struct Case {
        const char* xml;
        std::function<bool(KSWorld&, const pugi::xml_node&)> built;
    };
    // Each reader returns its own device type, so this turns any of them into one signature that
    // fits the table, true when something was built.
    const auto reads = [](auto reader) {
        return [reader](KSWorld& w, const pugi::xml_node& e) { return reader(w, e) != nullptr; };
    };
    const auto push = reads(&Pusher::read);
    const auto waller = reads(&Waller::read);
    const auto ringHole = reads(&RingHole::read);
    const auto ringBall = reads(&RingBall::read);
    const auto gear = reads(&Gear::read);
    const auto plank = reads(&RotateBar::read);
    // Each row spoils one measure and leaves the rest usable, except the empty waller. The first
    // waller has left and right both at 100, a width of 0; the second runs from top 200 to bottom
    // 100, a height of -100.
    const Case cases[] = {
        {R"(<push speed="1" x="100" y="100" height="80"/>)", push},
        {R"(<push speed="1" x="100" y="100" width="40" height="0"/>)", push},
        {R"(<push speed="1" x="100" y="100" width="-40" height="80"/>)", push},
        {R"(<waller left="100" top="100" right="100" bottom="200"/>)", waller},
        {R"(<waller left="100" top="200" right="150" bottom="100" vec="left"/>)", waller},
        {R"(<waller/>)", waller},
        {R"(<ringhole x="240" y="400"/>)", ringHole},
        {R"(<ringhole x="240" y="400" barCount="1"/>)", ringHole},
        {R"(<ringhole x="240" y="400" barCount="-4"/>)", ringHole},
        {R"(<ringball x="240" y="400" radius="100"/>)", ringBall},
        {R"(<ringball x="240" y="400" childradius="20"/>)", ringBall},
        {R"(<gear x="240" y="400" radius="20" barWidth="16" barLength="200"/>)", gear},
        {R"(<gear x="240" y="400" radius="20" barWidth="16" barLength="200" barCount="0.9"/>)", gear},
        {R"(<gear x="240" y="400" radius="20" barLength="200" barCount="3"/>)", gear},
        {R"(<gear x="240" y="400" barWidth="16" barLength="200" barCount="3"/>)", gear},
        {R"(<rotatebar centerX="240" centerY="400" width="200"/>)", plank},
        {R"(<rotatebar centerX="240" centerY="400" width="0" height="20"/>)", plank},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        const pugi::xml_node e = element(c.xml);
        // Capture surrounds the reader call alone, so the text checked below belongs to this row.
        testing::internal::CaptureStderr();
        const bool built = c.built(*world, e);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(built);
        EXPECT_NE(err.find(std::string("<") + e.name() + ">"), std::string::npos) << err;
        EXPECT_NE(err.find("skipped"), std::string::npos) << err;
        // All rows share one world, so a body left behind by a refused row would also show up in
        // the rows after it.
        EXPECT_EQ(bodyCount(*world), 1) << "only the ground body";
        EXPECT_EQ(CallBack::getCallbackCount(), 0u);
    }
}

TEST_F(DeviceDataTest, RegistryBuildsEachDeviceAndStacksItsPicture) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(R"(<stage>
        <rotatebar centerX="240" centerY="700" width="200" height="20" rotate="0"/>
        <ringball x="240" y="400" radius="60" childradius="16" direction="right"/>
        <ringhole x="240" y="400" rotate="0" barCount="7"/>
        <gear x="100" y="100" radius="20" barWidth="16" barLength="100" barCount="4"/>
        <waller left="300" top="100" right="400" bottom="160" vec="left"/>
        <push speed="1.5" x="60" y="600" width="40" height="80" movepos="0" rotate="0" type="1"/>
        <push speed="1.5" x="400" y="600" width="40" height="80"/>
    </stage>)"));
    // Element names map to the registry's add methods; at() throws on a name that is not listed,
    // so a misspelt element fails the test instead of being passed over.
    const std::map<std::string, std::function<void(const pugi::xml_node&)>> add{
        {"push", &GManager::addPusher},   {"waller", &GManager::addWaller},     {"gear", &GManager::addGear},
        {"ringhole", &GManager::addRinghole}, {"ringball", &GManager::addRingBall}, {"rotatebar", &GManager::addRotateBar},
    };
    for (const pugi::xml_node e : doc.first_child().children()) add.at(e.name())(e);
    // The sizes are asserted, not just expected, because the code below indexes into these lists.
    ASSERT_EQ(GManager::pusher.size(), 2u);
    ASSERT_EQ(GManager::waller.size(), 1u);
    ASSERT_EQ(GManager::gear.size(), 1u);
    ASSERT_EQ(GManager::ringHole.size(), 1u);
    ASSERT_EQ(GManager::ringBall.size(), 1u);
    ASSERT_EQ(GManager::rotatebar.size(), 1u);

    GManager::build(*layer);
    // The document lists the kinds in exactly the opposite order, from rotatebar to push, so this
    // order can only come from build. Within a kind the document order holds, as the two pushers
    // show.
    const std::vector<const eng::DisplayObject*> order{
        GManager::pusher[0]->picture().get(), GManager::pusher[1]->picture().get(),
        GManager::waller[0]->picture().get(), GManager::gear[0]->picture().get(),
        GManager::ringHole[0]->picture().get(), GManager::ringBall[0]->picture().get(),
        GManager::rotatebar[0]->picture().get()};
    ASSERT_EQ(layer->numChildren(), static_cast<int>(order.size()));
    for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(layer->getChildAt(static_cast<int>(i)), order[i]) << i;

    // A stage of them runs, and the registry lets go of them cleanly.
    frame(60);
    // The frames after the reset run the callback list and the physics once the devices are gone;
    // a step still registered for one of them would be called here.
    GManager::reset();
    frame(5);
}

}  // namespace
