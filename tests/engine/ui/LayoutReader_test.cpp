/*
 * Loads JSON layouts, from the sample asset, from files written to a temporary folder or from text
 * in memory, and checks the widget tree or the log line that results. A good layout gives a root
 * widget, which the tests search by name and tag and, in one case, put into the scene and tap. A
 * bad layout gives null and exactly one log line with the source, the path of the faulty node and
 * the reason. A missing image is no layout error: the tree still loads. Tests that build trees
 * from bad input end by running a frame, which frees the leftovers.
 */
#include "engine/ui/LayoutReader.h"

#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UiHelper.h"

#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <fstream>

using namespace engine;
using namespace engine::ui;
namespace fs = std::filesystem;

namespace {

// Gives each test a temporary folder for its layout files, on top of the scene and touch helpers
// of the base fixture.
class LayoutReaderTest : public uitest::UiTest {
protected:
    void SetUp() override {
        // The base fixture is set up first and torn down last, so the folder exists only within
        // its lifetime.
        uitest::UiTest::SetUp();
        dir_ = testsupport::freshTempDir("ui_layout_test");
    }
    void TearDown() override {
        std::error_code ec;
        // With an error code passed in, a failed removal is reported there instead of throwing out
        // of the teardown.
        fs::remove_all(dir_, ec);
        uitest::UiTest::TearDown();
    }
    std::string write(const std::string& file, const std::string& text) {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the path is returned. Binary mode keeps line ends as given, so byte offsets
        // in parse errors hold on every platform.
        std::ofstream(dir_ / file, std::ios::binary) << text;
        return (dir_ / file).string();
    }

    fs::path dir_;
};

TEST_F(LayoutReaderTest, SampleLayoutLoadsEveryKindWithNamesTagsAndSizes) {
    Widget* root = LayoutReader::load("sample/SampleLayer_1.json");
    ASSERT_NE(root, nullptr);
    // Sizes follow from the kind and its fields: the atlas label shows "12345", so 120 is five
    // cells of 24. The image's 400 x 240 is its size before its scale of 2.
    struct Expect {
        const char* name;
        const char* kind;
        int tag;
        Size size;
    } expected[] = {
        {"Panel_root", "Panel", 1, {800, 480}},
        {"Image_bg", "ImageView", 2, {400, 240}},
        {"Label_title", "Label", 3, {90, 36}},
        {"AtlasLabel_score", "AtlasLabel", 4, {120, 32}},
        {"Button_start", "Button", 5, {160, 60}},
        {"Button_close", "Button", 6, {48, 48}},
        {"ProgressBar_load", "LoadingBar", 7, {300, 20}},
        {"ScrollView_list", "ScrollView", 8, {300, 200}},
        {"Button_row1", "Button", 81, {280, 90}},
        {"Button_row2", "Button", 82, {280, 90}},
        {"Image_row3", "ImageView", 83, {280, 90}},
        {"TextField_name", "TextField", 9, {200, 40}},
        {"CheckBox_music", "CheckBox", 10, {40, 40}},
        {"Panel_dialog", "Panel", 11, {360, 220}},
        {"Label_message", "Label", 12, {50, 24}},
        {"Button_ok", "Button", 13, {48, 48}},
    };
    for (const Expect& e : expected) {
        Widget* w = UiHelper::findWidgetByName(root, e.name);
        // A missing widget must end the test here, because the next lines use the pointer.
        ASSERT_NE(w, nullptr) << e.name;
        EXPECT_EQ(w->getKind(), e.kind) << e.name;
        EXPECT_EQ(w->getTag(), e.tag) << e.name;
        EXPECT_EQ(w->getContentSize(), e.size) << e.name;
        // Tags are unique in this layout, so the search by tag must reach the same widget as the
        // search by name.
        EXPECT_EQ(UiHelper::findWidgetByTag(root, e.tag), w) << e.name;
    }

    // Direct children by name and tag, including through the scroll view.
    EXPECT_EQ(root->getChildrenCount(), 10u);
    // The static casts here and below are unchecked; they rely on the kinds compared in the loop
    // above.
    auto* list = static_cast<ScrollView*>(root->getChildByTag(8));
    EXPECT_EQ(list->getChildByTag(81)->getName(), "Button_row1");
    // getChildByName looks at direct children only, and the row sits inside the list. UiHelper
    // searches the whole tree.
    EXPECT_EQ(root->getChildByName("Button_row1"), nullptr);
    EXPECT_EQ(list->getInnerContainerSize(), Size(300, 600));
    // The list starts at its top: view height 200 minus inner height 600 gives -400.
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -400));
    EXPECT_TRUE(list->isBounceEnabled());
    EXPECT_EQ(list->getDirection(), ScrollDirection::Vertical);

    // Kind-specific fields.
    auto* image = static_cast<ImageView*>(root->getChildByName("Image_bg"));
    EXPECT_EQ(image->getPosition(), Vec2(400, 240));
    // Centred at (400, 240) and doubled, the 400 x 240 image covers the 800 x 480 root.
    EXPECT_EQ(image->getScale(), 2);
    auto* start = static_cast<Button*>(root->getChildByName("Button_start"));
    EXPECT_EQ(start->getTitleText(), "Start");
    EXPECT_EQ(start->getLocalZOrder(), 2);
    EXPECT_TRUE(start->isPressedActionEnabled());
    EXPECT_EQ(start->getPressedImage(), "sample/ui/button_pressed.png");
    EXPECT_EQ(static_cast<AtlasLabel*>(root->getChildByTag(4))->getString(), "12345");
    EXPECT_EQ(static_cast<LoadingBar*>(root->getChildByTag(7))->getPercent(), 40);
    auto* field = static_cast<TextField*>(root->getChildByTag(9));
    EXPECT_EQ(field->getPlaceholder(), "Your name");
    EXPECT_EQ(field->getMaxLength(), 6);
    EXPECT_TRUE(field->isMaxLengthEnabled());
    EXPECT_TRUE(static_cast<CheckBox*>(root->getChildByTag(10))->isSelected());
    auto* dialog = static_cast<Panel*>(root->getChildByTag(11));
    // The hidden dialog and its children are still found by the searches; visibility matters to
    // touches, not to lookups.
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(dialog->isIgnoreTouches());
    EXPECT_EQ(dialog->getBackgroundTexture()->getContentSize(), Size(360, 220));
    EXPECT_FALSE(UiHelper::findWidgetByName(root, "Button_ok")->isBright());
    EXPECT_TRUE(root->isTouchEnabled());
    EXPECT_TRUE(static_cast<Panel*>(root)->hasBackgroundColor());
}

