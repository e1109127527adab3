// The stage data reader: where each stage's record lives, the value forms,
// dispatch by element name, and the records it refuses.

#include <cmath>
#include <clocale>
#include <string>

#include "StageFixture.h"
#include "chara/Coin.h"
#include "maker/StageMaker.h"
#include "maker/StageValue.h"
#include "scene/BlockData.h"

namespace {

// A stage file of the given records (inner XML of each <stage>).
std::string file(std::initializer_list<const char*> records) {
    // The byte order mark, the declaration and the comment stand before the root so that each test
    // built on this also makes the reader get past them. Records keep the order of the list, so
    // the zero-based index given to loadXMLText counts along it.
    std::string s = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- template -->\n<data>\n";
    for (const char* r : records) s += std::string("<stage>") + r + "</stage>\n";
    return s + "</data>\n";
}

// One frog and one clear point are enough for a record to be accepted. A coin is not required, and
// with no area or data element the default size and quota apply.
const char* kMinimal = R"(<frog x="80" y="700"/><clear x="400" y="720"/>)";

TEST(StageLookup, RecordOfEveryFileBoundary) {
    struct Case {
        unsigned stage, file, index;
    };
    // The rows are the first and last stage of each file, which gives files of 10, 6, 7, 5, 8 and
    // 8 records. Stage 23, for example, follows the 16 stages of files 1 and 2, so it is the
    // seventh record of file 3, index 6.
    const Case cases[] = {{1, 1, 0},  {10, 1, 9}, {11, 2, 0}, {16, 2, 5}, {17, 3, 0}, {23, 3, 6},
                          {24, 4, 0}, {28, 4, 4}, {29, 5, 0}, {36, 5, 7}, {37, 6, 0}, {44, 6, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        const auto place = StageMaker::locate(c.stage);
        ASSERT_TRUE(place);
        EXPECT_EQ(place->file, c.file);
        EXPECT_EQ(place->index, c.index);
    }
    // Stage numbers start at 1 and are unsigned, so 0 must be refused before anything is
    // subtracted from it, or it would wrap to a huge number. 45 is the first number past the last
    // file.
    EXPECT_FALSE(StageMaker::locate(0));
    EXPECT_FALSE(StageMaker::locate(45));
    // The per-file counts and MAX_STAGE are kept separately. Changing one without the other fails
    // here.
    unsigned sum = 0;
    for (unsigned n : StageMaker::stageLevel) sum += n;
    EXPECT_EQ(sum, Manager::MAX_STAGE);
}

TEST(StageValues, NumbersIgnoreTheLocale) {
    // A locale whose decimal mark is a comma must not change how "2.5" reads.
    const char* before = std::setlocale(LC_NUMERIC, nullptr);
    // The text is copied because a later setlocale call may overwrite the string that its pointer
    // refers to.
    const std::string saved = before ? before : "C";
    // The first locale installed on the machine is taken. A failed setlocale returns null and
    // changes nothing, so the checks below still run where none of these exist.
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "C.UTF-8"})
        if (std::setlocale(LC_NUMERIC, name)) break;
    // A parser that follows a comma locale would stop at the point and give 2. Exact comparison is
    // fine, since 2.5 has an exact binary form.
    EXPECT_EQ(StageValue::toNumber("2.5"), 2.5);
    EXPECT_EQ(StageValue::toNumber(" -12 "), -12);
    EXPECT_EQ(StageValue::toNumber("+3"), 3);
    EXPECT_EQ(StageValue::toNumber("1e2"), 100);
    // The whole text must be a number once outer blanks are dropped, so "3px" is refused rather
    // than read as 3. "nan" and "inf" are refused too, although the C library's own parser accepts
    // them.
    for (const char* bad : {"", "  ", "2,5", "abc", "3px", "nan", "inf", "--1"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(StageValue::toNumber(bad));
    }
    // The locale belongs to the whole process, so it is put back for the tests that follow. The
    // checks above do not end the test on failure, so this line is still reached.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(StageValues, QuotaForms) {
    struct Case {
        const char* element;
        unsigned quota;
    };
    // A missing or empty max gives 0, but text that is no number gives 1. Fractions are cut, so
    // 2.7 gives 2, and a negative number gives 0 instead of wrapping in the unsigned result.
    const Case cases[] = {{"<data/>", 0},          {"<data max=\"\"/>", 0},  {"<data max=\"abc\"/>", 1},
                          {"<data max=\"2.7\"/>", 2}, {"<data max=\"3\"/>", 3}, {"<data max=\" 4 \"/>", 4},
                          {"<data max=\"-2\"/>", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        // The node passed to quota is only a handle into this document, so the document has to
        // outlive the call.
        pugi::xml_document d;
        ASSERT_TRUE(d.load_string(c.element));
        EXPECT_EQ(StageValue::quota(d.first_child()), c.quota);
    }
}

TEST(StageValues, PolyMultiAndAdd) {
    using P = std::vector<eng::Point>;
    // Sizes are compared first so that b is not read past its end. The tolerance is there because
    // 1.2 has no exact binary form, so 500 times 1.2 may miss 600 slightly.
    auto same = [](const P& a, const P& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (std::abs(a[i].x - b[i].x) > 1e-3 || std::abs(a[i].y - b[i].y) > 1e-3) return false;
        return true;
    };
    struct Case {
        const char *data, *multi, *add;
        P expected;
    };
    // Entries of multi and add pair with single numbers of data by position, not with vertices. In
    // ",,1.2" the first two entries are empty, so only the third number changes, from 500 to 600.
    // With "2," and "1" the first number becomes 0 * 2 + 1 = 1, where adding first would give 2.
    const Case cases[] = {
        {"0,800,500,900,0,900", "", "", {{0, 800}, {500, 900}, {0, 900}}},
        {"0,800,500,900,0,900", ",,1.2", "", {{0, 800}, {600, 900}, {0, 900}}},
        {"0,800,500,900,0,900", "", ",,100", {{0, 800}, {600, 900}, {0, 900}}},
        {"10,800,500,900,0,900", "2", "", {{20, 800}, {500, 900}, {0, 900}}},      // one entry: first number only
        {"0,800,500,900,0,900", ",x,,", ",,", {{0, 800}, {500, 900}, {0, 900}}},    // empty and non-numeric change nothing
        {"0,800,500,900,0,900", "2,", "1", {{1, 800}, {500, 900}, {0, 900}}},        // multiply first, then add
        {"0,800,500,900,0,900", "", "0,0,0,0,0,0,5,5", {{0, 800}, {500, 900}, {0, 900}}},  // beyond data: ignored
        {" 0, 800,\xE3\x80\x80" "500,900 ,0,900", "", "", {{0, 800}, {500, 900}, {0, 900}}},  // blanks and U+3000
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.data) + " | " + c.multi + " | " + c.add);
        EXPECT_TRUE(same(StageValue::polyVertices(c.data, c.multi, c.add), c.expected));
    }
    // A number past the float range reads as endless, never as a wrapped value.
    const P far = StageValue::polyVertices("0,800,7e125,900,0,-1e300", "", "");
    // 7e125 is the third number, so it is the x of vertex 1, and -1e300 is the sixth, the y of
    // vertex 2. The size is asserted because both are indexed next.
    ASSERT_EQ(far.size(), 3u);
    EXPECT_TRUE(std::isinf(far[1].x) && far[1].x > 0);
    EXPECT_TRUE(std::isinf(far[2].y) && far[2].y < 0);
}

