// The ad boxes: icon arithmetic, layout, the shared icon, downloads that
// outlive their offer or their box, and what a touch opens.

#include <gtest/gtest.h>

#include "ad/AdIcon.h"
#include "AdFixture.h"
#include "engine/display/Stage.h"
#include "engine/host/Browser.h"
#include "engine/net/WebImage.h"
#include "sceneitem/AdBoxClear.h"
#include "sceneitem/AdBoxSelect.h"

namespace {

// Each test builds offers by hand, gives them to an AdBoxSelect or AdBoxClear and answers the icon
// requests itself through the fixture's FakeTransport, so a download ends exactly when deliver()
// or net.fail() is called. The number passed is the position of the request in net.calls, counted
// from 0 because the fixture is new for each test. A finished icon lands in the offer's
// bitmapData, and the tests compare a box's texture with it to see that the two are shared.
// Touches go through an eng::Stage, and what they opened is read back from
// eng::Browser::lastOpened().
constexpr std::uint32_t RED = 0xFF0000, BLUE = 0x0000FF, GREEN = 0x00FF00, WHITE = 0xFFFFFF;

// Pixels carry alpha in the top byte, so it is masked off before comparing with the 0xRRGGBB
// constants.
std::uint32_t rgb(const eng::TextureDataPtr& t, int x, int y) { return t->pixel(x, y) & 0xFFFFFF; }

// The surface is freed before the icon is returned, so the pixels that the tests read must belong
// to the icon and not to the decoded picture.
eng::TextureDataPtr iconOf(const std::string& png, unsigned size) {
    SDL_Surface* s = eng::WebImage::decode(png, 2048);
    auto icon = prepareIcon(s, size);
    SDL_FreeSurface(s);
    return icon;
}

TEST(AdIcon, ThePictureFillsTheWidthFromTheTopLeft) {
    // 200 x 100 into 100: half size across the top half, white below.
    auto wide = iconOf(pngBytes(200, 100, RED, BLUE), 100);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->width(), 100);
    EXPECT_EQ(wide->height(), 100);
    EXPECT_EQ(rgb(wide, 10, 10), RED);
    // The colour split at source x 100 lands on x 50 and the picture ends at row 50. The samples
    // at 48, 51 and 52 stay just off those edges, where scaling could blend colours.
    EXPECT_EQ(rgb(wide, 48, 48), RED);
    EXPECT_EQ(rgb(wide, 52, 48), BLUE);
    EXPECT_EQ(rgb(wide, 99, 0), BLUE);
    EXPECT_EQ(rgb(wide, 10, 51), WHITE);
    EXPECT_EQ(rgb(wide, 99, 99), WHITE);
    EXPECT_EQ(wide->pixel(99, 99) >> 24, 0xFFu);  // opaque

    // 50 x 100 into 80: 1.6 times; only the upper half (green above row 50)
    // fits in the square; the split at x 25 lands at x 40.
    auto tall = iconOf(pngBytes(50, 100, RED, BLUE, 50, GREEN), 80);
    ASSERT_TRUE(tall);
    EXPECT_EQ(tall->width(), 80);
    EXPECT_EQ(tall->height(), 80);
    // Row 79 comes from source row 79 / 1.6, about 49.4, the last one above the green. Likewise x
    // 38 and 42 come from about 23.8 and 26.3, on either side of the split at 25.
    EXPECT_EQ(rgb(tall, 38, 79), RED);
    EXPECT_EQ(rgb(tall, 42, 79), BLUE);
    EXPECT_EQ(rgb(tall, 0, 0), RED);
    // Centring the picture in the square, or squeezing its whole height in, would bring green to
    // the bottom row.
    for (int x = 0; x < 80; x += 7) EXPECT_NE(rgb(tall, x, 79), GREEN);

    // A null surface has to give a null icon instead of being read.
    EXPECT_EQ(prepareIcon(nullptr, 80), nullptr);
}

class AdBoxTest : public AdTest {
protected:
    // The art is held in Asset's static state, so it is loaded once for the suite and released
    // after its last test, while the fake network is rebuilt for each test.
    static void SetUpTestSuite() { loadBoxArt(); }
    static void TearDownTestSuite() { Asset::destroy(); }

