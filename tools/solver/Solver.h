#pragma once
// The shot solver: searches the shots of a stage on the real game (pull
// vectors and release frames after a fixed prefix of drags and taps), one
// shot after another with a small beam of the best partial plays, and
// measures how forgiving each shot of a replay is, and probes for resting
// states with no way on to a clear point. Every trial is a retry
// of the stage through the pause panel, so it starts from the state a
// player's retry gives.

#include <functional>
#include <string>
#include <vector>

#include "app/Replay.h"
#include "app/ReplayRunner.h"
#include "RestTrial.h"

class Solver {
public:
    // A play of a replay: its result, the frame at which the frog came to
    // rest after the watched shot (-1 when it never did) and its score.
    struct Trial {
        ReplayResult result;
        int restFrame = -1;
        double score = 0;
        bool won = false;  // cleared with every star
        int taken = 0;     // frogs that have taken a clear point by the end
    };
    // One shot's window: variants tried and variants that still cleared.
    struct Window {
        int line = 0;
        int tried = 0;
        int won = 0;      // cleared with every star
        int cleared = 0;  // cleared, with any stars
        std::vector<std::string> misses;  // the variants that failed, as "pull -4 angle +2 frame 0"
    };

    Solver(ReplayRunner& runner, unsigned stage) : runner_(runner), plays_(runner, stage), stage_(stage) {}

    // The softlock probe's findings on a stage.
    struct Probe {
        int starts = 0;       // resting states probed: the start and rests after random shots
        int reach = 0;        // of them, states from which some further shots reach a clear point
        int direct = 0;       // random shots that went onto a clear point, leaving no state to probe
        int flights = 0;      // shots played from resting states
        int longFlights = 0;  // of them, flights that had not ended after LONG_FLIGHT frames
        std::vector<Replay> stuck;    // states (replays ending at the rest) with no way on found
        std::vector<Replay> endless;  // replays whose last shot's flight did not end
    };
    // Frames after a shot's release by which its flight must have ended.
    static constexpr int LONG_FLIGHT = 300;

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

    // The softlock probe: from the rest after each of the replay's fixed
    // prefixes (its events before each of its shots) and from the rests after
    // `shots` random shots (one or two, from a random one of those rests,
    // drawn with `seed`), a search of at most `depth` further shots keeping
    // `breadth` partial plays per shot must reach a clear point, with the
    // current frog; stars may be lost. Every flight from a rest must end
    // within LONG_FLIGHT frames. The rest after the replay's end is probed
    // too when it does not clear (so a saved state can be checked again with
    // no random shots). `progress` gets a line per probed state.
    Probe probe(const Replay& replay, int shots, unsigned seed, int depth, int breadth,
                const std::function<void(const std::string&)>& progress = nullptr);

    // Pull vector of a shot at `elevation` degrees above the horizon, to the
    // right or left, with a pull of `power` pixels.
    static void pullOf(double elevation, bool right, double power, double& dx, double& dy);

private:
    // Higher is better: a win above all, then coins, then nearness (pixels)
    // of the flight to the untaken coins and the clear points.
    double score(const ReplayResult& r, double nearestCoin, double nearestClear) const;
    // Lowers the nearest distances seen so far by the current frog's position.
    void watch(double& nearestCoin, double& nearestClear) const;

    // A resting point on the replay's own way: the rest before one of its
    // shots, the events before that shot and the events from it on.
    struct Waypoint {
        Replay prefix;
        std::vector<ReplayEvent> after;
        int rest = -1;  // frame of the rest; -1 when the frog never rested
        int taken = 0;
        unsigned frog = 0;
        double x = 0, y = 0;
    };
    // True when some further shots from the rest at `rest` after `prefix`
    // reach a clear point not taken at the rest (`taken` frogs had one). The
    // state came from `route[k]`: the replay's pulls still to come from there
    // are tried first, its drags and taps not yet played are tried before a
    // shot, and a rest near a later waypoint goes on as the replay does.
    // `fine` searches the finer grid of pulls.
    bool reachable(const Replay& prefix, int rest, int taken, const std::vector<Waypoint>& route, std::size_t k,
                   int depth, int breadth, bool fine, Probe& report);
    // Plays the replay's way on from `route[j]` after `prefix`, resting at
    // `rest`, at a few shifts in time; true when it reaches a clear point.
    bool goOn(const Replay& prefix, int rest, int taken, const Waypoint& from, Probe& report);
    // Plays `replay`, whose last event is a shot at `at`, and books its flight.
    Trial flight(const Replay& replay, int at, int taken, Probe& report);

    ReplayRunner& runner_;
    RestTrial plays_;
    unsigned stage_;
};
