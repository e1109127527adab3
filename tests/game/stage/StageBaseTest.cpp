// The stage in play: a build and its retries, the shot counter, frogs and
// their icons, the start tour, the teardown of the world, and the frog's
// contact callbacks.

#include <box2d/box2d.h>

#include "StageFixture.h"
#include "app/Asset.h"
#include "catalog/Embed.h"
#include "gimmick/ID.h"
#include "gimmick/UserData.h"
#include "physics/KSBall.h"
#include "scene/StageBands.h"
#include "scene/StageBase.h"

namespace {

// Fixture that builds a whole stage on five bare layers and the world of StageFixture. A test
// calls open() to build a stage, plays with it, and may call retry() to build it again on the same
// layers. snapshot() condenses the outcome into values that can be compared, and TearDown takes
// the stage apart before the world goes.
class StagePlay : public StageFixture {
public:
    void SetUp() override {
        StageFixture::SetUp();
        for (const auto& l : {&frogLayer, &coinLayer, &backLayer, &changeLayer, &tileLayer}) *l = std::make_shared<eng::Sprite>();
        auto quad = std::make_shared<eng::Quad>(480, 800);
        quad->name = "backQuad";
        backLayer->addChild(quad);
        auto image = std::make_shared<eng::Sprite>();
        image->name = "backImage";
        backLayer->addChild(image);
    }
    // The stage refers to the world, so it is destroyed before the base class cleans up. A test
    // that never called open() has no stage here.
    void TearDown() override {
        if (stage) stage->destroy();
        stage.reset();
        StageFixture::TearDown();
    }
    // Call it once in a test, since TearDown destroys only the stage held at the end. The build
    // runs even for a stage number that is refused.
    StageBase& open(unsigned n) {
        stage = std::make_unique<StageBase>(n, *world);
        stage->make(*frogLayer, *coinLayer, *backLayer, *changeLayer, *tileLayer, world.get(), nullptr);
        return *stage;
    }
    // Neither the tile layer nor the world is passed again; the stage carries on with what make()
    // gave it.
    void retry() { stage->reMake(*frogLayer, *coinLayer, *backLayer, *changeLayer); }

    // What a build leaves behind, to compare a retry with the first build.
    struct Snapshot {
        int frogLayer, coinLayer, changeLayer, tileLayer, bodies, joints;
        std::size_t begin, end, pre, post, callbacks, nonStop, frogs, coins, clears;
        std::vector<float> positions;  // frogs, coins, clear points
        eng::Rectangle terrain;
        // Compares every field, so a field added to the struct takes part by itself. The floats
        // must match exactly.
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot() const {
        using L = KSContactListener;
        // Filled by position, so the values must keep the order of the fields above. positions and
        // terrain start empty and are filled below.
        Snapshot s{frogLayer->numChildren(), coinLayer->numChildren(), changeLayer->numChildren(),
                   tileLayer->numChildren(), world->engine().GetBodyCount(), world->engine().GetJointCount(),
                   L::BeginContactList.size(), L::EndContactList.size(), L::PreSolveContactList.size(),
                   L::PostSolveContactList.size(), CallBack::getCallbackCount(), CallBack::getNonStopCallbackCount(),
                   stage->frog.size(), stage->coin.size(), stage->clearPoint.size(), {}, {}};
        // Start points, not present positions, so that frogs moved by the simulation do not
        // disturb the comparison.
        for (const auto& f : stage->frog) s.positions.insert(s.positions.end(), {static_cast<float>(f->startX), static_cast<float>(f->startY)});
        for (const auto& c : stage->coin) s.positions.insert(s.positions.end(), {c->x, c->y});
        for (const auto& c : stage->clearPoint) s.positions.insert(s.positions.end(), {c->x, c->y});
        s.terrain = stage->blockData->fshape->graphics().bounds();
        return s;
    }

