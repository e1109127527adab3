// The solver's softlock probe: resting states reached by the replay and by
// random shots, each searched for a way on to a clear point.

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

#include "Solver.h"
#include "app/Manager.h"
#include "scene/Scene.h"
#include "scene/StageBase.h"

namespace {

constexpr double DEG = 3.14159265358979323846 / 180;
constexpr int SHOT_GAP = RestTrial::SHOT_GAP;

int lastFrame(const Replay& r) { return RestTrial::lastFrame(r); }

// Delays (frames after the rest) at which the replay's own pulls are tried
// again when nothing reached a clear point at once: a timed element (yellow
// coin, saw, ring, duster) runs a cycle of at most 180 frames with a window
// of at least 15.
constexpr int DELAY_STEP = 12;
constexpr int DELAY_MAX = 180;
// Frames a rest must last to be a state.
constexpr int REST_HOLD = 30;
// A rest this close (pixels) to one of the replay's own rests counts as on its way.
constexpr double WAY_RADIUS = 64;

ReplayEvent shotAt(int frame, double dx, double dy) {
    ReplayEvent e;
    e.frame = frame;
    e.kind = ReplayEvent::Kind::Shot;
    e.numbers = {std::round(dx * 10) / 10, std::round(dy * 10) / 10};
    return e;
}

// A grid of pulls, the side facing `towardRight` first: coarse (16 px, 9
// degrees) or fine (8 px from 124 down to 36, 4.5 degrees).
std::vector<std::pair<double, double>> grid(bool towardRight, bool fine) {
    std::vector<std::pair<double, double>> out;
    const double powerStep = fine ? 8 : 16, lowest = fine ? 36 : 44, elevStep = fine ? 4.5 : 9;
    for (bool right : {towardRight, !towardRight})
        for (double power = 124; power >= lowest; power -= powerStep)
            for (double elev = 45; elev <= 90; elev += elevStep) {
                if (elev >= 90 && right != towardRight) continue;
                double dx = 0, dy = 0;
                Solver::pullOf(elev, right, power, dx, dy);
                out.emplace_back(dx, dy);
            }
    return out;
}

}  // namespace

Solver::Trial Solver::flight(const Replay& replay, int at, int taken, Probe& report) {
    Trial t = trial(replay, at);
    ++report.flights;
    // A touch that landed on the pause button left play: no state, no flight.
    Scene* scene = runner_.scene();
    if (!scene || !runner_.stage() || scene->isPause) {
        --report.flights;
        t.restFrame = -1;
        return t;
    }
    const bool reached = t.taken > taken || t.result.cleared;
    // The release comes two frames after the shot's down.
    if (!reached && (t.restFrame < 0 || t.restFrame > at + 2 + LONG_FLIGHT)) {
        ++report.longFlights;
        if (report.endless.size() < 5) report.endless.push_back(replay);
        t.restFrame = -1;
    }
    return t;
}

bool Solver::goOn(const Replay& prefix, int rest, int taken, const Waypoint& from, Probe& report) {
    if (from.after.empty()) return false;
    const int first = from.after.front().frame;
    const int soonest = std::max(0, rest + SHOT_GAP - first);
    // The replay's way on, shifted by `delay` frames, its first shot's pull
    // turned by `de` degrees and lengthened by `dp` pixels (at most a full pull).
    auto play = [&](int delay, double dp, double de) {
        Replay r = prefix;
        r.end = Replay::DEFAULT_END;
        int lastShot = 0;
        bool firstShot = true;
        for (ReplayEvent e : from.after) {
            e.frame += soonest + delay;
            if (e.kind == ReplayEvent::Kind::Shot) {
                if (firstShot && (dp != 0 || de != 0)) {
                    // Turned as a vector, so a straight-up pull may lean either way.
                    const double power = std::hypot(e.numbers[0], e.numbers[1]);
                    const double scale = std::clamp(power + dp, 33.0, 124.0) / power;
                    const double c = std::cos(de * DEG), sn = std::sin(de * DEG);
                    const double dx = (e.numbers[0] * c - e.numbers[1] * sn) * scale;
                    const double dy = (e.numbers[0] * sn + e.numbers[1] * c) * scale;
                    e.numbers = {std::round(dx * 10) / 10, std::round(dy * 10) / 10};
                }
                firstShot = false;
                lastShot = e.frame;
            }
            r.events.push_back(e);
        }
        ++report.flights;
        const Trial t = trial(r, lastShot);
        return t.taken > taken || t.result.cleared;
    };
    // The replay's own timing where it is still ahead, else as soon as may
    // be, then a step later each time for timed elements.
    for (int delay = 0; delay <= DELAY_MAX; delay += DELAY_STEP)
        if (play(delay, 0, 0)) return true;
    // The frog rests a little off the replay's place: the first pull corrected.
    for (double dp : {-4.0, 4.0, -8.0, 8.0, -12.0, 12.0, 0.0})
        for (double de : {0.0, -2.0, 2.0, -4.0, 4.0, -6.0, 6.0})
            if ((dp != 0 || de != 0) && play(0, dp, de)) return true;
    return false;
}