TEST_F(LayoutReaderTest, ButtonsWiredByPrefixGetTouchesInTheLoadedScreen) {
    Widget* root = LayoutReader::load("sample/SampleLayer_1.json");
    ASSERT_NE(root, nullptr);
    scene_->addChild(root);
    std::vector<std::string> wired;
    std::vector<std::string> released;
    // The lambda calls itself, so it needs a named std::function that it can capture by reference.
    std::function<void(Node*)> wire = [&](Node* n) {
        for (Node* child : n->getChildren()) {
            // The cast gives null for a node that is not a widget. Such a node is not wired, but
            // the walk still goes on into its children.
            auto* w = dynamic_cast<Widget*>(child);
            // rfind with position 0 can match only at the start, which makes this a prefix test.
            if (w && w->getName().rfind("Button_", 0) == 0) {
                wired.push_back(w->getName());
                // The listeners hold a reference to released, so it has to outlive every touch
                // sent below.
                w->addTouchEventListener([&](Widget* sender, TouchEventType t) {
                    if (t == TouchEventType::Ended) released.push_back(sender->getName());
                });
            }
            wire(child);
        }
    };
    wire(root);
    // Parents come before their children, and siblings in the order of getChildren. Button_start
    // comes last, in line with its z order of 2.
    EXPECT_EQ(wired, (std::vector<std::string>{"Button_close", "Button_row1", "Button_row2", "Button_ok",
                                               "Button_start"}));
    tap(400, 60);   // Button_start
    tap(770, 450);  // Button_close
    // The list's corner is at world (40, 100) and its inner container at y -400, so inner (150,
    // 550) shows at x 40 + 150 = 190 and y 100 - 400 + 550 = 250.
    tap(190, 250);  // Button_row1: inner (150, 550) seen at world (190, 250)
    tap(600, 130);  // Button_ok is in the hidden dialog: the root panel takes it
    EXPECT_EQ(released, (std::vector<std::string>{"Button_start", "Button_close", "Button_row1"}));
}

