// The stage select on the headless host with the real atlases: leaves from a
// progress file, opening a stage, the drag and snap of the pages, the arrows,
// Home, Skin and the back key.

#include <cmath>

#include "MenuFixture.h"
#include "engine/display/Image.h"
#include "scene/StagePages.h"
#include "scene/StageSelect.h"
#include "sceneitem/AdBoxSelect.h"

namespace {

class StageSelectTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        loadScene(SceneManager::STAGE_SELECT);
    }

    // Makes the screen on the root; counts the scene and skin requests.
    std::shared_ptr<StageSelect> open() {
        auto s = std::make_shared<StageSelect>();
        s->callBack[SceneManager::SCENE] = [this] { ++sceneRequests; };
        s->callBack[SceneManager::SKIN] = [this] { ++skinRequests; };
        root().addChild(s);
        s->make();
        return s;
    }

    // A finger drag by dx from (x, y): down, `moves` evenly spaced moves, up.
    void drag(float x, float y, float dx, int moves = 8, bool release = true) {
        host().touchDown(x, y);
        for (int i = 1; i <= moves; ++i) host().touchMove(x + dx * static_cast<float>(i) / moves, y);
        if (release) host().touchUp(x + dx, y);
    }

    // Screen point of the leaf of stage n on the page shown now.
    static eng::Point leafPoint(const StageSelect& s, unsigned n) {
        const LeafPlace p = leafPlace(n);
        return {p.x + s.layer()->x, p.y};
    }

    void settle() { host().advance(20); }  // longer than any slide

    int sceneRequests = 0;
    int skinRequests = 0;
};