TEST(StageDispatch, ElementTableByName) {
    struct Case {
        const char* name;
        unsigned code;
        StageMaker::Element element;
    };
    using E = StageMaker::Element;
    // boxc and pushcircle share code 11, so a code does not identify an element. Only the Element
    // value tells the two apart.
    const Case cases[] = {{"data", 9999, E::Data},        {"area", 0, E::Area},         {"frog", 1, E::Frog},
                          {"coin", 2, E::Coin},           {"clear", 3, E::Clear},       {"box", 10, E::Box},
                          {"boxc", 11, E::Boxc},          {"pushcircle", 11, E::PushCircle}, {"circle", 20, E::Circle},
                          {"poly", 30, E::Poly},          {"hills", 40, E::Hills},      {"curve", 50, E::Curve},
                          {"water", 60, E::Water},        {"wind", 70, E::Wind},        {"kinoko", 100, E::Kinoko},
                          {"push", 110, E::Push},         {"waller", 111, E::Waller},   {"gbox", 120, E::GBox},
                          {"ball", 130, E::Ball},         {"gear", 140, E::Gear},       {"tsukushi", 150, E::Tsukushi},
                          {"chainball", 160, E::ChainBall}, {"ringhole", 170, E::RingHole}, {"ringball", 180, E::RingBall},
                          {"chainsaw", 190, E::Chainsaw}, {"movebar", 200, E::MoveBar}, {"duster", 210, E::Duster},
                          {"rope", 220, E::Rope},         {"springbar", 230, E::SpringBar}, {"attacker", 240, E::Attacker},
                          {"bomb", 250, E::Bomb},         {"rotatebar", 260, E::RotateBar}};
    // Equal sizes make the table complete in both directions: an entry added to ListObj fails here
    // until it gets a row.
    EXPECT_EQ(std::size(cases), StageMaker::ListObj.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto* e = StageMaker::find(c.name);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->code, c.code);
        EXPECT_EQ(e->element, c.element);
    }
    // Names match in full and by case, so neither a capital nor a longer name that begins with
    // "box" is taken for box.
    EXPECT_EQ(StageMaker::find("Box"), nullptr);
    EXPECT_EQ(StageMaker::find("boxes"), nullptr);
}

