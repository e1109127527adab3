// Where the particles of bursts and puffs go: the balanced sprays, the spins,
// the scatter of webs, the fade rates, and how puffs look once turned.

#include <cmath>
#include <numbers>

#include "EffectFixture.h"

namespace {

constexpr double PI = std::numbers::pi;

using EffectShapes = EffectTest;

// The angle a display object shows at on screen (radians, in (-pi, pi]).
double screenAngle(const eng::DisplayObject& o) {
    const eng::Matrix m = o.getTransformationMatrix(nullptr);
    return std::atan2(m.b, m.a);
}

// The centre of a particle in the space of its tree's root.
eng::Point screenCentre(const EffectBase& p) { return p.localToGlobal(eng::Point(p.pivotX, p.pivotY)); }

double wrapAngle(double a) { return std::remainder(a, 2 * PI); }

TEST_F(EffectShapes, NormalBurstIsAlwaysTheSame) {
    std::vector<std::vector<double>> runs;
    for (std::uint64_t s : {3u, 77u}) {
        seed(s);
        auto outer = EffectManager::createFromName("Normal", 100, 100);
        std::vector<double> shape;
        for (auto& p : EffectManager::effect)
            for (auto* chain : {&p->elmX, &p->elmY, &p->elmRotation})
                for (const Elm& e : *chain) shape.insert(shape.end(), {e.val, e.targetVal});
        runs.push_back(shape);
        EffectManager::clear();
    }
    EXPECT_EQ(runs[0], runs[1]);
    for (const std::string& name : textureNames) EXPECT_EQ(name, "effect_Normal1");
}

// Throws to the right (positive) and to the left, from each particle's X chain.
std::pair<int, int> throwSides() {
    int right = 0, left = 0;
    for (auto& p : EffectManager::effect) {
        const Elm& x = p->elmX.at(0);
        if (x.targetVal >= x.val) ++right;
        else ++left;
    }
    return {right, left};
}

TEST_F(EffectShapes, SpraysBalanceTheirThrows) {
    for (const char* key : {"Star", "Frog", "Flower", "Heart", "Candy"}) {
        SCOPED_TRACE(key);
        for (std::uint64_t s = 1; s <= 40; ++s) {
            seed(s);
            EffectManager::createFromName(key, 240, 400);
            const auto [right, left] = throwSides();
            const int n = right + left;
            EXPECT_LE(std::abs(right - left), n % 2) << "seed " << s;
            EffectManager::clear();
        }
        // Every offset drawn positive: the ones past half are turned round.
        constant(0.99);
        EffectManager::createFromName(key, 240, 400);
        const auto [right, left] = throwSides();
        EXPECT_LE(std::abs(right - left), (right + left) % 2);
        EffectManager::clear();
    }
    // An offset of exactly 0 counts as negative and throws to the right: never balanced.
    constant(0.5);
    EffectManager::createFromName("Star", 240, 400);
    EXPECT_EQ(throwSides(), std::make_pair(16, 0));
}

TEST_F(EffectShapes, SprayEmitPointWandersUp) {
    seed(5);
    auto outer = EffectManager::createFromName("Star", 240, 400);
    double lastY = 400;
    for (auto& p : EffectManager::effect) {
        const double y0 = p->elmY.at(0).val;
        EXPECT_LE(y0, lastY);
        EXPECT_GE(y0, lastY - 4);
        const double rise = p->elmY.at(0).targetVal - y0;
        EXPECT_LE(rise, -20);
        EXPECT_GE(rise, -84);
        lastY = y0;
    }
    // The container sits at the running point after the last particle.
    auto* ef = outer->getChildAt(0);
    EXPECT_FLOAT_EQ(ef->pivotY, static_cast<float>(lastY));
}

TEST_F(EffectShapes, FrogSpinsTheFirstHalfClockwise) {
    for (auto [u, n, clockwise] : {std::tuple{0.0, 8, 5}, std::tuple{0.999999, 15, 8}}) {
        SCOPED_TRACE(n);
        constant(u);
        EffectManager::createFromName("Frog", 240, 400);
        ASSERT_EQ(static_cast<int>(EffectManager::effect.size()), n);
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(EffectManager::effect[i]->elmRotation.at(0).targetVal, i < clockwise ? 800 : -800) << i;
        EffectManager::clear();
    }
}

TEST_F(EffectShapes, SpiderwebsScatterOverGrowingSquares) {
    struct Case {
        double u;
        int webs;
        std::vector<double> offsets;  // of each web from the point, on both axes
    };
    const Case cases[] = {
        {0.999999, 4, {0.999999 * 64 - 32, 0.999999 * 128 - 64, 0.999999 * 256 - 128, 0.999999 * 512 - 256}},
        {0.7, 3, {0.2 * 64, 0.2 * 128, 0.2 * 256}},
        {0.3, 2, {0.3 * 32 - 16, 0.3 * 32 - 16}},
        {0.0, 1, {-16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.webs);
        constant(c.u);
        EffectManager::createFromName("Spiderweb", 100, 200);
        ASSERT_EQ(static_cast<int>(EffectManager::effect.size()), c.webs);
        for (int i = 0; i < c.webs; ++i) {
            const auto& web = *EffectManager::effect[i];
            EXPECT_NEAR(web.x - 100, c.offsets[i], 1e-3);
            EXPECT_NEAR(web.y - 200, c.offsets[i], 1e-3);
            EXPECT_EQ(web.delay, static_cast<unsigned>(std::floor(c.u * 4 * i)) + 1);
        }
        EffectManager::clear();
    }
}

// Alpha after every step until the particle goes.
std::vector<float> alphaTrace(const std::weak_ptr<EffectBase>& watch) {
    std::vector<float> out;
    while (!watch.expired() && out.size() < 300) {
        EffectManager::process();
        if (auto q = watch.lock()) out.push_back(q->alpha);
    }
    return out;
}

TEST_F(EffectShapes, SnowAndStrawberryFadeAtFixedRates) {
    seed(9);
    EffectManager::createFromName("Snow", 240, 400);
    auto trace = alphaTrace(EffectManager::effect.at(0));
    // In over 26 steps, a wait of 10, then down 0.1 a step; the last step snaps to 0 and releases.
    ASSERT_EQ(trace.size(), 45u);
    for (int i = 26; i < 36; ++i) EXPECT_FLOAT_EQ(trace[i], trace[25]);
    for (std::size_t i = 36; i < trace.size(); ++i) EXPECT_NEAR(trace[i - 1] - trace[i], 0.1, 1e-5) << i;
    EffectManager::clear();

    EffectManager::createFromName("Strawberry", 240, 400);
    trace = alphaTrace(EffectManager::effect.at(0));
    ASSERT_EQ(trace.size(), 25u);
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(trace[i], 1);
    for (std::size_t i = 6; i < trace.size(); ++i) EXPECT_NEAR(trace[i - 1] - trace[i], 0.05, 1e-5) << i;
}

TEST_F(EffectShapes, StrawberriesRunOutAlongTheirRays) {
    EffectManager::createFromName("Strawberry", 0, 0);
    for (int step = 0; step < 20; ++step) EffectManager::process();
    for (std::size_t k = 0; k < 8; ++k) {
        const auto& p = *EffectManager::effect[k];
        const double a = (45.0 * (k + 1)) * PI / 180;
        // 10 pixels out, then 6 a step.
        EXPECT_NEAR(std::hypot(p.x, p.y), 10 + 6 * 20, 1e-2) << k;
        EXPECT_NEAR(std::atan2(p.y, p.x), std::atan2(std::sin(a), std::cos(a)), 1e-4) << k;
    }
}

TEST_F(EffectShapes, StarPuffSinksAndMirrorsWhenUnturned) {
    auto layer = std::make_shared<eng::Sprite>();
    for (std::uint64_t s = 1; s <= 10; ++s) {
        seed(s);
        layer->addChild(EffectManager::createParticleFromName("Star", 240, 400, eng::Point(0, -1)));
        for (int step = 0; step < 15; ++step) EffectManager::process();
        for (auto& p : EffectManager::effect) {
            const eng::Point screen = screenCentre(*p);
            EXPECT_GT(screen.y, 400 + 20);                 // thrown up in the container: down on screen
            EXPECT_NEAR(screen.x - 240, -(p->x - 240), 1e-3);  // left and right swapped
        }
        EffectManager::clear();
    }
    // Flakes fall in their container and so rise on screen.
    for (const char* key : {"Ice", "Snow"}) {
        seed(4);
        layer->addChild(EffectManager::createParticleFromName(key, 240, 400, eng::Point(0, -1)));
        for (int step = 0; step < 5; ++step) EffectManager::process();
        std::vector<float> before;
        for (auto& p : EffectManager::effect) before.push_back(screenCentre(*p).y);
        for (int step = 0; step < 10; ++step) EffectManager::process();
        for (std::size_t i = 0; i < before.size(); ++i)
            EXPECT_LT(screenCentre(*EffectManager::effect[i]).y, before[i]) << key;
        EffectManager::clear();
    }
}

TEST_F(EffectShapes, HeartPuffsStandUprightAndFootPrintsTurnWithR) {
    auto layer = std::make_shared<eng::Sprite>();
    for (double r : {0.0, 0.7, -2.0, 3.0}) {
        SCOPED_TRACE(r);
        layer->addChild(EffectManager::createParticleFromName("Heart", 240, 400, eng::Point(1, 0), r));
        for (int step = 0; step < 3; ++step) EffectManager::process();
        for (auto& p : EffectManager::effect) EXPECT_NEAR(wrapAngle(screenAngle(*p)), 0, 1e-5);
        EffectManager::clear();

        layer->addChild(EffectManager::createParticleFromName("Foot", 240, 400, eng::Point(0.6f, 0.8f), r));
        ASSERT_EQ(EffectManager::effect.size(), 2u);
        // A unit direction puts the second print one pixel below the first (before the turn).
        EXPECT_NEAR(EffectManager::effect[1]->y - EffectManager::effect[0]->y, 1, 1e-5);
        EffectManager::process();
        for (auto& p : EffectManager::effect) EXPECT_NEAR(wrapAngle(screenAngle(*p) - r), 0, 1e-5);
        EffectManager::clear();
    }
    layer->addChild(EffectManager::createParticleFromName("Foot", 240, 400, eng::Point(3, 4)));
    EXPECT_NEAR(EffectManager::effect[1]->y - EffectManager::effect[0]->y, 5, 1e-5);
}

TEST_F(EffectShapes, TurnsStartAtTheOrientationThatIsShown) {
    // Leaves and strawberries point along their rays from their first step.
    seed(12);
    EffectManager::createFromName("Strawberry", 0, 0);
    EffectManager::process();
    for (std::size_t k = 0; k < 8; ++k) {
        const auto& p = *EffectManager::effect[k];
        const double along = (45.0 * (k + 1) - 90) * PI / 180;
        EXPECT_NEAR(wrapAngle(p.rotation - along), 0, 12 * PI / 180) << k;  // within one step of spin
    }
    EffectManager::clear();
    // Candy and strawberry puffs start their 100-degree turn at their random orientation.
    auto layer = std::make_shared<eng::Sprite>();
    layer->addChild(EffectManager::createParticleFromName("Candy", 240, 400, eng::Point(1, 0)));
    for (auto& p : EffectManager::effect) {
        const Elm& turn = p->elmRotation.at(0);
        EXPECT_NEAR(turn.val * PI / 180, p->rotation, 1e-6);
        EXPECT_NEAR(std::abs(turn.targetVal - turn.val), 100, 1e-9);
    }
}

}  // namespace
