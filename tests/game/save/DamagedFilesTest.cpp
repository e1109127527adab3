// Damaged and hostile save files: each one starts the game with the defaults,
// is never rewritten by reading it, and never crashes (these also run under
// the sanitizers).

#include <random>
#include <string>
#include <vector>

#include "SaveFixture.h"
#include "util/BlowfishECB.h"
#include "util/SaveContainer.h"

namespace {

// Feeds broken bytes to the save reader and checks that the game starts with its defaults. The
// tests first save real files whose values differ from the defaults, then cut, alter or replace
// those bytes, write them in place of a file, restart and look at the static state of DataManager,
// SoundManager and Manager. Because the real values differ, a reader that took over even part of a
// damaged file would show. The folder test needs no real files and puts directories where the
// files belong.
const std::vector<std::string> kNormal4(4, "Normal");

}  // namespace

class DamagedFilesTest : public SaveFixture {
protected:
    // A progress file and a settings file that differ from the defaults
    // everywhere a reader could go wrong.
    void writeRealFiles() {
        DataManager::Init();
        // Five stages with 3 stars give a total of 15, which the truncation test uses to prove
        // that the undamaged file is read.
        for (unsigned stage = 1; stage <= 5; ++stage) ASSERT_TRUE(DataManager::saveClearData(stage, 3));
        SoundManager::isSE = false;
        DataManager::isRate = true;
        // Five slots where the defaults have four, so a partly read list shows in its length as
        // well as in its keys.
        Manager::skin = {"Ninja", "Cat", "Bee", "Hat", "Devil"};
        Manager::effect = {"Frog", "Leaf", "Ice", "Snow", "Star"};
        ASSERT_TRUE(DataManager::saveSettingData());
        realData_ = readRaw(DataManager::FILE_DATA);
        realConfig_ = readRaw(DataManager::FILE_CONFIG);
    }

    // Starts the game on these bytes as the progress file, and checks it kept
    // the defaults without touching the file.
    void expectProgressDefaults(const std::string& bytes, const std::string& what) {
        writeRaw(DataManager::FILE_DATA, bytes);
        restart();
        EXPECT_EQ(DataManager::getStarCount(), 0u) << what;
        for (unsigned i = 0; i < Manager::MAX_STAGE; ++i) {
            if (DataManager::getClearStage(i) || DataManager::getClearStars(i) != 0) {
                ADD_FAILURE() << what << ": stage index " << i;
                // One report is enough; without the break a wrongly accepted file could add a
                // failure for each stage.
                break;
            }
        }
        EXPECT_EQ(DataManager::getCurrentClearStage(), 0u) << what;
        EXPECT_EQ(readRaw(DataManager::FILE_DATA), bytes) << what << ": an unreadable file is not rewritten";
    }

    // The counterpart for the settings file. It checks the values alone, not whether the file kept
    // its bytes.
    void expectSettingsDefaults(const std::string& bytes, const std::string& what) {
        writeRaw(DataManager::FILE_CONFIG, bytes);
        restart();
        EXPECT_TRUE(SoundManager::isSE) << what;
        EXPECT_FALSE(DataManager::isRate) << what;
        EXPECT_EQ(Manager::skin, kNormal4) << what;
        EXPECT_EQ(Manager::effect, kNormal4) << what;
    }

    static std::string encipher(const std::string& text) {
        // Gives the whole file format, container included, so the reader gets as far as the text
        // and has to refuse it there.
        return *DataManagerBase::encrypt(DataManagerBase::CIPHER, settings::SAVE_KEY, text);
    }

    // A container around ciphertext that was not padded by us.
    static std::string containerAround(const std::string& ciphertext) {
        std::string out;
        SaveContainer::append(ciphertext, out);
        return out;
    }

    // The bytes of the two good files, empty until writeRealFiles has run.
    std::string realData_, realConfig_;
};

TEST_F(DamagedFilesTest, EveryTruncationOfARealFileReadsAsNothing) {
    writeRealFiles();
    ASSERT_EQ(realData_.size(), 1859u);
    restart();
    ASSERT_EQ(DataManager::getStarCount(), 15u) << "the whole files read back";
    ASSERT_FALSE(SoundManager::isSE);

    // Starts at the empty file and stops one byte short of the whole one, which would rightly be
    // read.
    for (std::size_t n = 0; n < realData_.size(); ++n) {
        expectProgressDefaults(realData_.substr(0, n), "progress cut to " + std::to_string(n));
    }
    // Puts the good progress file back, so the settings are cut beside a progress file that reads
    // well.
    writeRaw(DataManager::FILE_DATA, realData_);
    for (std::size_t n = 0; n < realConfig_.size(); ++n) {
        expectSettingsDefaults(realConfig_.substr(0, n), "settings cut to " + std::to_string(n));
    }
}

