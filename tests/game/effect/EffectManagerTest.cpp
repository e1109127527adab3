// The effect registry: stepping and releasing, dropping empty containers,
// clearing, unknown keys, layers that go while effects live, and the water
// splash on the main clock.

#include <cmath>

#include "EffectFixture.h"
#include "app/Manager.h"

namespace {

using EffectRegistry = EffectTest;

// A registered particle moving 1 pixel a step along x, finishing at `life`.
EffectBase& mover(eng::Sprite& container, int life) {
    EffectBase& p = EffectManager::addParticle(container, "Star", 0, 0);
    p.setNoEase(Elm::X, 0, 1000, 1);
    p.setNoEase(Elm::ALPHA, 0, life, 1, 0, true);
    return p;
}

TEST_F(EffectRegistry, FinishedParticleGoesAndTheOneBehindStillSteps) {
    auto container = std::make_shared<eng::Sprite>();
    EffectBase& first = mover(*container, 5);
    mover(*container, 2);
    std::weak_ptr<EffectBase> middle = EffectManager::effect.back();
    EffectBase& last = mover(*container, 5);
    EffectManager::track(container);
    EffectManager::process();
    EffectManager::process();
    EXPECT_TRUE(middle.expired());  // released in the call in which it finished
    ASSERT_EQ(EffectManager::effect.size(), 2u);
    EXPECT_EQ(container->numChildren(), 2);
    EXPECT_FLOAT_EQ(first.x, 2);
    EXPECT_FLOAT_EQ(last.x, 2);  // stepped in that same call, exactly once per call
    EffectManager::process();
    EXPECT_FLOAT_EQ(last.x, 3);
    EXPECT_EQ(EffectManager::sprite.size(), 1u);
}

TEST_F(EffectRegistry, EmptyContainersAreDroppedInTheCallTheirLastParticleGoes) {
    auto layer = std::make_shared<eng::Sprite>();
    // A puff leaves the layer; the Pinwheel puff lives 25 steps.
    layer->addChild(EffectManager::createParticleFromName("Pinwheel", 100, 100, eng::Point(1, 0)));
    for (int i = 0; i < 24; ++i) EffectManager::process();
    EXPECT_EQ(layer->numChildren(), 1);
    EXPECT_EQ(EffectManager::sprite.size(), 1u);
    EffectManager::process();
    EXPECT_EQ(layer->numChildren(), 0);
    EXPECT_TRUE(EffectManager::sprite.empty());

    // A burst's effect container leaves its outer container, which stays, empty.
    auto outer = EffectManager::createFromName("FW1_", 100, 100);
    layer->addChild(outer);
    std::weak_ptr<eng::Sprite> ef = EffectManager::sprite.at(0);
    for (int i = 0; i < 21; ++i) EffectManager::process();
    EXPECT_TRUE(ef.expired());
    EXPECT_EQ(outer->numChildren(), 0);
    EXPECT_EQ(layer->numChildren(), 1);
}

TEST_F(EffectRegistry, ClearReleasesEverythingLive) {
    auto layer = std::make_shared<eng::Sprite>();
    auto outer = EffectManager::createFromName("Star", 240, 400);
    layer->addChild(outer);
    layer->addChild(EffectManager::createParticleFromName("Star", 240, 400, eng::Point(0, 1)));
    EffectManager::makeClearStar(*layer, 240, 400, 64, 3);
    for (int i = 0; i < 5; ++i) EffectManager::process();
    std::vector<std::weak_ptr<eng::DisplayObject>> watched;
    for (auto& p : EffectManager::effect) watched.push_back(p);
    for (auto& s : EffectManager::sprite) watched.push_back(s);
    ASSERT_GE(watched.size(), 16u + 8 + 1 + 2);

    EffectManager::clear();
    EXPECT_TRUE(EffectManager::effect.empty());
    EXPECT_TRUE(EffectManager::sprite.empty());
    for (auto& w : watched) EXPECT_TRUE(w.expired());  // out of every container and freed
    EXPECT_EQ(layer->numChildren(), 1);                // only the untracked outer container, empty
    EXPECT_EQ(outer->numChildren(), 0);
    EffectManager::process();  // nothing left to step
    EffectManager::clear();    // and clearing twice is harmless
}

TEST_F(EffectRegistry, UnknownKeysGiveEmptyContainers) {
    auto outer = EffectManager::createFromName("star", 10, 10);  // keys are case-sensitive
    EXPECT_EQ(outer->numChildren(), 0);
    EXPECT_FALSE(outer->touchable);
    EXPECT_TRUE(EffectManager::sprite.empty());

    auto layer = std::make_shared<eng::Sprite>();
    auto puff = EffectManager::createParticleFromName("Fireworks", 10, 10, eng::Point(1, 0));
    layer->addChild(puff);
    EXPECT_EQ(puff->numChildren(), 0);
    EXPECT_EQ(EffectManager::sprite.size(), 1u);
    EffectManager::process();
    EXPECT_EQ(layer->numChildren(), 0);
    EXPECT_TRUE(EffectManager::sprite.empty());
    EXPECT_TRUE(EffectManager::effect.empty());
}

TEST_F(EffectRegistry, EffectsOutliveTheLayersThatShowedThem) {
    // A stage layer with every kind of effect goes away (a scene change) ...
    std::vector<std::weak_ptr<EffectBase>> watched;
    {
        auto stageLayer = std::make_shared<eng::Sprite>();
        for (const char* key : {"Star", "Screen", "Leaf"}) stageLayer->addChild(EffectManager::createFromName(key, 240, 400));
        stageLayer->addChild(EffectManager::createParticleFromName("Heart", 240, 400, eng::Point(1, 0)));
        EffectManager::makeClearStar(*stageLayer, 240, 400, 64, 0);
        EffectManager::process();
        watched = particlesFrom(0);
        stageLayer->removeChildren(true);
    }
    // ... and the next screen's process steps what is left until it finishes.
    const auto got = lives(watched);
    for (int life : got) {
        EXPECT_GT(life, 0);
        EXPECT_LT(life, 60);
    }
    EXPECT_TRUE(EffectManager::effect.empty());
    EXPECT_TRUE(EffectManager::sprite.empty());
}

TEST_F(EffectRegistry, MainLayerIsNotOwned) {
    auto layer = std::make_shared<eng::Sprite>();
    EffectManager::setMainLayer(layer);
    EXPECT_EQ(EffectManager::mainLayer.lock(), layer);
    layer.reset();
    EXPECT_EQ(EffectManager::mainLayer.lock(), nullptr);
}

class WaterSplash : public EffectTest {
public:
    void SetUp() override {
        EffectTest::SetUp();
        Manager::Init(nullptr);
        clock = Manager::getJuggler(Manager::JUGGLER_MAIN);
        ASSERT_NE(clock, nullptr);
    }
    eng::Juggler* clock = nullptr;
};

TEST_F(WaterSplash, DropsAreThrownUpAndGoAfterHalfASecond) {
    struct Case {
        double len;
        int fewest, most;
        double side, up;  // furthest a drop moves
    };
    const Case cases[] = {{0, 1, 6, 1.6, 3.2}, {-3, 1, 6, 1.6, 3.2}, {1, 2, 7, 16, 32}, {4, 5, 10, 64, 128},
                          {25, 5, 10, 64, 128}, {std::nan(""), 1, 6, 1.6, 3.2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.len);
        int fewest = 100, most = 0;
        for (int run = 0; run < 32; ++run) {
            if (run == 0) constant(0);
            else if (run == 1) constant(0.999999);
            else seed(static_cast<std::uint64_t>(run));
            auto layer = std::make_shared<eng::Sprite>();
            EffectManager::makeWaterParticle(layer, 100, 200, 0, c.len);
            const int drops = layer->numChildren();
            fewest = std::min(fewest, drops);
            most = std::max(most, drops);
            std::vector<eng::Point> starts;
            for (int i = 0; i < drops; ++i) {
                auto* d = layer->getChildAt(i);
                EXPECT_FLOAT_EQ(d->y, 208);
                EXPECT_LE(std::abs(d->x - 100), 32);
                starts.emplace_back(d->x, d->y);
            }
            EXPECT_TRUE(EffectManager::effect.empty());  // drops are not registered
            clock->advanceTime(0.4999);
            ASSERT_EQ(layer->numChildren(), drops);
            for (int i = 0; i < drops; ++i) {
                auto* d = layer->getChildAt(i);
                EXPECT_LE(std::abs(d->x - starts[i].x), c.side + 1e-3);
                EXPECT_LE(starts[i].y - d->y, c.up + 1e-3);
                EXPECT_GE(starts[i].y - d->y, 0);
                EXPECT_LT(d->alpha, 0.01);
            }
            clock->advanceTime(0.01);
            EXPECT_EQ(layer->numChildren(), 0);
        }
        EXPECT_EQ(fewest, c.fewest);
        EXPECT_EQ(most, c.most);
    }
    for (const std::string& name : textureNames) {
        ASSERT_EQ(name.rfind("water", 0), 0u);
        const int n = std::stoi(name.substr(5));
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 4);
    }
}

TEST_F(WaterSplash, DropsGoWithTheirLayer) {
    seed(2);
    auto layer = std::make_shared<eng::Sprite>();
    EffectManager::makeWaterParticle(layer, 0, 0);
    ASSERT_GT(layer->numChildren(), 0);
    // A layer that goes takes its drops and their tweens with it.
    std::weak_ptr<eng::DisplayObject> drop = layer->childPtr(0);
    layer.reset();
    EXPECT_TRUE(drop.expired());
    clock->advanceTime(1);
    EffectManager::makeWaterParticle(nullptr, 0, 0);  // no layer: nothing
}

}  // namespace