TEST_F(LayoutReaderTest, BadFilesGiveNullAndOneLogLine) {
    // A valid root, so that in the two cases using it only the version can be at fault.
    const std::string okNode = R"({"kind": "Panel", "name": "Panel_a"})";
    // The broken JSON case fails at offset 40, counted from zero: the closing brace that follows
    // the comma where a member name was due. Child indexes in the paths count from zero as well. A
    // node's name follows its path once it is known, but a missing "kind" is reported without the
    // name even if one is given.
    struct Case {
        const char* label;
        std::string text;  // empty: no file at all
        // Only a part of the log line; the prefix with the file path is checked apart from it.
        std::string line;
    } cases[] = {
        {"missing file", "", "layout file not found"},
        {"broken JSON", R"({"version": 1, "root": {"kind": "Panel",})", "broken JSON at offset 40: Missing a name for object member."},
        {"not an object", "[1, 2]", "top level: must be an object"},
        {"no version", R"({"root": )" + okNode + "}", R"(top level: missing field "version")"},
        {"wrong version", R"({"version": 2, "root": )" + okNode + "}", R"(top level: field "version" must be 1)"},
        {"no root", R"({"version": 1})", R"(top level: missing field "root")"},
        {"root not an object", R"({"version": 1, "root": 5})", "root: must be an object"},
        {"missing kind", R"({"version": 1, "root": {"name": "x"}})", R"(root: missing field "kind")"},
        {"missing name", R"({"version": 1, "root": {"kind": "Panel"}})", R"(root: missing field "name")"},
        {"unknown kind", R"({"version": 1, "root": {"kind": "Slider", "name": "Slider_1"}})",
         R"(root ("Slider_1"): unknown kind "Slider")"},
        {"wrong tag type",
         R"({"version": 1, "root": {"kind": "Panel", "name": "Panel_a", "children": [
              {"kind": "Button", "name": "Button_b", "tag": "7", "normal": "x.png"}]}})",
         R"(root.children[0] ("Button_b"): field "tag" must be an integer)"},
        {"missing button image",
         R"({"version": 1, "root": {"kind": "Panel", "name": "Panel_a", "children": [
              {"kind": "Label", "name": "Label_a"},
              {"kind": "Panel", "name": "Panel_b", "children": [{"kind": "Button", "name": "Button_c"}]}]}})",
         R"(root.children[1].children[0] ("Button_c"): missing field "normal")"},
        {"opacity out of range", R"({"version": 1, "root": {"kind": "Panel", "name": "P", "opacity": 300}})",
         R"(root ("P"): field "opacity" must be an integer from 0 to 255)"},
        {"position not a pair", R"({"version": 1, "root": {"kind": "Panel", "name": "P", "position": [1]}})",
         R"(root ("P"): field "position" must be an array of two numbers)"},
        {"negative size", R"({"version": 1, "root": {"kind": "Panel", "name": "P", "size": [10, -1]}})",
         R"(root ("P"): field "size" must be an array of two numbers of 0 or more)"},
        {"children not an array", R"({"version": 1, "root": {"kind": "Panel", "name": "P", "children": {}}})",
         R"(root ("P"): field "children" must be an array)"},
        {"bad direction",
         R"({"version": 1, "root": {"kind": "ScrollView", "name": "S", "direction": "diagonal"}})",
         R"(root ("S"): field "direction" must be one of "both", "horizontal", "vertical")"},
        {"bad first char",
         R"({"version": 1, "root": {"kind": "AtlasLabel", "name": "A", "glyphSheet": "d.png",
              "glyphWidth": 10, "glyphHeight": 10, "firstChar": "01"}})",
         R"(root ("A"): field "firstChar" must be a string of one character)"},
        {"zero glyph width",
         R"({"version": 1, "root": {"kind": "AtlasLabel", "name": "A", "glyphSheet": "d.png",
              "glyphWidth": 0, "glyphHeight": 10, "firstChar": "0"}})",
         R"(root ("A"): field "glyphWidth" must be a number above 0)"},
        {"scale not a number", R"({"version": 1, "root": {"kind": "Panel", "name": "P", "scale": "2"}})",
         R"(root ("P"): field "scale" must be a number or an array of two numbers)"},
        {"visible not a bool", R"({"version": 1, "root": {"kind": "Panel", "name": "P", "visible": 1}})",
         R"(root ("P"): field "visible" must be true or false)"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets its own file name, so no case can read the text of an earlier one.
        const std::string file = "case" + std::to_string(n++) + ".json";
        std::string path = (dir_ / file).string();
        // For the empty text nothing is written, and path names a file that does not exist.
        if (!c.text.empty()) path = write(file, c.text);
        // A new capture for each case keeps the line count from adding up over the loop.
        LogCapture capture;
        EXPECT_EQ(LayoutReader::load(path), nullptr) << c.label;
        // This has to stop the test on failure, since the checks below index the first line.
        ASSERT_EQ(capture.lines().size(), 1u) << c.label;
        EXPECT_EQ(capture.lines()[0].rfind("LayoutReader: " + path + ": ", 0), 0u) << capture.lines()[0];
        EXPECT_NE(capture.lines()[0].find(c.line), std::string::npos) << c.label << ": " << capture.lines()[0];
    }
    // What a failed load had built is freed with the frame.
    frames(1);
}

