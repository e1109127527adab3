// The settings panel: the sound switch acts at once, Close writes the file,
// and after a restart the switch shows what was saved.

#include "MenuFixture.h"
#include "scene/Settings.h"

namespace {

class SettingsTest : public MenuTest {
protected:
    std::shared_ptr<Settings> open() {
        auto s = std::make_shared<Settings>();
        s->closeSettings = [this] { ++closes; };
        root().addChild(s);
        s->make();
        return s;
    }
    std::filesystem::path configFile() const { return dir_ / DataManager::FILE_CONFIG; }
    int closes = 0;
};

TEST_F(SettingsTest, SwitchSilencesAtOnceAndCloseSavesWhatARestartShows) {
    DataManager::Init();  // first start: writes both files with sound on
    const auto writtenAt = std::filesystem::last_write_time(configFile());
    auto s = open();
    EXPECT_TRUE(s->onButton()->visible);
    EXPECT_FALSE(s->offButton()->visible);

    eng::Audio::clearPlayed();
    tapOn(*s->onButton());
    EXPECT_FALSE(SoundManager::isSE);
    EXPECT_FALSE(s->onButton()->visible);
    EXPECT_TRUE(s->offButton()->visible);
    EXPECT_TRUE(playedSounds().empty()) << "the switch plays no sound";
    SoundManager::play("select");
    EXPECT_TRUE(playedSounds().empty()) << "sound effects are off at once";
    EXPECT_EQ(std::filesystem::last_write_time(configFile()), writtenAt) << "written only by Close";

    tapOn(*s->closeButton());
    EXPECT_EQ(closes, 1);

    // A restart reads the saved switch; a new panel shows it.
    SoundManager::isSE = true;
    DataManager::reset();
    DataManager::Init();
    EXPECT_FALSE(SoundManager::isSE);
    s->removeFromParent(true);
    auto again = open();
    EXPECT_FALSE(again->onButton()->visible);
    EXPECT_TRUE(again->offButton()->visible);

    // And back on.
    tapOn(*again->offButton());
    EXPECT_TRUE(SoundManager::isSE);
    tapOn(*again->closeButton());
    SoundManager::isSE = false;
    DataManager::Init();
    EXPECT_TRUE(SoundManager::isSE);
}

TEST_F(SettingsTest, CloseSitsBottomLeft) {
    auto s = open();
    const eng::Rectangle r = s->closeButton()->getBounds(nullptr);
    EXPECT_LT(r.x + r.width, 240);
    EXPECT_GT(r.y, 600);
    EXPECT_LE(r.y + r.height, 800);
}

}  // namespace
