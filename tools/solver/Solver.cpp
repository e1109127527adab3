/*
 * Searches for shots that clear a stage with three stars, and measures how far each shot of a
 * given replay can be altered before it stops doing so. The search widens one shot at a time: a
 * coarse grid of pulls from each kept rest, a local climb from the best of them, then a cut to the
 * beam. Trials are scored from the replay's result and from the frog's place on the stage, so the
 * stage must be read before another play changes it. Which frog that is comes from the global
 * Manager::currentFrog, checked against the stage's frog list before use.
 */
#include "Solver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>

#include "app/Manager.h"
#include "scene/Scene.h"
#include "scene/StageBase.h"

namespace {

constexpr double DEG = 3.14159265358979323846 / 180;

constexpr int SHOT_GAP = RestTrial::SHOT_GAP;

int lastFrame(const Replay& r) { return RestTrial::lastFrame(r); }

}  // namespace

// The pull points against the flight, so a shot to the right has a negative dx. Elevation 60 to
// the right with power 100 gives about (-50, 86.6).
void Solver::pullOf(double elevation, bool right, double power, double& dx, double& dy) {
    const double c = std::cos(elevation * DEG) * power, s = std::sin(elevation * DEG) * power;
    dx = right ? -c : c;
    dy = s;
}

// Reads the frog where the last play left it, so it must run before the next retry.
double Solver::score(const ReplayResult& r, double nearestCoin, double nearestClear) const {
    StageBase* st = runner_.stage();
    // Among three-star clears the quicker one wins. A clear with fewer stars ends the stage with
    // nothing left to improve, so it ranks far below ordinary unfinished plays.
    if (r.cleared) return r.stars == 3 ? 1e9 - r.frames : -1e6;
    double lost = 0;
    if (st && Manager::currentFrog < st->frog.size()) {
        const FrogBase& f = *st->frog[Manager::currentFrog];
        // A frog out of the stage rectangle is lost.
        if (f.y > st->stageHeight + 100 || f.x < -100 || f.x > st->stageWidth + 100) lost = 5000;
    }
    const bool coinsLeft = r.coins < r.coinQuota;
    // While coins are missing, the way to a coin weighs more than the way to a clear point. One
    // coin of three, 100 px from the next, 200 px from a clear point, after one shot: 1000 - (70 +
    // 60) - 10 = 860.
    return r.coins * 1000.0 - (coinsLeft ? 0.7 * nearestCoin + 0.3 * nearestClear : nearestClear) - lost -
           r.shots * 10.0;
}

void Solver::watch(double& nearestCoin, double& nearestClear) const {
    StageBase* st = runner_.stage();
    if (!st || Manager::currentFrog >= st->frog.size()) return;
    const FrogBase& f = *st->frog[Manager::currentFrog];
    for (auto& c : st->coin)
        if (!c->hasGot) nearestCoin = std::min<double>(nearestCoin, std::hypot(f.x + 24 - (c->x - 8), f.y + 16 - c->y));
    for (auto& cp : st->clearPoint)
        if (!cp->hasGot) nearestClear = std::min<double>(nearestClear, std::hypot(f.x - cp->x, f.y - (cp->y - 48)));
}

// Distances are gathered only from `watchFrom` on, so what earlier shots flew past does not count
// for the shot under test.
Solver::Trial Solver::trial(const Replay& replay, int watchFrom) {
    Trial t;
    double nearestCoin = 1e6, nearestClear = 1e6;
    const RestTrial::Outcome o = plays_.play(replay, watchFrom, [&](int frame) {
        if (frame >= watchFrom) watch(nearestCoin, nearestClear);
    });
    // The rest frame keeps its default of -1 here, so the searches drop this trial instead of
    // building on it.
    if (!o.started) {
        std::fprintf(stderr, "velmo_solve: %s\n", plays_.error().c_str());
        t.score = -1e12;
        return t;
    }
    t.result = o.result;
    t.restFrame = o.restFrame;
    // The final resting place counts for the clear.
    StageBase* st = runner_.stage();
    if (st && Manager::currentFrog < st->frog.size()) {
        const FrogBase& f = *st->frog[Manager::currentFrog];
        double rest = 1e6;
        for (auto& cp : st->clearPoint)
            if (!cp->hasGot) rest = std::min<double>(rest, std::hypot(f.x - cp->x, f.y - (cp->y - 48)));
        // Averaging keeps a shot that merely flies past from looking as good as one that stays:
        // passing at 20 px but resting 180 px away counts as 100.
        nearestClear = 0.5 * (nearestClear + rest);
    }
    t.score = score(t.result, nearestCoin, nearestClear);
    t.won = t.result.cleared && t.result.stars == 3;
    t.taken = static_cast<int>(std::count_if(t.result.clearPoints.begin(), t.result.clearPoints.end(),
                                             [](int k) { return k >= 0; }));
    return t;
}

