// The desktop entry point. Without options it opens the game in a window.
// Development options (tests and tools use them):
//   --headless          no window: draw with the software renderer, no audio device
//   --frames N          run N frames, then stop (headless: default 1)
//   --screenshot FILE   write a PNG of the last frame
//   --documents DIR     the documents folder that holds the save files
//   --seed N            seed the random source
//   --size WxH          device size in pixels (default 480x800)
//   --stage N           open stage N as the stage select would (its tutorial skipped)
//                       and run until play begins
//   --replay FILE       headless, with --stage: play the replay FILE (see Replay.h),
//                       then print one line of JSON with the result; --frames N
//                       then runs N more frames
//   --picture F:FILE    with --replay: write a PNG after playing frame F (repeatable)
//   --view N            show stage N built and fitted to the screen, without play
//   --script FILE       headless: run the host actions of FILE (see HostScript.h)
//                       after the frames of --frames (default 1)
// Values outside a sane range (frames 1 to MAX_FRAMES, sides 1 to MAX_SIDE
// pixels) are refused with the usage text. SIGINT and SIGTERM end a run.

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/Replay.h"
#include "app/ReplayRunner.h"
#include "app/Velmo_mobile.h"
#include "engine/host/Host.h"
#include "engine/host/HostScript.h"

namespace {

constexpr long long MAX_FRAMES = 10'000'000;  // about 92 hours at 30 frames per second
constexpr long long MAX_SIDE = 4096;          // pixels

struct Options {
    eng::HostConfig host;
    std::optional<int> frames;
    std::string screenshot;
    unsigned stage = 0;
    unsigned view = 0;
    std::string script;
    std::string replay;
    std::vector<std::pair<int, std::string>> pictures;
};

[[noreturn]] void usage(const char* message) {
    std::fprintf(stderr, "velmo: %s\n", message);
    std::fprintf(stderr,
                 "usage: velmo [--headless] [--frames N] [--screenshot FILE] [--documents DIR] [--seed N] "
                 "[--size WxH] [--stage N [--replay FILE]] [--view N] [--script FILE]\n");
    std::exit(2);
}

// A whole number in [low, high], or the usage text with `what`.
long long parseNumber(const std::string& text, const char* what, long long low, long long high) {
    if (text.empty() || text[0] == '-' || text[0] == '+') usage(what);
    char* end = nullptr;
    errno = 0;
    const unsigned long long v = std::strtoull(text.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE || v < static_cast<unsigned long long>(low) ||
        v > static_cast<unsigned long long>(high))
        usage(what);
    return static_cast<long long>(v);
}

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) usage(("missing value after " + a).c_str());
            return argv[++i];
        };
        if (a == "--headless") o.host.headless = true;
        else if (a == "--frames")
            o.frames = static_cast<int>(
                parseNumber(value(), "--frames takes a whole number from 1 to 10000000", 1, MAX_FRAMES));
        else if (a == "--screenshot") o.screenshot = value();
        else if (a == "--documents") o.host.documentsDir = value();
        else if (a == "--script") o.script = value();
        else if (a == "--replay") o.replay = value();
        else if (a == "--picture") {
            const std::string v = value();
            const auto colon = v.find(':');
            if (colon == std::string::npos || colon + 1 == v.size()) usage("--picture takes FRAME:FILE");
            o.pictures.emplace_back(
                static_cast<int>(parseNumber(v.substr(0, colon), "--picture takes FRAME:FILE", 0, MAX_FRAMES)),
                v.substr(colon + 1));
        }
        else if (a == "--seed")
            o.host.seed = static_cast<std::uint64_t>(
                parseNumber(value(), "--seed takes a whole number", 0, std::numeric_limits<long long>::max()));
        else if (a == "--size") {
            const std::string v = value();
            const auto x = v.find('x');
            if (x == std::string::npos) usage("--size takes WxH");
            const char* what = "--size takes WxH, each side from 1 to 4096 pixels";
            o.host.width = static_cast<int>(parseNumber(v.substr(0, x), what, 1, MAX_SIDE));
            o.host.height = static_cast<int>(parseNumber(v.substr(x + 1), what, 1, MAX_SIDE));
        } else if (a == "--stage") {
            o.stage = static_cast<unsigned>(parseNumber(value(), "--stage takes a stage number from 1 to 44", 1, 44));
        } else if (a == "--view") {
            o.view = static_cast<unsigned>(parseNumber(value(), "--view takes a stage number from 1 to 44", 1, 44));
        } else usage(("unknown option " + a).c_str());
    }
    if (!o.script.empty() && !o.host.headless) usage("--script needs --headless");
    if (!o.replay.empty() && (!o.host.headless || !o.stage)) usage("--replay needs --headless and --stage");
    if (!o.pictures.empty() && o.replay.empty()) usage("--picture needs --replay");
    if (o.stage && o.view) usage("--stage and --view exclude each other");
    if (o.host.headless) o.host.renderEveryFrame = false;
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    Options options = parse(argc, argv);
    if (options.host.headless) {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
    }
    Game::devStage = options.view;
    Replay replay;
    if (!options.replay.empty()) {
        std::string error;
        if (!replay.load(options.replay, error)) {
            std::fprintf(stderr, "velmo: %s\n", error.c_str());
            return 2;
        }
        if (!options.host.seed) options.host.seed = replay.seed;
    }
    std::vector<eng::ScriptStep> script;
    if (!options.script.empty()) {
        std::string error;
        if (!eng::HostScript::load(options.script, script, error)) {
            std::fprintf(stderr, "velmo: %s\n", error.c_str());
            return 2;
        }
    }
    eng::Host host(options.host);
    Velmo_mobile shell(host);
    shell.onApplicationComplete();

    int result = 0;
    if (options.stage) {
        ReplayRunner runner(host);
        std::string error;
        if (!runner.boot(error) || !runner.startStage(options.stage, error)) {
            std::fprintf(stderr, "velmo: %s\n", error.c_str());
            return 1;
        }
        if (!options.replay.empty()) {
            const ReplayResult r = runner.play(replay, [&](int frame) {
                for (const auto& [at, file] : options.pictures)
                    if (at == frame && !host.saveScreenshot(file)) {
                        std::fprintf(stderr, "velmo: could not write %s\n", file.c_str());
                        result = 1;
                    }
                return true;
            });
            std::printf("%s\n", r.json().c_str());
            std::fflush(stdout);
        }
        if (options.host.headless) {
            if (options.frames) host.advance(*options.frames);
            if (!eng::HostScript::run(host, script, error)) {
                std::fprintf(stderr, "velmo: %s\n", error.c_str());
                result = 1;
            }
        } else {
            result = host.run();
        }
    } else if (options.host.headless || options.frames) {
        host.advance(options.frames.value_or(1));
        std::string error;
        if (!eng::HostScript::run(host, script, error)) {
            std::fprintf(stderr, "velmo: %s\n", error.c_str());
            result = 1;
        }
    } else {
        result = host.run();
    }
    if (!options.screenshot.empty() && !host.saveScreenshot(options.screenshot)) {
        std::fprintf(stderr, "velmo: could not write %s\n", options.screenshot.c_str());
        result = 1;
    }
    return result;
}
