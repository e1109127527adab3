// velmo_solve: finds a replay that clears a stage with every star, measures
// the shot windows of a replay, checks that a replay gives the same result
// on a fresh stage and after a retry, or probes a stage for softlocks.
//   velmo_solve STAGE OUT [--prefix FILE] [--beam N] [--fine]
//                                                      search and write OUT (--fine:
//                                                      a finer first pass)
//   velmo_solve STAGE --window REPLAY [--wide] [--verbose]
//                                                      shot windows (--wide: the wider
//                                                      perturbations; --verbose: the misses)
//   velmo_solve STAGE --check REPLAY                    fresh against retried
//   velmo_solve STAGE --softlock REPLAY [--shots K] [--seed S] [--depth D]
//               [--beam B] [--save PREFIX] [--verbose] softlock probe

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "Solver.h"
#include "support/HeadlessGame.h"

namespace {
// Ends the process with code 2, the code main also returns for a replay that won't load. Being
// noreturn, it lets value() call it in a branch that returns no string.
[[noreturn]] void usage() {
    std::fprintf(stderr,
                 "usage: velmo_solve STAGE OUT [--prefix FILE] [--beam N] [--fine]\n"
                 "       velmo_solve STAGE --window REPLAY [--wide] [--verbose]\n"
                 "       velmo_solve STAGE --check REPLAY\n"
                 "       velmo_solve STAGE --softlock REPLAY [--shots K] [--seed S] [--depth D] [--beam B]\n"
                 "                   [--save PREFIX] [--verbose]\n");
    std::exit(2);
}
}  // namespace