// `out` is written only on success. The notes are appended to `log` on success and on giving up,
// but not when the prefix already wins.
bool Solver::solve(const Replay& prefix, int beam, Replay& out, std::string& log) {
    struct Node {
        Replay replay;
        int rest;
        double score;
    };
    std::ostringstream note;
    // The rest after the prefix.
    Trial start = trial(prefix, lastFrame(prefix));
    if (start.won) {
        out = prefix;
        return true;
    }
    // If no rest was seen after the prefix, the search assumes one SHOT_GAP after its last event.
    std::vector<Node> nodes{{prefix, start.restFrame < 0 ? lastFrame(prefix) + SHOT_GAP : start.restFrame,
                             start.score}};
    // At least one shot is searched, even when the result reports a quota of zero.
    const unsigned quota = std::max(1u, start.result.quota);
    for (unsigned shot = 1; shot <= quota; ++shot) {
        std::vector<Node> next;
        for (const Node& node : nodes) {
            const int at = node.rest + SHOT_GAP;
            auto tryPull = [&](double dx, double dy) -> bool {
                Replay r = node.replay;
                ReplayEvent e;
                e.frame = at;
                e.kind = ReplayEvent::Kind::Shot;
                // Rounded to tenths before the trial, so the pull that is judged is the very one
                // stored in the replay.
                e.numbers = {std::round(dx * 10) / 10, std::round(dy * 10) / 10};
                r.events.push_back(e);
                // The prefix brings its own end along, which need not leave room for the new
                // shot's flight.
                r.end = Replay::DEFAULT_END;
                Trial t = trial(r, at);
                if (t.won) {
                    out = r;
                    note << "stage " << stage_ << ": shot " << shot << " at frame " << at << " pull (" << e.numbers[0]
                         << ", " << e.numbers[1] << ") clears at frame " << t.result.clearFrame << "\n";
                    log += note.str();
                    return true;
                }
                // Only a play that came to rest on an uncleared stage can take another shot; a
                // clear with too few stars is a dead end.
                if (t.restFrame >= 0 && !t.result.cleared) next.push_back({r, t.restFrame, t.score});
                return false;
            };
            // Coarse: both sides, 45 to 90 degrees, pulls of 36 to 124 pixels.
            for (double power = 124; power >= 36; power -= powerStep)
                for (double elev = 45; elev <= 90; elev += angleStep)
                    for (bool right : {true, false}) {
                        // Straight up, left and right are the same shot, so one is enough. With
                        // the default steps this makes 12 powers times 31 directions, 372 trials
                        // for each node.
                        if (elev >= 90 && !right) continue;
                        double dx = 0, dy = 0;
                        pullOf(elev, right, power, dx, dy);
                        if (tryPull(dx, dy)) return true;
                    }
        }
        std::sort(next.begin(), next.end(), [](const Node& a, const Node& b) { return a.score > b.score; });
        // Fine: a climb from each of the best few, halving the steps when
        // no neighbour is better.
        std::vector<Node> seeds(next.begin(), next.begin() + std::min<std::size_t>(next.size(), beam));
        // The seeds are copies, since the climb appends to `next` and may move its elements.
        for (const Node& seed : seeds) {
            ReplayEvent last = seed.replay.events.back();
            double power = std::hypot(last.numbers[0], last.numbers[1]);
            // Turns the stored pull back into power, elevation and side, the reverse of pullOf.
            // The absolute value keeps the elevation between 0 and 90 for left and right alike; a
            // dx of zero counts as right.
            double elev = std::atan2(last.numbers[1], std::fabs(last.numbers[0])) / DEG;
            const bool right = last.numbers[0] <= 0;
            Replay base = seed.replay;
            base.events.pop_back();
            double best = seed.score;
            double stepP = 4, stepE = 1.5;
            // The angle step goes 1.5, 0.75, 0.375 and the next halving falls below 0.2, so a
            // climb ends after three step sizes or 40 rounds.
            for (int round = 0; round < 40 && stepE >= 0.2; ++round) {
                bool better = false;
                // k walks a 3 by 3 grid: k % 3 picks the power step, k / 3 the angle step. k = 5
                // is more power at the same angle, and k = 4 is the centre, already scored. The
                // first better neighbour ends the round and becomes the new centre.
                for (int k = 0; k < 9 && !better; ++k) {
                    const double p = std::clamp(power + (k % 3 - 1) * stepP, 33.0, 124.0);
                    const double el = std::clamp(elev + (k / 3 - 1) * stepE, 45.0, 90.0);
                    if (k == 4) continue;
                    double dx = 0, dy = 0;
                    pullOf(el, right, p, dx, dy);
                    Replay r = base;
                    ReplayEvent e = last;
                    e.numbers = {std::round(dx * 10) / 10, std::round(dy * 10) / 10};
                    r.events.push_back(e);
                    Trial t = trial(r, e.frame);
                    if (t.won) {
                        out = r;
                        note << "stage " << stage_ << ": shot " << shot << " refined, clears at frame "
                             << t.result.clearFrame << "\n";
                        log += note.str();
                        return true;
                    }
                    // Neighbours that do not improve the climb still join the pool and may be kept
                    // for the next shot.
                    if (t.restFrame >= 0 && !t.result.cleared) next.push_back({r, t.restFrame, t.score});
                    // Strictly better, so a neighbour clamped back onto the centre does not pass
                    // for progress.
                    if (t.score > best) {
                        best = t.score;
                        power = p;
                        elev = el;
                        better = true;
                    }
                }
                if (!better) {
                    stepP /= 2;
                    stepE /= 2;
                }
            }
        }
        // The climbs appended their plays behind the sorted ones, so the order must be restored
        // before cutting to the beam.
        std::sort(next.begin(), next.end(), [](const Node& a, const Node& b) { return a.score > b.score; });
        if (next.size() > static_cast<std::size_t>(beam)) next.resize(beam);
        // No play came to rest uncleared, so there is nothing to shoot from.
        if (next.empty()) break;
        note << "stage " << stage_ << ": after shot " << shot << " best score " << next.front().score << "\n";
        nodes = std::move(next);
    }
    log += note.str();
    return false;
}

