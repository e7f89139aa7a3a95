// The run HUD's sample data (docs/hud-assets.md): the HUD's bottom and top
// layouts, the target card, the pause dialog and the leave-the-run question,
// their pictures, and the sprint button's animations "chongcibutton" and
// "mianfei" (the free label). "daojishi" comes with the run scene's data,
// "xiaozhidaiji" with the start-up set.
#include "tools/assets/AssetWriter.h"

#include <cstdint>
#include <string>

namespace {

// Every picture its own size, so a test can tell which one sized a widget.
constexpr assetgen::PngImage kImages[] = {
    {"hud_digits.png", 240, 32, 0xF0D060FF},     {"hud_sprint.png", 100, 100, 0xE08030FF},
    {"hud_up.png", 140, 120, 0x40A0E0FF},        {"hud_down.png", 140, 118, 0x40E0A0FF},
    {"hud_up_icon.png", 100, 100, 0x2060A0FF},   {"hud_down_icon.png", 100, 98, 0x20A060FF},
    {"hud_bar_bg.png", 320, 24, 0x303030FF},     {"hud_bar.png", 300, 16, 0x60C0F0FF},
    {"hud_percent.png", 24, 24, 0xFFFFFFFF},     {"hud_remind.png", 160, 40, 0x806040FF},
    {"hud_sprint_tip.png", 220, 50, 0x30A0F0FF}, {"hud_pause.png", 60, 60, 0xC0C0C0FF},
    {"hud_maoxian.png", 120, 40, 0x40C040FF},    {"hud_zhengbasai.png", 120, 42, 0xC04040FF},
    {"hud_tishi.png", 240, 60, 0x404080FF},      {"hud_done.png", 36, 36, 0x40F040FF},
    {"hud_mission.png", 40, 40, 0xA0A040FF},     {"hud_tip.png", 200, 60, 0x604080FF},
    {"hud_tip_item.png", 44, 44, 0xD0D0F0FF},    {"hud_box.png", 48, 48, 0xC09040FF},
    {"hud_box_tip.png", 180, 48, 0xF0C060FF},    {"target_card.png", 400, 240, 0xF0E0C0FF},
    {"target_mission.png", 120, 120, 0xA08060FF}, {"pause_bg.png", 520, 400, 0x405070FF},
    {"pause_continue.png", 200, 60, 0x40A040FF}, {"pause_home.png", 200, 62, 0xA04040FF},
    {"pause_gift.png", 560, 160, 0xF0A040FF},    {"giftbutton_star.png", 16, 16, 0xFFFFFFFF},
    {"giftbutton_light.png", 60, 120, 0xFFFFF0FF}, {"giftbutton_bg.png", 540, 150, 0xFFE080FF},
    {"exit_bg.png", 500, 300, 0x506070FF},       {"exit_question.png", 300, 60, 0xE0E0E0FF},
    {"exit_label.png", 100, 40, 0xD0D0D0FF},     {"exit_ok.png", 140, 56, 0x40A040FF},
    {"exit_no.png", 140, 58, 0xA04040FF},
};

// An atlas label of the HUD's digit sheet.
std::string digits(const char* name, int x, int y, const char* text = "0") {
    // One JSON object with no comma after it, so each caller places its own. Ten glyphs of 24 x 32
    // fill the 240 x 32 of "hud_digits.png" exactly, which with "0" as the first character covers
    // "0" to "9"; another glyph size needs another picture size. The text goes in unescaped.
    return std::string(R"({"kind": "AtlasLabel", "name": ")") + name + R"(", "position": [)" + std::to_string(x) +
           ", " + std::to_string(y) + R"(], "text": ")" + text +
           R"(", "glyphSheet": "hud_digits.png", "glyphWidth": 24, "glyphHeight": 32, "firstChar": "0"})";
}

