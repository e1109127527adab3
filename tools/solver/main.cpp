// velmo_solve: finds a replay that clears a stage with every star, measures
// the shot windows of a replay, or checks that a replay gives the same result
// on a fresh stage and after a retry.
//   velmo_solve STAGE OUT [--prefix FILE] [--beam N] [--fine]
//                                                      search and write OUT (--fine:
//                                                      a finer first pass)
//   velmo_solve STAGE --window REPLAY                   shot windows
//   velmo_solve STAGE --check REPLAY                    fresh against retried

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "Solver.h"
#include "app/Velmo_mobile.h"
#include "engine/assets/Resources.h"
#include "engine/host/Host.h"

namespace {
[[noreturn]] void usage() {
    std::fprintf(stderr,
                 "usage: velmo_solve STAGE OUT [--prefix FILE] [--beam N] [--fine]\n"
                 "       velmo_solve STAGE --window REPLAY\n"
                 "       velmo_solve STAGE --check REPLAY\n");
    std::exit(2);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) usage();
    const long stage = std::strtol(argv[1], nullptr, 10);
    if (stage < 1 || stage > 44) usage();
    std::string out, prefixFile, windowFile, checkFile;
    int beam = 4;
    bool fine = false;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) usage();
            return argv[++i];
        };
        if (a == "--prefix") prefixFile = value();
        else if (a == "--window") windowFile = value();
        else if (a == "--check") checkFile = value();
        else if (a == "--beam") beam = std::max(1, std::atoi(value().c_str()));
        else if (a == "--fine") fine = true;
        else if (a.rfind("--", 0) == 0) usage();
        else out = a;
    }
    if (out.empty() && windowFile.empty() && checkFile.empty()) usage();

    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (!std::getenv("VELMO_ASSETS")) eng::Resources::setRoot(VELMO_DEFAULT_ASSETS);

    Replay given;
    std::string error;
    const std::string& givenFile = !windowFile.empty() ? windowFile : !checkFile.empty() ? checkFile : prefixFile;
    if (!givenFile.empty() && !given.load(givenFile, error)) {
        std::fprintf(stderr, "velmo_solve: %s\n", error.c_str());
        return 2;
    }

    eng::HostConfig config;
    config.headless = true;
    config.renderEveryFrame = false;
    config.seed = given.seed;
    eng::Host host(config);
    Velmo_mobile shell(host);
    shell.onApplicationComplete();
    ReplayRunner runner(host);
    if (!runner.boot(error) || !runner.startStage(static_cast<unsigned>(stage), error)) {
        std::fprintf(stderr, "velmo_solve: %s\n", error.c_str());
        return 1;
    }
    Solver solver(runner, static_cast<unsigned>(stage));
    if (fine) {
        solver.powerStep = 4;
        solver.angleStep = 1.5;
    }

    if (!checkFile.empty()) {
        const ReplayResult fresh = runner.play(given);
        std::printf("fresh   %s\n", fresh.json().c_str());
        // Half the play on a stage opened again, then the pause panel's retry.
        Replay half = given;
        half.end = std::max(1, fresh.frames / 2);
        if (!runner.startStage(static_cast<unsigned>(stage), error)) {
            std::fprintf(stderr, "velmo_solve: %s\n", error.c_str());
            return 1;
        }
        runner.play(half);
        if (!runner.retry(error)) {
            std::fprintf(stderr, "velmo_solve: %s\n", error.c_str());
            return 1;
        }
        const ReplayResult again = runner.play(given);
        std::printf("retried %s\n", again.json().c_str());
        return fresh == again ? 0 : 1;
    }
    if (!windowFile.empty()) {
        int weak = 0;
        for (const Solver::Window& w : solver.windows(given)) {
            std::printf("line %d: %d of %d variants clear with every star\n", w.line, w.won, w.tried);
            if (w.won * 2 < w.tried) ++weak;
        }
        return weak ? 1 : 0;
    }
    Replay found;
    std::string log;
    const bool ok = solver.solve(given, beam, found, log);
    std::fputs(log.c_str(), stderr);
    if (!ok) {
        std::fprintf(stderr, "velmo_solve: no replay found for stage %ld\n", stage);
        return 1;
    }
    std::ofstream file(out);
    file << "# Stage " << stage << ", found by velmo_solve.\n" << found.write();
    if (!file) {
        std::fprintf(stderr, "velmo_solve: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