using StageReader = StageFixture;

TEST_F(StageReader, SizeQuotaAndWallsFromTheRecord) {
    struct Case {
        const char* record;
        double width, height;
        unsigned quota;
    };
    // Where data or area is repeated, the values expected are those of the later element: quota 3
    // and size 1000 by 900.
    const std::string two = std::string(R"(<data max="1"/><data max="3"/><area width="600" height="480"/>)") +
                            R"(<area width="1000" height="900"/>)" + kMinimal;
    const std::string none = kMinimal;
    const std::string one = std::string(R"(<data max="2"/><area width="960" height="480"/>)") + kMinimal;
    // The cases hold bare pointers into the three strings above, which must therefore stay alive
    // and unchanged through the loop.
    const Case cases[] = {{none.c_str(), 480, 800, 0}, {one.c_str(), 960, 480, 2}, {two.c_str(), 1000, 900, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        BlockData blocks;
        StageMaker maker(1);
        EXPECT_EQ(&maker.loadXMLText(file({c.record}), 0, blocks), &blocks);
        ASSERT_TRUE(maker.ok());
        EXPECT_EQ(maker.stageWidth, c.width);
        EXPECT_EQ(maker.stageHeight, c.height);
        EXPECT_EQ(maker.shotCountQuota, c.quota);
        // The walls run from the origin to the stage size, so they have to follow the area element
        // or, without one, the default 480 by 800.
        EXPECT_EQ(blocks.wall, (std::array<double, 4>{0, 0, c.width, c.height}));
    }
}

TEST_F(StageReader, DocumentOrderAndSkippedChildren) {
    // The comment, the loose text and the processing instruction between the frogs are child nodes
    // but not elements, so the reader has to step over them without losing the second frog.
    const char* record = R"(<data max="2"/><area width="800" height="600"/>
        <frog x="10" y="20"/><!-- a note -->text<?pi x?><frog x="30" y="40"/>
        <Box left="0" top="0" right="10" bottom="10"/><unknown/>
        <box left="0" top="500" right="800" bottom="600"/><pushcircle/>
        <coin x="100" y="100" type="red" vec="right"/><coin x="200" y="100" vec="top"/>
        <clear x="300" y="500"/><clear x="500" y="500"/>)";
    BlockData blocks;
    StageMaker maker(1);
    maker.loadXMLText(file({record}), 0, blocks);
    ASSERT_TRUE(maker.ok());
    // Frog i is spread over frogX[i] and frogY[i], so both lists must grow together and in
    // document order.
    EXPECT_EQ(maker.frogX, (std::vector<double>{10, 30}));
    EXPECT_EQ(maker.frogY, (std::vector<double>{20, 40}));
    EXPECT_EQ(maker.clearX, (std::vector<double>{300, 500}));
    ASSERT_EQ(maker.coin.size(), 2u);
    EXPECT_EQ(maker.getCoinData(0)->x, 100);
    EXPECT_EQ(maker.getCoinData(1)->x, 200);
    EXPECT_EQ(maker.getCoinData(2), nullptr);
    // "Box" and <unknown> are skipped; box and pushcircle are queued as terrain.
    ASSERT_EQ(blocks.data.size(), 2u);
    // The names are read after the temporary file text has gone, so the queued entries must not
    // depend on it.
    EXPECT_STREQ(blocks.data[0].name(), "box");
    EXPECT_STREQ(blocks.data[1].name(), "pushcircle");
}