// Like digits, this leaves the comma to the caller. The callers below all omit the tag, so -1 is
// written, and the pictures can be told apart by name only.
std::string image(const char* name, int x, int y, const char* file, bool visible, int tag = -1) {
    return std::string(R"({"kind": "ImageView", "name": ")") + name + R"(", "tag": )" + std::to_string(tag) +
           R"(, "position": [)" + std::to_string(x) + ", " + std::to_string(y) + R"(], "image": ")" + file +
           R"(", "visible": )" + (visible ? "true" : "false") + "}";
}

// The bottom of the HUD: the three run buttons, the progress bar with its
// number, the distance left and the paid sprint's tip.
std::string bottomLayout() {
    // The nested std::string objects give + a string operand, as two raw literals cannot be added.
    // Child positions depend on the parent's picture: the icon at (70, 59) is the middle of the
    // 140 x 118 "hud_down.png", and the bar at (160, 12) the middle of the 320 x 24 background, so
    // resizing a picture means moving its children. The sprint tip starts both invisible and at
    // opacity 0, so making it visible is not enough to show it.
    std::string s = R"({
  "version": 1,
  "root": {
    "kind": "Panel", "name": "Panel_bottom", "size": [800, 480], "ignoreTouches": true,
    "children": [
      {"kind": "Button", "name": "Button_sprint", "tag": 9, "position": [710, 210], "normal": "hud_sprint.png"},
      {"kind": "Button", "name": "Button_down", "tag": 10, "position": [90, 70], "normal": "hud_down.png",
       "children": [)" + std::string(R"({"kind": "ImageView", "name": "Image_down", "position": [70, 59], "scale": 0.5, "image": "hud_down_icon.png"})") + R"(]},
      {"kind": "Button", "name": "Button_up", "tag": 11, "position": [710, 70], "normal": "hud_up.png",
       "children": [)" + std::string(R"({"kind": "ImageView", "name": "Image_up", "position": [70, 60], "scale": 0.5, "image": "hud_up_icon.png"})") + R"(]},
      {"kind": "ImageView", "name": "Image_progressBar_bg", "position": [400, 20], "image": "hud_bar_bg.png",
       "children": [
         {"kind": "LoadingBar", "name": "ProgressBar_10", "position": [160, 12], "image": "hud_bar.png", "percent": 0},
         )" + digits("AtlasLabel_num_percent", 360, 12) + R"(,
         )" + image("Image_percent", 400, 12, "hud_percent.png", true) + R"(
       ]},
      {"kind": "ImageView", "name": "Image_distanceRemind", "position": [400, 80], "image": "hud_remind.png",
       "visible": false, "children": [
         )" + digits("AtlasLabel_num_Remind", 110, 20) + R"(
       ]},
      {"kind": "ImageView", "name": "Image_SprintTS", "position": [560, 300], "image": "hud_sprint_tip.png",
       "visible": false, "opacity": 0}
    ]
  }
}
)";
    return s;
}

