/*
 * Checks how the two label kinds work out their size from their text, with a plain reset of the
 * shared Director around each test in place of a fixture.
 */
#include "engine/ui/Label.h"

#include "engine/ui/AtlasLabel.h"

#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;
using namespace engine::ui;

namespace {

TEST(Label, SizeIsEstimatedFromCodePointsAndLines) {
    Director::instance().reset();
    struct Case {
        const char* text;
        float fontSize;
        Size size;
    } cases[] = {
        {"", 20, {0, 24}},
        {"Sample", 30, {90, 36}},
        {"你好", 20, {40, 24}},
        {"ab你", 20, {40, 24}},
        {"abcd\nx", 10, {20, 24}},
        {"a\n", 10, {5, 24}},
    };
    for (const Case& c : cases) {
        Label* l = Label::create(c.text, c.fontSize);
        EXPECT_EQ(l->getContentSize(), c.size) << c.text;
        std::string shown;
        ASSERT_TRUE(l->getDisplayText(shown));
        EXPECT_EQ(shown, c.text);
    }
    Label* l = Label::create("ab", 20);
    l->setFontSize(40);
    EXPECT_EQ(l->getContentSize(), Size(40, 48));
    // A size set by hand stays when the text changes.
    l->setContentSize({300, 50});
    l->setString("a longer text");
    EXPECT_EQ(l->getContentSize(), Size(300, 50));
    Director::instance().reset();
}

TEST(AtlasLabel, SizeIsOneGlyphCellPerCharacter) {
    Director::instance().reset();
    FileUtils::instance().setAssetRoot(std::string(GAME_SOURCE_DIR) + "/assets");
    AtlasLabel* l = AtlasLabel::create("123", "sample/ui/digits.png", 24, 32, '0');
    ASSERT_NE(l->getTexture(), nullptr);
    EXPECT_EQ(l->getContentSize(), Size(72, 32));
    l->setString("1000000");
    EXPECT_EQ(l->getContentSize(), Size(168, 32));
    l->setString("");
    // Empty text has no width but keeps the height of one glyph.
    EXPECT_EQ(l->getContentSize(), Size(0, 32));
    std::string shown;
    EXPECT_TRUE(l->getDisplayText(shown));
    EXPECT_EQ(shown, "");
    EXPECT_EQ(l->getFirstChar(), '0');
    Director::instance().reset();
}

} // namespace
