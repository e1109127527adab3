// Progress and settings: the first start, reading both documents, the
// questions the clear screen asks, and what reaches the files.

#include <optional>
#include <string>
#include <vector>

#include "SaveFixture.h"

namespace {

// Checks how progress and settings are read, what the questions about a clear answer, and what a
// save leaves on disk. Most tests build an XML text, write it through the fixture in the save
// format, restart so that the static state comes from the file, and then ask DataManager. Others
// go the opposite way: they change the state, save, and compare the file's text or bytes. Stage
// numbers start at 1 in the save and check calls, while the getters take an index from 0.
struct Row {
    std::optional<std::string> clear;
    std::optional<std::string> star;
};

// A progress document with one stage element per row.
std::string progressText(const std::vector<Row>& rows) {
    std::string xml = "<data>\n";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        xml += "  <stage no=\"" + std::to_string(i + 1) + "\"";
        // An empty optional leaves the attribute out altogether, which the reader may treat
        // differently from a text it cannot use.
        if (rows[i].clear) xml += " clear=\"" + *rows[i].clear + "\"";
        if (rows[i].star) xml += " star=\"" + *rows[i].star + "\"";
        xml += "/>\n";
    }
    return xml + "</data>";
}

// Stages 1 to `cleared` cleared with `stars` each, the rest not.
std::string progressCleared(unsigned cleared, const std::string& stars = "3") {
    std::vector<Row> rows;
    // Writes a row for each stage, so with fewer than 44 cleared an uncleared stage follows the
    // last cleared one, which the progress mark depends on.
    for (unsigned i = 0; i < Manager::MAX_STAGE; ++i) {
        rows.push_back(i < cleared ? Row{"true", stars} : Row{"false", "0"});
    }
    return progressText(rows);
}

// Compared character by character with the written file, so the indents, the attribute order and
// the missing line break at the end all count.
const std::string kDefaultSettings =
    "<data>\n"
    "  <config se=\"true\" rate=\"false\"/>\n"
    "  <frog skin=\"Normal\" effect=\"Normal\"/>\n"
    "  <frog skin=\"Normal\" effect=\"Normal\"/>\n"
    "  <frog skin=\"Normal\" effect=\"Normal\"/>\n"
    "  <frog skin=\"Normal\" effect=\"Normal\"/>\n"
    "</data>";

}  // namespace

using DataManagerTest = SaveFixture;

TEST_F(DataManagerTest, FileNamesLieBelowTheSaveFolder) {
    EXPECT_EQ(std::string(DataManager::FILE_DATA), std::string(DataManager::filePath) + "data.ksd");
    EXPECT_EQ(std::string(DataManager::FILE_CONFIG), std::string(DataManager::filePath) + "config.ksd");
    // The closing slash matters, as the file names are appended to this folder directly.
    EXPECT_EQ(std::string(DataManager::filePath), "kesaro/velmo/");
}

TEST_F(DataManagerTest, FirstStartWritesTheWorkedExampleAndDefaultSettings) {
    DataManager::Init();

    ASSERT_TRUE(std::filesystem::is_directory(dir_ / "kesaro" / "velmo"));
    const std::string data = readRaw(DataManager::FILE_DATA);
    // One marker byte, two length bytes and the ciphertext. The text of 1853 characters is padded
    // to 1856, the next multiple of the 8-byte block.
    ASSERT_EQ(data.size(), 1859u);  // 1 + 2 + 1,856
    EXPECT_EQ(static_cast<unsigned char>(data[0]), 0x0C);
    // 0x9D holds 29 with the top bit set for a further byte, and 0x01 holds 1: 29 * 128 + 1 =
    // 3713, which is 2 * 1856 + 1.
    EXPECT_EQ(static_cast<unsigned char>(data[1]), 0x9D);  // V = 3,713
    EXPECT_EQ(static_cast<unsigned char>(data[2]), 0x01);

    const std::string text = readText(DataManager::FILE_DATA);
    // Two lines of 7 characters for the root's tags (the last without a line break), 9 stage lines
    // of 41 and 35 of 42: 7 + 369 + 1470 + 7 = 1853.
    EXPECT_EQ(text.size(), 1853u);
    EXPECT_EQ(text, DataManager::makeClearData());
    // 89 characters are the opening line of 7 and two stage lines of 41.
    EXPECT_EQ(text.substr(0, 89),
              "<data>\n"
              "  <stage no=\"1\" clear=\"false\" star=\"0\"/>\n"
              "  <stage no=\"2\" clear=\"false\" star=\"0\"/>\n");
    EXPECT_EQ(text.substr(text.size() - 50), "\n  <stage no=\"44\" clear=\"false\" star=\"0\"/>\n</data>");

    EXPECT_EQ(readText(DataManager::FILE_CONFIG), kDefaultSettings);
    // The second start reads the files that the first one wrote, so the defaults must survive the
    // way through the file.
    restart();
    EXPECT_TRUE(SoundManager::isSE);
    EXPECT_FALSE(DataManager::isRate);
    EXPECT_EQ(Manager::skin, std::vector<std::string>(4, "Normal"));
    EXPECT_EQ(Manager::effect, std::vector<std::string>(4, "Normal"));
    EXPECT_EQ(DataManager::getStarCount(), 0u);
}

