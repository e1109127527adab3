// The shipped stage files: the checker passes over them and fails, naming
// file, stage and element, on broken copies; the game binary shows each
// stage of the first file headless.

#include <gtest/gtest.h>

#include <SDL_image.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Status is the child's exit code, or -1 when it could not be started or did not exit by itself (a
// signal, say), so -1 can stand for neither the 0 nor the 1 the tests ask for.
struct Outcome {
    int status;
    std::string output;
};

// The command goes through the shell, so callers must quote paths. Errors are merged into the same
// pipe, and the output is read to its end before the wait, since a child blocked on a full pipe
// would never finish. A line longer than the buffer arrives in pieces that join up unchanged.
Outcome run(const std::string& command) {
    Outcome r{-1, ""};
    FILE* p = ::popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (std::fgets(buf.data(), buf.size(), p)) r.output += buf.data();
    // The value from pclose is a wait status, not the exit code: an exit with 1 has to be unpacked
    // by WEXITSTATUS before it can be compared with 1.
    const int status = ::pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Binary, so that a file edited in memory and written back differs only by the edit. A file that
// cannot be opened reads as an empty string, which the caller notices because its search text is
// then not found.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives each test its own copies of the six stage files, so that a test may damage them without
// touching the shipped assets.
class StageFiles : public ::testing::Test {
public:
    // Must work when called again within one test, as the broken-copies test does: the folder is
    // removed first because copy_file refuses an existing target. The process id in the name keeps
    // test processes running side by side apart.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("velmo-stages-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (int k = 1; k <= 6; ++k) {
            const std::string name = "stagelevel" + std::to_string(k) + ".xml";
            fs::copy_file(fs::path(VELMO_TEST_ASSETS) / "stages" / name, dir / name);
        }
    }
    // The game test puts its screenshots and documents folder under dir too, so they go with it.
    void TearDown() override { fs::remove_all(dir); }

    Outcome check(const std::string& options = "") const {
        // The options stand unquoted so that the shell splits them into words; with none, the
        // extra blank is ignored. The folder is quoted, as a temporary path may hold blanks.
        return run(std::string("\"") + VELMO_STAGECHECK + "\" " + options + " \"" + dir.string() + "\"");
    }

    fs::path dir;
};

TEST_F(StageFiles, ShippedFilesPass) {
    const Outcome r = check();
    EXPECT_EQ(r.status, 0) << r.output;
    // The status alone would not show that all six files were looked at; the summary line does.
    EXPECT_NE(r.output.find("6 file(s), 0 fault(s)"), std::string::npos) << r.output;
}

// The pixels of the bakes at 1080 x 1920 (2.25 device pixels a stage pixel)
// of stage 1, the smallest (600 x 480): the terrain and the wall tile, each
// counted once over the shapes' tile grid (rows of 1024 px, every column's
// own 384-px slice), cut to what is drawn on each and less what the sky
// covers. Pinned: a change of the grid or of the stage shows here.
TEST_F(StageFiles, BakesReportedAtPhoneSize) {
    const Outcome r = check("--bakes");
    EXPECT_EQ(r.status, 0) << r.output;
    // The total is the sum of the two parts, 2834512 + 17867344 = 20701856, and stays below the
    // 48000000 px budget that the last of the broken copies exceeds.
    EXPECT_NE(r.output.find("stagelevel1.xml: stage 1: bakes at 1080 x 1920: terrain 2834512 px, backdrop 17867344 px, "
                            "total 20701856 px\n"),
              std::string::npos)
        << r.output;
    std::size_t lines = 0;
    // Each search starts one past the last hit; starting at the hit itself would find it again for
    // ever.
    for (std::size_t at = r.output.find(": bakes at "); at != std::string::npos; at = r.output.find(": bakes at ", at + 1))
        ++lines;
    EXPECT_EQ(lines, 44u);  // one a stage
    EXPECT_EQ(check().output.find(": bakes at "), std::string::npos);  // only when asked
}

