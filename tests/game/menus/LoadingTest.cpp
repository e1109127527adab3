// The two loading animations: the wave steps every five frames, the bounce
// starts tile by tile and keeps its rhythm; both end with destroy.

#include "MenuFixture.h"
#include "scene/Loading.h"

namespace {

using LoadingTest = MenuTest;

// Index of the raised tile (the one above the rest), or -1.
int raisedTile(const Loading& l) {
    int raised = -1;
    for (unsigned i = 0; i < Loading::TILE_COUNT; ++i) {
        const float y = l.img()[i]->y;
        if (y == l.restY() - Loading::RAISE) {
            EXPECT_EQ(raised, -1) << "two tiles raised";
            raised = static_cast<int>(i);
        } else {
            EXPECT_FLOAT_EQ(y, l.restY()) << "tile " << i;
        }
    }
    return raised;
}

TEST_F(LoadingTest, WaveMovesOnEveryFifthFrameAndCyclesIn35) {
    auto l = std::make_shared<Loading>(Loading::TYPE1);
    root().addChild(l);
    EXPECT_EQ(raisedTile(*l), 0);
    // Handler call k (from 1) moves the raised tile when k is a multiple of 5.
    for (int frame = 1; frame <= 70; ++frame) {
        host().advance(1);
        EXPECT_EQ(raisedTile(*l), (frame / 5) % 7) << "frame " << frame;
    }
    EXPECT_EQ(raisedTile(*l), 0);
    // Destroyed, it stops and leaves.
    l->destroy();
    EXPECT_EQ(l->parent(), nullptr);
    EXPECT_EQ(l->numChildren(), 0);
    host().advance(10);
}

TEST_F(LoadingTest, BothTypesAreCentredOnTheScreen) {
    for (unsigned type : {Loading::TYPE1, Loading::TYPE2}) {
        SCOPED_TRACE(type);
        Loading l(type);
        EXPECT_NEAR(l.x + l.width() / 2, 240, 0.5);
        EXPECT_NEAR(l.y + l.height() / 2, 400, 0.5);
    }
}

TEST_F(LoadingTest, BounceStartsTileByTileAndRepeatsItsRhythm) {
    EXPECT_DOUBLE_EQ(Loading::bounceDelay(0), 0.5);
    EXPECT_DOUBLE_EQ(Loading::bounceDelay(6) - Loading::bounceDelay(0), 1.0);

    auto l = std::make_shared<Loading>(Loading::TYPE2);
    root().addChild(l);
    eng::Juggler& main = *Manager::getJuggler(Manager::JUGGLER_MAIN);
    const auto& tiles = l->img();
    for (unsigned i = 1; i < Loading::TILE_COUNT; ++i)
        EXPECT_FLOAT_EQ(tiles[i]->x - tiles[i - 1]->x, 64);
    const float rest = l->restY();
    // Tile i's height t seconds after it began: up 0.5 s, stay 0.25 s, down 0.5 s, stay 0.25 s.
    const auto expected = [rest](double t) {
        const double c = std::fmod(t, 1.5);
        if (c < 0.5) return -1.0;  // rising: not pinned here
        if (c <= 0.75) return static_cast<double>(rest - 10);
        if (c < 1.25) return -1.0;
        return static_cast<double>(rest);
    };
    const double step = 1.0 / 60;
    for (int k = 1; k <= 6 * 60; ++k) {
        main.advanceTime(step);
        const double now = k * step;
        for (unsigned i = 0; i < Loading::TILE_COUNT; ++i) {
            const double since = now - Loading::bounceDelay(i);
            if (since < 0) {
                EXPECT_FLOAT_EQ(tiles[i]->y, rest) << "tile " << i << " moved before its start at " << now;
                continue;
            }
            const double want = expected(since + 1e-9);
            if (want >= 0 && std::fmod(since, 0.25) > 0.02 && std::fmod(since, 0.25) < 0.23) {
                EXPECT_NEAR(tiles[i]->y, want, 1e-3) << "tile " << i << " at " << now;
            }
            EXPECT_GE(tiles[i]->y, rest - 10 - 1e-3);
            EXPECT_LE(tiles[i]->y, rest + 1e-3);
        }
    }
    // The tweens go with their tiles.
    const std::size_t before = main.size();
    l->destroy();
    EXPECT_EQ(main.size(), before - Loading::TILE_COUNT);
}

}  // namespace