    // Answers download i with a picture; the completion decodes it.
    void deliver(std::size_t i, const std::string& png) { ASSERT_TRUE(net.reply(i, png)); }

    // Counts the children that are the very object in box.image. A box without an image counts 0,
    // because a failed cast never matches. An icon left over from an earlier offer is a different
    // object and is not counted, so TenReloadsLeaveOneIcon checks numChildren() as well.
    static int icons(const AdUnit& box) {
        int n = 0;
        for (const auto& c : box.children())
            if (auto img = std::dynamic_pointer_cast<eng::Image>(c); img && img == box.image) ++n;
        return n;
    }
};

TEST_F(AdBoxTest, Layout) {
    auto item = offer("Frog Jump", "https://i.example/a.png", "https://a.example/");
    // Filling bitmapData beforehand makes this an offer whose icon has already arrived, so both
    // boxes must show it at once and net.calls must stay empty.
    item->bitmapData = eng::TextureData::solid(80, 80, 0xFF336699);

    AdBoxSelect select(item);
    select.setImage();
    ASSERT_EQ(select.numChildren(), 4);  // frame, title, icon, touch layer
    EXPECT_EQ(select.getChildAt(1), select.title.get());
    EXPECT_EQ(select.getChildAt(2), select.image.get());
    EXPECT_EQ(select.getChildAt(3), select.touchLayer.get());
    // A pivot of 240 placed at x 240 puts the box's left edge at stage x 0. With y at 689, the
    // 106-pixel band ends at 795, 5 pixels above the bottom of an 800-pixel stage.
    EXPECT_FLOAT_EQ(select.pivotX, 240);
    EXPECT_FLOAT_EQ(select.x, 240);
    EXPECT_FLOAT_EQ(select.y, 800 - 106 - 5);
    EXPECT_FLOAT_EQ(select.title->x, 170);
    EXPECT_FLOAT_EQ(select.title->y, 0);
    EXPECT_FLOAT_EQ(select.title->boxWidth(), 160);
    EXPECT_FLOAT_EQ(select.title->boxHeight(), 95);
    EXPECT_EQ(select.title->text(), "Frog Jump");
    EXPECT_EQ(select.title->fontName(), "Kodomo");
    EXPECT_FLOAT_EQ(select.title->fontSize(), 24);
    EXPECT_TRUE(select.title->autoScale());
    EXPECT_FLOAT_EQ(select.touchLayer->localWidth(), 480);
    EXPECT_FLOAT_EQ(select.touchLayer->localHeight(), 106);
    EXPECT_FLOAT_EQ(select.touchLayer->alpha, 0);
    // The icon covers x 85 to 165, which leaves 5 pixels before the title at 170.
    EXPECT_FLOAT_EQ(select.image->x, 85);
    EXPECT_FLOAT_EQ(select.image->y, 14);
    EXPECT_FLOAT_EQ(select.image->width(), 80);

    // The clear box shows the 80-pixel icon enlarged to 100, without a download.
    AdBoxClear clear(item);
    clear.setImage();
    EXPECT_TRUE(net.calls.empty());
    ASSERT_EQ(clear.numChildren(), 3);  // frame, icon, touch layer
    EXPECT_EQ(clear.getChildAt(2), clear.touchLayer.get());
    EXPECT_FALSE(clear.title);
    EXPECT_FLOAT_EQ(clear.y, 800 - 120 - 5);
    EXPECT_FLOAT_EQ(clear.image->x, 10);
    EXPECT_FLOAT_EQ(clear.image->y, 10);
    EXPECT_FLOAT_EQ(clear.image->width(), 100);
    EXPECT_FLOAT_EQ(clear.image->height(), 100);
    EXPECT_FLOAT_EQ(clear.touchLayer->localWidth(), 120);
    // The layer is 14 pixels shorter than the 120 used for the box's position, so the lowest strip
    // of the frame takes no touches. OnlyTheTouchLayerTakesTouchesAndOnlyTheirStart relies on
    // this.
    EXPECT_FLOAT_EQ(clear.touchLayer->localHeight(), 106);

    // A title of any length is cut, never in the middle of a character.
    std::string longTitle;
    for (int i = 0; i < 300; ++i) longTitle += "\xC3\xA9";  // é
    AdBoxSelect cut(offer(longTitle));
    // size() counts bytes and each é takes two, so the limit has to be applied to characters. A
    // limit on bytes would give half this size. The check also needs MAX_TITLE_CHARS to be no more
    // than 300, the length of the title.
    EXPECT_EQ(cut.title->text().size(), 2 * AdBoxSelect::MAX_TITLE_CHARS);
}