TEST_F(DataManagerTest, ProgressTextsReadAsTheGameReadsThem) {
    struct Case {
        const char* what;
        Row row;
        bool cleared;
        unsigned stars;
    };
    // The clear text must be exactly "true". The star text is read as a number, cut to a whole one
    // and held between 0 and 3: "2.7" gives 2, "1e999" overflows to infinity and gives 3, and a
    // text that is no number gives 0.
    const std::vector<Case> cases = {
        {"true and 3", {"true", "3"}, true, 3},
        {"capital TRUE is no truth", {"TRUE", "1"}, false, 1},
        {"1 is a number, no truth", {"1", "1"}, false, 1},
        {"fraction cut", {"true", "2.7"}, true, 2},
        {"star x", {"true", "x"}, true, 0},
        {"star missing", {"true", std::nullopt}, true, 0},
        {"clear missing", {std::nullopt, "2"}, false, 2},
        {"blanks around a number", {"true", " 2 "}, true, 2},
        {"hexadecimal", {"true", "0x2"}, true, 2},
        {"too many stars are kept at 3", {"true", "7"}, true, 3},
        {"infinite stars are kept at 3", {"true", "1e999"}, true, 3},
        {"negative stars are 0", {"true", "-2"}, true, 0},
        {"nan is no number", {"true", "nan"}, true, 0},
    };
    for (const auto& c : cases) {
        writeText(DataManager::FILE_DATA, progressText({c.row}));
        restart();
        EXPECT_EQ(DataManager::getClearStage(0), c.cleared) << c.what;
        EXPECT_EQ(DataManager::getClearStars(0), c.stars) << c.what;
        // The total counts the stars of an uncleared stage too: with the clear attribute missing
        // and star "2" it is 2.
        EXPECT_EQ(DataManager::getStarCount(), c.stars) << c.what;
        EXPECT_FALSE(DataManager::getClearStage(1)) << c.what << ": stages without an element keep the defaults";
    }
}

TEST_F(DataManagerTest, ProgressMarkIsTheLastClearedStageBeforeAnUnclearedOne) {
    writeText(DataManager::FILE_DATA, progressCleared(5));
    restart();
    for (unsigned i = 0; i < Manager::MAX_STAGE; ++i) EXPECT_EQ(DataManager::getClearStage(i), i < 5) << i;
    // The mark is an index here: with stages 1 to 5 cleared, the fifth has index 4.
    EXPECT_EQ(DataManager::getCurrentClearStage(), 4u);
    EXPECT_EQ(DataManager::getStarCount(), 15u);

    // Only an uncleared stage whose clear text is no number moves the mark.
    writeText(DataManager::FILE_DATA, progressText({{"true", "1"}, {"true", "1"}, {"0", "0"}}));
    restart();
    // The third stage's "0" is a number, so it does not count as the uncleared stage that sets the
    // mark, and the mark stays at 0.
    EXPECT_EQ(DataManager::getCurrentClearStage(), 0u);
    writeText(DataManager::FILE_DATA, progressText({{"true", "1"}, {"true", "1"}, {"TRUE", "0"}}));
    restart();
    // "TRUE" is neither the truth nor a number, so the third stage sets the mark to the one before
    // it, index 1.
    EXPECT_EQ(DataManager::getCurrentClearStage(), 1u);

    // None or all cleared: 0.
    writeText(DataManager::FILE_DATA, progressCleared(44));
    restart();
    EXPECT_EQ(DataManager::getCurrentClearStage(), 0u);
    // 44 stages with 3 stars each; the mark is 0 because no uncleared stage follows.
    EXPECT_EQ(DataManager::getStarCount(), 132u);

    // Elements after the 44th are ignored; the `no` attributes are not looked at.
    std::vector<Row> rows(50, Row{"true", "3"});
    writeText(DataManager::FILE_DATA, progressText(rows));
    restart();
    EXPECT_EQ(DataManager::getStarCount(), 132u);
    // Index 44 is the first one past the end. The getters answer it with false and 0, even though
    // the file had an element there.
    EXPECT_FALSE(DataManager::getClearStage(44));
    EXPECT_EQ(DataManager::getClearStars(44), 0u);
}

