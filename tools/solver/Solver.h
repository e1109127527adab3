#pragma once
// The shot solver: searches the shots of a stage on the real game (pull
// vectors and release frames after a fixed prefix of drags and taps), one
// shot after another with a small beam of the best partial plays, and
// measures how forgiving each shot of a replay is. Every trial is a retry
// of the stage through the pause panel, so it starts from the state a
// player's retry gives.

#include <string>
#include <vector>

#include "app/Replay.h"
#include "app/ReplayRunner.h"

class Solver {
public:
    // A play of a replay: its result, the frame at which the frog came to
    // rest after the watched shot (-1 when it never did) and its score.
    struct Trial {
        ReplayResult result;
        int restFrame = -1;
        double score = 0;
        bool won = false;  // cleared with every star
    };
    // One shot's window: variants tried and variants that still won.
    struct Window {
        int line = 0;
        int tried = 0;
        int won = 0;
    };

    Solver(ReplayRunner& runner, unsigned stage) : runner_(runner), stage_(stage) {}

    // Steps of the first, coarse pass over every shot (pixels of pull, degrees).
    double powerStep = 8;
    double angleStep = 3;

    // Plays `replay` after a retry, up to the rest after the shot at `watchFrom`.
    Trial trial(const Replay& replay, int watchFrom);
    // A replay that clears the stage with every star, found after `prefix`;
    // false when the search gave up. `beam` partial plays are kept per shot.
    bool solve(const Replay& prefix, int beam, Replay& out, std::string& log);
    // The windows of every shot of `replay`: pull +-pullDelta px, angle
    // +-angleDelta degrees, release +-frameDelta frames.
    std::vector<Window> windows(const Replay& replay, double pullDelta = 4, double angleDelta = 2, int frameDelta = 2);

    // Pull vector of a shot at `elevation` degrees above the horizon, to the
    // right or left, with a pull of `power` pixels.
    static void pullOf(double elevation, bool right, double power, double& dx, double& dy);

private:
    // Higher is better: a win above all, then coins, then nearness (pixels)
    // of the flight to the untaken coins and the clear points.
    double score(const ReplayResult& r, double nearestCoin, double nearestClear) const;
    // Lowers the nearest distances seen so far by the current frog's position.
    void watch(double& nearestCoin, double& nearestClear) const;

    ReplayRunner& runner_;
    unsigned stage_;
};