// Reads the arguments, loads at most one replay, boots one game on the stage, then runs a single
// mode, each mode returning from its own block; the search is what remains when no other mode was
// asked for. Results go to stdout, while progress, logs and errors go to stderr.
int main(int argc, char** argv) {
    if (argc < 3) usage();
    // Text with no leading number parses as 0, so the range check below turns it away too.
    const long stage = std::strtol(argv[1], nullptr, 10);
    if (stage < 1 || stage > 44) usage();
    std::string out, prefixFile, windowFile, checkFile, softlockFile, savePrefix;
    int beam = 4, shots = 100, depth = 3;
    unsigned seed = 1;
    bool fine = false, wide = false, verbose = false, beamGiven = false;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the argument after the current option and moves the loop's own i past it, so that
        // argument is never read as an option or as OUT, even when it begins with "--".
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) usage();
            return argv[++i];
        };
        if (a == "--prefix") prefixFile = value();
        else if (a == "--window") windowFile = value();
        else if (a == "--check") checkFile = value();
        else if (a == "--softlock") softlockFile = value();
        else if (a == "--beam") {
            // atoi gives 0 for text that is no number, so "--beam x" ends up as 1, as does any
            // value below 1.
            beam = std::max(1, std::atoi(value().c_str()));
            // The default of 4 is meant for the search only; the softlock probe needs to know
            // whether the user chose a beam, as it otherwise uses 2.
            beamGiven = true;
        } else if (a == "--shots") shots = std::max(0, std::atoi(value().c_str()));
        else if (a == "--seed") seed = static_cast<unsigned>(std::strtoul(value().c_str(), nullptr, 10));
        else if (a == "--depth") depth = std::max(1, std::atoi(value().c_str()));
        else if (a == "--save") savePrefix = value();
        else if (a == "--fine") fine = true;
        else if (a == "--wide") wide = true;
        else if (a == "--verbose") verbose = true;
        else if (a.rfind("--", 0) == 0) usage();
        else out = a;
    }
    if (out.empty() && windowFile.empty() && checkFile.empty() && softlockFile.empty()) usage();

    Replay given;
    std::string error;
    // Stays empty for a search without --prefix; nothing is loaded then, and the
    // default-constructed replay serves as the prefix.
    const std::string& givenFile = !windowFile.empty()     ? windowFile
                                   : !checkFile.empty()    ? checkFile
                                   : !softlockFile.empty() ? softlockFile
                                                           : prefixFile;
    if (!givenFile.empty() && !given.load(givenFile, error)) {
        std::fprintf(stderr, "velmo_solve: %s\n", error.c_str());
        return 2;
    }

    // The replay has to be loaded before this, since its seed boots the game. The runner used from
    // here on belongs to game, which must therefore outlive the solver.
    const auto game = HeadlessGame::forTool(given.seed, VELMO_DEFAULT_ASSETS, error);
    if (!game || !game->runner().startStage(static_cast<unsigned>(stage), error)) {
        std::fprintf(stderr, "velmo_solve: %s\n", error.c_str());
        return 1;
    }
    ReplayRunner& runner = game->runner();
    Solver solver(runner, static_cast<unsigned>(stage));
    // Halves the default steps of 8 px and 3 degrees. The softlock probe takes its pulls from a
    // grid with steps of its own, so this does not refine it.
    if (fine) {
        solver.powerStep = 4;
        solver.angleStep = 1.5;
    }

    if (!checkFile.empty()) {
        // Relies on the stage having just been opened and not yet played on.
        const ReplayResult fresh = runner.play(given);
        std::printf("fresh   %s\n", fresh.json().c_str());
        // Half the play on a stage opened again, then the pause panel's retry.
        Replay half = given;
        // A play of 601 frames is cut at 300, so the retry starts from a stage in mid-play; the
        // floor of 1 covers a play of 0 or 1 frames.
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
        // The wide set allows 8 px, 4 degrees and 3 frames either way, against the defaults of 4,
        // 2 and 2.
        const auto windows = wide ? solver.windows(given, 8, 4, 3) : solver.windows(given);
        for (const Solver::Window& w : windows) {
            std::printf("line %d: %d of %d variants clear, %d with every star\n", w.line, w.cleared, w.tried, w.won);
            if (verbose)
                for (const std::string& m : w.misses) std::printf("  misses: %s\n", m.c_str());
            // A shot is weak when fewer than half its variants clear, stars aside: 13 of 27 is
            // weak (26 < 27), 14 of 27 is not. One weak shot is enough for exit code 1.
            if (w.cleared * 2 < w.tried) ++weak;
        }
        return weak ? 1 : 0;
    }
    if (!softlockFile.empty()) {
        const auto began = std::chrono::steady_clock::now();
        // These depth and breadth values are for the first search from a state; a state that fails
        // it gets a second one with both raised by one, so the defaults of 3 and 2 become 4 and 3.
        const Solver::Probe p =
            solver.probe(given, shots, seed, depth, beamGiven ? beam : 2, [&](const std::string& line) {
                if (verbose) std::fprintf(stderr, "%s\n", line.c_str());
            });
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        std::printf("stage %ld: %d starts probed, %d reach a clear point, %d random shots cleared at once; "
                    "%d of %d flights did not end within %d frames; %.0f s\n",
                    stage, p.starts, p.reach, p.direct, p.longFlights, p.flights, Solver::LONG_FLIGHT, seconds);
        // With a save prefix of "s", the second stuck state goes to s-stuck-2.txt; with none, the
        // replays follow the summary on stdout. The probe keeps at most 10 stuck and 5 endless
        // replays, so the endless ones can be fewer than the long flights counted above.
        auto dump = [&](const std::vector<Replay>& list, const char* what) {
            for (std::size_t i = 0; i < list.size(); ++i) {
                const std::string text = "# Stage " + std::to_string(stage) + ": " + what + "\n" + list[i].write();
                if (savePrefix.empty()) {
                    std::printf("%s", text.c_str());
                    continue;
                }
                const std::string name = savePrefix + "-" + what + "-" + std::to_string(i + 1) + ".txt";
                std::ofstream file(name);
                file << text;
                std::printf("wrote %s\n", name.c_str());
            }
        };
        dump(p.stuck, "stuck");
        dump(p.endless, "endless");
        return p.stuck.empty() && p.longFlights == 0 ? 0 : 1;
    }
    Replay found;
    std::string log;
    // OUT is opened only after a successful search, so giving up leaves an existing file as it
    // was. The log is printed either way.
    const bool ok = solver.solve(given, beam, found, log);
    std::fputs(log.c_str(), stderr);
    if (!ok) {
        std::fprintf(stderr, "velmo_solve: no replay found for stage %ld\n", stage);
        return 1;
    }
    std::ofstream file(out);
    file << "# Stage " << stage << ", found by velmo_solve.\n" << found.write();
    // A failed open puts the stream in a failed state in which the writes do nothing, so this one
    // test also catches an OUT that could not be opened.
    if (!file) {
        std::fprintf(stderr, "velmo_solve: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