TEST_F(DataManagerTest, SettingsTextsReadAsTheGameReadsThem) {
    // Puts a progress file in place first, because a start without one replaces an unreadable
    // settings file by the defaults.
    DataManager::Init();

    struct Case {
        const char* what;
        std::string text;
        bool se, rate;
        std::vector<std::string> skins, effects;
        std::size_t tutorials;
    };
    const std::vector<std::string> normal4(4, "Normal");
    // With one config element present, a missing attribute reads as false, so se turns off
    // although its default is on. Without exactly one config element the defaults stay, slots
    // included. Frog elements fill the slots in order, and slots without an element keep Normal.
    // Keys must match exactly: "normal" and "Cupcake " with its blank both become Normal.
    const std::vector<Case> cases = {
        {"se false", "<data><config se=\"false\" rate=\"true\"/></data>", false, true, normal4, normal4, 0},
        {"se missing", "<data><config rate=\"false\"/></data>", false, false, normal4, normal4, 0},
        {"capital True", "<data><config se=\"True\" rate=\"1\"/></data>", false, false, normal4, normal4, 0},
        {"two slots set, the others kept",
         "<data><config se=\"true\" rate=\"false\"/><frog skin=\"Ninja\" effect=\"FW1_\"/>"
         "<frog skin=\"Cupcake\" effect=\"Frog\"/><tutorial no=\"true\"/><tutorial/></data>",
         true, false, {"Ninja", "Cupcake", "Normal", "Normal"}, {"FW1_", "Frog", "Normal", "Normal"}, 2},
        {"five frogs give five slots",
         "<data><config se=\"true\" rate=\"false\"/><frog skin=\"Flower\" effect=\"Heart\"/>"
         "<frog skin=\"Heart\" effect=\"Star\"/><frog skin=\"Cat\" effect=\"Ice\"/>"
         "<frog skin=\"Bee\" effect=\"Snow\"/><frog skin=\"Devil\" effect=\"Leaf\"/></data>",
         true, false, {"Flower", "Heart", "Cat", "Bee", "Devil"}, {"Heart", "Star", "Ice", "Snow", "Leaf"}, 0},
        {"keys not in the tables become Normal",
         "<data><config se=\"true\" rate=\"false\"/><frog skin=\"Dragon\" effect=\"\"/><frog effect=\"normal\"/>"
         "<frog skin=\"Cupcake \" effect=\"Frog\"/></data>",
         true, false, normal4, {"Normal", "Normal", "Frog", "Normal"}, 0},
        {"two config elements: nothing is read",
         "<data><config se=\"false\" rate=\"true\"/><config se=\"false\"/><frog skin=\"Ninja\" effect=\"Frog\"/></data>",
         true, false, normal4, normal4, 0},
        {"no config element: nothing is read", "<data><frog skin=\"Ninja\" effect=\"Frog\"/></data>", true, false,
         normal4, normal4, 0},
        {"not well-formed: nothing is read", "<data><config se=\"false\" rate=\"true\"/>", true, false, normal4,
         normal4, 0},
    };
    for (const auto& c : cases) {
        writeText(DataManager::FILE_CONFIG, c.text);
        restart();
        EXPECT_EQ(SoundManager::isSE, c.se) << c.what;
        EXPECT_EQ(DataManager::isRate, c.rate) << c.what;
        EXPECT_EQ(Manager::skin, c.skins) << c.what;
        EXPECT_EQ(Manager::effect, c.effects) << c.what;
        // Tutorial elements are counted whether or not they have an attribute, hence 2 in the case
        // with two slots.
        EXPECT_EQ(DataManager::tutorialEntries().size(), c.tutorials) << c.what;
    }
}

