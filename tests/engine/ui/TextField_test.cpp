/*
 * Drives a text field through inserts, deletes, direct sets and taps, then compares its text,
 * length and size with expected values. The fixture builds a new field for each test and turns its
 * events into strings, so a test can check both which events fired and their order. The field
 * joins the scene only where a test places it, which the tap test needs because touches travel
 * through the scene.
 */
#include "engine/ui/TextField.h"

#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;
using namespace engine::ui;

namespace {

const char* name(TextFieldEventType t) {
    switch (t) {
    case TextFieldEventType::Attach: return "Attach";
    case TextFieldEventType::Detach: return "Detach";
    case TextFieldEventType::Insert: return "Insert";
    case TextFieldEventType::Delete: return "Delete";
    }
    return "?";
}

class TextFieldTest : public uitest::UiTest {
protected:
    void SetUp() override {
        // The base set-up comes first because it resets the director and starts the scene.
        uitest::UiTest::SetUp();
        field = TextField::create("Your name", 20);
        field->setName("TextField_name");
        field->addEventListener([this](TextField*, TextFieldEventType t) { events.push_back(name(t)); });
    }

    TextField* field = nullptr;
    std::vector<std::string> events;
};

TEST_F(TextFieldTest, InsertStopsAtTheMaximumLengthInCharactersNotBytes) {
    field->setMaxLength(6);
    struct Step {
        const char* insert;
        const char* text;
        size_t length;
        size_t events;
    } steps[] = {
        {"你好", "你好", 2, 1},
        {"世界abc", "你好世界ab", 6, 2},
        {"x", "你好世界ab", 6, 2},  // full: nothing added, no event
    };
    // With a limit of 6, the second insert finds four places free for five characters, so "c" is
    // dropped and the event still fires once.
    for (const Step& s : steps) {
        field->insertText(s.insert);
        EXPECT_EQ(field->getString(), s.text);
        EXPECT_EQ(field->getStringLength(), s.length);
        EXPECT_EQ(events.size(), s.events);
    }
    // Four three-byte characters and two ASCII letters make 14 bytes, although the limit counts
    // six characters.
    EXPECT_EQ(field->getString().size(), 14u);
}

TEST_F(TextFieldTest, CutNeverSplitsACharacterAndBrokenBytesBecomeReplacements) {
    field->setMaxLength(3);
    // The literal is split before "d" because a hex escape would otherwise take that letter as
    // another digit.
    field->insertText("ab\xE2\x82\xAC" "d");  // "ab€d"
    EXPECT_EQ(field->getString(), "ab\xE2\x82\xAC");
    EXPECT_EQ(field->getString().size(), 5u);

    TextField* loose = TextField::create();
    const std::string bad = "\xEF\xBF\xBD";  // U+FFFD
    // Both leftover bytes are replaced separately, giving two replacements rather than one for the
    // broken character.
    loose->insertText("a\xE4\xBD");  // a truncated three-byte character
    EXPECT_EQ(loose->getString(), "a" + bad + bad);
    loose->insertText("\xFF\xC0\xAF" "b");  // an invalid byte and an overlong '/'
    EXPECT_EQ(loose->getString(), "a" + bad + bad + bad + bad + bad + "b");
    EXPECT_EQ(loose->getStringLength(), 7u);

    // Each bad byte counts as one character against the limit.
    field->setString("\xFF\xFF\xFF\xFF");
    EXPECT_EQ(field->getString(), bad + bad + bad);
    field->deleteBackward();
    EXPECT_EQ(field->getString(), bad + bad);
}

TEST_F(TextFieldTest, SetStringIsCutToTheLimitAndFiresNothing) {
    field->setString("名前を入力してね");
    EXPECT_EQ(field->getStringLength(), 8u);
    // Lowering the limit shortens text already held: eight characters become six at once.
    field->setMaxLength(6);
    EXPECT_EQ(field->getString(), "名前を入力し");
    field->setString("abcdefgh");
    EXPECT_EQ(field->getString(), "abcdef");
    field->setMaxLengthEnabled(false);
    field->setString("abcdefgh");
    EXPECT_EQ(field->getString(), "abcdefgh");
    EXPECT_TRUE(events.empty());
}

TEST_F(TextFieldTest, DeleteRemovesOneWholeCharacter) {
    field->insertText("a€");
    field->deleteBackward();
    EXPECT_EQ(field->getString(), "a");
    field->deleteBackward();
    field->deleteBackward();  // empty: no event
    EXPECT_EQ(field->getString(), "");
    // Three deletes leave two events, since the last one found no character to remove.
    EXPECT_EQ(events, (std::vector<std::string>{"Insert", "Delete", "Delete"}));
}

TEST_F(TextFieldTest, TapAttachesAndDisplayShowsThePlaceholderWhileEmpty) {
    place(field, 400, 240, 200, 40);
    std::string shown;
    ASSERT_TRUE(field->getDisplayText(shown));
    EXPECT_EQ(shown, "Your name");
    tap(450, 250);
    EXPECT_TRUE(field->isAttached());
    tap(450, 250);  // already attached: no second event
    field->insertText("Kim");
    field->getDisplayText(shown);
    EXPECT_EQ(shown, "Kim");
    field->detachWithIME();
    EXPECT_EQ(events, (std::vector<std::string>{"Attach", "Insert", "Detach"}));
}

TEST_F(TextFieldTest, SizeFollowsTheShownTextUntilSetByHand) {
    // "Your name": nine characters below U+0080 at 20 points.
    EXPECT_EQ(field->getContentSize(), Size(90, 24));
    field->insertText("名前");
    // Two wide characters take 20 points each, while the nine narrow ones above took 10 each.
    EXPECT_EQ(field->getContentSize(), Size(40, 24));
    field->setContentSize({200, 40});
    field->insertText("abc");
    EXPECT_EQ(field->getContentSize(), Size(200, 40));
}

} // namespace
