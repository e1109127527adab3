// Every burst and every puff, built with fixed random sources: how many
// particles, how long each lives, how the container is turned, which
// textures it takes, and that all of it is released at the end.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

#include "catalog/EmbedEF.h"
#include "EffectFixture.h"

namespace {

// Runs table-driven tests in which each row of expected values is played against many random
// sources. For each source a test installs it, creates the effect, checks containers and textures,
// copies the particles' delays, then steps the shared registry through lives() until the particles
// are gone. That order matters: the draws decide what is created, and stepping destroys the
// particles the delays are read from. A run must leave the registry empty, since the next one
// counts what it finds there. Across the sources, the smallest and largest counts must equal the
// row's bounds.
constexpr double PI = std::numbers::pi;

// Expected rotation of a burst's inner container: the angle passed in, exactly 0, or varying with
// the source. Random has no check per run, only one on the spread over all sources.
enum class Turn { R, Zero, Random };

// Holds one of three forms of expectation, and checkLives picks by what is filled: byOrder if not
// empty, else base if above 0, else lo to hi.
struct Life {
    int base = 0;               // life of a particle with no particle delay (a delay d >= 1 adds d - 1)
    int lo = 0, hi = 0;         // or: a range
    std::vector<int> byOrder;   // or: the life of each particle in creation order
};
Life fixed(int base) { return {base, 0, 0, {}}; }
Life range(int lo, int hi) { return {0, lo, hi, {}}; }
Life byOrder(std::vector<int> lives) { return {0, 0, 0, std::move(lives)}; }

// minCount and maxCount are not loose limits: some source must reach each of them exactly.
struct Case {
    const char* key;
    int minCount, maxCount;
    Life life;
    // Read by EveryBurst only; EveryPuff expects the same turn for every key.
    Turn turn = Turn::R;
};

// The random sources every case runs with: seeded ones and the two extremes.
struct Source {
    std::string name;
    // Replaces the manager's random source, so it has to run before the effect is created. The
    // fixture's TearDown puts the saved source back.
    std::function<void()> use;
};
// Gives 32 sources. The two constants push every draw to the low or high end, which helps the runs
// reach the extreme particle counts.
std::vector<Source> sources() {
    std::vector<Source> out;
    // The seed is captured by value because the lambda runs after this loop has ended.
    for (std::uint64_t s = 1; s <= 30; ++s) out.push_back({"seed " + std::to_string(s), [s] { EffectTest::seed(s); }});
    out.push_back({"all 0", [] { EffectTest::constant(0); }});
    out.push_back({"all 0.999999", [] { EffectTest::constant(0.999999); }});
    return out;
}

// Looks up how many textures a key has; fileName and data are parallel, so the position in one
// indexes the other. The key must be in fileName, as the search result is used as an index
// directly.
unsigned variants(const std::string& key) {
    const auto it = std::find(EmbedEF::fileName.begin(), EmbedEF::fileName.end(), key);
    return EmbedEF::data[static_cast<std::size_t>(it - EmbedEF::fileName.begin())];
}

class EffectLives : public EffectTest {
public:
    // Checks the lives of one effect's particles against the case.
    static void checkLives(const Case& c, const std::vector<unsigned>& delays, const std::vector<int>& got) {
        // got and delays are both in registry order, so index i means the same particle in each. A
        // particle still alive at the step limit has life 0, which fails whichever form the row
        // uses.
        for (std::size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE("particle " + std::to_string(i));
            if (!c.life.byOrder.empty()) {
                EXPECT_EQ(got[i], c.life.byOrder.at(i));
            } else if (c.life.base > 0) {
                // Delays 0 and 1 give the same life, hence the max. A Spiderweb particle with base
                // 21 and delay 12 must live 21 + 12 - 1 = 32 steps.
                EXPECT_EQ(got[i], c.life.base + static_cast<int>(std::max(delays[i], 1u)) - 1);
            } else {
                EXPECT_GE(got[i], c.life.lo);
                EXPECT_LE(got[i], c.life.hi);
            }
        }
    }
    // Every texture asked for is a variant of the key.
    void checkTextures(const std::string& key, std::size_t count) {
        // One texture request is expected per particle. A failed ASSERT here leaves only this
        // helper, and the calling test goes on.
        ASSERT_EQ(textureNames.size(), count);
        for (const std::string& name : textureNames) {
            const std::string stem = "effect_" + key;
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test.
            ASSERT_EQ(name.rfind(stem, 0), 0u) << name;
            // The stem includes the whole key, so digits within it are not read as the variant:
            // "effect_FW1_3" gives 3.
            const int n = std::stoi(name.substr(stem.size()));
            EXPECT_GE(n, 1) << name;
            EXPECT_LE(n, static_cast<int>(variants(key))) << name;
        }
        // Names pile up across runs, so without this the next count would include the current
        // ones.
        textureNames.clear();
    }
};

TEST_F(EffectLives, EveryBurst) {
    const Case cases[] = {
        {"Normal", 4, 4, fixed(31)},
        {"Flower", 10, 10, fixed(63)},
        {"Heart", 10, 10, fixed(63)},
        {"Star", 16, 16, fixed(57)},
        {"Spiral", 1, 3, fixed(63)},
        {"Ice", 10, 10, fixed(63), Turn::Zero},
        {"FW1_", 1, 1, fixed(21), Turn::Random},
        {"Foot", 1, 4, fixed(20)},
        {"Candy", 4, 4, byOrder({63, 63, 64, 65})},
        {"Riceball", 1, 1, fixed(57)},
        {"Snow", 10, 10, fixed(46), Turn::Zero},
        {"FW2_", 3, 3, fixed(21)},
        {"Twink", 16, 16, fixed(48)},
        {"Strawberry", 8, 8, fixed(26)},
        {"Pinwheel", 4, 4, fixed(46)},
        {"Spiderweb", 1, 4, fixed(21)},  // 21 to 32 by the webs' delays
        {"Screen", 20, 20, fixed(24)},   // 24 to 32 by the delays
        {"Leaf", 6, 6, fixed(35), Turn::Random},
        {"Frog", 8, 15, fixed(57)},
    };
    // An effect added to the catalog stops this from compiling until the table has as many rows.
    static_assert(std::size(cases) == EmbedEF::EFFECT_COUNT);
    const double r = 0.7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        int fewest = 1000, most = 0;
        std::set<float> turns;
        for (const Source& source : sources()) {
            SCOPED_TRACE(source.name);
            source.use();
            auto outer = EffectManager::createFromName(c.key, 240, 400, r);
            EXPECT_FALSE(outer->touchable);
            ASSERT_EQ(outer->numChildren(), 1);
            ASSERT_EQ(EffectManager::sprite.size(), 1u);
            // A raw pointer keeps the test from owning the container, which must be released
            // below. It dangles once lives() has run, so every use of it comes earlier.
            auto* ef = dynamic_cast<eng::Sprite*>(outer->getChildAt(0));
            ASSERT_NE(ef, nullptr);
            EXPECT_EQ(EffectManager::sprite[0].get(), ef);
            const int count = static_cast<int>(EffectManager::effect.size());
            EXPECT_EQ(ef->numChildren(), count);
            fewest = std::min(fewest, count);
            most = std::max(most, count);
            checkTextures(c.key, static_cast<std::size_t>(count));
            if (c.turn == Turn::R) {
                EXPECT_FLOAT_EQ(ef->rotation, static_cast<float>(r));
            } else if (c.turn == Turn::Zero) {
                EXPECT_FLOAT_EQ(ef->rotation, 0);
            }
            turns.insert(ef->rotation);
            EXPECT_FLOAT_EQ(ef->pivotX, ef->x);
            EXPECT_FLOAT_EQ(ef->pivotY, ef->y);

            std::vector<unsigned> delays;
            for (auto& p : EffectManager::effect) delays.push_back(p->delay);
            // Weak pointers let the test see the release without delaying it.
            const auto got = lives(particlesFrom(0));
            checkLives(c, delays, got);
            // Released: no particle, no tracked container, the outer container empty.
            EXPECT_TRUE(EffectManager::effect.empty());
            EXPECT_TRUE(EffectManager::sprite.empty());
            EXPECT_EQ(outer->numChildren(), 0);
        }
        // With Foot, for example, one source must give a single particle and another must give 4.
        EXPECT_EQ(fewest, c.minCount);
        EXPECT_EQ(most, c.maxCount);
        // The two constant sources can supply at most two angles, so a third proves that the seeds
        // change the turn.
        if (c.turn == Turn::Random) {
            EXPECT_GT(turns.size(), 2u);
        }
    }
}