TEST_F(AdBoxTest, TheDownloadedIconIsStoredWithTheOfferAndShared) {
    auto item = offer("A", "https://i.example/a.png");
    AdBoxSelect select(item);
    select.setImage();
    ASSERT_EQ(net.calls.size(), 1u);
    EXPECT_EQ(net.calls[0].url, "https://i.example/a.png");
    EXPECT_EQ(net.calls[0].options.maxBytes, Ad::MAX_ICON_BYTES);
    EXPECT_FALSE(select.image);
    deliver(0, pngBytes(50, 100, RED, BLUE));
    ASSERT_TRUE(item->bitmapData);
    // The source is 50 pixels wide, so a width of 80 shows that the offer keeps the prepared icon
    // and not the downloaded picture.
    EXPECT_EQ(item->bitmapData->width(), 80);
    ASSERT_TRUE(select.image);
    EXPECT_EQ(select.image->texture()->data(), item->bitmapData);

    AdBoxClear clear(item);
    clear.setImage();
    EXPECT_EQ(net.calls.size(), 1u);  // no new download
    EXPECT_EQ(clear.image->texture()->data(), item->bitmapData);
}

TEST_F(AdBoxTest, FailedOrMissingIconsShowNothingAndTryAgain) {
    auto item = offer("A", "https://i.example/a.png");
    AdBoxClear box(item);
    box.setImage();
    net.fail(0);
    // Each setImage() after a failure has to send a request of its own. If the box remembered the
    // failure, call 1 would not exist and calls.at(1) inside deliver() would throw.
    box.setImage();
    deliver(1, "<html>not a picture</html>");
    box.setImage();
    deliver(2, pngBytes(Ad::MAX_ICON_SIDE + 1, 10, RED, BLUE));  // too wide
    EXPECT_FALSE(box.image);
    EXPECT_FALSE(item->bitmapData);
    box.setImage();
    deliver(3, pngBytes(20, 20, RED, BLUE));
    EXPECT_TRUE(box.image);

    AdBoxClear none(offer("B"));
    none.setImage();
    // The four calls are those of the first box; the offer without an image address adds none.
    EXPECT_EQ(net.calls.size(), 4u);  // no address, no download
    EXPECT_FALSE(none.image);
}

TEST_F(AdBoxTest, TenReloadsLeaveOneIcon) {
    AdBoxClear box(offer(""));
    std::vector<AdItemPtr> items;
    for (int i = 0; i < 10; ++i) {
        items.push_back(offer("o" + std::to_string(i), "https://i.example/" + std::to_string(i) + ".png"));
        box.reLoad(items.back());
        // The last entry of net.calls is the request that reLoad() has just sent. Pictures from 10
        // to 19 pixels wide are enlarged here, so the source size differs on each round.
        deliver(net.calls.size() - 1, pngBytes(10 + i, 10 + i, RED, BLUE));
    }
    EXPECT_EQ(box.numChildren(), 3);
    EXPECT_EQ(icons(box), 1);
    EXPECT_EQ(box.image->texture()->data(), items.back()->bitmapData);
    // Showing stored icons again makes no downloads and still one icon.
    for (const auto& it : items) box.reLoad(it);
    EXPECT_EQ(net.calls.size(), 10u);
    EXPECT_EQ(box.numChildren(), 3);
}

TEST_F(AdBoxTest, ALateIconStaysWithItsOwnOffer) {
    auto a = offer("A", "https://i.example/a.png");
    auto b = offer("B", "https://i.example/b.png");
    AdBoxClear box(a);
    box.setImage();     // download 0 for A
    box.reLoad(b);      // download 1 for B
    deliver(1, pngBytes(10, 10, BLUE, BLUE));
    // Changing the offer must not cancel A's download, because deliver() asserts that the reply is
    // still accepted. Its result goes into A's record while the box keeps showing B.
    deliver(0, pngBytes(10, 10, RED, RED));  // A's picture comes last
    ASSERT_TRUE(a->bitmapData && b->bitmapData);
    EXPECT_EQ(rgb(a->bitmapData, 5, 5), RED);
    EXPECT_EQ(rgb(b->bitmapData, 5, 5), BLUE);
    EXPECT_EQ(box.image->texture()->data(), b->bitmapData);  // never A's on B
    EXPECT_EQ(icons(box), 1);
}