bool Solver::reachable(const Replay& prefix, int rest, int taken, const std::vector<Waypoint>& route,
                       std::size_t k, int depth, int breadth, bool fine, Probe& report) {
    struct Node {
        Replay replay;
        int rest;
        double score;
        bool dragged;   // the pending drags have been played
        double moved;   // pixels from the state's rest to this one's
    };
    // The replay's pulls still to come and its drags and taps not yet played,
    // with the last drag's distance to the shot after it.
    std::vector<std::pair<double, double>> pulls;
    std::vector<ReplayEvent> pending;
    int pendingGap = SHOT_GAP;
    for (std::size_t i = 0; i < route[k].after.size(); ++i) {
        const ReplayEvent& e = route[k].after[i];
        if (e.kind == ReplayEvent::Kind::Shot) pulls.emplace_back(e.numbers[0], e.numbers[1]);
        if (e.kind != ReplayEvent::Kind::Drag) continue;
        pending.push_back(e);
        pendingGap = SHOT_GAP;
        for (std::size_t j = i + 1; j < route[k].after.size(); ++j)
            if (route[k].after[j].kind == ReplayEvent::Kind::Shot) {
                pendingGap = route[k].after[j].frame - e.frame;
                break;
            }
    }
    const std::size_t own = pulls.size();

    // The stage stands at the rest. A rest on the replay's way goes on as
    // the replay does.
    // A waypoint is tried again only from a rest at most half as far from it
    // as the nearest tried so far.
    std::vector<double> triedWay(route.size(), 2 * WAY_RADIUS + 1);
    auto nearWay = [&](const Replay& r, int at, int nowTaken) {
        StageBase* st = runner_.stage();
        if (!st || Manager::currentFrog >= st->frog.size()) return false;
        // Kept by value: a retry builds the stage's bodies anew.
        const double x = st->frog[Manager::currentFrog]->x, y = st->frog[Manager::currentFrog]->y;
        const unsigned frog = Manager::currentFrog;
        for (std::size_t j = 0; j < route.size(); ++j) {
            const Waypoint& w = route[j];
            if (w.rest < 0 || w.frog != frog || w.taken != nowTaken) continue;
            const double d = std::hypot(w.x - x, w.y - y);
            if (d > WAY_RADIUS || d > triedWay[j] / 2) continue;
            triedWay[j] = d;
            if (goOn(r, at, taken, w, report)) return true;
            // goOn left the stage elsewhere: bring it back for the next waypoint.
            trial(r, lastFrame(r));
        }
        return false;
    };
    if (nearWay(prefix, rest, taken)) return true;
    // How far along the replay's way the frog rests: the later the waypoint
    // it is near, the better (only with more than one).
    auto progress = [&](int nowTaken) {
        StageBase* st = runner_.stage();
        if (route.size() < 2 || !st || Manager::currentFrog >= st->frog.size()) return 0.0;
        const FrogBase& f = *st->frog[Manager::currentFrog];
        double best = -1e6;
        for (std::size_t j = 1; j < route.size(); ++j)
            if (route[j].rest >= 0 && route[j].frog == Manager::currentFrog && route[j].taken == nowTaken)
                best = std::max(best, 400.0 * static_cast<double>(j) - std::hypot(route[j].x - f.x, route[j].y - f.y));
        return best > -1e6 ? best : 0.0;
    };

    bool towardRight = true;
    double fromX = 0, fromY = 0;
    auto frogAt = [this](double& x, double& y) {
        StageBase* st = runner_.stage();
        if (!st || Manager::currentFrog >= st->frog.size()) return;
        x = st->frog[Manager::currentFrog]->x;
        y = st->frog[Manager::currentFrog]->y;
    };
    frogAt(fromX, fromY);
    if (StageBase* st = runner_.stage(); st && Manager::currentFrog < st->frog.size()) {
        const FrogBase& f = *st->frog[Manager::currentFrog];
        double best = 1e9;
        for (auto& cp : st->clearPoint)
            if (!cp->hasGot && std::hypot(cp->x - f.x, cp->y - f.y) < best) {
                best = std::hypot(cp->x - f.x, cp->y - f.y);
                towardRight = cp->x >= f.x;
            }
    }
    for (const auto& p : grid(towardRight, fine)) pulls.push_back(p);

    std::vector<Node> nodes{{prefix, rest, 0, pending.empty(), 0}};
    for (int level = 0; level < depth && !nodes.empty(); ++level) {
        std::vector<Node> next;
        for (const Node& node : nodes) {
            for (bool drag : {false, true}) {
                if (drag && node.dragged) continue;
                // The pending drags at the rest, keeping their spacing, and the
                // shot as long after them as in the replay.
                Replay base = node.replay;
                base.end = Replay::DEFAULT_END;
                int at = node.rest + SHOT_GAP;
                if (drag) {
                    const int shift = at - pending.front().frame;
                    for (ReplayEvent e : pending) {
                        e.frame += shift;
                        base.events.push_back(e);
                    }
                    at = pending.back().frame + shift + pendingGap;
                }
                auto tryShot = [&](double dx, double dy, int when) {
                    Replay r = base;
                    r.events.push_back(shotAt(when, dx, dy));
                    const Trial t = flight(r, when, taken, report);
                    if (t.taken > taken || t.result.cleared) return true;
                    if (t.restFrame < 0) return false;
                    const double score = t.score + progress(t.taken);
                    double x = fromX, y = fromY;
                    frogAt(x, y);
                    if (t.taken == taken && nearWay(r, t.restFrame, t.taken)) return true;
                    next.push_back({r, t.restFrame, score, node.dragged || drag, std::hypot(x - fromX, y - fromY)});
                    return false;
                };
                for (const auto& [dx, dy] : pulls)
                    if (tryShot(dx, dy, at)) return true;
                // The replay's own pulls later, for timed elements.
                for (int delay = DELAY_STEP; level == 0 && delay <= DELAY_MAX; delay += DELAY_STEP)
                    for (std::size_t i = 0; i < own; ++i)
                        if (tryShot(pulls[i].first, pulls[i].second, at + delay)) return true;
            }
        }
        std::sort(next.begin(), next.end(), [](const Node& a, const Node& b) { return a.score > b.score; });
        // The best, and the rest farthest from the state's: a way on may
        // start with a step back (away from a wall that blocks the aim).
        if (next.size() > static_cast<std::size_t>(breadth)) {
            auto far = std::max_element(next.begin() + breadth - 1, next.end(),
                                        [](const Node& a, const Node& b) { return a.moved < b.moved; });
            if (breadth > 1) std::iter_swap(next.begin() + breadth - 1, far);
            next.resize(breadth);
        }
        nodes = std::move(next);
    }
    return false;
}