TEST_F(DamagedFilesTest, HostileContainersAndTextsReadAsNothing) {
    writeRealFiles();
    const BlowfishECB cipher(settings::SAVE_KEY);
    std::string otherKey = settings::SAVE_KEY;
    // One bit of the last key byte differs: format and length stay right, and the deciphered bytes
    // are wrong.
    otherKey.back() = static_cast<char>(otherKey.back() ^ 1);
    const auto wrongKey = DataManagerBase::encrypt(DataManagerBase::CIPHER, otherKey, DataManager::makeClearData());
    std::string flipped = realData_;
    // Byte 929 lies in the ciphertext, which starts at 3. In ECB mode a changed block garbles its
    // own 8 bytes of text and no others, so the padding at the end survives and the text itself
    // must give the damage away.
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x40);
    std::string unpadded = *cipher.encrypt(DataManager::makeClearData());
    // Five "true" in place of "false" shorten the text from 1853 to 1848 characters, 231 whole
    // blocks, so the padding is a block of its own and dropping it leaves the bare text.
    unpadded.resize(unpadded.size() - BlowfishECB::BLOCK);  // the text ends in '>', no pad byte

    // The length V is twice the ciphertext size plus 1, in groups of 7 bits: 9D 11 is 29 * 128 +
    // 17 = 3729, or 1864 bytes where 1856 follow. The explicit string lengths keep the zero byte
    // of the even V. Texts with a config and a stage element carry values unlike both defaults, as
    // the table serves both files.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"huge V", std::string("\x0C\xFF\xFF\xFF\xFF", 5) + realData_.substr(3)},
        {"V one block longer than the file", std::string("\x0C\x9D\x11", 3) + realData_.substr(3)},
        {"even V", std::string("\x0C\x9D\x00", 3) + realData_.substr(3)},
        {"wrong marker", "\x0A" + realData_.substr(1)},
        {"ciphertext not a multiple of 8", containerAround(realData_.substr(3, 1855))},
        {"bad padding", containerAround(unpadded)},
        {"wrong key", *wrongKey},
        {"a flipped bit", flipped},
        {"broken XML", encipher("<data>\n  <stage no=\"1\" clear=\"true\" star=\"3\"/>\n  <stage no=\"2\" clear=\"tr")},
        {"no XML at all", encipher("stage 1 cleared with 3 stars")},
        {"bad UTF-8 in the text", encipher("<data><stage clear=\"true\" star=\"3\" no=\"\xFF\"/></data>")},
        {"empty text", encipher("")},
        {"a second root element",
         encipher("<data><config se=\"false\" rate=\"true\"/><stage no=\"1\" clear=\"true\" star=\"3\"/></data>"
                  "<extra/>")},
        {"text after the root", encipher("<data><config se=\"false\" rate=\"true\"/>"
                                         "<stage no=\"1\" clear=\"true\" star=\"3\"/></data>and more")},
        {"settings where progress belongs", realConfig_},
        {"too large", realData_ + std::string(DataManager::MAX_FILE_BYTES, '\0')},
    };
    for (const auto& [what, bytes] : cases) expectProgressDefaults(bytes, what);
    for (const auto& [what, bytes] : cases) {
        // That case is a good settings file and would be read as one here.
        if (what != "settings where progress belongs") expectSettingsDefaults(bytes, what);
    }
    expectSettingsDefaults(realData_, "progress where settings belong");
}

TEST_F(DamagedFilesTest, RandomBytesReadAsNothing) {
    writeRealFiles();
    // A fixed seed gives the same bytes in each run, so a failing round can be repeated by its
    // number.
    std::mt19937 random(20240601);
    for (int round = 0; round < 300; ++round) {
        std::string bytes(random() % 2100, '\0');
        for (char& c : bytes) c = static_cast<char>(random());
        // Odd rounds get a valid container, cut to whole blocks (2099 bytes become 2096), so that
        // the checks behind the container are reached too.
        if (round % 2 == 1 && bytes.size() > 3) {
            // An honest container around random ciphertext.
            bytes = containerAround(bytes.substr(0, bytes.size() / 8 * 8));
        }
        expectProgressDefaults(bytes, "random round " + std::to_string(round));
        expectSettingsDefaults(bytes, "random round " + std::to_string(round));
    }
}

TEST_F(DamagedFilesTest, AFolderInPlaceOfAFileReadsAsNothing) {
    // The folders must be there before Init, which would otherwise create the files.
    std::filesystem::create_directories(path(DataManager::FILE_DATA));
    std::filesystem::create_directories(path(DataManager::FILE_CONFIG));
    DataManager::Init();
    EXPECT_EQ(DataManager::loadData(DataManager::FILE_DATA), std::string());
    EXPECT_EQ(DataManager::getStarCount(), 0u);
    EXPECT_TRUE(SoundManager::isSE);
    EXPECT_FALSE(DataManager::saveClearData(1, 3)) << "the folder cannot be replaced";
}
