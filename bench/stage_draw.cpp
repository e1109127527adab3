// Drawing a stage in play, on every stage with a replay, with SDL's software
// renderer at 480 x 800 and at 1080 x 1920, against a yardstick measured in
// the same run:
//   BM_Yardstick/W/H:   one full-screen alpha-blended picture copy at W x H
//                       (SDL_RenderCopy of a half-transparent bitmap the size
//                       of the screen);
//   BM_StageDraw/N/W/H: stage N played by its replay at W x H, every frame in
//                       play drawn; the time is the median drawn frame.
//                       Counters: copies, that median in yardsticks of the
//                       same size; calls_max and calls_med, the draw calls of
//                       a frame in play; plain, the largest number of quads of
//                       a frame drawn as plain copies; tex_MB and tex, the GPU
//                       copies held at the end, bmp_MB the bitmaps held then;
//                       With VELMO_DRAW_TRACE=N the draw calls of stage N's
//                       worst frame are listed on the error stream;
//   BM_PeakMemory:      the peak resident memory of one process (a child of
//                       this one, started before anything else is loaded)
//                       that plays every replay drawing each frame at
//                       1080 x 1920.

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/display/TextureData.h"
#include "engine/render/Renderer.h"

#include "BenchMain.h"
#include "StagePlayer.h"

namespace {

struct Size {
    int w, h;
};
constexpr Size kSizes[] = {{480, 800}, {1080, 1920}};

// One game at a time (the host is one per process): the player of the size
// asked for, made anew when the size changes.
StagePlayer& player(int w, int h) {
    static std::unique_ptr<StagePlayer> p;
    static std::pair<int, int> size;
    if (!p || size != std::make_pair(w, h)) {
        p.reset();
        p = std::make_unique<StagePlayer>("velmo-bench-stage-draw", w, h);
        size = {w, h};
    }
    return *p;
}

// Seconds of one yardstick copy, by width.
std::map<int, double>& yardsticks() {
    static std::map<int, double> m;
    return m;
}

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_PeakMemory(benchmark::State& state) {
    long peakKiB = 0;
    for (auto _ : state) {
        const pid_t child = fork();
        if (child == 0) {
            StagePlayer p("velmo-bench-stage-draw-peak", 1080, 1920);
            for (const StageReplay& r : p.replays) {
                p.play(r, [&](int) {
                    p.host().render();
                    return true;
                });
                rusage now{};
                getrusage(RUSAGE_SELF, &now);
                std::fprintf(stderr, "peak memory after stage %u: %.0f MB (GPU copies %.0f MB, bitmaps %.0f MB)\n",
                             r.stage, static_cast<double>(now.ru_maxrss) * 1024.0 / 1e6,
                             static_cast<double>(eng::TextureData::gpuBytes()) / 1e6,
                             static_cast<double>(eng::TextureData::totalBytes()) / 1e6);
            }
            std::fflush(nullptr);
            _exit(0);
        }
        int status = 0;
        rusage usage{};
        if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the child that plays the replays failed");
            return;
        }
        peakKiB = usage.ru_maxrss;
    }
    state.counters["peak_MB"] = static_cast<double>(peakKiB) * 1024.0 / 1e6;
}
BENCHMARK(BM_PeakMemory)->Iterations(1)->Unit(benchmark::kSecond);

