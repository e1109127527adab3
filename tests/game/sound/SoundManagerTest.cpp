/*
 * Plays sounds through SoundManager and judges the result from the record that Audio keeps,
 * turning each recorded sound back into a file path to compare with the catalog's. The on/off
 * switch, the coin counter and that record are static, so the fixture resets them before each
 * test, while the sounds are loaded once for the whole suite. The last test stands outside the
 * fixture because it loads the sounds with a driver that cannot open; it then puts the driver
 * setting back and loads them again.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/SoundManager.h"
#include "catalog/EmbedSound.h"
#include "engine/assets/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/core/Random.h"

using eng::Audio;

namespace {

// Resolves a catalog entry the same way for every expectation, so that it can be compared as a
// string with what Audio::path returns.
std::string file(std::string_view member) { return eng::Resources::path(std::string(member)); }

// The files of the plays recorded since the last clear, in order.
std::vector<std::string> playedFiles() {
    std::vector<std::string> files;
    for (const Audio::Playback& p : Audio::played()) files.push_back(Audio::path(p.sound));
    return files;
}

class SoundManagerTest : public ::testing::Test {
protected:
    // The driver has to be chosen before loadSound. The last argument 0 keeps a driver already set
    // in the environment and otherwise picks SDL's dummy driver, which needs no sound hardware.
    static void SetUpTestSuite() {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        Audio::reset();
        SoundManager::loadSound();
    }
    void SetUp() override {
        SoundManager::isSE = true;
        SoundManager::resetCoinCount();
        Audio::clearPlayed();
    }
    // Turns the switch back on even when a failed assertion ends a test while it is off.
    void TearDown() override { SoundManager::isSE = true; }
};

TEST_F(SoundManagerTest, EveryKeyPlaysItsCatalogSound) {
    // Keys and catalog names do not always match: "stone" plays Snd_ok, "stone_ng" plays Snd_ng
    // and "coin" plays Snd_get.
    const std::vector<std::pair<std::string, std::string_view>> table{
        {"select", EmbedSound::Snd_select},         {"stone_ng", EmbedSound::Snd_ng},
        {"stone", EmbedSound::Snd_ok},              {"clear", EmbedSound::Snd_clear},
        {"clearPoint", EmbedSound::Snd_clearPoint}, {"coin1", EmbedSound::Snd_coin1},
        {"coin2", EmbedSound::Snd_coin2},           {"coin3", EmbedSound::Snd_coin3},
        {"coin4", EmbedSound::Snd_coin4},           {"coin5", EmbedSound::Snd_coin5},
        {"coin6", EmbedSound::Snd_coin6},           {"coin7", EmbedSound::Snd_coin7},
        {"coin8", EmbedSound::Snd_coin8},           {"coin", EmbedSound::Snd_get},
        {"mouse", EmbedSound::Snd_mouse},           {"zoom", EmbedSound::Snd_zoom},
        {"changefrog", EmbedSound::Snd_changefrog}, {"kinoko1", EmbedSound::Snd_kinoko1},
        {"kinoko2", EmbedSound::Snd_kinoko2},       {"kinoko3", EmbedSound::Snd_kinoko3},
        {"kinoko4", EmbedSound::Snd_kinoko4},       {"kinoko5", EmbedSound::Snd_kinoko5},
        {"pusher", EmbedSound::Snd_pusher},         {"pusheractive", EmbedSound::Snd_pusheractive},
        {"water", EmbedSound::Snd_water},           {"wind", EmbedSound::Snd_wind},
    };
    ASSERT_EQ(table.size(), 26u);
    for (const auto& [key, member] : table) {
        // Emptied for each key, so that entry 0 below is this key's play.
        Audio::clearPlayed();
        SoundManager::play(key);
        // A fatal check, because the next two lines index the record and would read past its end
        // if nothing had played.
        ASSERT_EQ(playedFiles(), std::vector<std::string>{file(member)}) << key;
        EXPECT_EQ(Audio::played()[0].startMs, 0u);
        EXPECT_EQ(Audio::played()[0].loops, 0u);
    }
}

TEST_F(SoundManagerTest, KeysOutsideTheTablePlayNothing) {
    // Near misses: catalog names in place of keys, numbers just outside 1 to 8 and 1 to 5, a wrong
    // capital and a trailing blank. The lookup has to be exact.
    for (const char* key : {"", "nope", "Snd_select", "ng", "ok", "get", "coin0", "coin9", "kinoko0", "kinoko6",
                            "Frog1", "BGM1", "Select", "select "}) {
        SoundManager::play(key);
        EXPECT_FALSE(SoundManager::hasKey(key)) << key;
    }
    // Checked once after the loop, so a play by any of the keys fails it.
    EXPECT_TRUE(Audio::played().empty());
}

TEST_F(SoundManagerTest, TenCoinsRiseToCoin8AndStayThereUntilReset) {
    for (int i = 0; i < 10; ++i) SoundManager::coinSE();
    const std::vector<std::string> expected{
        file(EmbedSound::Snd_coin1), file(EmbedSound::Snd_coin2), file(EmbedSound::Snd_coin3),
        file(EmbedSound::Snd_coin4), file(EmbedSound::Snd_coin5), file(EmbedSound::Snd_coin6),
        file(EmbedSound::Snd_coin7), file(EmbedSound::Snd_coin8), file(EmbedSound::Snd_coin8),
        file(EmbedSound::Snd_coin8),
    };
    EXPECT_EQ(playedFiles(), expected);
    // The counter holds the number of the next coin sound. It starts at 1, goes up by one with
    // each coin and stops at 8, so ten coins leave it at 8.
    EXPECT_EQ(SoundManager::coinCount(), 8u);

    SoundManager::resetCoinCount();
    Audio::clearPlayed();
    SoundManager::coinSE();
    EXPECT_EQ(playedFiles(), std::vector<std::string>{file(EmbedSound::Snd_coin1)});
}

TEST_F(SoundManagerTest, SwitchedOffNothingPlaysAndTheCoinCounterHolds) {
    SoundManager::coinSE();
    SoundManager::coinSE();
    // Two coins have played coin1 and coin2, and the counter now points to coin3.
    ASSERT_EQ(SoundManager::coinCount(), 3u);
    Audio::clearPlayed();

    SoundManager::isSE = false;
    // While the switch is off coinSE must leave the counter alone; if it moved, the series would
    // resume at coin8 instead of coin3.
    for (int i = 0; i < 5; ++i) SoundManager::coinSE();
    SoundManager::play("select");
    SoundManager::playFrog();
    SoundManager::playKinoko();
    EXPECT_TRUE(Audio::played().empty());
    EXPECT_EQ(SoundManager::coinCount(), 3u);

    SoundManager::isSE = true;
    SoundManager::coinSE();
    // Carries on with the sound that was due before the switch went off.
    EXPECT_EQ(playedFiles(), std::vector<std::string>{file(EmbedSound::Snd_coin3)});
}

// playFrog plays croak floor(r * 6), playKinoko "kinoko" + (floor(r * 5) + 1),
// for r the next draw of the game's random source.
TEST_F(SoundManagerTest, RandomCroaksAndMushroomsFollowTheDraws) {
    const std::vector<std::string> croaks{file(EmbedSound::Snd_Frog1), file(EmbedSound::Snd_Frog2),
                                          file(EmbedSound::Snd_Frog3), file(EmbedSound::Snd_Frog4),
                                          file(EmbedSound::Snd_Frog5), file(EmbedSound::Snd_Frog6)};
    const std::vector<std::string> kinoko{file(EmbedSound::Snd_kinoko1), file(EmbedSound::Snd_kinoko2),
                                          file(EmbedSound::Snd_kinoko3), file(EmbedSound::Snd_kinoko4),
                                          file(EmbedSound::Snd_kinoko5)};
    constexpr int plays = 300;
    // The same seed is used twice: first to work out the expected files from the raw draws, then
    // for the real plays. This holds only if each play takes exactly one draw; an extra one would
    // shift all that follow.
    eng::Random::seed(2024);
    std::vector<std::string> expected;
    for (int i = 0; i < plays; ++i) {
        const double r = eng::Random::next();
        // Even plays are croaks, odd ones mushrooms. A draw of 0.5 gives croaks[3], which is
        // Snd_Frog4, or kinoko[2], which is Snd_kinoko3; the lists count from 0, the names from 1.
        expected.push_back(i % 2 ? kinoko[static_cast<std::size_t>(r * 5)] : croaks[static_cast<std::size_t>(r * 6)]);
    }
    eng::Random::seed(2024);
    for (int i = 0; i < plays; ++i) i % 2 ? SoundManager::playKinoko() : SoundManager::playFrog();
    const std::vector<std::string> got = playedFiles();
    EXPECT_EQ(got, expected);

    // Over that many draws every one of the eleven sounds comes up.
    EXPECT_EQ(std::set<std::string>(got.begin(), got.end()).size(), croaks.size() + kinoko.size());
}

TEST_F(SoundManagerTest, OverlappingPlaysAreAllHeard) {
    Audio::close();  // silence what earlier tests left sounding
    // Plays count as audible only with an open device, so it is opened again after the close.
    ASSERT_TRUE(Audio::open()) << SDL_GetError();
    // The same sound 40 times in a row: a later play must neither replace an earlier one nor be
    // dropped for want of a free voice.
    for (int i = 0; i < 40; ++i) SoundManager::play("clear");
    for (const Audio::Playback& p : Audio::played()) EXPECT_TRUE(p.audible);
    // The loop above would also pass on an empty record; the count rules that out.
    EXPECT_EQ(Audio::played().size(), 40u);
}

// With no audio device the game runs silently, and the record still shows
// what would have played.
TEST(SoundManagerWithoutDeviceTest, PlaysAreRecordedSilently) {
    const char* before = SDL_getenv("SDL_AUDIODRIVER");
    // Copied at once, because the pointer from SDL_getenv may not outlive the SDL_setenv below.
    const std::string saved = before ? before : "";
    // Drops the device that earlier tests may have opened, so that loadSound has to try the
    // unusable driver.
    Audio::reset();
    SDL_setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    SoundManager::loadSound();
    // Put back straight after the load, the only step that needs the bad name. A variable that was
    // unset ends up as "dummy".
    SDL_setenv("SDL_AUDIODRIVER", saved.empty() ? "dummy" : saved.c_str(), 1);

    EXPECT_FALSE(Audio::isOpen());
    // The keys are registered even though the device could not be opened.
    EXPECT_TRUE(SoundManager::hasKey("select"));
    SoundManager::isSE = true;
    // No fixture prepares this test, so it sets the switch and the counter itself; the coin must
    // then be coin1.
    SoundManager::resetCoinCount();
    SoundManager::play("select");
    SoundManager::coinSE();
    ASSERT_EQ(Audio::played().size(), 2u);
    EXPECT_EQ(Audio::path(Audio::played()[0].sound), file(EmbedSound::Snd_select));
    EXPECT_EQ(Audio::path(Audio::played()[1].sound), file(EmbedSound::Snd_coin1));
    EXPECT_FALSE(Audio::played()[0].audible);

    // Leave the sound system as the other tests expect it.
    Audio::reset();
    SoundManager::loadSound();
}

}  // namespace