TEST_F(StageFiles, BrokenCopiesFailNamingTheFault) {
    // One edit and the line it must provoke. As just the first occurrence is replaced, `from` has
    // to be long enough for that occurrence to lie in the stage the fault names. An empty `to`
    // deletes the text.
    struct Case {
        int file;
        std::string from, to;  // first occurrence in the file
        std::string fault;     // a line the checker must print
    };
    // Edits are kept small so that the wanted fault is easy to trace. One frog replaced by itself
    // and four more makes 5, over the limit of 4. The triangle 240,420 300,396 360,420 becomes a
    // straight line when its middle y is 420, and turns the other way round when its last two
    // vertices swap. The pickable box grows from 110 x 90 = 9900 to 110 x 150 = 16500 px2. An
    // extra empty stage makes 11 records of 10.
    const Case cases[] = {
        {1, R"(<frog x="90" y="410"/>)", "", "stagelevel1.xml: stage 1: no frog"},
        {1, R"(<clear x="540" y="420"/>)", "", "stagelevel1.xml: stage 1: no clear point"},
        {1, R"(<frog x="90" y="410"/>)", R"(<frog x="90" y="410"/><frog x="1" y="1"/><frog x="2" y="1"/><frog x="3" y="1"/><frog x="4" y="1"/>)",
         "stagelevel1.xml: stage 1: 5 frogs (at most 4)"},
        {1, R"(<area width="600" height="480"/>)", R"(<area width="600" height="0"/>)",
         "stagelevel1.xml: stage 1: <area> #2: height must be above 0"},
        {1, R"(<box left="0" top="420" right="600")", R"(<box left="0" top="420" right="6OO")",
         "stagelevel1.xml: stage 1: <box> #4: right \"6OO\" is not a number"},
        {1, R"(<poly data="240,420,300,396,360,420"/>)", R"(<poly data="240,420,300,420,360,420"/>)",
         "stagelevel1.xml: stage 1: <poly> #5: polygon with three vertices in a row"},
        {1, R"(<poly data="240,420,300,396,360,420"/>)", R"(<poly data="240,420,360,420,300,396"/>)",
         "stagelevel1.xml: stage 1: <poly> #5: polygon wound anticlockwise on screen (list it clockwise)"},
        {1, R"(<poly data="240,420,300,396,360,420"/>)", R"(<poly data="240,420,300,396,360,420,250,430,251,431"/>)",
         "stagelevel1.xml: stage 1: <poly> #5: polygon that is not convex"},
        {1, R"(<kinoko x="250" y="706" radius="40")", R"(<kinoko x="250" y="706")",
         "stagelevel1.xml: stage 4: <kinoko> #5: missing radius (it would read 0)"},
        {1, R"(<coin x="100" y="515" type="green" vec="top"/>)", R"(<coin x="100" y="515" type="green" vec=""/>)",
         "stagelevel1.xml: stage 2: <coin> #8: vec is empty (a coin without a push)"},
        {1, R"(<box left="0" top="720" right="480" bottom="800"/>)", R"(<Box left="0" top="720" right="480" bottom="800"/>)",
         "stagelevel1.xml: stage 2: <Box> #4: unknown element (skipped by the game)"},
        {1, R"(<hills startX="0")", R"(<hills startX="1300")", "stagelevel1.xml: stage 10: <hills> #4: endX must exceed startX"},
        {1, R"(<rope x="590" y="140" length="340")", R"(<rope x="590" y="140" length="10")",
         "stagelevel1.xml: stage 8: <rope> #7: length must be 20 or more"},
        {1, R"(<gbox left="20" top="210" right="130" bottom="300" rotate="0" pickable="true"/>)",
         R"(<gbox left="20" top="210" right="130" bottom="300" rotate="0" pickable="yes"/>)",
         "stagelevel1.xml: stage 6: <gbox> #7: pickable \"yes\" is neither true nor false"},
        {1, R"(<data max="2" stage="3")", R"(<data max="2" stage="3" colour="red")",
         "stagelevel1.xml: stage 3: <data> #1: unknown attribute colour"},
        {1, "<!-- 10: over the rolling hills -->\n  <stage>", "<!-- 10 -->\n  <stage></stage>\n  <stage>",
         "stagelevel1.xml: holds 11 records, not 10"},
        {3, "<stage>", "", "stagelevel3.xml: does not parse: Start-end tags mismatch at byte 789"},
        {1, R"(<coin x="240" y="250" type="green" vec="right"/>)", R"(<coin x="240" y="390" type="green" vec="right"/>)",
         "stagelevel1.xml: stage 3: <coin> #8: coin closer than 56 px to terrain (it would re-shoot a resting frog)"},
        {1, R"(<gbox left="20" top="210" right="130" bottom="300" rotate="0" pickable="true"/>)",
         R"(<gbox left="20" top="150" right="130" bottom="300" rotate="0" pickable="true"/>)",
         "stagelevel1.xml: stage 6: <gbox> #7: a pickable body heavier than about 1 kg (16500 px2)"},
        {1, R"(<ball x="472" y="530" radius="44" pickable="true")", R"(<ball x="120" y="700" radius="24" pickable="true")",
         "stagelevel1.xml: stage 7: <ball> #7: pickable body closer than 80 px to a frog start"},
        {1, R"(<frog x="80" y="370"/>)", R"(<frog x="80" y="400"/>)", "stagelevel1.xml: stage 5: <frog> #3: frog start inside terrain"},
        {6, R"(<data max="8" stage="43")", R"(<data max="7" stage="43")", "stagelevel6.xml: stage 43: stage 43 allows 8 shots"},
        // 3000 x 6000: the wall tile alone would take about 69 million pixels.
        {1, R"(<area width="600" height="480"/>)", R"(<area width="3000" height="6000"/>)",
         "stagelevel1.xml: stage 1: the baked pictures take 81960113 px at 1080 x 1920, over the budget of 48000000 px"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // Fresh copies for every case, so the edit of the case before cannot add its own fault.
        // For the first case this repeats what gtest has just done.
        SetUp();
        const fs::path p = dir / ("stagelevel" + std::to_string(c.file) + ".xml");
        std::string text = readFile(p);
        const std::size_t at = text.find(c.from);
        // Stops the whole test when a shipped file no longer holds the text: without the edit the
        // case would prove nothing. Whoever changes a stage has to bring its `from` along.
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, c.from.size(), c.to);
        // The stream is a temporary, destroyed at the end of this statement, so the text is
        // flushed and the file closed before the checker opens it.
        std::ofstream(p, std::ios::binary) << text;
        const Outcome r = check();
        EXPECT_EQ(r.status, 1) << r.output;
        // The added newline ties the fault to the end of its line, so a message that goes on
        // differently does not pass. Further faults in the output are allowed.
        EXPECT_NE(r.output.find(c.fault + "\n"), std::string::npos) << r.output;
    }
}