// The top of the HUD: pause, the mode badge, the bonus tip, the numbers of
// both modes, the mission pictures and the item and chest tips.
std::string topLayout() {
    // The number inside each name is also its index, 0 to 7, so a new entry belongs at the end
    // with the next number. Together with targetLayout's list this makes two tables of eight that
    // are edited separately.
    static const char* const kMissions[] = {"Image_0_jibaiBoss", "Image_1_xiaomieGW", "Image_2_shoujiJB",
                                            "Image_3_shoujiCW",  "Image_4_CCjuli",    "Image_5_huodeBonus",
                                            "Image_6_jinruBZ",   "Image_7_zhuabx"};
    // These become children of "Image_huodedaoju", which starts invisible itself, so showing an
    // item means making both the parent and one child visible.
    static const char* const kTips[] = {"Image_bianda", "Image_chongci",     "Image_citie",     "Image_dianshichengjin",
                                        "Image_futi",   "Image_hudun",       "Image_leiguangdan", "Image_chaobisha",
                                        "Image_jinglingqiu", "Image_baoxiangTB"};
    std::string missions;
    // Every picture gets a trailing comma because another child follows the list in the layout.
    // They all sit at (200, 370) and start invisible; showing two at once would draw one over the
    // other.
    for (const char* name : kMissions) missions += "      " + image(name, 200, 370, "hud_mission.png", false) + ",\n";
    std::string tips;
    // The bound 10 is the length of kTips written out, so it must change with the table: too small
    // drops tips, too large reads past the end.
    for (size_t i = 0; i < 10; ++i) {
        // The tips fill their parent's whole child array, so the last one must end without a
        // comma, or the JSON would be invalid.
        tips += "         " + image(kTips[i], 30, 30, "hud_tip_item.png", false) + (i + 1 < 10 ? ",\n" : "\n");
    }
    // The missions text brings its own indentation and final comma, so the literal after it starts
    // directly with the next object; tips ends with a bare newline before the closing bracket.
    // Both mode badges share the position (80, 450) and start invisible, so one of them has to be
    // switched on. The number labels start visible with the text "0", while both "Image_wancheng"
    // marks start hidden beside them.
    return R"({
  "version": 1,
  "root": {
    "kind": "Panel", "name": "Panel_top", "size": [800, 480], "ignoreTouches": true,
    "children": [
      {"kind": "Button", "name": "Button_pause", "tag": 8, "position": [760, 440], "normal": "hud_pause.png"},
      )" + image("Image_maoxian", 80, 450, "hud_maoxian.png", false) + R"(,
      )" + image("Image_zhengbasai", 80, 450, "hud_zhengbasai.png", false) + R"(,
      {"kind": "ImageView", "name": "Image_tishi", "position": [400, 300], "image": "hud_tishi.png", "visible": false,
       "children": [
         )" + digits("AtlasLabel_defenTS", 60, 30) + R"(,
         )" + digits("AtlasLabel_jiabiTS", 180, 30) + R"(
       ]},
      )" + digits("AtlasLabel_num01", 300, 450) + R"(,
      )" + digits("AtlasLabel_num02", 520, 450) + R"(,
      )" + digits("AtlasLabel_num03", 260, 410) + R"(,
      )" + digits("AtlasLabel_num04", 380, 410) + R"(,
      )" + image("Image_wancheng1", 450, 410, "hud_done.png", false) + R"(,
      )" + digits("AtlasLabel_num05", 260, 370) + R"(,
      )" + digits("AtlasLabel_num06", 380, 370) + R"(,
      )" + image("Image_wancheng2", 450, 370, "hud_done.png", false) + R"(,
)" + missions + R"(      {"kind": "ImageView", "name": "Image_huodedaoju", "position": [400, 220], "image": "hud_tip.png",
       "visible": false, "children": [
)" + tips + R"(       ]},
      )" + image("Image_baoxiang", 600, 370, "hud_box.png", false) + R"(,
      )" + image("Image_ZBXtishi", 600, 330, "hud_box_tip.png", false) + R"(
    ]
  }
}
)";
}

// The target card: the panel (tag 4) with the amount and one picture per mission.
std::string targetLayout() {
    // The names differ from those in topLayout, so code that looks up a picture by name cannot use
    // one list for both layouts.
    static const char* const kMissions[] = {"Image_Boss",  "Image_Enemy", "Image_Coin",   "Image_Pet",
                                            "Image_Flydistance", "Image_Bonus", "Image_Baozou", "Image_Baoxiang"};
    std::string pictures;
    // The bound 8 must follow the length of kMissions, as in the tip loop of topLayout.
    for (size_t i = 0; i < 8; ++i) {
        // The comma stays on the last picture too, because the amount label closes the child
        // array. All eight overlap at (200, 150), hidden, until one is chosen.
        pictures += "         " + image(kMissions[i], 200, 150, "target_mission.png", false) + ",\n";
    }
    // The panel's size repeats the 400 x 240 of "target_card.png", and its position (200, 120) is
    // half of what that leaves free in 800 x 480. The label and the pictures use x 200, the middle
    // of the card, so a new card size touches all of these numbers.
    return R"({
  "version": 1,
  "root": {
    "kind": "Panel", "name": "Panel_root", "size": [800, 480], "ignoreTouches": true,
    "children": [
      {"kind": "Panel", "name": "Panel_target", "tag": 4, "position": [200, 120], "size": [400, 240],
       "backgroundImage": "target_card.png", "ignoreTouches": true, "children": [
)" + pictures + "         " + digits("AtlasLabel_enemy", 200, 50) + R"(
       ]}
    ]
  }
}
)";
}

