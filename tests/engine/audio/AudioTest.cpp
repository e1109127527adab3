/*
 * Checks loading, playing and play records of eng::Audio against WAV tones generated on the spot,
 * so no sound files are needed. Audio is used through static functions, so the fixture resets it
 * before and after each test to keep sounds and counts from leaking across. Some tests leave the
 * device closed and look at the records alone; others open it first and check what really starts.
 * A last check covers haptics on the desktop.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/Haptics.h"

using eng::Audio;

namespace {

// A mono 16-bit WAV of a soft sine, `ms` long.
std::string writeTone(const std::filesystem::path& path, unsigned ms, int rate = 22050) {
    // 500 ms at 22050 Hz gives 11025 frames of two bytes each.
    const auto frames = static_cast<std::uint32_t>(rate * ms / 1000);
    std::string b = "RIFF";
    const auto put = [&b](std::uint32_t v, int bytes) {
        // WAV numbers are little-endian, so the lowest byte goes first: put(16, 4) writes 10 00 00
        // 00 in hex.
        for (int i = 0; i < bytes; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    // The RIFF size leaves out its own first 8 bytes: the 44-byte header counts as 36, plus the
    // samples, making 22086 for 11025 frames.
    put(36 + frames * 2, 4);
    b += "WAVEfmt ";
    // Format block: 16 bytes long, PCM, one channel, the rate, then bytes per second, bytes per
    // frame and bits per sample.
    put(16, 4), put(1, 2), put(1, 2), put(static_cast<std::uint32_t>(rate), 4);
    put(static_cast<std::uint32_t>(rate) * 2, 4), put(2, 2), put(16, 2);
    b += "data";
    put(frames * 2, 4);
    for (std::uint32_t i = 0; i < frames; ++i) {
        // The second sine is an envelope rising from 0 to 1 and back, so the tone starts and ends
        // without a click.
        const double s = 0.3 * std::sin(2 * M_PI * 440.0 * i / rate) * std::sin(M_PI * i / frames);
        put(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(s * 32767))), 2);
    }
    std::ofstream(path, std::ios::binary) << b;
    return path.string();
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The final 0 keeps a driver already set in the environment. This has to precede
        // Audio::open for the choice to count.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        Audio::reset();
        dir_ = std::filesystem::temp_directory_path() / ("velmo_audio_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        tone_ = writeTone(dir_ / "tone.wav", 500);
    }
    void TearDown() override {
        Audio::reset();
        std::filesystem::remove_all(dir_);
    }

    std::filesystem::path dir_;
    std::string tone_;
};

TEST_F(AudioTest, DecodesWithoutADeviceAndRecordsSilentPlays) {
    ASSERT_FALSE(Audio::isOpen());
    const Audio::Handle h = Audio::load(tone_);
    ASSERT_NE(h, Audio::None);
    EXPECT_NEAR(Audio::durationMs(h), 500.0, 0.1);
    EXPECT_EQ(Audio::load(tone_), h);  // loaded once
    EXPECT_EQ(Audio::soundCount(), 1u);

    // False means nothing was heard, yet the request is still logged with its loops and counted.
    EXPECT_FALSE(Audio::play(h, 0, 2));
    ASSERT_EQ(Audio::played().size(), 1u);
    EXPECT_EQ(Audio::played()[0].sound, h);
    EXPECT_EQ(Audio::played()[0].loops, 2u);
    EXPECT_FALSE(Audio::played()[0].audible);
    EXPECT_EQ(Audio::playCount(h), 1u);
}

TEST_F(AudioTest, BadFilesAndHandlesPlayNothing) {
    std::ofstream(dir_ / "junk.wav") << "not a sound";
    EXPECT_EQ(Audio::load((dir_ / "junk.wav").string()), Audio::None);
    EXPECT_EQ(Audio::load((dir_ / "missing.wav").string()), Audio::None);
    EXPECT_EQ(Audio::soundCount(), 0u);
    // No sound is loaded, so 0 and 7 are not valid handles either. Unlike a silent play of a
    // loaded sound, these leave no record.
    for (Audio::Handle h : {Audio::None, 0, 7}) EXPECT_FALSE(Audio::play(h));
    EXPECT_TRUE(Audio::played().empty());
}

TEST_F(AudioTest, OverlappingPlaysNeverRunOutOfChannels) {
    const Audio::Handle early = Audio::load(tone_);  // decoded before the device opens
    ASSERT_TRUE(Audio::open()) << SDL_GetError();
    EXPECT_EQ(Audio::channelCount(), Audio::BaseChannels);
    const Audio::Handle late = Audio::load(writeTone(dir_ / "late.wav", 300, 44100));

    const int plays = Audio::BaseChannels + 8;
    // The loop ends long before the 300 ms and 500 ms tones do, so all plays overlap and need more
    // channels than the base number.
    for (int i = 0; i < plays; ++i) EXPECT_TRUE(Audio::play(i % 2 ? early : late)) << "play " << i;
    EXPECT_GE(Audio::channelCount(), plays);
    EXPECT_GE(Audio::playingCount(), plays);
    EXPECT_EQ(Audio::playCount(early) + Audio::playCount(late), static_cast<std::uint64_t>(plays));
}

TEST_F(AudioTest, StartOffsetPastTheEndIsRecordedButSilent) {
    ASSERT_TRUE(Audio::open()) << SDL_GetError();
    const Audio::Handle h = Audio::load(tone_);
    EXPECT_TRUE(Audio::play(h, 250));
    // The tone lasts 500 ms, so an offset of 500 already leaves nothing to play, while 250 leaves
    // half. All three requests count.
    EXPECT_FALSE(Audio::play(h, 500));
    EXPECT_FALSE(Audio::play(h, 90000));
    EXPECT_EQ(Audio::playCount(h), 3u);
    EXPECT_EQ(Audio::played().back().startMs, 90000u);
}

TEST_F(AudioTest, PlayRecordKeepsTheLatestRequests) {
    const Audio::Handle h = Audio::load(tone_);
    // The offset doubles as a serial number: the last one, LogLength + 9, shows that the oldest
    // entries were dropped.
    for (std::size_t i = 0; i < Audio::LogLength + 10; ++i) Audio::play(h, static_cast<unsigned>(i));
    EXPECT_EQ(Audio::played().size(), Audio::LogLength);
    EXPECT_EQ(Audio::played().back().startMs, Audio::LogLength + 9);
    // The count goes on past the log's limit, and clearPlayed sets it back along with the log.
    EXPECT_EQ(Audio::playCount(h), Audio::LogLength + 10);
    Audio::clearPlayed();
    EXPECT_TRUE(Audio::played().empty());
    EXPECT_EQ(Audio::playCount(h), 0u);
}

TEST(HapticsTest, TheDesktopHasNoVibrator) { EXPECT_FALSE(eng::Haptics::canVibrate()); }

}  // namespace