TEST_F(LayoutReaderTest, UnreadableFileGivesNullAndOneLogLine) {
    // A folder stands where the file should be: the path exists but cannot be read as a file. Only
    // the prefix of the message is checked here, not its reason.
    fs::create_directories(dir_ / "folder.json");
    LogCapture capture;
    EXPECT_EQ(LayoutReader::load((dir_ / "folder.json").string()), nullptr);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].rfind("LayoutReader: ", 0), 0u);
}

TEST_F(LayoutReaderTest, MissingImageLogsOneLineAndKeepsTheGivenSize) {
    // The size is given in the layout because there is no image to take it from.
    const std::string path = write("img.json", R"({"version": 1, "root": {"kind": "Panel", "name": "Panel_a",
        "children": [{"kind": "ImageView", "name": "Image_gone", "size": [50, 60], "image": "ui/gone.png"}]}})");
    LogCapture capture;
    Widget* root = LayoutReader::load(path);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(UiHelper::findWidgetByName(root, "Image_gone")->getContentSize(), Size(50, 60));
    // The message carries the widget's name, so the reader must set the name before it loads the
    // image.
    EXPECT_EQ(capture.lines(), std::vector<std::string>{"ImageView \"Image_gone\": image \"ui/gone.png\" not found"});
}

TEST_F(LayoutReaderTest, DefaultsOfOmittedFields) {
    // An empty name is accepted, while leaving the field out is an error.
    const std::string path = write("min.json", R"({"version": 1, "root": {"kind": "Panel", "name": "",
        "children": [{"kind": "Button", "name": "Button_a", "normal": "sample/ui/close.png"},
                     {"kind": "ScrollView", "name": "ScrollView_a", "size": [100, 50]},
                     {"kind": "Widget", "name": "Widget_a", "scale": [2, 3]}]}})");
    Widget* root = LayoutReader::load(path);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getTag(), Node::kInvalidTag);
    EXPECT_FALSE(root->isTouchEnabled());
    // Anchors differ by kind when omitted: a panel sits on its lower left corner, a button on its
    // centre. Touch differs as well, off for the panel and on for the button and the scroll view.
    EXPECT_EQ(root->getAnchorPoint(), Vec2(0, 0));
    Widget* button = UiHelper::findWidgetByName(root, "Button_a");
    EXPECT_TRUE(button->isTouchEnabled());
    EXPECT_EQ(button->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(button->getOpacity(), 255);
    EXPECT_TRUE(button->isVisible());
    EXPECT_FALSE(button->isPressedActionEnabled());
    auto* list = static_cast<ScrollView*>(UiHelper::findWidgetByName(root, "ScrollView_a"));
    EXPECT_TRUE(list->isClippingEnabled());
    EXPECT_TRUE(list->isTouchEnabled());
    EXPECT_FALSE(list->isBounceEnabled());
    // Without an inner size in the layout, the inner container is as large as the view, so there
    // is nothing to scroll.
    EXPECT_EQ(list->getInnerContainerSize(), Size(100, 50));
    Widget* plain = UiHelper::findWidgetByName(root, "Widget_a");
    // A pair sets the two axes apart; a single number scales both.
    EXPECT_EQ(plain->getScaleX(), 2);
    EXPECT_EQ(plain->getScaleY(), 3);
}