void BM_Yardstick(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    StagePlayer& p = player(w, h);
    SDL_Renderer* sdl = p.host().renderer()->sdl();
    auto picture = eng::TextureData::solid(w, h, 0x80407090);
    SDL_Texture* tex = picture ? picture->gpuTexture(sdl) : nullptr;
    if (!tex) {
        state.SkipWithError("no texture");
        return;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(sdl, nullptr);
    for (auto _ : state) {
        SDL_RenderCopy(sdl, tex, nullptr, nullptr);
        SDL_RenderFlush(sdl);
    }
    // The mean time of one copy, taken again for the stages to compare with.
    const auto start = std::chrono::steady_clock::now();
    constexpr int kCopies = 20;
    for (int i = 0; i < kCopies; ++i) {
        SDL_RenderCopy(sdl, tex, nullptr, nullptr);
        SDL_RenderFlush(sdl);
    }
    yardsticks()[w] = seconds(std::chrono::steady_clock::now() - start) / kCopies;
    state.counters["copy_ms"] = 1e3 * yardsticks()[w];
}

void BM_StageDraw(benchmark::State& state) {
    const auto stage = static_cast<unsigned>(state.range(0));
    const int w = static_cast<int>(state.range(1)), h = static_cast<int>(state.range(2));
    StagePlayer& p = player(w, h);
    const StageReplay* replay = p.replayOf(stage);
    if (!replay) {
        state.SkipWithError("no replay");
        return;
    }
    std::vector<double> frames;
    std::vector<int> calls;
    int plain = 0;
    const char* traceStage = std::getenv("VELMO_DRAW_TRACE");
    const bool trace = traceStage && static_cast<unsigned>(std::atoi(traceStage)) == stage;
    eng::Renderer& renderer = *p.host().renderer();
    renderer.setTrace(trace);
    std::vector<eng::Renderer::Call> worst;
    int worstFrame = 0;
    for (auto _ : state) {
        frames.clear();
        calls.clear();
        p.play(*replay, [&](int frame) {
            const auto start = std::chrono::steady_clock::now();
            p.host().render();
            frames.push_back(seconds(std::chrono::steady_clock::now() - start));
            calls.push_back(p.host().drawCalls());
            if (trace && renderer.lastCalls().size() > worst.size()) worst = renderer.lastCalls(), worstFrame = frame;
            plain = std::max(plain, p.host().renderer()->copies());
            return true;
        });
        if (frames.empty()) {
            state.SkipWithError("no frame in play");
            return;
        }
        std::vector<double> sorted = frames;
        std::sort(sorted.begin(), sorted.end());
        state.SetIterationTime(sorted[sorted.size() / 2]);
    }
    renderer.setTrace(false);
    if (trace) std::fprintf(stderr, "stage %u at %d x %d, frame %d:\n", stage, w, h, worstFrame);
    for (const eng::Renderer::Call& c : worst)
        std::fprintf(stderr, "%s bitmap %llu (%d x %d), %d quads, at %.0f,%.0f %.0f x %.0f\n", c.copy ? "copy " : "batch",
                     static_cast<unsigned long long>(c.serial), c.width, c.height, c.quads, c.bounds.x, c.bounds.y,
                     c.bounds.width, c.bounds.height);
    std::sort(frames.begin(), frames.end());
    std::sort(calls.begin(), calls.end());
    const double median = frames[frames.size() / 2];
    const double yard = yardsticks().count(w) ? yardsticks()[w] : 0;
    state.counters["copies"] = yard > 0 ? median / yard : 0;
    state.counters["calls_max"] = calls.back();
    state.counters["calls_med"] = calls[calls.size() / 2];
    state.counters["plain"] = plain;
    state.counters["tex_MB"] = static_cast<double>(eng::TextureData::gpuBytes()) / 1e6;
    state.counters["tex"] = static_cast<double>(eng::TextureData::gpuCount());
    state.counters["bmp_MB"] = static_cast<double>(eng::TextureData::totalBytes()) / 1e6;
}

// Per size: the yardstick first, then every stage with a replay.
void registerAll() {
    const std::vector<StageReplay> replays = loadStageReplays();
    for (const Size& s : kSizes) {
        benchmark::RegisterBenchmark("BM_Yardstick", BM_Yardstick)
            ->Args({s.w, s.h})
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.5);
        for (const StageReplay& r : replays)
            benchmark::RegisterBenchmark("BM_StageDraw", BM_StageDraw)
                ->Args({static_cast<long>(r.stage), s.w, s.h})
                ->Iterations(1)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace

int main(int argc, char** argv) { return benchMain(argc, argv, registerAll); }