TEST_F(DataManagerTest, HugeSlotListsAreCappedSoTheRewrittenFileStaysReadable) {
    DataManager::Init();
    std::string text = "<data><config se=\"false\" rate=\"true\"/>";
    // A bare frog element takes 7 bytes but is written back as a line of 40 with both keys, so
    // 70,000 of them would grow from 490,000 bytes to 2,800,000 if the list were not capped.
    for (int i = 0; i < 70000; ++i) text += "<frog/>";
    for (int i = 0; i < 40000; ++i) text += "<tutorial/>";
    text += "</data>";
    writeText(DataManager::FILE_CONFIG, text);
    // Makes sure the file is read at all: a file over the limit would be refused and the caps
    // below not be tested.
    ASSERT_LT(readRaw(DataManager::FILE_CONFIG).size(), DataManager::MAX_FILE_BYTES) << "under the size limit";
    restart();
    EXPECT_FALSE(SoundManager::isSE);
    EXPECT_EQ(Manager::skin.size(), DataManager::MAX_SLOTS);
    EXPECT_EQ(DataManager::tutorialEntries().size(), DataManager::MAX_TUTORIAL_ENTRIES);
    ASSERT_TRUE(DataManager::saveSettingData());
    // Measured after the save, so it covers the capped slots and tutorial entries together with
    // the container.
    EXPECT_LT(readRaw(DataManager::FILE_CONFIG).size(), 8192u);
    restart();
    EXPECT_FALSE(SoundManager::isSE) << "the rewritten file is read at the next start";
    EXPECT_TRUE(DataManager::isRate);
}

TEST_F(DataManagerTest, TheWriterWritesOnlyKeysTheReaderTakes) {
    DataManager::Init();
    SoundManager::isSE = false;
    // Written as it is, this byte would make the whole file unreadable at the next start, and the
    // sound setting would be lost with it.
    Manager::skin[1] = "Ninja\xFF";  // not UTF-8
    // 0xC3 opens a two-byte character, but the "o" after it cannot continue one.
    Manager::effect[2] = "Fr\xC3og";
    Manager::skin[3] = "Cupcake";
    ASSERT_TRUE(DataManager::saveSettingData());
    restart();
    EXPECT_FALSE(SoundManager::isSE) << "the settings file is readable";
    // The two broken keys fall back to Normal, while the good key in the last slot is kept, so one
    // bad slot does not cost the others.
    EXPECT_EQ(Manager::skin, (std::vector<std::string>{"Normal", "Normal", "Normal", "Cupcake"}));
    EXPECT_EQ(Manager::effect, std::vector<std::string>(4, "Normal"));
}

TEST_F(DataManagerTest, SettingsSurviveARestartAndFiveSlotsAreWrittenBack) {
    DataManager::Init();
    SoundManager::isSE = false;
    DataManager::isRate = true;
    // Skins and effects are two lists of the same length; the slots at one position share a frog
    // element in the file.
    Manager::skin = {"Ninja", "Cat", "Bee", "Hat", "Devil"};
    Manager::effect = {"Frog", "Leaf", "Ice", "Snow", "Star"};
    ASSERT_TRUE(DataManager::saveSettingData());
    EXPECT_EQ(readText(DataManager::FILE_CONFIG),
              "<data>\n"
              "  <config se=\"false\" rate=\"true\"/>\n"
              "  <frog skin=\"Ninja\" effect=\"Frog\"/>\n"
              "  <frog skin=\"Cat\" effect=\"Leaf\"/>\n"
              "  <frog skin=\"Bee\" effect=\"Ice\"/>\n"
              "  <frog skin=\"Hat\" effect=\"Snow\"/>\n"
              "  <frog skin=\"Devil\" effect=\"Star\"/>\n"
              "</data>");

    // Without the restart the checks below would see the values set above and not those in the
    // file.
    restart();
    EXPECT_FALSE(SoundManager::isSE);
    EXPECT_TRUE(DataManager::isRate);
    EXPECT_EQ(Manager::skin, (std::vector<std::string>{"Ninja", "Cat", "Bee", "Hat", "Devil"}));
    EXPECT_EQ(Manager::effect, (std::vector<std::string>{"Frog", "Leaf", "Ice", "Snow", "Star"}));

    // Tutorial entries are carried through to the next settings file.
    writeText(DataManager::FILE_CONFIG, "<data><config se=\"true\" rate=\"false\"/><tutorial no=\"x\"/></data>");
    restart();
    ASSERT_TRUE(DataManager::saveSettingData());
    // The entry comes after the frog elements, and its "x" is written back as "true", so the
    // number of entries is carried over and not their text.
    EXPECT_NE(readText(DataManager::FILE_CONFIG).find("\n  <tutorial no=\"true\"/>\n</data>"), std::string::npos);
}

