// The development script of host actions: what it reads, what it refuses.

#include <gtest/gtest.h>

#include <sstream>

#include "engine/host/HostScript.h"

namespace {

using eng::HostScript;
using eng::ScriptStep;

TEST(HostScript, ReadsEveryActionAndSkipsCommentsAndBlanks) {
    std::istringstream in(
        "# boot\n\nframes 90\ntap 240 485\n  drag 400 450 100 450\ndrag 1 2 3 4 25\nback\nshot out/title.png\n");
    std::vector<ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(HostScript::parse(in, steps, error)) << error;
    ASSERT_EQ(steps.size(), 6u);
    EXPECT_EQ(steps[0].kind, ScriptStep::Kind::Frames);
    EXPECT_EQ(steps[0].numbers, std::vector<float>{90});
    EXPECT_EQ(steps[0].line, 3);
    EXPECT_EQ(steps[1].numbers, (std::vector<float>{240, 485}));
    // The move count is stored as a fifth number after the two points, whether or not the script
    // gives it.
    EXPECT_EQ(steps[2].numbers, (std::vector<float>{400, 450, 100, 450, 10}));  // ten moves by default
    EXPECT_EQ(steps[3].numbers.back(), 25);
    EXPECT_EQ(steps[4].kind, ScriptStep::Kind::Back);
    EXPECT_EQ(steps[5].file, "out/title.png");
}

TEST(HostScript, RefusesBadLinesByNumber) {
    // Covers an unknown action, too few or too many arguments, zero, fractional and oversized
    // counts, trailing characters after a number, and values that parse as floats but are not
    // usable positions.
    const char* bad[] = {"jump 1 2",      "frames 0",        "frames 2.5",      "frames 100001", "tap 10",
                         "tap 10 abc",    "tap 1 2 3",       "drag 1 2 3",      "drag 1 2 3 4 0", "drag 1 2 3 4 5x",
                         "back now",      "shot",            "tap nan 4",       "tap 1e9 4"};
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        std::istringstream in(std::string("frames 1\n") + line + "\n");
        // One step is there beforehand, so clearing the list or appending to it would both change
        // the size.
        std::vector<ScriptStep> steps(1);
        std::string error;
        EXPECT_FALSE(HostScript::parse(in, steps, error));
        EXPECT_NE(error.find("line 2"), std::string::npos) << error;
        EXPECT_EQ(steps.size(), 1u) << "steps are left as they were";
    }
}

}  // namespace