// Nothing here is computed, so a plain literal is enough. Tags are unique within a layout but not
// between layouts: 4 is the gift button here, the card's panel in targetLayout and "Button_NO" in
// kExitLayout, so a tag means something only together with its layout. Measured from their
// centres, the buttons span y 310 to 370, 219 to 281 and 30 to 190; a taller picture may need new
// positions.
const char* const kPauseLayout = R"({
  "version": 1,
  "root": {
    "kind": "Panel", "name": "Panel_pause", "size": [800, 480], "ignoreTouches": true,
    "children": [
      {"kind": "ImageView", "name": "Image_bg", "position": [400, 260], "image": "pause_bg.png"},
      {"kind": "Button", "name": "Button_continue", "tag": 2, "position": [400, 340], "normal": "pause_continue.png"},
      {"kind": "Button", "name": "Button_home", "tag": 3, "position": [400, 250], "normal": "pause_home.png"},
      {"kind": "Button", "name": "Button_gift01", "tag": 4, "position": [400, 110], "normal": "pause_gift.png"}
    ]
  }
}
)";

// The question: tag 6 holds its two pictures (16, 17), tags 7 and 9 the two
// label pictures of each answer (10, 11 and 12, 13).
const char* const kExitLayout = R"({
  "version": 1,
  "root": {
    "kind": "Panel", "name": "Panel_exit", "size": [500, 300], "backgroundImage": "exit_bg.png",
    "ignoreTouches": true,
    "children": [
      {"kind": "ImageView", "name": "Image_question", "tag": 6, "position": [250, 200], "image": "exit_question.png",
       "children": [
         {"kind": "ImageView", "name": "Image_question_run", "tag": 16, "position": [150, 30], "image": "exit_question.png"},
         {"kind": "ImageView", "name": "Image_question_pause", "tag": 17, "position": [150, 30], "image": "exit_question.png",
          "visible": false}
       ]},
      {"kind": "Button", "name": "Button_OK", "tag": 3, "position": [140, 70], "normal": "exit_ok.png",
       "children": [
         {"kind": "ImageView", "name": "Image_ok", "tag": 7, "position": [70, 28], "image": "exit_label.png",
          "children": [
            {"kind": "ImageView", "name": "Image_ok_leave", "tag": 10, "position": [50, 20], "image": "exit_label.png",
             "visible": false},
            {"kind": "ImageView", "name": "Image_ok_quit", "tag": 11, "position": [50, 20], "image": "exit_label.png"}
          ]}
       ]},
      {"kind": "Button", "name": "Button_NO", "tag": 4, "position": [360, 70], "normal": "exit_no.png",
       "children": [
         {"kind": "ImageView", "name": "Image_no", "tag": 9, "position": [70, 29], "image": "exit_label.png",
          "children": [
            {"kind": "ImageView", "name": "Image_no_stay", "tag": 12, "position": [50, 20], "image": "exit_label.png",
             "visible": false},
            {"kind": "ImageView", "name": "Image_no_back", "tag": 13, "position": [50, 20], "image": "exit_label.png"}
          ]}
       ]}
    ]
  }
}
)";