TEST_F(StageReader, RefusedRecordsBuildNothing) {
    struct Case {
        const char* what;
        std::string text;
        unsigned index;
        unsigned stage;
        const char* message;
    };
    // Four frogs are the limit. The clear point and coin are present so that the frog count is the
    // only reason to refuse.
    const std::string five = std::string(R"(<frog x="1" y="1"/><frog x="2" y="1"/><frog x="3" y="1"/><frog x="4" y="1"/>)") +
                             R"(<frog x="5" y="1"/><clear x="9" y="9"/><coin x="1" y="1" vec="top"/>)";
    // The index counts from 0 but the message counts from 1, so asking for index 3 of a one-record
    // file reports "no record 4".
    const Case cases[] = {
        {"no frog", file({R"(<coin x="1" y="1" vec="top"/><clear x="9" y="9"/>)"}), 0, 1, "no frog"},
        {"five frogs", file({five.c_str()}), 0, 1, "5 frogs"},
        {"no clear point", file({R"(<frog x="1" y="1"/><coin x="1" y="1" vec="top"/>)"}), 0, 1, "no clear point"},
        {"missing record", file({kMinimal}), 3, 1, "no record 4"},
        {"not XML", "<data><stage>", 0, 1, "does not parse"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BlockData blocks;
        StageMaker maker(c.stage);
        maker.loadXMLText(c.text, c.index, blocks);
        EXPECT_FALSE(maker.ok());
        EXPECT_NE(maker.error().find(c.message), std::string::npos) << maker.error();
        // The "no frog" record holds a valid coin and clear point, yet nothing of it may remain,
        // so a refusal leaves no half-built stage.
        EXPECT_TRUE(maker.coin.empty());
        EXPECT_TRUE(maker.frogX.empty());
        EXPECT_TRUE(blocks.data.empty());
    }
    for (unsigned stage : {0u, 45u, 1000u}) {
        BlockData blocks;
        StageMaker maker(stage);
        maker.loadXML(blocks);
        EXPECT_FALSE(maker.ok());
        EXPECT_NE(maker.error().find("no such stage"), std::string::npos);
    }
}

TEST_F(StageReader, EveryStageNumberFindsAnAcceptedRecord) {
    // Every stage number finds a record that the reader accepts.
    for (unsigned stage = 1; stage <= Manager::MAX_STAGE; ++stage) {
        SCOPED_TRACE(stage);
        BlockData blocks;
        StageMaker maker(stage);
        maker.loadXML(blocks);
        EXPECT_TRUE(maker.ok()) << maker.error();
        // Stages 39 to 44 start with two frogs, the earlier ones with one.
        EXPECT_EQ(maker.frogX.size(), stage >= 39 ? 2u : 1u);
        // The fixture empties these lists once per test, so the loop does it itself to give each
        // stage the same fresh start.
        GManager::reset();
        CallBack::clear();
    }
    BlockData blocks;
    StageMaker first(1);
    first.loadXML(blocks);
    // These values differ from the defaults of 480, 800 and 0, so they show that the record was
    // really read.
    EXPECT_EQ(first.stageWidth, 600);
    EXPECT_EQ(first.stageHeight, 480);
    EXPECT_EQ(first.shotCountQuota, 1u);
}

}  // namespace
