// The stage select's ad box: made at once when the offers are there, else
// once they arrive; none without a titled offer; and a screen that has gone
// hears nothing more from the offer wall.

#include <gtest/gtest.h>

#include <filesystem>

#include "AdFixture.h"
#include "engine/core/Random.h"
#include "game/menus/MenuFixture.h"
#include "scene/StageSelect.h"
#include "sceneitem/AdBoxSelect.h"

namespace {

const char* const kTwo =
    "<r><banner><title>Pond Hopper</title><urlImg>https://i.example/p.png</urlImg><urlApp>https://a.example/p</urlApp>"
    "</banner><banner><title>Lily Pads</title><urlImg>https://i.example/l.png</urlImg><urlApp>https://a.example/l</urlApp>"
    "</banner></r>";

class StageSelectAdBoxTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        loadScene(SceneManager::STAGE_SELECT);
        wall = std::make_unique<FakeOfferWall>();
        eng::Random::seed(7);
    }
    void TearDown() override {
        wall.reset();
        MenuTest::TearDown();
    }
    std::shared_ptr<StageSelect> open() {
        auto s = std::make_shared<StageSelect>();
        root().addChild(s);
        s->make();
        return s;
    }
    static AdBoxSelect* boxOf(const StageSelect& s) { return dynamic_cast<AdBoxSelect*>(s.adBox().get()); }

    std::unique_ptr<FakeOfferWall> wall;  // made once the menu is up, gone before it goes
};

TEST_F(StageSelectAdBoxTest, LoadedOffersGiveABoxAtOnce) {
    wall->ad->init();
    wall->net.reply(0, kTwo);
    auto s = open();
    AdBoxSelect* box = boxOf(*s);
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->data == wall->ad->getAd(0) || box->data == wall->ad->getAd(1));
    EXPECT_EQ(box->title->text(), box->data->title);
    EXPECT_EQ(s->getChildAt(s->numChildren() - 1), box);
    EXPECT_FLOAT_EQ(box->y, 800 - 106 - 5);
    ASSERT_EQ(wall->net.calls.size(), 2u);  // its icon is asked for
    EXPECT_EQ(wall->net.calls[1].url, box->data->imageURL);
    EXPECT_FALSE(wall->ad->hasEventListener(Ad::AD_EVENT_COMPLETE));
}

TEST_F(StageSelectAdBoxTest, AScreenMadeBeforeTheReplyGetsItsBoxWhenItComes) {
    auto s = open();
    ASSERT_EQ(wall->net.calls.size(), 1u);  // the screen asked for the list
    EXPECT_FALSE(s->adBox());
    wall->net.reply(0, kTwo);
    AdBoxSelect* box = boxOf(*s);
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->title->text().empty());
    ASSERT_TRUE(wall->net.reply(1, pngBytes(64, 64, 0xE04030, 0x3050E0)));
    EXPECT_TRUE(box->image);
    // A picture of the screen with its box, for a look.
    host().advance(2);
    const std::string picture = std::string(VELMO_TEST_ASSETS) + "/../tests/offerwall-stageselect.png";
    std::filesystem::create_directories(std::filesystem::path(picture).parent_path());
    EXPECT_TRUE(host().saveScreenshot(picture));
}

TEST_F(StageSelectAdBoxTest, NoTitledOfferNoBox) {
    struct Case {
        const char* what;
        std::string body;
        bool asksAgain;  // the next screen sends a new request
    };
    const Case cases[] = {
        {"no offers", "<r/>", true},
        {"only an untitled offer", "<r><banner><title>  </title><urlApp>https://a.example/</urlApp></banner></r>",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeTransport fake;
        Ad client(&fake);
        Manager::ad = &client;
        auto s = open();
        fake.reply(0, c.body);
        EXPECT_FALSE(s->adBox());
        auto next = open();
        EXPECT_FALSE(next->adBox());
        EXPECT_EQ(fake.calls.size(), c.asksAgain ? 2u : 1u);
        s->removeFromParent(true);
        next->removeFromParent(true);
        Manager::ad = wall->ad.get();
    }
}

TEST_F(StageSelectAdBoxTest, AScreenThatHasGoneHearsNothing) {
    auto gone = open();
    gone->destroy();
    gone->removeFromParent(true);
    gone.reset();
    EXPECT_FALSE(wall->ad->hasEventListener(Ad::AD_EVENT_COMPLETE));
    auto s = open();  // waits on the same request
    EXPECT_EQ(wall->net.calls.size(), 1u);
    wall->net.reply(0, kTwo);
    EXPECT_TRUE(boxOf(*s));
}

}  // namespace
