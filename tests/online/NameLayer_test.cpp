/*
 * Drives the nickname dialog and follows a name from the text field to the two places where it
 * must end up, the profile and the record posted to the server. Without typing, the suggestion
 * shown as the placeholder is used; typed text replaces it. Nothing may be stored until Button_OK
 * is pressed, and a second press must change nothing. The remaining tests cover the name rule, the
 * avatar beside the field and the release of the dialog's own reference and key listener when it
 * goes away. open() starts a new scene on each call, while the profile and the server's request
 * list carry over between calls.
 */
#include "online/NameLayer.h"

#include "app/ResourceTables.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/ui/TextField.h"
#include "tests/menus/MenusTestFixture.h"

#include <rapidjson/document.h>

#include <cstdlib>

namespace {

constexpr const char* kUpdatePath = "/Mirvash/Player/Update";

// The form body "data=<escaped JSON>" back to the JSON text.
std::string formJson(const std::string& body) {
    // A body without the prefix gives an empty string, which then fails to parse as JSON in
    // postedRecord().
    std::string out;
    const std::string prefix = "data=";
    if (body.rfind(prefix, 0) != 0) return out;
    for (size_t i = prefix.size(); i < body.size(); ++i) {
        // The bound makes sure that two characters follow the percent sign; a shorter tail is
        // copied unchanged. For "%22" the two digits are read as hexadecimal 0x22, a quote, and
        // the index skips past them. Multi-byte characters are rebuilt one byte at a time.
        if (body[i] == '%' && i + 2 < body.size()) {
            out += static_cast<char>(std::strtol(body.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else {
            out += body[i];
        }
    }
    return out;
}

class NameLayerTest : public menustest::MenusTest {
protected:
    NameLayer* open() {
        engine::Scene* scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
        holder = engine::Layer::create();
        scene->addChild(holder);
        NameLayer* dialog = NameLayer::createLayer();
        EXPECT_NE(dialog, nullptr);
        holder->addChild(dialog, 5, 113);
        frames(25);
        return dialog;
    }
    static void pressOK(NameLayer* dialog) {
        tap(engine::ui::UiHelper::findWidgetByName(dialog->getLayout(), "Button_OK"));
    }
    // The one nickname update the server saw, as parsed JSON.
    rapidjson::Document postedRecord() {
        rapidjson::Document doc;
        EXPECT_TRUE(server_.waitForRequests(1));
        const auto seen = server_.requestsTo(kUpdatePath);
        EXPECT_EQ(seen.size(), 1u);
        if (seen.empty()) return doc;
        EXPECT_EQ(seen[0].method, "POST");
        const std::string json = formJson(seen[0].body);
        doc.Parse(json.c_str(), json.size());
        EXPECT_FALSE(doc.HasParseError()) << seen[0].body;
        return doc;
    }
    static std::string text(const rapidjson::Value& v, const char* key) {
        // The length is passed explicitly, so a zero byte inside the value would not cut the
        // string short.
        return v.IsObject() && v.HasMember(key) && v[key].IsString()
                   ? std::string(v[key].GetString(), v[key].GetStringLength())
                   : std::string("<missing>");
    }

    engine::Layer* holder = nullptr;
};

TEST_F(NameLayerTest, OKWithoutTypingStoresThePostsTheSuggestionAndCountsOneNaming) {
    profile()->SetName("Old1");
    profile()->setPhotoName(3);
    NameLayer* dialog = open();
    const std::string suggestion = dialog->getSuggestion();
    // A given name followed directly by 0 to 1000.
    bool fits = false;
    for (const char* given : givenNames) {
        const std::string g = given;
        // A miss moves on to the next given name and does not fail at once, because only one of
        // them has to fit.
        if (suggestion.rfind(g, 0) != 0 || suggestion.size() == g.size()) continue;
        const std::string number = suggestion.substr(g.size());
        if (number.find_first_not_of("0123456789") != std::string::npos) continue;
        const int n = std::atoi(number.c_str());
        // Converting back and comparing rejects leading zeros: "7" is accepted, "007" is not.
        fits = fits || (n >= 0 && n <= 1000 && std::to_string(n) == number);
    }
    EXPECT_TRUE(fits) << suggestion;
    ASSERT_NE(dialog->getTextField(), nullptr);
    // The suggestion is a placeholder and not field content, so this test confirms with the field
    // still empty.
    EXPECT_EQ(dialog->getTextField()->getPlaceholder(), suggestion);
    EXPECT_EQ(dialog->getTextField()->getMaxLength(), 6);
    // Nothing is stored before the player confirms.
    EXPECT_EQ(profile()->getName(), "Old1");
    EXPECT_EQ(profile()->getChangeNameNum(), 0);
    EXPECT_FALSE(profile()->get_islogin());

    pressOK(dialog);
    EXPECT_EQ(profile()->getName(), suggestion);
    EXPECT_EQ(profile()->getname(), suggestion);
    EXPECT_EQ(profile()->getChangeNameNum(), 1);
    EXPECT_TRUE(profile()->get_islogin());
    rapidjson::Document record = postedRecord();
    EXPECT_EQ(text(record, "name"), suggestion);
    // The face must arrive as a JSON integer and not as text; 3 is the avatar set at the top of
    // the test.
    ASSERT_TRUE(record.IsObject() && record.HasMember("face") && record["face"].IsInt());
    EXPECT_EQ(record["face"].GetInt(), 3);
}

TEST_F(NameLayerTest, ATypedNameReplacesTheSuggestionInTheProfileAndTheRecord) {
    struct Row {
        const char* typed;
        const char* stored;
    };
    const Row rows[] = {
        {"Lin", "Lin"},
        {"小明小明", "小明小明"},
        {"Lin Mei Li", "Lin Me"},       // the field keeps six characters
        {"a\"b\\c&%", "a\"b\\c&"},      // quotes and form characters arrive intact
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.typed);
        // postedRecord() accepts a single request, so the one from the previous row has to go
        // first.
        server_.clearRequests();
        NameLayer* dialog = open();
        dialog->getTextField()->insertText(r.typed);
        pressOK(dialog);
        EXPECT_EQ(profile()->getName(), r.stored);
        EXPECT_EQ(text(postedRecord(), "name"), r.stored);
    }
    // One naming for each of the four rows, since the same profile is used throughout.
    EXPECT_EQ(profile()->getChangeNameNum(), 4);
}

TEST_F(NameLayerTest, OnlyValidUtf8OfOneToSixCharactersIsAUsableName) {
    // The limit counts characters and not bytes: six Chinese characters take 18 bytes and still
    // pass. The malformed rows are a byte that UTF-8 never uses, a three-byte sequence cut after
    // two, an overlong encoding and an encoded surrogate.
    const std::pair<const char*, bool> rows[] = {
        {"", false},          {"abcdef", true},      {"abcdefg", false},
        {"小明小明小明", true}, {"小明小明小明小", false}, {"\xff", false},
        {"ab\xe5\xb0", false}, {"\xc0\xaf", false},   {"\xed\xa0\x80", false},
    };
    for (const auto& [name, usable] : rows) EXPECT_EQ(NameLayer::isUsableName(name), usable) << name;
}

TEST_F(NameLayerTest, TheChosenAvatarShowsBesideTheField) {
    // -1 and 8 match no picture index, so every picture must be hidden for them.
    for (int avatar : {0, 4, 7, -1, 8}) {
        SCOPED_TRACE(avatar);
        profile()->setPhotoName(avatar);
        NameLayer* dialog = open();
        engine::Node* photos = engine::ui::UiHelper::findWidgetByName(dialog->getLayout(), "Image_photocase");
        ASSERT_NE(photos, nullptr);
        for (int i = 0; i < AvatarImageNum; ++i) {
            engine::Node* picture = photos->getChildByName(avatarImageNames[i]);
            ASSERT_NE(picture, nullptr) << avatarImageNames[i];
            EXPECT_EQ(picture->isVisible(), i == avatar) << avatarImageNames[i];
        }
    }
}

TEST_F(NameLayerTest, OKActsOnceAndTheDialogClosesAfterHalfASecond) {
    NameLayer* dialog = open();
    // Holds the dialog alive past its removal, so the checks at the end can still call it.
    engine::RefPtr<NameLayer> watch(dialog);
    pressOK(dialog);
    pressOK(dialog);
    EXPECT_EQ(profile()->getChangeNameNum(), 1);
    // Half a second is 30 frames: the dialog must still be there after 28 and be gone after 32.
    frames(28);
    EXPECT_EQ(holder->getChildByTag(113), dialog);
    frames(4);
    EXPECT_EQ(holder->getChildByTag(113), nullptr);
    EXPECT_FALSE(dialog->holdsOwnReference());
    EXPECT_FALSE(engine::Director::instance().getKeypadDispatcher().hasListeners(dialog));
    const auto sent = requests();
    // Counts only the lines that carry the update path, so other traffic does not matter.
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(),
                            [](const std::string& l) { return l.find(kUpdatePath) != std::string::npos; }),
              1);
}

TEST_F(NameLayerTest, ADialogRemovedWithoutOKStoresNothingAndLeavesNoListener) {
    profile()->SetName("Old1");
    NameLayer* dialog = open();
    engine::RefPtr<NameLayer> watch(dialog);
    EXPECT_TRUE(engine::Director::instance().getKeypadDispatcher().hasListeners(dialog));
    dialog->getTextField()->insertText("New");
    // Removes the parent layer and not the dialog itself, so the cleanup has to work when the
    // dialog merely goes down with its parent.
    holder->removeFromParent();
    frames(1);
    EXPECT_FALSE(dialog->holdsOwnReference());
    // The one reference left is watch; a higher count would mean that something still keeps the
    // dialog alive.
    EXPECT_EQ(dialog->referenceCount(), 1);
    EXPECT_FALSE(engine::Director::instance().getKeypadDispatcher().hasListeners(dialog));
    EXPECT_EQ(profile()->getName(), "Old1");
    EXPECT_EQ(profile()->getChangeNameNum(), 0);
    EXPECT_TRUE(requests().empty());
}

} // namespace