TEST_F(DataManagerTest, MissingProgressKeepsAReadableSettingsFile) {
    writeText(DataManager::FILE_CONFIG,
              "<data><config se=\"false\" rate=\"true\"/><frog skin=\"Ninja\" effect=\"Frog\"/></data>");
    const std::string before = readRaw(DataManager::FILE_CONFIG);
    // There is a settings file but no progress file, so Init has to create one and leave the other
    // alone.
    DataManager::Init();
    EXPECT_EQ(readRaw(DataManager::FILE_CONFIG), before) << "the player's settings are not replaced";
    EXPECT_FALSE(SoundManager::isSE);
    EXPECT_TRUE(DataManager::isRate);
    EXPECT_EQ(Manager::skin[0], "Ninja");
    EXPECT_EQ(readText(DataManager::FILE_DATA), DataManager::makeClearData());

    // An unreadable settings file is replaced by the defaults then.
    std::filesystem::remove(path(DataManager::FILE_DATA));
    writeRaw(DataManager::FILE_CONFIG, "garbage");
    restart();
    EXPECT_EQ(readText(DataManager::FILE_CONFIG), kDefaultSettings);
    EXPECT_TRUE(SoundManager::isSE);
}

TEST_F(DataManagerTest, CheckNewStageOnlyForAnUnclearedStageAndNext) {
    writeText(DataManager::FILE_DATA, progressCleared(4));
    restart();
    // Four cleared stages give index 3. The mark is checked before the questions because some of
    // them change it.
    ASSERT_EQ(DataManager::getCurrentClearStage(), 3u);
    // Stage 44 is not cleared, but it is the last and has no next stage to open.
    EXPECT_FALSE(DataManager::checkNewStage(44));
    EXPECT_FALSE(DataManager::checkNewStage(0));
    EXPECT_FALSE(DataManager::checkNewStage(4)) << "stage 4 is cleared";
    EXPECT_FALSE(DataManager::checkNewStage(3));
    EXPECT_EQ(DataManager::getCurrentClearStage(), 3u) << "false leaves the mark alone";
    // The question has a side effect: on true it stores the number it was given, 5, and not the
    // index 4 that reading a file would give.
    EXPECT_TRUE(DataManager::checkNewStage(5));
    EXPECT_EQ(DataManager::getCurrentClearStage(), 5u) << "true sets the mark to the stage number";
    // The stages in between are not cleared either, so the answer depends on the asked stage
    // alone. 43 is the highest number that can give true.
    EXPECT_TRUE(DataManager::checkNewStage(43));
    EXPECT_EQ(DataManager::getCurrentClearStage(), 43u);
}

TEST_F(DataManagerTest, SkinThresholdsAndRecords) {
    struct Case {
        const char* what;
        unsigned cleared;        // stages 1.. cleared with 1 star each
        unsigned stage, stars;   // the clear asked about
        bool newSkin, newRecord;
    };
    // The total is worked out as if the new stars replaced the stored ones. With 7 stages at 1
    // star, 3 stars on stage 7 make 7 - 1 + 3 = 9, which passes 8 without landing on it and still
    // gives a skin. From 4 to 5 no threshold is crossed, so that clear is a record without a skin.
    const std::vector<Case> cases = {
        {"total 3 plus one star reaches 4", 3, 1, 2, true, true},
        {"total 4 plus one star reaches 5", 4, 1, 2, false, true},
        {"a first clear that reaches 4", 3, 4, 1, true, true},
        {"crossing 8 from 7 by two stars", 7, 7, 3, true, true},
        {"equal stars", 4, 2, 1, false, false},
        {"fewer stars than stored never lower anything", 8, 3, 0, false, false},
        {"stage outside 1 to 44", 3, 45, 3, false, false},
    };
    for (const auto& c : cases) {
        writeText(DataManager::FILE_DATA, progressCleared(c.cleared, "1"));
        // Reads the stars afresh for each case, so no answer can depend on the case before it.
        restart();
        EXPECT_EQ(DataManager::checkNewSkin(c.stage, c.stars), c.newSkin) << c.what;
        // Asked after the skin question about the same clear, and it still sees the old stars:
        // neither question stores the new ones.
        EXPECT_EQ(DataManager::checkNewRecord(c.stage, c.stars), c.newRecord) << c.what;
    }
    writeText(DataManager::FILE_DATA, progressCleared(1, "3"));
    restart();
    EXPECT_FALSE(DataManager::checkNewRecord(1, 3));
    // Five stars count as no more than the 3 a stage can hold, so this equals the stored best.
    EXPECT_FALSE(DataManager::checkNewRecord(1, 5)) << "3 stored stars are the best";
}