TEST_F(LayoutReaderTest, FindersWalkDepthFirstAndReturnTheFirstMatch) {
    // Two widgets share the name "Same" and the tag 7, one inside Panel_a and one after it at the
    // level above.
    const std::string path = write("dup.json", R"({"version": 1, "root": {"kind": "Panel", "name": "Panel_root",
        "children": [
          {"kind": "Panel", "name": "Panel_a", "tag": 5, "children": [{"kind": "Widget", "name": "Same", "tag": 7}]},
          {"kind": "Widget", "name": "Same", "tag": 7}]}})");
    Widget* root = LayoutReader::load(path);
    ASSERT_NE(root, nullptr);
    // Depth first means that all of Panel_a is searched before its next sibling, so the deeper
    // widget wins.
    Widget* deep = UiHelper::findWidgetByName(root, "Same");
    EXPECT_EQ(deep->getParent()->getName(), "Panel_a");
    EXPECT_EQ(UiHelper::findWidgetByTag(root, 7), deep);
    // The lookup among direct children skips the nested widget and gives the other one.
    EXPECT_EQ(root->getChildByName("Same")->getParent(), root);
    // The search includes the widget it starts from.
    EXPECT_EQ(UiHelper::findWidgetByName(root, "Panel_root"), root);
    EXPECT_EQ(UiHelper::findWidgetByName(root, "None"), nullptr);
    // A null start is allowed and finds nothing.
    EXPECT_EQ(UiHelper::findWidgetByTag(nullptr, 7), nullptr);
}

} // namespace

namespace {

// A layout of `depth` Panels, each the only child of the one above.
std::string nestedLayout(int depth) {
    // For depth 2 the root object becomes P0 with a "children" array that holds P1. The depth must
    // be at least 1, or "root" is left without a value.
    std::string text = R"({"version": 1, "root": )";
    for (int i = 0; i < depth; ++i) {
        text += R"({"kind": "Panel", "name": "P)" + std::to_string(i) + "\"";
        // The innermost panel gets no "children" array, which is why the closing loop below ends
        // it with a brace alone and the others with a bracket and a brace.
        if (i + 1 < depth) text += R"(, "children": [)";
    }
    for (int i = 0; i < depth; ++i) text += i == 0 ? "}" : "]}";
    return text + "}";
}

// Gives the path of the node that many steps below the root: 2 gives
// "root.children[0].children[0]". The root itself is 0 steps down, so the 101st node of a chain
// has the path for 100.
std::string childrenPath(int levels) {
    std::string path = "root";
    for (int i = 0; i < levels; ++i) path += ".children[0]";
    return path;
}

} // namespace

TEST_F(LayoutReaderTest, HostileNestingFailsWithOneLineAndNoStackOverflow) {
    // The inputs differ in where the depth lies: unclosed brackets that run to the end of the text
    // at offset 1000000, a valid value of the wrong type, and a field the reader does not know. An
    // empty line marks the case that must load.
    struct Case {
        const char* label;
        std::string text;
        std::string line;
    } cases[] = {
        {"a million [", std::string(1000000, '['), "broken JSON at offset 1000000"},
        {"arrays 100,000 deep under root",
         R"({"version": 1, "root": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
         "root: must be an object"},
        {"objects 100,000 deep in an unknown field",
         [] {
             std::string t = R"({"version": 1, "root": {"kind": "Panel", "name": "P", "x": )";
             for (int i = 0; i < 100000; ++i) t += R"({"a": )";
             t += '0';
             // Closes the 100,000 objects around the 0; the two braces added after it close the
             // root and the top level.
             t.append(100000, '}');
             return t + "}}";
         }(),
         ""},
    };
    for (const Case& c : cases) {
        LogCapture capture;
        // The second argument only names the source in log lines; no such file is needed.
        Widget* root = LayoutReader::loadFromText(c.text, "deep.json");
        if (c.line.empty()) {
            // Unknown fields are skipped, however deep.
            ASSERT_NE(root, nullptr) << c.label;
            EXPECT_TRUE(capture.lines().empty()) << c.label;
            continue;
        }
        EXPECT_EQ(root, nullptr) << c.label;
        ASSERT_EQ(capture.lines().size(), 1u) << c.label;
        EXPECT_NE(capture.lines()[0].find("LayoutReader: deep.json: " + c.line), std::string::npos)
            << c.label << ": " << capture.lines()[0];
    }
    frames(1);
}

