/*
 * Decodes the sounds listed in the catalog and measures their samples for duplicates, edge clicks,
 * clipping, loudness and pitch. The tests get their samples through readMono16, which reads a file
 * with SDL, and the coin test passes them on to fundamental to get one frequency per file. The
 * first test also runs each file through the engine's own decoder, so both readers must accept it.
 * The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/EmbedSound.h"
#include "engine/assets/Resources.h"
#include "engine/audio/Sound.h"

namespace {

// The samples of a built sound as SDL decodes them, scaled to [-1, 1].
struct Pcm {
    int rate = 0;
    std::vector<double> samples;
};

// A file that fails to load is reported and comes back empty with rate 0. A wrong format or
// channel count is only recorded as a failure: the bytes are still read as 16-bit samples.
Pcm readMono16(std::string_view member) {
    const std::string path = eng::Resources::path(std::string(member));
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    Pcm pcm;
    if (!SDL_LoadWAV(path.c_str(), &spec, &buffer, &length)) {
        ADD_FAILURE() << path << ": " << SDL_GetError();
        return pcm;
    }
    EXPECT_EQ(spec.format, AUDIO_S16LSB) << path;
    EXPECT_EQ(spec.channels, 1) << path;
    pcm.rate = spec.freq;
    // The length is in bytes, two per sample; an odd last byte is dropped.
    std::vector<std::int16_t> raw(length / 2);
    std::memcpy(raw.data(), buffer, raw.size() * 2);
    SDL_FreeWAV(buffer);
    // Dividing by 32768 maps the lowest value, -32768, to exactly -1 and the highest, 32767, to
    // just under 1.
    for (std::int16_t s : raw) pcm.samples.push_back(s / 32768.0);
    return pcm;
}

// The fundamental in hertz from the upward zero crossings between `from` and
// `to` seconds, where a bell's upper partials have died away.
double fundamental(const Pcm& pcm, double from, double to) {
    const auto first = static_cast<std::size_t>(from * pcm.rate);
    const auto last = std::min(pcm.samples.size(), static_cast<std::size_t>(to * pcm.rate));
    double firstCross = -1, lastCross = -1;
    int crossings = 0;
    // Starts one past the window's first sample because each step looks back at i - 1.
    for (std::size_t i = first + 1; i < last; ++i) {
        const double a = pcm.samples[i - 1], b = pcm.samples[i];
        if (a < 0 && b >= 0) {
            // Interpolates between the two samples: a = -0.1 and b = 0.3 give 0.25, a crossing a
            // quarter of a sample after i - 1. The divisor is never zero, since a is below 0 and b
            // is not.
            const double t = (static_cast<double>(i - 1) + a / (a - b)) / pcm.rate;
            if (firstCross < 0) firstCross = t;
            lastCross = t;
            ++crossings;
        }
    }
    // n crossings enclose n - 1 periods, so 101 crossings spread over 0.2 s mean 500 Hz. With
    // fewer than two the result is 0, which fails the coin test's 200 Hz floor.
    return crossings > 1 ? (crossings - 1) / (lastCross - firstCross) : 0;
}

TEST(SoundFilesTest, All37CatalogSoundsDecodeAndDiffer) {
    const auto& all = EmbedSound::all();
    ASSERT_EQ(all.size(), 37u);
    std::set<std::string_view> members, paths;
    std::set<std::vector<double>> contents;
    for (const EmbedSound::Entry& e : all) {
        EXPECT_TRUE(members.insert(e.member).second) << e.member;
        EXPECT_TRUE(paths.insert(e.path).second) << e.path;

        std::string error;
        const auto sound = eng::Sound::decode(eng::Resources::path(std::string(e.path)), error);
        // Ends the test here, since the next lines use the pointer.
        ASSERT_NE(sound, nullptr) << e.member << ": " << error;
        EXPECT_GT(sound->durationMs(), 50.0) << e.member;
        EXPECT_LT(sound->durationMs(), 8000.0) << e.member;

        const Pcm pcm = readMono16(e.path);
        EXPECT_TRUE(pcm.rate == 22050 || pcm.rate == 44100) << e.member;
        // Compares whole sample vectors exactly; the rate plays no part.
        EXPECT_TRUE(contents.insert(pcm.samples).second) << e.member << " sounds exactly like another one";
    }
}

// Every sound starts and ends at silence, and none clips.
TEST(SoundFilesTest, NoSoundClicksAtItsEdgesOrClips) {
    for (const EmbedSound::Entry& e : EmbedSound::all()) {
        const Pcm pcm = readMono16(e.path);
        ASSERT_FALSE(pcm.samples.empty()) << e.member;
        EXPECT_LT(std::abs(pcm.samples.front()), 0.005) << e.member;
        EXPECT_LT(std::abs(pcm.samples.back()), 0.005) << e.member;
        double peak = 0, sumSquares = 0;
        for (double s : pcm.samples) {
            peak = std::max(peak, std::abs(s));
            sumSquares += s * s;
        }
        EXPECT_LT(peak, 0.95) << e.member;
        // The root mean square catches a file that is quiet throughout but for a short peak.
        EXPECT_GT(std::sqrt(sumSquares / pcm.samples.size()), 0.01) << e.member << " is all but silent";
    }
}

TEST(SoundFilesTest, TheCoinSeriesRisesInPitch) {
    const std::string_view coins[] = {EmbedSound::Snd_coin1, EmbedSound::Snd_coin2, EmbedSound::Snd_coin3,
                                      EmbedSound::Snd_coin4, EmbedSound::Snd_coin5, EmbedSound::Snd_coin6,
                                      EmbedSound::Snd_coin7, EmbedSound::Snd_coin8};
    double previous = 0;
    for (std::string_view coin : coins) {
        const double hz = fundamental(readMono16(coin), 0.15, 0.35);
        EXPECT_GT(hz, 200.0) << coin;
        // At least half a semitone above the one before.
        if (previous > 0) {
            // Half a semitone is a factor of about 1.029: after 1000 Hz the next coin must exceed
            // 1029 Hz.
            EXPECT_GT(hz, previous * std::pow(2.0, 0.5 / 12)) << coin << " at " << hz << " Hz";
        }
        previous = hz;
    }
}

}  // namespace