TEST_F(DataManagerTest, ClearsAreSavedOnlyWhenTheClearScreenHasReason) {
    DataManager::Init();
    // The clear screen's rule: save when any of the three questions says yes.
    auto clearScreen = [](unsigned stage, unsigned stars) {
        // The three answers are fetched before they are combined, so that || cannot skip a call,
        // and before the save, which would replace the stars they compare with.
        const bool newStage = DataManager::checkNewStage(stage);
        const bool newSkin = DataManager::checkNewSkin(stage, stars);
        const bool newRecord = DataManager::checkNewRecord(stage, stars);
        if (newStage || newSkin || newRecord) return DataManager::saveClearData(stage, stars);
        // False also stands for a failed save, so the checks below compare the file's bytes to
        // tell that nothing was written.
        return false;
    };
    ASSERT_TRUE(clearScreen(1, 2)) << "a first clear is always saved";
    const std::string saved = readRaw(DataManager::FILE_DATA);
    EXPECT_NE(readText(DataManager::FILE_DATA).find("<stage no=\"1\" clear=\"true\" star=\"2\"/>"), std::string::npos);

    EXPECT_FALSE(clearScreen(1, 2)) << "equal stars";
    EXPECT_FALSE(clearScreen(1, 1)) << "fewer stars";
    EXPECT_EQ(readRaw(DataManager::FILE_DATA), saved) << "nothing was written";

    // From 2 to 3 stars the stage is not new and the total crosses no skin threshold, so the
    // record alone is the reason to save.
    ASSERT_TRUE(clearScreen(1, 3));
    restart();
    EXPECT_TRUE(DataManager::getClearStage(0));
    EXPECT_EQ(DataManager::getClearStars(0), 3u);
    // 0 and 45 lie just outside the stage numbers and are refused.
    EXPECT_FALSE(DataManager::saveClearData(0, 3));
    EXPECT_FALSE(DataManager::saveClearData(45, 3));
}

TEST_F(DataManagerTest, AnInterruptedWriteLeavesTheOldProgressReadable) {
    DataManager::Init();
    ASSERT_TRUE(DataManager::saveClearData(1, 3));
    const std::string before = readRaw(DataManager::FILE_DATA);

    std::string tempSeen;
    // The hook runs when the new bytes are complete but not yet under the real name, and false
    // gives up the write there. It is given the path of the temporary file.
    eng::Files::setBeforeRenameHook([&](const std::string& temp) {
        tempSeen = temp;
        return false;  // the power goes out here
    });
    EXPECT_FALSE(DataManager::saveClearData(2, 3));
    // The hook holds for later writes too and refers to a local variable, so it must be taken out
    // before the next save.
    eng::Files::setBeforeRenameHook(nullptr);

    EXPECT_EQ(readRaw(DataManager::FILE_DATA), before);
    // Also shows that the hook ran, as an empty path would not exist.
    EXPECT_TRUE(std::filesystem::exists(tempSeen)) << "the new bytes were in a file of their own";
    // Drops what is in memory, so the answers below come from the old file: stage 1 cleared and
    // stage 2 not.
    restart();
    EXPECT_TRUE(DataManager::getClearStage(0));
    EXPECT_EQ(DataManager::getClearStars(0), 3u);
    EXPECT_FALSE(DataManager::getClearStage(1));

    // The leftover does not stand in the way of the next save.
    ASSERT_TRUE(DataManager::saveClearData(2, 1));
    restart();
    EXPECT_TRUE(DataManager::getClearStage(1));
}

TEST_F(DataManagerTest, AFailedWriteGivesFalseAndKeepsTheOldFile) {
    DataManager::Init();
    ASSERT_TRUE(DataManager::saveClearData(1, 3));
    const std::string before = readRaw(DataManager::FILE_DATA);
    // The write breaks off before the new file takes the name.
    eng::Files::setBeforeRenameHook([](const std::string&) { return false; });
    EXPECT_FALSE(DataManager::saveClearData(2, 3));
    eng::Files::setBeforeRenameHook(nullptr);
    // Compared as raw bytes, so even a rewrite with changed content that still reads well would be
    // noticed.
    EXPECT_EQ(readRaw(DataManager::FILE_DATA), before);
    // The hook is gone by now and the folder exists, so it is the name that is refused.
    EXPECT_FALSE(DataManager::saveData("kesaro/velmo/other.ksd")) << "only the two files are written";
}