TEST_F(StageSelectTest, LeavesShowLocksClearsAndStarsOfTheProgressFile) {
    // Stages 1-3 cleared with 3, 1 and 2 stars; stage 10 cleared although 9 is not.
    std::vector<unsigned> stars(44, 0);
    stars[0] = 3;
    stars[1] = 1;
    stars[2] = 2;
    stars[9] = 2;
    writeProgress(stars);
    auto s = open();
    ASSERT_EQ(s->button().size(), 44u);

    struct Case {
        unsigned stage;
        bool cleared, unlocked;
        unsigned lit;
    };
    const Case cases[] = {{1, true, true, 3},  {2, true, true, 1},    {3, true, true, 2},  {4, false, true, 0},
                          {5, false, false, 0}, {10, true, false, 2}, {11, false, true, 0}, {44, false, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        const StageButton& b = *s->button()[c.stage - 1];
        EXPECT_EQ(b.currentStage, c.stage);
        EXPECT_EQ(b.isClear, c.cleared);
        EXPECT_EQ(b.unlock, c.unlocked);
        EXPECT_EQ(b.button()->upState(), Asset::getTexture(c.cleared ? "stage_Leaf_C" : "stage_Leaf"));
        EXPECT_EQ(b.button()->downState(), Asset::getTexture(c.cleared ? "stage_Leaf_C_on" : "stage_Leaf_on"));
        EXPECT_EQ(b.button()->text(), std::to_string(c.stage));
        EXPECT_FLOAT_EQ(b.button()->label().fontSize(), 30);
        unsigned lit = 0;
        for (int i = 1; i <= 3; ++i) {
            auto* star = static_cast<eng::Image*>(b.leaf()->getChildByName("star" + std::to_string(i)));
            ASSERT_NE(star, nullptr);
            EXPECT_FALSE(star->touchable);
            const bool on = star->texture() == Asset::getTexture("stage_Star_icon_on");
            EXPECT_EQ(on, static_cast<unsigned>(i) <= c.lit) << "star " << i;
            lit += on ? 1 : 0;
        }
        EXPECT_EQ(lit, c.lit);
        auto* lock = static_cast<eng::Image*>(b.leaf()->getChildByName("lock"));
        EXPECT_EQ(lock != nullptr, !c.unlocked);
        EXPECT_TRUE(b.button()->label().visible) << "a locked leaf keeps its number";
        if (lock) {
            EXPECT_FLOAT_EQ(lock->scaleX, 0.8f);
            EXPECT_FALSE(lock->touchable);
            EXPECT_GT(b.leaf()->getChildIndex(lock), b.leaf()->getChildIndex(b.button().get()))
                << "the lock is drawn over the number";
        }
        // The leaf is centred on its place.
        const LeafPlace p = leafPlace(c.stage);
        const eng::Point centre = centreOf(*b.button());
        EXPECT_NEAR(centre.x, p.x + s->layer()->x, 0.5);
        EXPECT_NEAR(centre.y, p.y, 0.5);
    }
    // Star layout: 1 and 2 small and level, either side of the centre; 3 bigger and 5 higher.
    const StageButton& first = *s->button()[0];
    auto* s1 = first.leaf()->getChildByName("star1");
    auto* s2 = first.leaf()->getChildByName("star2");
    auto* s3 = first.leaf()->getChildByName("star3");
    EXPECT_FLOAT_EQ(s1->scaleX, 0.9f);
    EXPECT_FLOAT_EQ(s2->scaleX, 0.9f);
    EXPECT_FLOAT_EQ(s3->scaleX, 1.1f);
    EXPECT_FLOAT_EQ(s1->y, s2->y);
    EXPECT_FLOAT_EQ(s3->y, s1->y - 5);
    EXPECT_LT(s1->x, 105);
    EXPECT_GT(s2->x, 105);
    EXPECT_FLOAT_EQ(s3->x, 105);
    EXPECT_LT(s1->y, 200);
}

TEST_F(StageSelectTest, NothingClearedOnlyStageOneOpensAndItOpensOnce) {
    auto s = open();
    for (unsigned n = 1; n <= 44; ++n) EXPECT_EQ(s->button()[n - 1]->unlock, n == 1) << n;

    // A locked leaf ignores taps.
    const eng::Point two = leafPoint(*s, 2);
    tap(two.x, two.y);
    settle();
    EXPECT_EQ(sceneRequests, 0);

    eng::Audio::clearPlayed();
    const eng::Point one = leafPoint(*s, 1);
    tap(one.x, one.y);
    EXPECT_EQ(sceneRequests, 1);
    EXPECT_EQ(s->scene, "Stage");
    EXPECT_EQ(s->currentStage, 1u);
    EXPECT_EQ(playedSounds(), std::vector<std::string>{"select"});
    // During the scene's fade nothing asks again: taps, the back key, Home.
    tap(one.x, one.y);
    host().pressBack();
    tap(40, 50);
    s->backToHome();
    settle();
    EXPECT_EQ(sceneRequests, 1);
    EXPECT_EQ(s->scene, "Stage");
    EXPECT_FALSE(Manager::backKeyCallBack);
}

TEST_F(StageSelectTest, ClearingStageNOpensStageNPlusOne) {
    for (unsigned n : {1u, 12u, 43u}) {
        SCOPED_TRACE(n);
        std::vector<unsigned> stars(44, 0);
        stars[n - 1] = 1;
        writeProgress(stars);
        auto s = open();
        EXPECT_TRUE(s->button()[n - 1]->isClear);
        EXPECT_TRUE(s->button()[n]->unlock);
        if (n + 1 < 44) {
            EXPECT_FALSE(s->button()[n + 1]->unlock);
        }
        s->destroy();
        s->removeFromParent(true);
    }
}

TEST_F(StageSelectTest, ReleasedDragSnapsToTheNearerPage) {
    struct Case {
        float dx;
        unsigned page;
    };
    // Each drag starts on page 0; the first four moves are not applied, the
    // fifth catches up everything since touch-down.
    const Case cases[] = {{-241, 1}, {-240, 0}, {100, 0}, {-1700, 3}, {-700, 1}, {-730, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        auto s = open();
        drag(240, 450, c.dx, 8, false);
        EXPECT_FLOAT_EQ(s->layer()->x, c.dx);
        EXPECT_TRUE(s->isScroll());
        host().touchUp(240 + c.dx, 450);
        EXPECT_EQ(s->currentPage(), c.page);
        EXPECT_FALSE(s->isScroll());  // cleared at once, before the slide ends
        EXPECT_EQ(s->next()->visible, c.page != 3);
        EXPECT_EQ(s->prev()->visible, c.page != 0);
        host().advance(7);
        EXPECT_NE(s->layer()->x, pageOffset(c.page)) << "the slide takes 0.5 s";
        host().advance(9);
        EXPECT_FLOAT_EQ(s->layer()->x, pageOffset(c.page));
        EXPECT_EQ(sceneRequests, 0);
        s->destroy();
        s->removeFromParent(true);
    }
}

TEST_F(StageSelectTest, FourMovesAreADeadZoneAndTheFifthCatchesUp) {
    auto s = open();
    host().touchDown(300, 450);
    for (int i = 1; i <= 4; ++i) {
        host().touchMove(300 - 30.0f * i, 450);
        EXPECT_FLOAT_EQ(s->layer()->x, 0) << "move " << i;
        EXPECT_FALSE(s->isScroll());
    }
    host().touchMove(150, 450);
    EXPECT_FLOAT_EQ(s->layer()->x, -150);
    host().touchMove(140, 450);
    EXPECT_FLOAT_EQ(s->layer()->x, -160);
    host().touchUp(140, 450);
}

TEST_F(StageSelectTest, DragEndingOnALeafDoesNotOpenItButAShakyTapDoes) {
    auto s = open();
    // A drag that starts and ends on stage 1's leaf (the leaf follows the finger).
    const eng::Point one = leafPoint(*s, 1);
    drag(one.x, one.y, 30, 8);
    EXPECT_EQ(sceneRequests, 0);
    settle();
    EXPECT_FLOAT_EQ(s->layer()->x, 0);
    // Four small moves stay inside the dead zone: still a tap.
    host().touchDown(one.x, one.y);
    for (int i = 1; i <= 4; ++i) host().touchMove(one.x + 3.0f * i, one.y + 2.0f);
    host().touchUp(one.x + 12, one.y + 2);
    EXPECT_EQ(sceneRequests, 1);
    EXPECT_EQ(s->currentStage, 1u);
}

TEST_F(StageSelectTest, OpeningALeafDuringTheSnapCancelsTheSlide) {
    auto s = open();
    const std::size_t clocks = Manager::_renderer->stage().juggler().size();
    std::weak_ptr<eng::Sprite> layer = s->layer();
    drag(240, 450, -100);  // snaps back to page 0 over 0.5 s
    host().advance(2);
    const eng::Point one = leafPoint(*s, 1);
    tap(one.x, one.y);
    ASSERT_EQ(sceneRequests, 1);
    ASSERT_EQ(s->layer(), nullptr);
    EXPECT_TRUE(layer.expired());
    EXPECT_EQ(Manager::_renderer->stage().juggler().size(), clocks) << "the slide outlived its layer";
    settle();
}

TEST_F(StageSelectTest, ArrowsTurnPagesAndEveryTouchWaitsForTheSlide) {
    std::vector<unsigned> stars(44, 1);  // everything open
    writeProgress(stars);
    auto s = open();
    EXPECT_TRUE(s->next()->visible);
    EXPECT_FALSE(s->prev()->visible);

    eng::Audio::clearPlayed();
    tapOn(*s->next());
    EXPECT_EQ(s->currentPage(), 1u);
    EXPECT_TRUE(s->isBtnScroll());
    EXPECT_TRUE(s->isScroll());
    EXPECT_EQ(playedSounds(), std::vector<std::string>{"select"});
    EXPECT_TRUE(s->prev()->visible);
    // During the slide: leaf taps, arrows and drags do nothing.
    host().advance(3);
    tap(leafPlace(13).x - 480, leafPlace(13).y);
    tapOn(*s->next());
    drag(240, 450, -300);
    EXPECT_EQ(sceneRequests, 0);
    EXPECT_EQ(s->currentPage(), 1u);
    host().advance(12);
    EXPECT_FLOAT_EQ(s->layer()->x, -480);
    EXPECT_FALSE(s->isBtnScroll());
    EXPECT_FALSE(s->isScroll());

    // Onwards to the last page: `next` goes; back to the first: `prev` goes.
    for (unsigned page = 2; page <= 3; ++page) {
        tapOn(*s->next());
        settle();
        EXPECT_EQ(s->currentPage(), page);
    }
    EXPECT_FALSE(s->next()->visible);
    EXPECT_TRUE(s->prev()->visible);
    EXPECT_FLOAT_EQ(s->layer()->x, -1440);
    for (int page = 2; page >= 0; --page) {
        tapOn(*s->prev());
        settle();
        EXPECT_EQ(s->currentPage(), static_cast<unsigned>(page));
    }
    EXPECT_FALSE(s->prev()->visible);
    EXPECT_FLOAT_EQ(s->layer()->x, 0);

    // A press on an arrow released off it turns nothing and is no drag.
    const eng::Point n = centreOf(*s->next());
    drag(n.x, n.y, -200);
    settle();
    EXPECT_EQ(s->currentPage(), 0u);
    EXPECT_FLOAT_EQ(s->layer()->x, 0);

    // After the slides a leaf of the page shown opens.
    tapOn(*s->next());
    settle();
    const eng::Point l = leafPoint(*s, 14);
    tap(l.x, l.y);
    EXPECT_EQ(sceneRequests, 1);
    EXPECT_EQ(s->currentStage, 14u);
}

TEST_F(StageSelectTest, HomeAndTheBackKeyGoToTheTitleOnce) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "Home");
        sceneRequests = 0;
        auto s = open();
        eng::Audio::clearPlayed();
        if (byKey) host().pressBack();
        else tapOn(*s->home());
        EXPECT_EQ(sceneRequests, 1);
        EXPECT_EQ(s->scene, "Title");
        EXPECT_EQ(playedSounds(), std::vector<std::string>{"select"});
        EXPECT_TRUE(s->isLeaving());
        // The slot is cleared: a second press during the fade asks nothing.
        EXPECT_TRUE(host().pressBack());
        tap(40, 50);
        EXPECT_EQ(sceneRequests, 1);
        s->removeFromParent(true);
    }
}

TEST_F(StageSelectTest, SkinButtonCallsTheScenesOpener) {
    auto s = open();
    eng::Audio::clearPlayed();
    tapOn(*s->skin());
    EXPECT_EQ(skinRequests, 1);
    EXPECT_EQ(sceneRequests, 0);
    EXPECT_EQ(playedSounds(), std::vector<std::string>{"select"});
    EXPECT_FALSE(s->isLeaving());
}

TEST_F(StageSelectTest, AnAdBoxSitsOnTopAtTheBottomEdge) {
    auto s = open();
    auto box = std::make_shared<AdBoxSelect>(std::make_shared<AdItem>());
    s->setAdBox(box);
    EXPECT_EQ(s->getChildAt(s->numChildren() - 1), box.get());
    EXPECT_FLOAT_EQ(box->y + box->height(), 800 - 5);
}

}  // namespace