// The movement an armature has besides the "Animation1" that description adds to each, so it must
// not use that name again.
struct Movement {
    const char* name;
    // Written out as the movement's "length".
    int frames;
    bool loop;
};

struct HudArmature {
    // Stem of the three file names, and also the armature's name and the start of its frame name,
    // so a change here renames all of them together.
    const char* base;
    Movement movement;
};

// Both loop for as long as their button shows them.
constexpr HudArmature kArmatures[] = {
    {"chongcibutton", {"chongcibutton", 40, true}},
    {"mianfei", {"mianfei", 30, true}},
};

// The only frame covers the whole 64 x 64 picture written at registration, so the two sizes must
// change together. Its key is the same base plus "_body.png" that description gives as the bone's
// display; if they differed, the bone would name a frame the sheet lacks.
std::string sheetPlist(const std::string& base) {
    const std::string frame = base + "_body.png";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<plist version=\"1.0\">\n<dict>\n    <key>frames</key>\n    <dict>\n"
           "        <key>" + frame + "</key>\n        <dict>\n"
           "            <key>frame</key><string>{{0,0},{64,64}}</string>\n"
           "            <key>offset</key><string>{0,0}</string>\n"
           "            <key>rotated</key><false/>\n"
           "            <key>sourceSize</key><string>{64,64}</string>\n        </dict>\n"
           "    </dict>\n    <key>metadata</key>\n    <dict>\n        <key>textureFileName</key><string>" +
           base + "0.png</string>\n    </dict>\n</dict>\n</plist>\n";
}

// Writes two movements: "Animation1", always 30 long and looping, then the armature's own, such as
// "chongcibutton" with length 40. The body box starts at x -32 with width 64, so it is centred
// sideways and stands on y 0.
std::string description(const HudArmature& a) {
    // As a std::string it can be joined to the literals with +, which a char pointer cannot.
    const std::string base = a.base;
    return "{\n  \"name\": \"" + base + "\",\n  \"frameRate\": 60,\n  \"movements\": [\n" +
           "    {\"name\": \"Animation1\", \"length\": 30, \"loop\": true},\n" + "    {\"name\": \"" +
           a.movement.name + "\", \"length\": " + std::to_string(a.movement.frames) +
           ", \"loop\": " + (a.movement.loop ? "true" : "false") + "}\n  ],\n  \"bones\": [\n" +
           "    {\"name\": \"body\", \"display\": \"" + base + "_body.png\", \"box\": [-32, 0, 64, 64]}\n  ]\n}\n";
}

// The object is built during static initialisation, which hands over the name and the function
// without a call from this code. The function writes pictures, then armatures, then layouts, and
// returns false at the first failed write; files written before that are not removed here.
const assetgen::Registration kHudAssets("HudAssets", [](assetgen::AssetWriter& out) {
    for (const assetgen::PngImage& img : kImages) {
        if (!out.png(img)) return false;
    }
    for (const HudArmature& a : kArmatures) {
        const std::string base = a.base;
        // For "mianfei" this writes "mianfei.ExportJson", "mianfei0.plist" and "mianfei0.png". The
        // plist names the picture by the same pattern, so the "0" must stay in both places. Both
        // armatures get the same size and colour and differ in names and movements only.
        if (!out.text(base + ".ExportJson", description(a)) || !out.text(base + "0.plist", sheetPlist(base)) ||
            !out.png(base + "0.png", 64, 64, 0xF08040FFu)) {
            return false;
        }
    }
    // The layouts refer to the pictures by the exact file names in kImages, so renaming one there
    // means changing it in the layout text too. Because && stops early, a later layout is not even
    // built once a write has failed.
    return out.text("GUI_1.json", bottomLayout()) && out.text("GUI_Top_1.json", topLayout()) &&
           out.text("LevelTargetUI_1.json", targetLayout()) && out.text("Pause_1.json", kPauseLayout) &&
           out.text("ExitLayerUI_1.json", kExitLayout);
});

} // namespace
