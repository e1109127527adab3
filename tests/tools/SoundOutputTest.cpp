// The synthesised sounds as a phone speaker plays them: every sound the game
// plays carries most of its energy where small speakers work (300 Hz to
// 5 kHz) with some air above, all are levelled to one loudness with the
// croaks the loudest, and the font ships with its licence.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "Loudness.h"

namespace {

const std::string kAssets = VELMO_TEST_ASSETS;
constexpr double kTarget = -16;  // dB on the loudness meter
constexpr double kCroakLift = 2;

struct Pcm {
    int rate = 0;
    std::vector<double> samples;
};

Pcm readWav(const std::string& name) {
    const std::string path = kAssets + "/sounds/" + name + ".wav";
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    Pcm pcm;
    if (!SDL_LoadWAV(path.c_str(), &spec, &buffer, &length)) {
        ADD_FAILURE() << path << ": " << SDL_GetError();
        return pcm;
    }
    pcm.rate = spec.freq;
    std::vector<std::int16_t> raw(length / 2);
    std::memcpy(raw.data(), buffer, raw.size() * 2);
    SDL_FreeWAV(buffer);
    for (std::int16_t s : raw) pcm.samples.push_back(s / 32768.0);
    return pcm;
}

// The share of the energy below `hz`, exactly, from the sound's spectrum
// (one Goertzel pass per frequency bin up to hz).
double shareBelow(const Pcm& pcm, double hz) {
    const std::size_t n = pcm.samples.size();
    double total = 0;
    for (double s : pcm.samples) total += s * s;
    if (total <= 0) return 0;
    const auto bins = static_cast<std::size_t>(hz * static_cast<double>(n) / pcm.rate);
    double below = 0;
    for (std::size_t k = 0; k <= bins; ++k) {
        const double w = 2 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(n);
        const double c = 2 * std::cos(w);
        double s1 = 0, s2 = 0;
        for (double x : pcm.samples) {
            const double s0 = x + c * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        const double power = s1 * s1 + s2 * s2 - c * s1 * s2;  // |X_k|^2
        below += (k == 0 ? 1.0 : 2.0) * power / static_cast<double>(n);
    }
    return below / total;
}

// The share of the energy above `hz`, through a 4th-order Butterworth high-pass.
double shareAbove(const Pcm& pcm, double hz) {
    double total = 0, above = 0;
    const double k = std::tan(std::numbers::pi * hz / pcm.rate);
    struct Stage {
        double b0, b1, b2, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    };
    std::vector<Stage> stages;
    for (double q : {0.5411961, 1.3065630}) {
        const double a0 = 1 + k / q + k * k;
        stages.push_back({1 / a0, -2 / a0, 1 / a0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0});
    }
    for (double x : pcm.samples) {
        total += x * x;
        double y = x;
        for (Stage& s : stages) {
            const double out = s.b0 * y + s.b1 * s.x1 + s.b2 * s.x2 - s.a1 * s.y1 - s.a2 * s.y2;
            s.x2 = s.x1;
            s.x1 = y;
            s.y2 = s.y1;
            s.y1 = out;
            y = out;
        }
        above += y * y;
    }
    return total > 0 ? above / total : 0;
}

const std::vector<std::string>& playedSounds() {
    static const std::vector<std::string> names = {
        "select", "ng", "ok", "clear", "clearpoint", "coin1", "coin2", "coin3", "coin4", "coin5", "coin6",
        "coin7", "coin8", "mouse", "zoom", "changefrog", "kinoko1", "kinoko2", "kinoko3", "kinoko4", "kinoko5",
        "pusher", "pusheractive", "water", "wind", "frog1", "frog2", "frog3", "frog4", "frog5", "frog6"};
    return names;
}

bool isCroak(const std::string& name) { return name.rfind("frog", 0) == 0; }

// The meter reads a sine at its peak level, and the ear's curve counts a
// deep hum for less than a mid tone of the same level.
TEST(SoundOutput, TheLoudnessMeterReadsTonesAsExpected) {
    auto tone = [](double hz, double amp) {
        std::vector<double> s(44100);
        for (std::size_t i = 0; i < s.size(); ++i) s[i] = amp * std::sin(2 * std::numbers::pi * hz * i / 44100.0);
        return s;
    };
    EXPECT_NEAR(loudness::measure(tone(1000, 0.5), 44100), -6.0, 1.0);
    EXPECT_LT(loudness::measure(tone(30, 0.5), 44100), loudness::measure(tone(1000, 0.5), 44100) - 3);
    EXPECT_LE(loudness::measure(std::vector<double>(4410, 0.0), 44100), -100);
}

TEST(SoundOutput, PlayedSoundsSitWherePhoneSpeakersPlay) {
    for (const std::string& name : playedSounds()) {
        const Pcm pcm = readWav(name);
        ASSERT_FALSE(pcm.samples.empty()) << name;
        EXPECT_EQ(pcm.rate, 44100) << name;
        const double low = shareBelow(pcm, 300);
        const double air = shareAbove(pcm, 5000);
        EXPECT_LT(low, 0.5) << name << ": " << 100 * low << " % of its energy lies below 300 Hz";
        EXPECT_GE(1 - low - air, 0.5) << name << ": only " << 100 * (1 - low - air) << " % between 300 Hz and 5 kHz";
        EXPECT_GT(air, 0.001) << name << ": no air above 5 kHz (" << 100 * air << " %)";
    }
}

TEST(SoundOutput, PlayedSoundsShareOneLoudnessWithTheCroaksLoudest) {
    double loudestOther = -120;
    double quietestCroak = 0;
    for (const std::string& name : playedSounds()) {
        const Pcm pcm = readWav(name);
        const double level = loudness::measure(pcm.samples, pcm.rate);
        EXPECT_NEAR(level, kTarget, 3.0) << name;
        if (isCroak(name)) {
            EXPECT_NEAR(level, kTarget + kCroakLift, 0.5) << name;
            quietestCroak = std::min(quietestCroak, level);
        } else {
            EXPECT_NEAR(level, kTarget, 0.5) << name;
            loudestOther = std::max(loudestOther, level);
        }
    }
    EXPECT_GT(quietestCroak, loudestOther + 1) << "the croaks must stand out";
}

TEST(SoundOutput, TheFontShipsWithItsLicence) {
    const std::string licence = kAssets + "/fonts/Kodomo-LICENSE.txt";
    ASSERT_TRUE(std::filesystem::exists(licence));
    EXPECT_GT(std::filesystem::file_size(licence), 500u);
}

}  // namespace