// Distinct colours in a rectangle of the picture (a picture, not a blank).
std::size_t colours(SDL_Surface* s, SDL_Rect r) {
    std::set<std::uint32_t> seen;
    // Every second pixel of every second row is enough: 360 x 200 gives 180 x 100 = 18000 samples.
    // The rectangle must lie inside the picture, as nothing is clipped, and pixels must be 32 bits
    // wide. Rows are stepped by pitch, in bytes, because they may be padded.
    for (int y = r.y; y < r.y + r.h; y += 2)
        for (int x = r.x; x < r.x + r.w; x += 2)
            seen.insert(reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch)[x]);
    return seen.size();
}

TEST_F(StageFiles, GameBinaryShowsEachStageOfTheFirstFile) {
    for (int stage = 1; stage <= 10; ++stage) {
        SCOPED_TRACE(stage);
        const fs::path shot = dir / ("stage" + std::to_string(stage) + ".png");
        // The dummy drivers let the game run without a display or sound device, and the documents
        // folder keeps what it saves inside the test's own folder.
        const std::string command = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \"") + VELMO_BINARY +
                                    "\" --headless --stage " + std::to_string(stage) + " --frames 60 --documents \"" +
                                    (dir / "docs").string() + "\" --screenshot \"" + shot.string() + "\"";
        const Outcome r = run(command);
        ASSERT_EQ(r.status, 0) << r.output;
        SDL_Surface* loaded = IMG_Load(shot.c_str());
        ASSERT_NE(loaded, nullptr);
        // A PNG loads in its own pixel format, perhaps 24 bits, while colours() reads 32. The
        // conversion makes a new surface, so the loaded one is freed at once, before an assertion
        // can leave the function.
        SDL_Surface* pic = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(pic, nullptr);
        EXPECT_EQ(pic->w, 480);
        EXPECT_EQ(pic->h, 800);
        // The stage fills the middle of the screen, the display its foot.
        EXPECT_GT(colours(pic, {60, 300, 360, 200}), 50u);
        EXPECT_GT(colours(pic, {0, 700, 480, 72}), 20u);
        SDL_FreeSurface(pic);
    }
    // One past the 44 stages counted in the bakes test: the game must refuse it with a failing
    // status.
    EXPECT_NE(run(std::string("\"") + VELMO_BINARY + "\" --headless --stage 45").status, 0);
}

}  // namespace
