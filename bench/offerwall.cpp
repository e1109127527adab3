// The offer wall's share of a frame: polling the network client with nothing
// running (every frame of the game) and with one transfer that goes nowhere;
// reading a reply of six offers and of a hostile 512 KiB one; preparing an
// icon from a 512 x 512 picture (the frame in which a download arrives).

#include <benchmark/benchmark.h>

#include <string>

#include "ad/AdIcon.h"
#include "ad/AdReply.h"
#include "engine/net/HttpClient.h"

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

}  // namespace

BENCHMARK_MAIN();