TEST_F(LayoutReaderTest, NodesNestDownToTheDepthLimitAndNoFurther) {
    // Pins the limit, because the literal depths, names and messages below are written for 100.
    ASSERT_EQ(LayoutReader::kMaxDepth, 100);
    {
        LogCapture capture;
        Widget* root = LayoutReader::loadFromText(nestedLayout(100), "deep.json");
        ASSERT_NE(root, nullptr);
        EXPECT_TRUE(capture.lines().empty());
        Node* n = root;
        int levels = 1;
        // Each panel has at most one child, so following the first child visits the whole chain.
        // Names count from 0, which makes the 100th panel P99.
        while (!n->getChildren().empty()) {
            n = n->getChildren()[0];
            ++levels;
        }
        EXPECT_EQ(levels, 100);
        EXPECT_EQ(static_cast<Widget*>(n)->getName(), "P99");
    }
    // One level too many and far too many must fail alike, at the same node and with the same
    // path.
    for (int depth : {101, 10000}) {
        LogCapture capture;
        EXPECT_EQ(LayoutReader::loadFromText(nestedLayout(depth), "deep.json"), nullptr) << depth;
        ASSERT_EQ(capture.lines().size(), 1u) << depth;
        // The path of the first node too deep, built once, not per level.
        EXPECT_EQ(capture.lines()[0],
                  "LayoutReader: deep.json: " + childrenPath(100) + ": nodes nested deeper than 100 levels")
            << depth;
    }
    frames(1);
}

TEST_F(LayoutReaderTest, ErrorPathNamesTheNodeAfterSiblingsAndDeepSubtrees) {
    // The shared path is cut back after each child: the third child's path
    // carries nothing of its siblings' subtrees.
    const std::string text = R"({"version": 1, "root": {"kind": "Panel", "name": "Top", "children": [
        {"kind": "Panel", "name": "A", "children": [{"kind": "Panel", "name": "A1", "children": [{"kind": "Widget", "name": "A11"}]}]},
        {"kind": "Widget", "name": "B"},
        {"kind": "Panel", "name": "C", "children": [{"kind": "Widget", "name": "C1"}, {"kind": "Label", "name": "C2", "fontSize": 0}]}]}})";
    LogCapture capture;
    EXPECT_EQ(LayoutReader::loadFromText(text, "path.json"), nullptr);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0],
              R"(LayoutReader: path.json: root.children[2].children[1] ("C2"): field "fontSize" must be a number above 0)");
    frames(1);
}

TEST_F(LayoutReaderTest, ImageNamesMustStayInsideTheAssetFolders) {
    // One entry for each image field. The extra fields fill in what else the kind requires, so
    // that the field under test is the only possible error.
    struct Case {
        const char* kind;
        const char* field;
        const char* extra;  // the kind's other required fields
    } kinds[] = {
        {"Panel", "backgroundImage", ""},
        {"ScrollView", "backgroundImage", ""},
        {"Button", "normal", ""},
        {"Button", "pressed", R"(, "normal": "ok.png")"},
        {"Button", "disabled", R"(, "normal": "ok.png")"},
        {"ImageView", "image", ""},
        {"AtlasLabel", "glyphSheet", R"(, "glyphWidth": 10, "glyphHeight": 10, "firstChar": "0")"},
        {"LoadingBar", "image", ""},
        {"CheckBox", "background", ""},
        {"CheckBox", "cross", R"(, "background": "ok.png")"},
    };
    // An absolute path, and parent folders at the start, in the middle, at the end and as the
    // whole name. "ui/.." is refused even though it would not leave the asset folder.
    const char* badNames[] = {"/etc/passwd", "../secret.png", "ui/../../secret.png", "ui/..", ".."};
    for (const Case& k : kinds) {
        for (const char* bad : badNames) {
            // Puts the bad name into the tested field. The extra part starts with its own comma,
            // so an empty one still leaves valid JSON.
            const std::string text = std::string(R"({"version": 1, "root": {"kind": ")") + k.kind +
                                     R"(", "name": "W", ")" + k.field + R"(": ")" + bad + "\"" + k.extra + "}}";
            LogCapture capture;
            EXPECT_EQ(LayoutReader::loadFromText(text, "paths.json"), nullptr) << k.kind << " " << k.field << " " << bad;
            ASSERT_EQ(capture.lines().size(), 1u) << k.kind << " " << k.field << " " << bad;
            EXPECT_EQ(capture.lines()[0], std::string(R"(LayoutReader: paths.json: root ("W"): field ")") + k.field +
                                              R"(" must be a file name inside the asset folders (relative, without ".."))")
                << bad;
        }
    }
    // Dots inside a name and a folder are fine: "..x" is no parent folder.
    LogCapture capture;
    // The name only begins with two dots; a check for ".." anywhere in the text would wrongly
    // refuse it.
    Widget* ok = LayoutReader::loadFromText(
        R"({"version": 1, "root": {"kind": "ImageView", "name": "W", "image": "sample/..box_100x50.png"}})", "paths.json");
    EXPECT_NE(ok, nullptr);
    frames(1);
}