TEST_F(AdBoxTest, DownloadsEndWithTheirBox) {
    auto item = offer("A", "https://i.example/a.png");
    {
        auto box = std::make_shared<AdBoxSelect>(item);
        box->setImage();
        // A second call while the first is still waiting starts another download, so the box has
        // two to end when it goes.
        box->setImage();
        EXPECT_EQ(box->pendingDownloads(), 2u);
    }
    // Leaving the block destroyed the box and with it the handles of both downloads. The later
    // reply is refused without running its completion, so nothing reaches the dead box and the
    // offer stays without an icon.
    EXPECT_TRUE(net.cancelled(0));
    EXPECT_TRUE(net.cancelled(1));
    EXPECT_FALSE(net.reply(0, pngBytes(10, 10, RED, RED)));
    EXPECT_FALSE(item->bitmapData);
}

TEST_F(AdBoxTest, ATouchDownOpensOnlyASafeAddress) {
    eng::Browser::setHeadless(true);
    struct Case {
        std::string url;
        bool opens;
    };
    // Just the plain http and https addresses pass. A blank or a line break is enough to refuse an
    // https address, and so is leaving out the scheme.
    const Case cases[] = {
        {"https://apps.example/frog?id=1&ref=velmo", true},
        {"http://apps.example/other", true},
        {"javascript:alert(document.cookie)", false},
        {"file:///etc/passwd", false},
        {"market://details?id=x", false},
        {"https://apps.example/a b", false},
        {"https://apps.example/\n--arg", false},
        {"//apps.example/relative", false},
        {"", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        eng::Stage stage(480, 800);
        auto box = std::make_shared<AdBoxSelect>(offer("T", "", c.url));
        stage.addChild(box);
        // lastOpened() keeps its value between cases, so a refusal shows as the marker still being
        // there. Numbering the markers keeps an earlier case's address from passing for this one.
        const std::string marker = "https://marker.example/" + std::to_string(n++);
        eng::Browser::openURL(marker);
        stage.processTouch(0, eng::TouchPhase::Began, 20, 750);  // far left of the band, off the frame's icon
        EXPECT_EQ(eng::Browser::lastOpened(), c.opens ? c.url : marker);
        // The address was checked before this release, so it must have been opened by the press
        // alone.
        stage.processTouch(0, eng::TouchPhase::Ended, 20, 100);
    }
}

TEST_F(AdBoxTest, OnlyTheTouchLayerTakesTouchesAndOnlyTheirStart) {
    eng::Browser::setHeadless(true);
    eng::Stage stage(480, 800);
    auto box = std::make_shared<AdBoxClear>(offer("T", "", "https://apps.example/clear"));
    box->x = 40;
    stage.addChild(box);
    eng::Browser::openURL("https://marker.example/none");
    // On the frame below the touch layer (rows 106 to 120): nothing.
    stage.processTouch(0, eng::TouchPhase::Began, 100, box->y + 112);
    stage.processTouch(0, eng::TouchPhase::Ended, 100, box->y + 112);
    EXPECT_EQ(eng::Browser::lastOpened(), "https://marker.example/none");
    // A touch that starts on the layer opens at once, before it moves away.
    stage.processTouch(1, eng::TouchPhase::Began, 100, box->y + 50);
    EXPECT_EQ(eng::Browser::lastOpened(), "https://apps.example/clear");
    // A new marker replaces the opened address, so a second opening on the move or the release
    // would show up as a change.
    eng::Browser::openURL("https://marker.example/after");
    stage.processTouch(1, eng::TouchPhase::Moved, 400, 10);
    stage.processTouch(1, eng::TouchPhase::Ended, 400, 10);
    EXPECT_EQ(eng::Browser::lastOpened(), "https://marker.example/after");
}

}  // namespace
