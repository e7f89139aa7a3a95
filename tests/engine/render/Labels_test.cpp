/*
 * Checks how two kinds of text node measure themselves. AtlasLabel multiplies a fixed glyph cell
 * by the character count and needs an image file, so its tests run on the render fixture.
 * TextLabel estimates its size from the UTF-8 text and font size without any file, so its tests
 * use no fixture and drain the autorelease pool themselves.
 */
#include "engine/render/AtlasLabel.h"
#include "engine/render/TextLabel.h"

#include "engine/core/AutoreleasePool.h"
#include "tests/engine/render/RenderFixture.h"

using engine::AtlasLabel;
using engine::Size;
using engine::TextAlignment;
using engine::TextLabel;

namespace {

class AtlasLabelTest : public RenderTest {
protected:
    // The base SetUp must run first, because it creates the folder that png() writes into.
    void SetUp() override {
        RenderTest::SetUp();
        // 260 pixels hold ten cells of 26, enough for the digits when the first cell is '0'.
        png("digits.png", 260, 23);
    }
};

TEST_F(AtlasLabelTest, SizeIsOneGlyphCellPerCharacter) {
    AtlasLabel* l = AtlasLabel::create("0", "digits.png", 26, 23, '0');
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->getClassName(), "AtlasLabel");
    EXPECT_EQ(l->getContentSize(), Size(26, 23));
    struct Case {
        const char* text;
        float width;
    } cases[] = {{"100", 78}, {"", 0}, {"12345678", 208}, {"9", 26}};
    // One label is reused for all cases, so each new string must replace the old width: "100"
    // gives 3 x 26 = 78. The empty string gives width 0 but keeps the cell height of 23.
    for (const auto& c : cases) {
        l->setString(c.text);
        EXPECT_EQ(l->getString(), c.text);
        EXPECT_EQ(l->getContentSize(), Size(c.width, 23)) << c.text;
        std::string shown;
        EXPECT_TRUE(l->getDisplayText(shown));
        EXPECT_EQ(shown, c.text);
    }
    EXPECT_EQ(l->getTexture()->getPixelsWide(), 260);
}

TEST_F(AtlasLabelTest, MissingSheetOrBadGlyphSizeGivesNullAndOneLine) {
    // Each case spoils one argument only: the file, the width or the height.
    struct Case {
        const char* file;
        int w;
        int h;
    } cases[] = {{"none.png", 26, 23}, {"digits.png", 0, 23}, {"digits.png", 26, -1}};
    for (const auto& c : cases) {
        engine::LogCapture cap;
        EXPECT_EQ(AtlasLabel::create("1", c.file, c.w, c.h, '0'), nullptr) << c.file << " " << c.w;
        EXPECT_EQ(cap.lines().size(), 1u) << c.file << " " << c.w;
    }
}

// A narrow character counts as half the font size, a wide one as the full size, and each line is
// 1.2 times the font size high. The mixed case at 30 gives 3 x 15 + 30 = 75 by 36. The widest line
// sets the width, a trailing newline adds an empty line, and each malformed byte counts as wide:
// "a" plus one bad byte at 10 gives 5 + 10 = 15.
TEST(TextLabelTest, SizeIsEstimatedFromTheText) {
    struct Case {
        const char* what;
        std::string text;
        float fontSize;
        Size size;
    } cases[] = {
        {"ascii", "Hello", 20, {50, 24}},
        {"cjk", "\xE4\xBD\xA0\xE5\xA5\xBD", 20, {40, 24}},  // two CJK code points
        {"mixed", "Lv\xE7\xBA\xA7" "9", 30, {75, 36}},     // 3 narrow + 1 wide
        {"two lines", "ab\nabcd", 10, {20, 24}},
        {"trailing newline", "abc\n", 10, {15, 24}},
        {"empty", "", 16, {0, 19.2f}},
        {"four-byte", "\xF0\x9F\x98\x80", 10, {10, 12}},
        {"broken utf-8 byte", "a\xC3", 10, {15, 12}},
        {"overlong '/' is two bad bytes", "\xC0\xAF", 10, {20, 12}},
    };
    for (const auto& c : cases) {
        TextLabel* l = TextLabel::create(c.text, "Arial", c.fontSize);
        ASSERT_NE(l, nullptr) << c.what;
        EXPECT_FLOAT_EQ(l->getContentSize().width, c.size.width) << c.what;
        EXPECT_FLOAT_EQ(l->getContentSize().height, c.size.height) << c.what;
        std::string shown;
        EXPECT_TRUE(l->getDisplayText(shown));
        EXPECT_EQ(shown, c.text) << c.what;
    }
    engine::AutoreleasePool::instance().drain();
}

TEST(TextLabelTest, SettersUpdateTheSize) {
    engine::setLogQuiet(true);
    TextLabel* l = TextLabel::create("abcd", "Arial", 20);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->getClassName(), "TextLabel");
    EXPECT_EQ(l->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(l->getContentSize(), Size(40, 24));
    l->setString("\xE5\x88\x86\xE6\x95\xB0: 100");  // 2 wide + 5 narrow
    EXPECT_EQ(l->getContentSize(), Size(90, 24));
    // The same text is measured again at the new size: 2 x 10 + 5 x 5 = 45 wide and 1.2 x 10 = 12
    // high.
    l->setFontSize(10);
    EXPECT_EQ(l->getContentSize(), Size(45, 12));
    engine::LogCapture cap;
    // A zero font size is refused with a log line, and the previous size of 10 stays in force.
    l->setFontSize(0);
    EXPECT_EQ(cap.lines().size(), 1u);
    EXPECT_EQ(l->getFontSize(), 10);
    // A nonzero dimension replaces the measured value on its own axis, while zero leaves that axis
    // to the text.
    l->setDimensions(200, 0);
    EXPECT_EQ(l->getContentSize(), Size(200, 12));
    l->setDimensions(0, 50);
    EXPECT_EQ(l->getContentSize(), Size(45, 50));
    l->setDimensions(0, 0);
    EXPECT_EQ(l->getContentSize(), Size(45, 12));
    l->setHorizontalAlignment(TextAlignment::Right);
    EXPECT_EQ(l->getHorizontalAlignment(), TextAlignment::Right);
    EXPECT_EQ(TextLabel::create("x", "Arial", 0), nullptr);
    // lines() does not empty the capture, so this counts the refused setter and the refused
    // create() together.
    EXPECT_EQ(cap.lines().size(), 2u);
    engine::AutoreleasePool::instance().drain();
}

} // namespace
