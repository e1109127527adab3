// The offer wall's share of a frame: polling the network client with nothing
// running (every frame of the game) and with one transfer that goes nowhere;
// reading a reply of six offers and of a hostile 512 KiB one; preparing an
// icon from a 512 x 512 picture (the frame in which a download arrives).

#include <benchmark/benchmark.h>

#include <string>

#include "ad/AdIcon.h"
#include "ad/AdReply.h"
#include "engine/net/HttpClient.h"
#include "engine/net/WebImage.h"

#include <SDL_image.h>

namespace {

std::string sixOffers() {
    std::string body = "<?xml version=\"1.0\" encoding=\"utf-8\"?><offers>";
    for (int i = 0; i < 6; ++i)
        body += "<banner><title>Offer " + std::to_string(i) + "</title><desc>A game about ponds</desc>"
                "<urlImg>https://img.example/" + std::to_string(i) + ".png</urlImg>"
                "<urlApp>https://apps.example/" + std::to_string(i) + "?ref=a&amp;b=c</urlApp>"
                "<categories>Puzzle</categories><revenueType>cpi</revenueType><revenueRate>0.1</revenueRate>"
                "<androidPackage>com.example.o" + std::to_string(i) + "</androidPackage></banner>";
    return body + "</offers>";
}

void BM_PollIdle(benchmark::State& state) {
    eng::HttpClient client;
    for (auto _ : state) client.poll();
}
BENCHMARK(BM_PollIdle);

void BM_PollOneRefusedTransfer(benchmark::State& state) {
    eng::HttpClient client;  // reaches nowhere: every GET ends in the next poll
    for (auto _ : state) {
        auto h = client.get("https://offers.example.com/", {}, [](eng::HttpResult&) {});
        client.poll();
    }
}
BENCHMARK(BM_PollOneRefusedTransfer);

void BM_ParseSixOffers(benchmark::State& state) {
    const std::string body = sixOffers();
    for (auto _ : state) benchmark::DoNotOptimize(parseAdReply(body));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_ParseSixOffers);

void BM_ParseLargestReply(benchmark::State& state) {
    std::string body = "<r>";
    while (body.size() < 512 * 1024 - 64) body += "<banner><title>t</title><urlApp>https://a/</urlApp></banner>";
    body += "</r>";
    for (auto _ : state) benchmark::DoNotOptimize(parseAdReply(body));
}
BENCHMARK(BM_ParseLargestReply)->Unit(benchmark::kMillisecond);

void BM_PrepareIcon(benchmark::State& state) {
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 512, 512, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(picture, nullptr, 0xFF208040);
    for (auto _ : state) benchmark::DoNotOptimize(prepareIcon(picture, 100));
    SDL_FreeSurface(picture);
}
BENCHMARK(BM_PrepareIcon);

// The largest icon a server may send, as a PNG and as a JPEG.
void BM_DecodeLargestIcon(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const bool png = state.range(1) != 0;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < side; y += 16) {
        SDL_Rect r{0, y, side, 8};
        SDL_FillRect(s, &r, 0xFF000000u | static_cast<Uint32>(y * 2654435761u));
    }
    std::string bytes(static_cast<size_t>(4 * side * side + 4096), '\0');
    SDL_RWops* rw = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    if (png) IMG_SavePNG_RW(s, rw, 0);
    else IMG_SaveJPG_RW(s, rw, 0, 90);
    bytes.resize(static_cast<size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    for (auto _ : state) SDL_FreeSurface(eng::WebImage::decode(bytes, 4096));
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_DecodeLargestIcon)->Args({2048, 1})->Args({2048, 0})->Args({1024, 1})->Args({1024, 0})->Args({512, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