// Each shot is varied alone in pull, angle and release, 3 x 3 x 3 less the unchanged one: up to 26
// variants.
std::vector<Solver::Window> Solver::windows(const Replay& replay, double pullDelta, double angleDelta, int frameDelta) {
    std::vector<Window> out;
    // The replay with shot i as given and the events after it `shift` frames later.
    auto variant = [&](std::size_t i, const ReplayEvent& shot, int shift, bool head) {
        Replay r;
        r.seed = replay.seed;
        // The end moves only for a later shift; an earlier one leaves the spare frames.
        r.end = replay.end + std::max(0, shift);
        for (std::size_t j = 0; j < replay.events.size(); ++j) {
            if (j == i) {
                r.events.push_back(shot);
            } else if (j < i) {
                r.events.push_back(replay.events[j]);
            } else if (!head) {
                // With `head` set these events are left out, so the play stops at shot i and its
                // own rest can be measured.
                r.events.push_back(replay.events[j]);
                r.events.back().frame += shift;
            }
        }
        // A moved shot may pass a neighbouring event. The stable sort puts frames in order again
        // and keeps the given order for equal ones.
        std::stable_sort(r.events.begin(), r.events.end(),
                         [](const ReplayEvent& a, const ReplayEvent& b) { return a.frame < b.frame; });
        return r;
    };
    // Starts the stage afresh only when the retry fails; false means neither worked and `res` is
    // untouched.
    auto play = [&](const Replay& r, ReplayResult& res) {
        std::string error;
        if (!runner_.retry(error) && !runner_.startStage(stage_, error)) return false;
        res = runner_.play(r);
        return true;
    };
    for (std::size_t i = 0; i < replay.events.size(); ++i) {
        const ReplayEvent& e = replay.events[i];
        if (e.kind != ReplayEvent::Kind::Shot) continue;
        Window w;
        w.line = e.line;
        const double power = std::hypot(e.numbers[0], e.numbers[1]);
        const double elev = std::atan2(e.numbers[1], std::fabs(e.numbers[0])) / DEG;
        const bool right = e.numbers[0] <= 0;
        const bool later = std::any_of(replay.events.begin() + static_cast<long>(i) + 1, replay.events.end(),
                                       [](const ReplayEvent& x) { return x.kind == ReplayEvent::Kind::Shot; });
        // Where the replay's own shot comes to rest: a changed shot that rests
        // sooner or later is followed by the later events as they stand, and
        // also shifted by the change, as a player would time them.
        const int ownRest = later ? trial(variant(i, e, 0, true), e.frame).restFrame : -1;
        // A release is taken only once the frog rests: an earlier variant
        // waits for the first frame it can be shot.
        Replay before = replay;
        before.events.resize(i);
        // If no rest was found, -1 + 1 gives 0 and sets no lower limit.
        const int ready = trial(before, lastFrame(before)).restFrame + 1;
        for (double dp : {-pullDelta, 0.0, pullDelta})
            for (double de : {-angleDelta, 0.0, angleDelta})
                for (int df : {-frameDelta, 0, frameDelta}) {
                    if (dp == 0 && de == 0 && df == 0) continue;
                    ReplayEvent v = e;
                    double dx = 0, dy = 0;
                    // Near a limit the real change is smaller than the one asked for: power 122
                    // with +4 is played as 124.
                    pullOf(std::clamp(elev + de, 45.0, 90.0), right, std::clamp(power + dp, 33.0, 124.0), dx, dy);
                    v.numbers = {dx, dy};
                    // With a rest at frame 200, ready is 201, so a shot at 202 moved by -2 is
                    // released at 201 and not at 200.
                    v.frame = std::max({0, ready, e.frame + df});
                    ReplayResult res;
                    if (!play(variant(i, v, 0, false), res)) continue;
                    if (ownRest >= 0 && !(res.cleared && res.stars == 3)) {
                        const int rest = trial(variant(i, v, 0, true), v.frame).restFrame;
                        ReplayResult shifted;
                        // If the replay's shot rests at 300 and the variant at 306, the later
                        // events are played again 6 frames later. That result replaces the first
                        // only if it clears where the first did not, or with more stars.
                        if (rest >= 0 && rest != ownRest && play(variant(i, v, rest - ownRest, false), shifted) &&
                            shifted.cleared && (!res.cleared || shifted.stars > res.stars))
                            res = shifted;
                    }
                    // Counted once for each variant, even when it was played a second time with
                    // the shift.
                    ++w.tried;
                    if (res.cleared) ++w.cleared;
                    if (res.cleared && res.stars == 3) {
                        ++w.won;
                    } else {
                        // A clear with fewer than three stars is listed as a miss too, although it
                        // also counts in `cleared`.
                        std::ostringstream miss;
                        miss << std::showpos << "pull " << dp << " angle " << de << " frame " << df << std::noshowpos
                             << (res.cleared ? " (cleared, " + std::to_string(res.stars) + " stars)" : " (no clear)");
                        w.misses.push_back(miss.str());
                    }
                }
        out.push_back(w);
    }
    return out;
}