TEST_F(EffectLives, EveryPuff) {
    const Case cases[] = {
        {"Normal", 1, 1, range(16, 22)},
        {"Flower", 1, 1, fixed(47)},
        {"Heart", 4, 4, fixed(50)},  // 50 to 56 by the delays
        {"Star", 1, 4, fixed(50)},
        {"Spiral", 1, 1, fixed(63)},
        {"Ice", 2, 7, fixed(63)},  // 63 to 65 by the delays
        {"FW1_", 2, 2, fixed(21)},
        {"Foot", 2, 2, byOrder({39, 41})},
        {"Candy", 1, 4, fixed(50)},
        {"Riceball", 1, 1, fixed(63)},
        {"Snow", 2, 7, fixed(63)},
        {"FW2_", 2, 2, fixed(21)},
        {"Twink", 1, 4, fixed(48)},
        {"Strawberry", 1, 4, fixed(46)},
        {"Pinwheel", 1, 1, fixed(25)},
        {"Spiderweb", 2, 2, fixed(21)},
        {"Screen", 1, 4, fixed(20)},
        {"Leaf", 1, 4, fixed(50)},
        {"Frog", 1, 2, fixed(50)},
    };
    static_assert(std::size(cases) == EmbedEF::EFFECT_COUNT);
    const double r = 0.7;
    // Shared by all runs, so each puff has to leave it before the next is added.
    auto layer = std::make_shared<eng::Sprite>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        int fewest = 1000, most = 0;
        for (const Source& source : sources()) {
            SCOPED_TRACE(source.name);
            source.use();
            auto puff = EffectManager::createParticleFromName(c.key, 240, 400, eng::Point(0, 1), r);
            // The puff is itself the tracked container, and it needs a parent for its removal to
            // be visible at the end of the run.
            layer->addChild(puff);
            EXPECT_FLOAT_EQ(puff->pivotX, 240);
            EXPECT_FLOAT_EQ(puff->y, 400);
            // A puff is turned half a circle back from the angle given: 0.7 becomes about -2.44.
            EXPECT_FLOAT_EQ(puff->rotation, static_cast<float>(r - PI));
            ASSERT_EQ(EffectManager::sprite.size(), 1u);
            const int count = static_cast<int>(EffectManager::effect.size());
            EXPECT_EQ(puff->numChildren(), count);
            fewest = std::min(fewest, count);
            most = std::max(most, count);
            checkTextures(c.key, static_cast<std::size_t>(count));

            std::vector<unsigned> delays;
            for (auto& p : EffectManager::effect) delays.push_back(p->delay);
            checkLives(c, delays, lives(particlesFrom(0)));
            EXPECT_TRUE(EffectManager::effect.empty());
            EXPECT_TRUE(EffectManager::sprite.empty());
            EXPECT_EQ(layer->numChildren(), 0);  // the empty puff container left the layer
        }
        EXPECT_EQ(fewest, c.minCount);
        EXPECT_EQ(most, c.maxCount);
    }
}

