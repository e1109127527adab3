// stageprobe: plays a replay on a stage headless and reports where the frog
// rests, or sweeps one added shot over elevations and pulls (see
// CMakeLists.txt for the usage). A stage author's tool: one line per trial,
//   side elevation pull | cleared stars coins/quota | rest x y at frame F

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "RestTrial.h"
#include "app/Manager.h"
#include "app/Replay.h"
#include "app/ReplayRunner.h"
#include "chara/FrogBase.h"
#include "scene/StageBase.h"
#include "support/HeadlessGame.h"

namespace {

constexpr double DEG = 3.14159265358979323846 / 180;
constexpr int FLIGHT_FRAMES = 450;  // the most frames a trial waits for a rest
constexpr int REST_FRAMES = 30;     // frames a rest must last

// Ends the process with status 2 and never returns, so callers such as the num lambda in main need
// no fallback value after calling it.
[[noreturn]] void usage() {
    std::fprintf(stderr,
                 "usage: stageprobe STAGE REPLAY [--trace N]\n"
                 "       stageprobe STAGE REPLAY --sweep FRAME [--side right|left|both]\n"
                 "                  [--elev FROM TO STEP] [--pull FROM TO STEP]\n");
    std::exit(2);
}

// Null when there is no stage or when the current index lies past the stage's frog list, so
// callers test the result. The stage keeps ownership of the frog.
const FrogBase* currentFrog(ReplayRunner& runner) {
    StageBase* st = runner.stage();
    if (!st || Manager::currentFrog >= st->frog.size()) return nullptr;
    return st->frog[Manager::currentFrog].get();
}

// The resting place and frame of one trial; x and y stay 0 when no frog is there at the end.
struct Outcome {
    ReplayResult result;
    double x = 0, y = 0;
    int rest = -1;
};

// Plays `replay` from a retried stage until the frog rests after its last
// event (or the stage is cleared); `trace` > 0 prints the frog every so many frames.
Outcome trial(RestTrial& plays, ReplayRunner& runner, const Replay& replay, int trace) {
    Outcome o;
    const RestTrial::Outcome played = plays.play(replay, RestTrial::lastFrame(replay), [&](int frame) {
        const FrogBase* f = currentFrog(runner);
        // Testing trace > 0 first keeps the default 0 away from the modulo, which would divide by
        // zero.
        if (trace > 0 && f && frame % trace == 0) {
            const eng::Point p = f->getPosition();
            std::printf("  frame %4d frog %7.1f %7.1f %s\n", frame, p.x, p.y, f->isBulletStone() ? "flying" : "");
        }
    });
    // A trial that cannot start ends the whole program, a sweep included.
    if (!played.started) {
        std::fprintf(stderr, "stageprobe: %s\n", plays.error().c_str());
        std::exit(1);
    }
    o.result = played.result;
    o.rest = played.restFrame;
    // Read once play has returned, so this is the frog's final position even if no rest was
    // reached.
    if (const FrogBase* f = currentFrog(runner)) {
        const eng::Point p = f->getPosition();
        o.x = p.x;
        o.y = p.y;
    }
    return o;
}

void print(const char* label, const Outcome& o) {
    std::printf("%s | %s %u %u/%u shots %u/%u | rest %.0f %.0f at %d clear %d\n", label,
                o.result.cleared ? "CLEAR" : "miss", o.result.stars, o.result.coins, o.result.coinQuota,
                o.result.shots, o.result.quota, o.x, o.y, o.rest, o.result.clearFrame);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) usage();
    const long stage = std::strtol(argv[1], nullptr, 10);
    // Text that is not a number comes out of strtol as 0 and is turned away here too.
    if (stage < 1 || stage > 44) usage();
    const std::string file = argv[2];
    int trace = 0, sweepFrame = -1;
    std::string side = "right";
    double e0 = 45, e1 = 90, de = 3, p0 = 36, p1 = 124, dp = 8;
    for (int i = 3; i < argc; ++i) {
        const std::string a = argv[i];
        // Each call moves i on by one argument, so --elev and --pull must call it in the order
        // from, to, step.
        auto num = [&]() -> double {
            if (i + 1 >= argc) usage();
            return std::atof(argv[++i]);
        };
        if (a == "--trace") trace = static_cast<int>(num());
        else if (a == "--sweep") sweepFrame = static_cast<int>(num());
        else if (a == "--side") {
            if (i + 1 >= argc) usage();
            side = argv[++i];
        } else if (a == "--elev") {
            e0 = num();
            e1 = num();
            de = num();
        } else if (a == "--pull") {
            p0 = num();
            p1 = num();
            dp = num();
        } else usage();
    }
    // A step of zero or less would keep the sweep loops from ending.
    if (de <= 0 || dp <= 0) usage();

    Replay given;
    std::string error;
    if (!given.load(file, error)) {
        std::fprintf(stderr, "stageprobe: %s\n", error.c_str());
        return 2;
    }
    const auto game = HeadlessGame::forTool(given.seed, VELMO_DEFAULT_ASSETS, error);
    if (!game || !game->runner().startStage(static_cast<unsigned>(stage), error)) {
        std::fprintf(stderr, "stageprobe: %s\n", error.c_str());
        return 1;
    }
    ReplayRunner& runner = game->runner();
    RestTrial plays(runner, static_cast<unsigned>(stage));
    plays.flightFrames = FLIGHT_FRAMES + RestTrial::SHOT_GAP;
    plays.holdFrames = REST_FRAMES;
    // Without --sweep the frame is still -1, and the replay is played once as given.
    if (sweepFrame < 0) {
        print("replay", trial(plays, runner, given, trace));
        return 0;
    }
    // The small margin keeps the end value in the sweep despite rounding: 0.1 added three times
    // from 0 gives slightly more than 0.3 and would otherwise be dropped.
    for (double p = p0; p <= p1 + 1e-9; p += dp)
        for (double el = e0; el <= e1 + 1e-9; el += de)
            for (int s = 0; s < 2; ++s) {
                const bool right = s == 0;
                // At 90 degrees dx is 0 and both sides would give the same shot, so the left side
                // stops short of it.
                if ((right && side == "left") || (!right && side == "right") || (!right && el >= 90)) continue;
                // A fresh copy for each trial, so shots of earlier trials do not pile up.
                Replay r = given;
                ReplayEvent e;
                e.frame = sweepFrame;
                e.kind = ReplayEvent::Kind::Shot;
                // Rounds to tenths, with a negative dx for the right side: elevation 60 and pull
                // 100 give dx -50 and dy 86.6, on the left dx 50.
                const double dx = std::round(std::cos(el * DEG) * p * (right ? -10 : 10)) / 10;
                const double dy = std::round(std::sin(el * DEG) * p * 10) / 10;
                e.numbers = {dx, dy};
                r.events.push_back(e);
                char label[96];
                // Shows dx and dy as rounded, the very numbers the event holds.
                std::snprintf(label, sizeof label, "%s %4.1f %5.1f  shot %g %g", right ? "R" : "L", el, p, dx, dy);
                print(label, trial(plays, runner, r, trace));
            }
    // Status 0 means the sweep ran through, whether or not a trial cleared the stage.
    return 0;
}
