// The value forms of stage-file attributes.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <pugixml.hpp>

#include "maker/StageValue.h"

namespace {

// <e a="..."/> when `text` is given, else <e/>.
struct Element {
    // Null leaves the attribute out, while "" writes it empty. The text goes in unescaped, so it
    // must hold no quote, ampersand or angle bracket.
    explicit Element(const char* text) {
        const std::string xml = text ? std::string("<e a=\"") + text + "\"/>" : "<e/>";
        doc.load_string(xml.c_str());
    }
    // The node is only a handle into `doc`, so it must not outlive the Element. A temporary lasts
    // until the end of the full expression, long enough for a call that takes its node.
    pugi::xml_node node() const { return doc.first_child(); }
    pugi::xml_document doc;
};

TEST(StageValue, NumbersAndWholeNumbers) {
    struct Case {
        const char* text;  // null: the attribute is absent
        double number;
        long whole;
        bool parses;
    };
    // Whole numbers are cut towards zero: 2.7 gives 2 and -3.5 gives -3. Spaces around a number
    // are allowed, but other trailing text spoils it. 3e10 parses, yet reads 0 as a whole number.
    const Case cases[] = {
        {nullptr, 0, 0, true}, {"", 0, 0, true},          {"12", 12, 12, true},     {"2.7", 2.7, 2, true},
        {"-3.5", -3.5, -3, true}, {"+4", 4, 4, true},     {" 7 ", 7, 7, true},      {".5", 0.5, 0, true},
        {"1e2", 100, 100, true},  {"abc", 0, 0, false},  {"12px", 0, 0, false},    {"1,5", 0, 0, false},
        {"nan", 0, 0, false},     {"inf", 0, 0, false},  {"1e400", 0, 0, false},   {"3e10", 3e10, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(absent)");
        Element e(c.text);
        EXPECT_DOUBLE_EQ(StageValue::number(e.node(), "a"), c.number);
        EXPECT_EQ(StageValue::whole(e.node(), "a"), c.whole);
        if (c.text && *c.text) {
            // Starts as the opposite of the expected result, so the check fails if parseNumber
            // leaves it untouched.
            bool ok = !c.parses;
            StageValue::parseNumber(c.text, &ok);
            EXPECT_EQ(ok, c.parses);
        }
    }
}

TEST(StageValue, AFallbackOnlyForAbsentOrEmpty) {
    EXPECT_DOUBLE_EQ(StageValue::number(Element(nullptr).node(), "a", 1), 1);
    EXPECT_DOUBLE_EQ(StageValue::number(Element("").node(), "a", 1), 1);
    EXPECT_DOUBLE_EQ(StageValue::number(Element("0").node(), "a", 1), 0);
    EXPECT_DOUBLE_EQ(StageValue::number(Element("x").node(), "a", 1), 0);  // not a number reads 0
}

TEST(StageValue, FlagsAndTexts) {
    EXPECT_TRUE(StageValue::flag(Element("true").node(), "a"));
    // Only the exact lower-case word counts, without spaces around it.
    for (const char* t : {"True", "TRUE", "1", "yes", " true", ""}) {
        SCOPED_TRACE(t);
        EXPECT_FALSE(StageValue::flag(Element(t).node(), "a"));
    }
    EXPECT_FALSE(StageValue::flag(Element(nullptr).node(), "a"));
    EXPECT_EQ(StageValue::text(Element(nullptr).node(), "a"), "");
    EXPECT_EQ(StageValue::text(Element("top|left").node(), "a"), "top|left");
    // Kept in a variable because three checks read the same document.
    const Element words("top|bottom");
    EXPECT_TRUE(StageValue::hasWord(words.node(), "a", "top"));
    EXPECT_TRUE(StageValue::hasWord(words.node(), "a", "bottom"));
    EXPECT_FALSE(StageValue::hasWord(words.node(), "a", "left"));
    EXPECT_FALSE(StageValue::hasWord(Element("Top").node(), "a", "top"));
}

}  // namespace