TEST_F(EffectLives, ClearPointStars) {
    auto layer = std::make_shared<eng::Sprite>();
    // The values cover no delay, the delay that adds nothing and one that does.
    for (unsigned hide : {0u, 1u, 4u}) {
        SCOPED_TRACE(hide);
        EffectManager::makeClearStar(*layer, 100, 200, 64, hide);
        ASSERT_EQ(EffectManager::effect.size(), 8u);
        EXPECT_EQ(layer->numChildren(), 8);  // straight in the layer, no container
        EXPECT_TRUE(EffectManager::sprite.empty());
        checkTextures("Star", 8);
        // A hide of 4 gives 57 + 3 = 60 steps. The condition keeps the unsigned hide from wrapping
        // below zero.
        for (int life : lives(particlesFrom(0))) EXPECT_EQ(life, 57 + (hide >= 1 ? static_cast<int>(hide) - 1 : 0));
        EXPECT_EQ(layer->numChildren(), 0);
    }
    // Widths that must give no star: zero, just under the 8 that one star takes, negative, not a
    // number and infinite.
    for (double width : {0.0, 7.9, -64.0, std::nan(""), HUGE_VAL}) {
        EffectManager::makeClearStar(*layer, 100, 200, width, 0);
        EXPECT_TRUE(EffectManager::effect.empty()) << width;
    }
    // Width 16 gives 2 stars, in line with 64 giving 8. They stay live here, and TearDown clears
    // them.
    EffectManager::makeClearStar(*layer, 0, 0, 16, 0);
    EXPECT_EQ(EffectManager::effect.size(), 2u);
}

TEST_F(EffectLives, ClearPointStarsWanderAtMostAQuarterWidthPerStar) {
    auto layer = std::make_shared<eng::Sprite>();
    for (std::uint64_t s = 1; s <= 20; ++s) {
        seed(s);
        EffectManager::makeClearStar(*layer, 100, 200, 64, 0);
        // The first star is measured from the point passed in, each later one from the star before
        // it. The limits are therefore per step: eight stars may drift up to 8 * 16 = 128 in x
        // altogether.
        double lastX = 100, lastY = 200;
        for (auto& star : EffectManager::effect) {
            // Nothing has been stepped yet, so val is still the starting position.
            const double x0 = star->elmX[0].val, y0 = star->elmY[0].val;
            EXPECT_LE(std::abs(x0 - lastX), 16.0);
            // The vertical limit is tighter, a sixteenth of the width.
            EXPECT_LE(std::abs(y0 - lastY), 4.0);
            // Thrown outwards, on the side it wandered to.
            EXPECT_EQ(star->elmX[0].targetVal >= x0, x0 >= lastX);
            lastX = x0;
            lastY = y0;
        }
        // These stars are never stepped to their end, so they are dropped here; otherwise the next
        // seed's loop would start with the old ones.
        EffectManager::clear();
    }
}

}  // namespace