    eng::SpritePtr frogLayer, coinLayer, backLayer, changeLayer, tileLayer;
    std::unique_ptr<StageBase> stage;
};

using Callback = bool (*)(b2Body*, b2Body*);
// std::function::target gives a pointer only if the stored callable has exactly this type. A
// lambda or other functor yields null here and so fails the comparison with a StageBase function.
Callback targetOf(const KSContactListener::ContactCallback& f) {
    const Callback* p = f.target<Callback>();
    return p ? *p : nullptr;
}

TEST_F(StagePlay, RetriesRebuildExactlyTheFirstBuild) {
    StageBase& s = open(10);
    ASSERT_TRUE(s.isValid());
    const Snapshot first = snapshot();
    EXPECT_EQ(first.frogs, 1u);
    EXPECT_EQ(first.coins, 4u);
    EXPECT_EQ(s.coinQuota, 4u);
    EXPECT_EQ(first.changeLayer, 6);  // shot box, shot icon, zoom button, one frog icon, counter, stage text
    // Kept as an address: a retry has to reuse this very sprite, and an equal new one would not
    // pass.
    const eng::Sprite* terrain = s.blockData->sprite.get();
    const unsigned block = s.blockData->block, back = s.blockData->back;
    for (int attempt = 1; attempt <= 3; ++attempt) {
        SCOPED_TRACE(attempt);
        // The shot, the coin count and the steps below disturb the stage first, so that the retry
        // has something to undo.
        s.addShotCount();
        s.coinCount = 2;
        // Let the world run a while, as play does.
        for (int i = 0; i < 20; ++i) world->step(Manager::stepTime, Manager::iteration, Manager::posIteration);
        retry();
        // Compared with the first build and not with the attempt before, so a body or callback
        // left over by any retry shows up, even if later ones add no more.
        EXPECT_EQ(snapshot(), first);
        EXPECT_EQ(s.shotCount, 0u);
        EXPECT_EQ(s.coinCount, 0u);
        EXPECT_EQ(s.blockData->sprite.get(), terrain);
        EXPECT_EQ(s.blockData->block, block);
        EXPECT_EQ(s.blockData->back, back);
        EXPECT_EQ(Manager::currentFrog, 0u);
    }
    // The frog's callbacks come last, in the order begin, post-solve, end.
    using L = KSContactListener;
    EXPECT_EQ(targetOf(L::BeginContactList.back().callback), &StageBase::beginFrogContact);
    EXPECT_EQ(targetOf(L::PostSolveContactList.back().callback), &StageBase::postSolveFrogContact);
    EXPECT_EQ(targetOf(L::EndContactList.back().callback), &StageBase::endFrogContact);
    // Draw order in the frog layer: veil, terrain (with the bands), frog.
    EXPECT_EQ(frogLayer->getChildAt(0), s.shotBlackLayer.get());
    EXPECT_FALSE(s.shotBlackLayer->visible);
    EXPECT_FLOAT_EQ(s.shotBlackLayer->alpha, 0.1f);
    // Neighbouring indices: the frog lies directly on the terrain with nothing in between.
    EXPECT_EQ(frogLayer->getChildIndex(terrain) + 1, frogLayer->getChildIndex(s.frog[0].get()));
    // The terrain picture reaches 128 px beyond the stage on every side: the bands.
    const eng::Rectangle b = s.blockData->fshape->graphics().bounds();
    EXPECT_NEAR(b.left(), -128, 0.5);
    EXPECT_NEAR(b.top(), -128, 0.5);
    EXPECT_NEAR(b.right(), 1280 + 128, 0.5);
    EXPECT_NEAR(b.bottom(), 720 + 128, 0.5);
    ASSERT_TRUE(frogLayer->clipRect);
    // The clip is as wide as the terrain picture with its bands: 128 px on the left and 128 px on
    // the right of the 1280-px stage.
    EXPECT_EQ(frogLayer->clipRect->width, 1280 + 256);
}

TEST_F(StagePlay, ShotCounterAgainstTheQuota) {
    StageBase& s = open(10);
    ASSERT_EQ(s.shotCountQuota, 3u);
    const eng::TexturePtr normal = Asset::getTexture("ShotCount");
    const eng::TexturePtr off = Asset::getTexture("ShotCount_off");
    // Two missing textures would compare equal, and the rows below could then no longer tell the
    // normal box from the other.
    ASSERT_TRUE(normal && off);
    struct Row {
        unsigned shots;
        const char* text;
        bool over;
    };
    // Using up the quota is still fine: 3/3 keeps the normal box, and the fourth shot is the first
    // to change it.
    const Row rows[] = {{0, "0/3", false}, {1, "1/3", false}, {3, "3/3", false}, {4, "4/3", true}, {6, "6/3", true}};
    // The rows need rising shot counts, as shots are only ever added: going from 1 to 3 takes two
    // calls.
    for (const Row& r : rows) {
        while (s.shotCount < r.shots) s.addShotCount();
        EXPECT_EQ(s.shotText->text(), r.text);
        EXPECT_EQ(s.shotCountBox->texture(), r.over ? off : normal) << r.text;
    }
    retry();
    EXPECT_EQ(s.shotText->text(), "0/3");
    EXPECT_EQ(s.shotCountBox->texture(), normal);
    // The display pieces where they belong.
    EXPECT_FLOAT_EQ(s.shotCountBox->x, 410);
    EXPECT_FLOAT_EQ(s.shotCountBox->y, 736);
    EXPECT_FLOAT_EQ(s.shotIcon->x, 380);
    EXPECT_FLOAT_EQ(s.shotText->x, 430);
    EXPECT_FLOAT_EQ(s.stageText->x, 410);
    EXPECT_FLOAT_EQ(s.stageText->y, 690);
    EXPECT_EQ(s.stageText->text(), "Stage 10");
    const eng::Rectangle zoom = s.zoomBtn->getBounds(changeLayer.get());
    const eng::Rectangle box = s.shotCountBox->getBounds(changeLayer.get());
    // Both bounds are measured in the layer that holds the pieces, so the 10-px gap is between
    // visible edges, wherever their origins lie.
    EXPECT_NEAR(zoom.right(), box.left() - 10, 0.01);
    EXPECT_NEAR(zoom.y + zoom.height / 2, 736, 0.01);
}

TEST_F(StagePlay, TwoFrogsIconsSlotsAndTour) {
    // The slots go by frog number. Slot 1 differs from slot 0, so a mix-up of the two frogs would
    // show in the skin names.
    Manager::skin = {Embed::fileName[0], Embed::fileName[3], Embed::fileName[0], Embed::fileName[0]};
    StageBase& s = open(39);
    ASSERT_EQ(s.frog.size(), 2u);
    ASSERT_EQ(s.clearPoint.size(), 2u);
    EXPECT_EQ(s.frog[0]->skinName, Embed::fileName[0]);
    EXPECT_EQ(s.frog[1]->skinName, Embed::fileName[3]);
    // Each frog starts 6 px above its start point (placeholder record: frogs at y 570).
    EXPECT_DOUBLE_EQ(s.frog[0]->startY, 570 - 6);
    ASSERT_EQ(s.changeFrog.size(), 2u);
    EXPECT_FLOAT_EQ(s.changeFrog[0]->x, 65);
    // The icons stand 68 px apart: 65 + 68 = 133.
    EXPECT_FLOAT_EQ(s.changeFrog[1]->x, 133);
    EXPECT_FLOAT_EQ(s.changeFrog[1]->y, 736);
    EXPECT_FLOAT_EQ(s.changeFrog[0]->image->alpha, ChangeFrog::ACTIVE_ALPHA);
    EXPECT_FLOAT_EQ(s.changeFrog[1]->image->alpha, ChangeFrog::WAIT_ALPHA);
    EXPECT_DOUBLE_EQ(s.cameraX, s.clearPoint[0]->x);

    // Starts with a stray point to show that the call replaces the contents: the tour has four
    // points afterwards, not five.
    std::vector<eng::Point> tour{{1, 1}};
    s.setStartCameraPosition(tour);
    ASSERT_EQ(tour.size(), 4u);
    // The tour visits the clear points in order, then the frogs from last to first, so it ends at
    // frog 0, which plays first.
    EXPECT_FLOAT_EQ(tour[0].x, s.clearPoint[0]->x);
    EXPECT_FLOAT_EQ(tour[1].x, s.clearPoint[1]->x);
    EXPECT_FLOAT_EQ(tour[2].x, s.frog[1]->getPosition().x);
    EXPECT_FLOAT_EQ(tour[3].x, s.frog[0]->getPosition().x);

    // Frog 0 has landed (stone icon) and frog 1 is current: the icon callback
    // leaves both as they are.
    s.changeFrog[0]->setStone();
    Manager::currentFrog = 1;
    s.changeFrog[1]->setActive();
    ChangeFrog::callback();
    EXPECT_TRUE(s.changeFrog[0]->isStone);
    EXPECT_FLOAT_EQ(s.changeFrog[1]->image->alpha, ChangeFrog::ACTIVE_ALPHA);
    Manager::currentFrog = 0;
    // Frog 1 is no longer current, so its icon has to fade back to the waiting alpha.
    s.changeFrogCallback();
    EXPECT_FLOAT_EQ(s.changeFrog[1]->image->alpha, ChangeFrog::WAIT_ALPHA);
}

TEST_F(StagePlay, ClearWorldKeepsOnlyTheGroundBody) {
    open(9);
    // Makes sure there is something to clear; in a nearly empty world the checks below would prove
    // little.
    ASSERT_GT(world->engine().GetBodyCount(), 5);
    StageBase::clearWorld(*world);
    EXPECT_EQ(world->engine().GetBodyCount(), 1);
    EXPECT_EQ(world->engine().GetJointCount(), 0);
    // The head of Box2D's body list. With a count of one this is the only body, so it has to be
    // the ground.
    EXPECT_EQ(world->engine().GetBodyList(), world->getGroundBody());
    // The ground body still anchors joints.
    b2Body* ball = KSBall::makeBall(*world, false, 100, 100, 10);
    b2RevoluteJointDef def;
    def.Initialize(world->getGroundBody(), ball, ball->GetPosition());
    EXPECT_TRUE(world->createJoint(def));
}

TEST_F(StagePlay, RefusedStageBuildsAnEmptyStage) {
    StageBase& s = open(45);
    EXPECT_FALSE(s.isValid());
    EXPECT_TRUE(s.frog.empty());
    EXPECT_TRUE(s.clearPoint.empty());
    EXPECT_EQ(s.stageWidth, 480u);
    // A refused stage must stand a retry as well, and still come out with no frogs.
    retry();
    EXPECT_TRUE(s.frog.empty());
}

TEST(StageText, StageTitleByLanguage) {
    EXPECT_EQ(StageBase::stageTitle(12, "in"), "Tahap 12");
    EXPECT_EQ(StageBase::stageTitle(12, "en"), "Stage 12");
    EXPECT_EQ(StageBase::stageTitle(1, ""), "Stage 1");
}

TEST(StageBandsGeometry, BandsOf480x800) {
    const auto b = stageBands(480, 800);
    // Exact comparison works because all the expected values are whole numbers, which a float
    // holds without rounding.
    auto same = [](const eng::Rectangle& r, float x, float y, float w, float h) {
        return r.x == x && r.y == y && r.width == w && r.height == h;
    };
    // The order is top, left, bottom, right. The top band covers both upper corners: 480 + 2 * 128
    // = 736.
    EXPECT_TRUE(same(b[0].rect, -128, -128, 736, 128));
    EXPECT_TRUE(same(b[1].rect, -128, 0, 128, 928));
    // Bottom and right bands start on a multiple of 128 at or before the stage edge. For 800 that
    // is 768 and for 480 it is 384; the clip then cuts off the part inside the stage.
    EXPECT_TRUE(same(b[2].rect, 0, 768, 736, 256));
    EXPECT_TRUE(same(*b[2].clip, 0, 800, 608, 128));
    EXPECT_TRUE(same(b[3].rect, 384, 0, 256, 800));
    EXPECT_TRUE(same(*b[3].clip, 480, 0, 128, 928));
    // Top and left bands end exactly at the stage edge, so they have nothing to cut off.
    EXPECT_FALSE(b[0].clip || b[1].clip);
    const auto v = visibleBands(480, 800);
    EXPECT_TRUE(same(v[2], 0, 800, 608, 128));
    // Only 800 high, while the clip above reaches 928: the lower right corner already belongs to
    // the bottom band, which runs to x 608.
    EXPECT_TRUE(same(v[3], 480, 0, 128, 800));
    // Bands of a stage that is not a multiple of 128 still start at its edges.
    const auto odd = visibleBands(600, 480);
    EXPECT_TRUE(same(odd[2], 0, 480, 728, 128));
    EXPECT_TRUE(same(odd[3], 600, 0, 128, 480));
}

// Scripted contact events on two frogs, a wall and an untagged body.
TEST_F(StageFixture, FrogContactCallbacks) {
    // The callbacks are called by hand and the world is never stepped, so the bodies serve only as
    // carriers of their user data.
    auto tagged = [&](unsigned kind, double x) {
        b2Body* b = KSBall::makeBall(*world, true, x, 0, 5);
        world->setUserData(b, std::make_shared<UserData>(kind));
        return b;
    };
    b2Body* frog = tagged(ID::FROG, 0);
    b2Body* other = tagged(ID::FROG, 100);
    b2Body* wall = tagged(ID::WALL, 200);
    b2Body* bare = KSBall::makeBall(*world, true, 300, 0, 5);
    UserData& f = *UserData::of(frog);
    UserData& g = *UserData::of(other);
    enum Event { Begin, Post, End };
    struct Step {
        Event event;
        b2Body *a, *b;
        int times;
        bool touching;  // frog's "Touching" after the step
        double count;   // frog's "touchCount" after the step
    };
    // The rows build on each other, as the frog's state carries over from one to the next, so a
    // new row changes what the later ones must expect. Twenty post-solve calls only count; the
    // 21st sets Touching and puts the count back to 0.
    const Step script[] = {
        {Begin, frog, wall, 1, false, 0},
        {Post, frog, wall, 20, false, 20},
        {Post, frog, wall, 1, true, 0},    // the 21st
        {Post, wall, frog, 5, true, 5},    // as body B: counted the same
        {Post, frog, bare, 1, true, 6},    // an untagged partner still counts
        {Begin, wall, frog, 1, true, 0},   // a new contact restarts the count
        {End, bare, frog, 1, false, 0},    // any contact's end clears it at once
        {Post, frog, wall, 21, true, 0},
        {Post, other, frog, 3, true, 0},   // frog against frog: only body A counts
        {End, frog, wall, 1, false, 0},
    };
    for (std::size_t i = 0; i < std::size(script); ++i) {
        SCOPED_TRACE(i);
        const Step& s = script[i];
        for (int n = 0; n < s.times; ++n) {
            // Starts as true so that a step whose event matches none of the branches fails the
            // check below.
            bool removed = true;
            if (s.event == Begin) removed = StageBase::beginFrogContact(s.a, s.b);
            if (s.event == Post) removed = StageBase::postSolveFrogContact(s.a, s.b);
            if (s.event == End) removed = StageBase::endFrogContact(s.a, s.b);
            EXPECT_FALSE(removed);
        }
        EXPECT_EQ(f.getBool(FrogBase::VALUE_Touching), s.touching);
        EXPECT_EQ(f.getNumber(StageBase::VALUE_touchCount), s.count);
    }
    // The other frog was body A in just one row, with three calls, and nothing has reset its count
    // since.
    EXPECT_EQ(g.getNumber(StageBase::VALUE_touchCount), 3);
    // Untagged or non-frog pairs change nothing.
    StageBase::postSolveFrogContact(wall, bare);
    // Asks whether the entry exists at all, which is stricter than finding a count of 0.
    EXPECT_FALSE(UserData::of(wall)->has(StageBase::VALUE_touchCount));
}

}  // namespace