Solver::Probe Solver::probe(const Replay& replay, int shots, unsigned seed, int depth, int breadth,
                            const std::function<void(const std::string&)>& progress) {
    Probe report;
    const int savedFlight = plays_.flightFrames;
    // A frog that stops flying on a slope may still slide on (into a bomb,
    // onto a clear point): a state is a rest that has lasted REST_HOLD frames.
    const int savedHold = plays_.holdFrames;
    plays_.holdFrames = REST_HOLD;
    plays_.flightFrames = LONG_FLIGHT + 3 + REST_HOLD;
    std::vector<int> shotFrames;
    for (const ReplayEvent& e : replay.events)
        if (e.kind == ReplayEvent::Kind::Shot) shotFrames.push_back(e.frame);
    if (shotFrames.empty()) shotFrames.push_back(Replay::MAX_FRAME);

    // The replay's own way: the rest before each of its shots.
    std::vector<Waypoint> route;
    for (int k : shotFrames) {
        Waypoint w;
        w.prefix.seed = replay.seed;
        for (const ReplayEvent& e : replay.events) (e.frame < k ? w.prefix.events : w.after).push_back(e);
        const Trial t = trial(w.prefix, lastFrame(w.prefix));
        w.rest = t.restFrame;
        w.taken = t.taken;
        w.frog = Manager::currentFrog;
        if (StageBase* st = runner_.stage(); st && w.frog < st->frog.size()) {
            w.x = st->frog[w.frog]->x;
            w.y = st->frog[w.frog]->y;
        }
        route.push_back(std::move(w));
    }

    auto probeState = [&](const Replay& prefix, int rest, int taken, std::size_t k, const std::string& how) {
        ++report.starts;
        // Bring the stage to the rest again: the search reads the frog's place.
        trial(prefix, lastFrame(prefix));
        bool ok = reachable(prefix, rest, taken, route, k, depth, breadth, false, report);
        // A second search, on the fine grid, broader and one shot deeper,
        // before a state counts as stuck.
        if (!ok) {
            trial(prefix, lastFrame(prefix));
            ok = reachable(prefix, rest, taken, route, k, depth + 1, breadth + 1, true, report);
        }
        if (ok) {
            ++report.reach;
        } else if (report.stuck.size() < 10) {
            report.stuck.push_back(prefix);
            report.stuck.back().end = rest + 1;
        }
        if (progress)
            progress(how + " rest at frame " + std::to_string(rest) + ": " +
                     (ok ? "reaches a clear point" : "NO WAY ON FOUND"));
    };

    // The replay's own rests, the start first, and the rest after its end
    // when it has not cleared the stage (a replay of a state to check again).
    for (std::size_t k = 0; k < route.size(); ++k)
        if (route[k].rest >= 0)
            probeState(route[k].prefix, route[k].rest, route[k].taken, k,
                       k == 0 ? std::string("start") : "replay shot " + std::to_string(k));
    {
        Replay whole = replay;
        whole.end = Replay::DEFAULT_END;
        const Trial t = trial(whole, lastFrame(whole));
        if (!t.result.cleared && t.restFrame >= 0 && !shotFrames.empty() && shotFrames.back() != Replay::MAX_FRAME)
            probeState(whole, t.restFrame, t.taken, route.size() - 1, "the replay's end");
    }
    std::mt19937 rng(seed);
    for (int n = 0; n < shots; ++n) {
        const std::size_t k = std::uniform_int_distribution<std::size_t>(0, route.size() - 1)(rng);
        const Waypoint& from = route[k];
        const int count = std::uniform_int_distribution<int>(1, 2)(rng);
        std::vector<std::array<double, 4>> draws(count);
        for (auto& d : draws)
            d = {static_cast<double>(std::uniform_int_distribution<int>(0, 40)(rng)),
                 std::uniform_real_distribution<double>(45, 90)(rng),
                 std::uniform_real_distribution<double>(33, 124)(rng),
                 static_cast<double>(std::uniform_int_distribution<int>(0, 1)(rng))};
        if (from.rest < 0) continue;
        Replay r = from.prefix;
        r.end = Replay::DEFAULT_END;
        int rest = from.rest, taken = from.taken;
        bool state = true;
        for (const auto& [delay, elev, power, side] : draws) {
            const int at = rest + SHOT_GAP + static_cast<int>(delay);
            double dx = 0, dy = 0;
            pullOf(elev, side == 0, power, dx, dy);
            r.events.push_back(shotAt(at, dx, dy));
            const Trial t = flight(r, at, taken, report);
            if (t.result.cleared) ++report.direct;
            if (t.result.cleared || t.restFrame < 0) {
                state = false;
                break;
            }
            rest = t.restFrame;
            taken = t.taken;
        }
        if (state)
            probeState(r, rest, taken, k,
                       "shot " + std::to_string(n + 1) + " (" + std::to_string(count) + " after replay shot " +
                           std::to_string(k) + ")");
    }
    plays_.flightFrames = savedFlight;
    plays_.holdFrames = savedHold;
    return report;
}
