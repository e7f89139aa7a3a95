/*
 * Parses small property-list texts and checks the resulting value tree, the reason given for a
 * refusal, and the brace notations for rectangles and vectors. A parse fills a value and an error
 * string that the test owns; after a refusal the value must still have type None. The two notation
 * parsers report by their bool result and must leave the output as it was when they refuse. The
 * last test fixes how deep values may nest.
 */
#include "engine/resource/PlistValue.h"

#include <gtest/gtest.h>

using engine::PlistValue;
using engine::Rect;
using engine::Vec2;

namespace {

TEST(PlistValueTest, ReadsNestedValuesInFileOrder) {
    PlistValue v;
    std::string error;
    ASSERT_TRUE(PlistValue::parse("<?xml version=\"1.0\"?><plist><dict>"
                                  "<key>b</key><integer>-3</integer>"
                                  "<key>a</key><real> 2.5 </real>"
                                  "<key>on</key><true/>"
                                  "<key>list</key><array><string>x</string><false/></array>"
                                  "<key>empty</key><string/>"
                                  "</dict></plist>",
                                  v, error))
        << error;
    ASSERT_TRUE(v.isDict());
    ASSERT_EQ(v.entries().size(), 5u);
    // "b" comes first although "a" sorts before it, so a container ordered by key would fail here.
    EXPECT_EQ(v.entries()[0].first, "b");
    EXPECT_EQ(v.find("b")->type(), PlistValue::Type::Integer);
    EXPECT_EQ(v.find("b")->asNumber(), -3);
    // The text is " 2.5 " with blanks on both sides, which the number reading has to accept.
    EXPECT_EQ(v.find("a")->asNumber(), 2.5);
    EXPECT_TRUE(v.find("on")->asBool());
    ASSERT_EQ(v.find("list")->items().size(), 2u);
    EXPECT_EQ(v.find("list")->items()[0].asString(), "x");
    EXPECT_TRUE(v.find("empty")->isString());
    EXPECT_EQ(v.find("missing"), nullptr);
}

TEST(PlistValueTest, BadDocumentsSayWhy) {
    struct Case {
        const char* text;
        const char* expect;
    } cases[] = {
        {"", "not XML"},
        {"<plist><dict>", "not XML"},
        {"<root/>", "no <plist>"},
        {"<plist></plist>", "empty <plist>"},
        {"<plist><dict><string>x</string></dict></plist>", "where a <key>"},
        {"<plist><dict><key>a</key></dict></plist>", "has no value"},
        {"<plist><integer>1.5</integer></plist>", "bad <integer>"},
        {"<plist><real></real></plist>", "bad <real>"},
        {"<plist><real>1e999</real></plist>", "bad <real>"},
        {"<plist><blob/></plist>", "unknown element"},
    };
    for (const auto& c : cases) {
        // A fresh value and error for each case, so that text left by one refusal cannot satisfy
        // the next check.
        PlistValue v;
        std::string error;
        EXPECT_FALSE(PlistValue::parse(c.text, v, error)) << c.text;
        EXPECT_NE(error.find(c.expect), std::string::npos) << c.text << ": " << error;
        // Some cases fail after a dict has been entered, yet no half-built tree may reach the
        // caller.
        EXPECT_EQ(v.type(), PlistValue::Type::None) << c.text;
    }
}

TEST(PlistValueTest, SheetNotations) {
    struct RectCase {
        const char* text;
        bool ok;
        Rect rect;
    } rects[] = {
        {"{{2,3},{40,50}}", true, {2, 3, 40, 50}},
        {"{{ 2 , 3 } , { 40.5 , 50 }}", true, {2, 3, 40.5f, 50}},
        {"{{-1,0},{1,1}}", true, {-1, 0, 1, 1}},
        {"{{2,3},{40}}", false, {}},
        {"{{2,3},{40,50}", false, {}},
        {"{{2,3},{40,50}}x", false, {}},
        {"{2,3,40,50}", false, {}},
        {"{{nan,3},{40,50}}", false, {}},
        {"", false, {}},
    };
    for (const auto& c : rects) {
        // The nines match no case's rectangle, so a parser that stored 2 and 3 from "{{2,3},{40}}"
        // before failing would be noticed.
        Rect r(9, 9, 9, 9);
        EXPECT_EQ(PlistValue::parseRect(c.text, r), c.ok) << c.text;
        EXPECT_EQ(r, c.ok ? c.rect : Rect(9, 9, 9, 9)) << c.text;
    }
    struct VecCase {
        const char* text;
        bool ok;
        Vec2 v;
    } vecs[] = {{"{1,-2}", true, {1, -2}}, {"{0.5, 7}", true, {0.5f, 7}}, {"{1}", false, {}}, {"1,2", false, {}}};
    for (const auto& c : vecs) {
        Vec2 v(9, 9);
        EXPECT_EQ(PlistValue::parseVec2(c.text, v), c.ok) << c.text;
        EXPECT_EQ(v, c.ok ? c.v : Vec2(9, 9)) << c.text;
    }
}

} // namespace

TEST(PlistValueTest, DeepNestingIsRefusedWithoutStackOverflow) {
    // The outer value is level 0; values may sit down to level 64.
    auto nested = [](int depth) {
        // nested(2) gives two opening arrays, a true value and two closings, which puts the value
        // at level 2. So nested(64) sits on the last allowed level and nested(65) one past it.
        std::string t = "<plist>";
        for (int i = 0; i < depth; ++i) t += "<array>";
        t += "<true/>";
        for (int i = 0; i < depth; ++i) t += "</array>";
        return t + "</plist>";
    };
    struct Case {
        std::string text;
        bool ok;
        const char* expect;
    } cases[] = {
        {nested(64), true, ""},
        {nested(65), false, "nested too deeply"},
        {nested(100000), false, "nested too deeply"},
        {[] {
             // These arrays are never closed, so the expected reason is malformed text and not
             // depth.
             std::string t = "<plist>";
             for (int i = 0; i < 150000; ++i) t += "<array>";
             return t;
         }(),
         false, "not XML"},
    };
    for (const Case& c : cases) {
        PlistValue v;
        std::string error;
        EXPECT_EQ(PlistValue::parse(c.text, v, error), c.ok) << c.text.size();
        EXPECT_NE(error.find(c.expect), std::string::npos) << error;
    }
}
