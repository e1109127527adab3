#pragma once
// Plays stages on a headless host the way a player would: boots the game to
// the title, opens a stage as the stage select does (its tutorial skipped),
// waits for the Start sign to end and feeds a replay's actions through the
// host's touch and key input, frame by frame, until the stage is cleared or
// the replay's last frame. Also retries through the pause panel.
//
// Waits on conditions (loading, fades, the Start sign) are capped at
// WAIT_FRAMES frames, never a fixed count, so the loader's per-frame time
// budget cannot change a result.

#include <functional>
#include <string>
#include <vector>

#include "app/Replay.h"

namespace eng {
class Host;
}
class Game;
class Scene;
class StageBase;

// What a replay achieved on its stage.
struct ReplayResult {
    unsigned stage = 0;
    bool cleared = false;
    int clearFrame = -1;  // playing frame in which the stage was cleared
    int frames = 0;       // playing frames run
    unsigned shots = 0, quota = 0, coins = 0, coinQuota = 0, stars = 0;
    std::vector<int> clearPoints;  // per frog, the clear point it took (-1: none)

    // One line of JSON.
    std::string json() const;
    bool operator==(const ReplayResult&) const = default;
};

// Stars of a clear: 1, plus 1 within the shot quota, plus 1 for every coin.
unsigned starCount(unsigned shots, unsigned quota, unsigned coins, unsigned coinQuota);

class ReplayRunner {
public:
    static constexpr int WAIT_FRAMES = 3000;

    // The host must have the game's shell made (Velmo_mobile::onApplicationComplete).
    explicit ReplayRunner(eng::Host& host);

    // Runs frames until the title is open.
    bool boot(std::string& error);
    // Opens stage n as the stage select would and runs until play begins;
    // `eachFrame` (if given) runs after every frame of the wait, the start
    // tour's among them.
    bool startStage(unsigned n, std::string& error, const std::function<void()>& eachFrame = nullptr);
    // The pause panel's retry, then runs until play begins again; a cleared
    // stage, which has no pause, is opened again.
    bool retry(std::string& error);
    // Plays the replay from the current playing frame; `afterFrame(f)` runs
    // after each playing frame f (for pictures), and may return false to stop.
    ReplayResult play(const Replay& replay, const std::function<bool(int)>& afterFrame = nullptr);
    // Runs n more frames (after a clear: the landing and the clear screen).
    void frames(int n);

    Game* game() const;
    Scene* scene() const;
    StageBase* stage() const;
    eng::Host& host() { return host_; }

private:
    template <class F>
    bool waitFor(F done, const char* what, std::string& error, const std::function<void()>& eachFrame = nullptr);
    bool playing() const;
    // The result so far.
    ReplayResult result() const;

    eng::Host& host_;
    std::vector<int> taken_;
};
