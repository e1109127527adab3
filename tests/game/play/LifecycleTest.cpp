// The application's lifecycle on a phone, driven through SDL's event queue:
// in the background nothing is drawn, run or heard and no aim or drag is left
// half-done; back in the foreground the textures come back and play goes on.

#include <SDL.h>

#include <string>

#include "PlayFixture.h"
#include "engine/audio/Audio.h"
#include "engine/display/TextureData.h"
#include "util/KMouse.h"

namespace {

void push(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

void toBackground() {
    push(SDL_APP_WILLENTERBACKGROUND);
    push(SDL_APP_DIDENTERBACKGROUND);
}

void toForeground() {
    push(SDL_APP_WILLENTERFOREGROUND);
    push(SDL_APP_DIDENTERFOREGROUND);
}

std::string logged;
void keepLog(void*, int, SDL_LogPriority, const char* message) { logged += std::string(message) + "\n"; }

class Lifecycle : public PlayFixture {
protected:
    void down(eng::Point p) { host().touchDown(p.x, p.y); }
    void move(eng::Point p) { host().touchMove(p.x, p.y); }
    void up(eng::Point p) { host().touchUp(p.x, p.y); }
};

}  // namespace

TEST_F(Lifecycle, TheBackgroundStopsDrawingSoundAndFramesAndCancelsAnAim) {
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_ORIENTATIONS), "Portrait");
    open(1);
    host().render();
    ASSERT_GT(eng::TextureData::gpuCount(), 0u);
    const eng::Point f = frogOnScreen();
    down(f + eng::Point(0, 10));
    move(f + eng::Point(0, 100));
    ASSERT_TRUE(Manager::onTouchControl) << "aiming";

    toBackground();
    const std::uint64_t frame = host().frameCount(), drawn = host().framesDrawn();
    const eng::Point frogAt(frog().x, frog().y);
    frames(30);
    host().render();
    EXPECT_TRUE(host().isInBackground());
    EXPECT_TRUE(eng::Audio::isPaused());
    EXPECT_EQ(host().frameCount(), frame) << "no frame runs";
    EXPECT_EQ(host().framesDrawn(), drawn) << "nothing is drawn";
    EXPECT_FALSE(Manager::onTouchControl) << "the aim ended";
    EXPECT_FALSE(Manager::shot) << "without a shot";
    EXPECT_EQ(stage().shotCount, 0u);
    EXPECT_FALSE(scene().arrowLayer->visible);
    EXPECT_TRUE(Manager::isJugglerEnabled(Manager::JUGGLER_MAIN));
    EXPECT_EQ(frog().x, frogAt.x) << "the game stands still";
    EXPECT_EQ(frog().y, frogAt.y);

    // Meanwhile the system takes the graphics context and warns of memory.
    SDL_LogSetOutputFunction(keepLog, nullptr);
    logged.clear();
    push(SDL_APP_LOWMEMORY);
    push(SDL_RENDER_DEVICE_RESET);
    frames(1);
    SDL_LogSetOutputFunction(nullptr, nullptr);
    EXPECT_NE(logged.find("low on memory"), std::string::npos) << logged;

    toForeground();
    up(f + eng::Point(0, 100));  // the finger lifts only now: no shot either
    frames(1);
    EXPECT_FALSE(host().isInBackground());
    EXPECT_FALSE(eng::Audio::isPaused());
    EXPECT_EQ(host().frameCount(), frame + 1);
    EXPECT_EQ(eng::TextureData::gpuCount(), 0u) << "the lost textures were dropped";
    host().render();
    EXPECT_EQ(host().framesDrawn(), drawn + 1);
    EXPECT_GT(eng::TextureData::gpuCount(), 0u) << "and drawn anew";
    EXPECT_FALSE(Manager::shot);

    // Play goes on: the next aim shoots.
    down(f + eng::Point(0, 10));
    move(f + eng::Point(0, 100));
    up(f + eng::Point(0, 100));
    EXPECT_TRUE(Manager::shot);
    EXPECT_EQ(stage().shotCount, 1u);
}

TEST_F(Lifecycle, TheBackgroundEndsADragWhereItIs) {
    open(6);
    // The pickable crate on the shelf, centre (75, 255) in stage pixels.
    const eng::Point crate = eng::Point(75, 255) + eng::Point(scene().mainLayer->x, scene().mainLayer->y);
    down(crate);
    move(crate + eng::Point(0, -40));
    frames(3);
    ASSERT_TRUE(KMouse::isDragging());
    toBackground();
    frames(1);
    EXPECT_FALSE(KMouse::isDragging());
    EXPECT_FALSE(frog().pinJoint) << "the frogs are free again";
    EXPECT_FALSE(scene().shotPoint->visible);
    EXPECT_FALSE(scene().touchDownFlag);
    toForeground();
    frames(1);
    EXPECT_FALSE(host().isInBackground());
}
