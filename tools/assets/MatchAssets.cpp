// The competition screens' sample data: the competition screen
// "MatchLayerUI_1.json", the rankings "RangingLayerUI_1.json", the competition
// reward "MatchReward_1.json" and the season awards
// "SeasonAwardLayerUI_1.json", with the pictures they name and the eight
// avatar pictures the boards show. The start button's lights are the pre-run
// screen's ("LittleLight.png", "White_bg.png", "HighLight.png",
// "Star_startbutton.png") and the start-up set's ("BigLight.png"); the reward's
// animation "xiaozhidaiji" comes with the start-up set too.
#include "tools/assets/AssetWriter.h"

#include "app/ResourceTables.h"

#include <string>

namespace {

// Sizes here are tied to numbers in the builders below. Both digit sheets are 200 by 24, ten of
// the 20 by 24 glyphs that atlas() fixes. The own-row frames are 4 larger each way than their rows
// (324 by 64 around 320 by 60), leaving a rim of 2. Children are placed at half their parent's
// size, so resizing a picture means moving what sits on it.
constexpr assetgen::PngImage kImages[] = {
    // Competition screen: the event panel, the start button's node, the rank
    // panel with its rows, the own-row frame and the avatar holder.
    {"match_event.png", 420, 300, 0x304060FF},
    {"match_start.png", 450, 160, 0xE0A020FF},
    {"match_startbutton.png", 400, 140, 0xF0C040FF},
    {"match_panel.png", 340, 420, 0x203040FF},
    {"match_row.png", 320, 60, 0x406080FF},
    {"match_owncase.png", 324, 64, 0xF0E040FF},
    {"match_photo.png", 56, 56, 0x808080FF},
    {"match_num.png", 200, 24, 0xF0F0F0FF},
    // Rankings.
    {"rank_bg.png", 760, 440, 0x203040FF},
    {"rank_row.png", 340, 56, 0x406080FF},
    {"rank_own.png", 344, 60, 0xF0E040FF},
    {"rank_gray.png", 340, 56, 0x00000080},
    {"rank_crown.png", 40, 32, 0xF0C020FF},
    {"rank_tab.png", 160, 60, 0x5A9BD5FF},
    {"rank_hui.png", 160, 60, 0x707070FF},
    {"rank_suo.png", 30, 36, 0x505050FF},
    {"rank_mark.png", 160, 60, 0xF0F0A0FF},
    {"rank_return.png", 80, 80, 0xC04050FF},
    {"rank_wide.png", 400, 120, 0x60C060FF},
    {"rank_photo.png", 52, 52, 0x808080FF},
    {"rank_num.png", 200, 24, 0xF0F0F0FF},
    // Competition reward.
    {"reward_bg.png", 600, 320, 0x304060FF},
    {"reward_zuanshi.png", 120, 100, 0x40C0F0FF},
    {"reward_chongzhika.png", 160, 100, 0xF08040FF},
    {"reward_got.png", 200, 70, 0x40A040FF},
    // Season awards.
    {"season_bg.png", 640, 420, 0x304060FF},
    {"season_marker.png", 20, 60, 0xF0E040FF},
    {"season_ok.png", 160, 60, 0x40A040FF},
};

std::string num(int v) { return std::to_string(v); }

// Returns one complete widget object with no comma around it; the caller adds separators. The name
// and sheet go in unescaped, so neither may hold a quote or a backslash. It sets no tag, so these
// labels can be told apart only by name and parent.
std::string atlas(const char* name, int x, int y, const char* sheet) {
    // Each raw literal ends at the parenthesis and quote, so a quote just before that belongs to
    // the JSON. Wrapping the name in std::string makes the plus signs join strings, since two char
    // pointers cannot be added.
    return R"({"kind": "AtlasLabel", "name": ")" + std::string(name) + R"(", "position": [)" + num(x) + ", " +
           num(y) + R"(], "text": "0", "glyphSheet": ")" + sheet +
           R"(", "glyphWidth": 20, "glyphHeight": 24, "firstChar": "0"})";
}

// The avatar children of a picture holder, all hidden: the screens show one.
std::string avatars(int x, int y) {
    // Collects a bare list without brackets, which the caller puts inside "children". With no
    // avatars it stays empty and the caller's array is still valid.
    std::string s;
    for (int i = 0; i < AvatarImageNum; ++i) {
        // The separator goes before each entry but the first, so no comma trails.
        if (i) s += ", ";
        // One table string serves as both widget name and picture path. All the avatars share one
        // point, so showing another means hiding the current one.
        s += R"({"kind": "ImageView", "name": ")" + std::string(avatarImageNames[i]) + R"(", "position": [)" +
             num(x) + ", " + num(y) + R"(], "visible": false, "image": ")" + avatarImageNames[i] + R"("})";
    }
    return s;
}

// Row 0..5 of the competition screen's rank panel (tags 10..15); the own-row
// frame shows on row 4 only.
std::string matchRow(int row) {
    // Row 0 becomes "Image_row1" with tag 10 at y 375, and row 5 becomes "Image_row6" with tag 15
    // at y 50. The step of 65 leaves 5 between rows 60 high.
    std::string s = R"({"kind": "ImageView", "name": "Image_row)" + num(row + 1) + R"(", "tag": )" + num(10 + row) +
                    R"(, "position": [170, )" + num(375 - 65 * row) + R"(], "image": "match_row.png", "children": [)";
    s += R"({"kind": "ImageView", "name": "Image_owncase", "position": [160, 30], "image": "match_owncase.png",
           "visible": )" + std::string(row == 4 ? "true" : "false") + "}, ";
    // The point 28, 28 is the middle of the 56 by 56 holder picture.
    s += R"({"kind": "ImageView", "name": "Image_photo", "position": [80, 30], "image": "match_photo.png",
           "children": [)" + avatars(28, 28) + "]}, ";
    s += atlas("AtlasLabel_score", 250, 30, "match_num.png") + ", ";
    // This is the last child that every row has, so it ends without a comma and the optional rank
    // label brings its own.
    s += R"({"kind": "Label", "name": "Label_name", "position": [160, 30], "text": "", "fontSize": 20})";
    // Rows 0 to 2 have no "AtlasLabel_rank" at all, so a lookup by that name must allow for its
    // absence there.
    if (row >= 3) s += ", " + atlas("AtlasLabel_rank", 30, 30, "match_num.png");
    return s + "]}";
}

std::string matchLayout() {
    std::string rows;
    // The parentheses matter: without them the plus would bind to the empty string, and rows after
    // the first would add only the separator.
    for (int row = 0; row < 6; ++row) rows += (row ? ",\n         " : "") + matchRow(row);
    // The start button sits at 225, 80, the middle of the 450 by 160 picture holding it, and scale
    // 0.5 shows its 400 by 140 picture at 200 by 70.
    return R"({
  "version": 1,
  "root": {
    "kind": "Panel", "name": "Panel_Match", "size": [800, 480],
    "children": [
      {"kind": "ImageView", "name": "Image_rankpanel", "tag": 5, "position": [190, 230], "image": "match_panel.png",
       "children": [
         )" + rows + R"(
       ]},
      {"kind": "Panel", "name": "Panel_event", "tag": 7, "position": [360, 160], "size": [420, 300],
       "ignoreTouches": true, "backgroundImage": "match_event.png"},
      {"kind": "ImageView", "name": "Image_start", "tag": 8, "position": [590, 90], "image": "match_start.png",
       "children": [
         {"kind": "Button", "name": "Button_Match_Start", "tag": 9, "position": [225, 80], "scale": 0.5,
          "normal": "match_startbutton.png"}
       ]}
    ]
  }
}
)";
}

// Row 0..5 of the rankings ("Image_xiaocase1".."6"); the top three carry crowns.
std::string rankRow(int row) {
    // Two columns of three: rows 0 to 2 on the left, 3 to 5 on the right.
    const int x = row < 3 ? 210 : 590;
    // The remainder restarts the height for the second column, so row 4 lands at 590, 260, beside
    // row 1.
    const int y = 330 - 70 * (row % 3);
    // Unlike the competition rows, these carry no tag and must be found by name.
    std::string s = R"({"kind": "ImageView", "name": "Image_xiaocase)" + num(row + 1) + R"(", "position": [)" +
                    num(x) + ", " + num(y) + R"(], "image": "rank_row.png", "children": [)";
    // The only child of the row with a z, so its place in the order does not rest on being written
    // first.
    s += R"({"kind": "ImageView", "name": "Image_gray", "position": [170, 28], "z": 5, "visible": false,
           "image": "rank_gray.png"}, )";
    // Hidden in all six rows, whereas matchRow fixes its frame on row 4.
    s += R"({"kind": "ImageView", "name": "Image_own", "position": [170, 28], "visible": false,
           "image": "rank_own.png"}, )";
    s += R"({"kind": "ImageView", "name": "Image_Photo", "position": [90, 28], "image": "rank_photo.png",
           "children": [)" + avatars(26, 26) + "]}, ";
    // Every row has a rank label here, including the top three.
    s += atlas("AtlasLabel_rank", 30, 28, "rank_num.png") + ", ";
    s += atlas("AtlasLabel_score", 280, 28, "rank_num.png") + ", ";
    s += R"({"kind": "Label", "name": "Label_name", "position": [180, 28], "text": "", "fontSize": 20})";
    // The crown starts with its own comma because it follows the last fixed child. It is hidden at
    // first, and all three share one name, so look it up within its row.
    if (row < 3) {
        s += R"(, {"kind": "ImageView", "name": "Image_huangguan1", "position": [30, 44], "visible": false,
           "image": "rank_crown.png"})";
    }
    return s + "]}";
}

std::string rankingLayout() {
    std::string rows;
    for (int row = 0; row < 6; ++row) rows += (row ? ",\n      " : "") + rankRow(row);
    // Parts 10..15 slide in on entry; marks A (6, competition up) and B (7,
    // level up, shown at first) sit on the tabs.
    std::string parts;
    // Even k goes to x 400 and odd k to x 20, each 10 higher than the last: k 0 is "Panel_part1",
    // tag 10, at 400, 20, and k 5 is "Panel_part6", tag 15, at 20, 70.
    for (int k = 0; k < 6; ++k) {
        // Every part leads with a comma, the first too, since the list is appended straight after
        // "Button_invite".
        parts += R"(,
      {"kind": "Panel", "name": "Panel_part)" + num(k + 1) + R"(", "tag": )" + num(10 + k) +
                 R"(, "position": [)" + num(k % 2 ? 20 : 400) + ", " + num(20 + 10 * k) +
                 R"(], "size": [380, 10], "ignoreTouches": true})";
    }
    // Each mark's panel position plus its picture's offset gives its tab's position: 370 + 80 and
    // 390 + 30 make 450, 420 for "Button_zhengba", and 170 + 80 makes 250 for "Button_guanka".
    // Move a tab and its mark panel together.
    return R"({
  "version": 1,
  "root": {
    "kind": "Panel", "name": "Panel_Ranging", "size": [800, 480],
    "children": [
      {"kind": "ImageView", "name": "Image_rankbg", "position": [400, 240], "image": "rank_bg.png"},
      )" + rows + R"(,
      {"kind": "Button", "name": "Button_guanka", "tag": 50, "position": [250, 420], "normal": "rank_tab.png"},
      {"kind": "Button", "name": "Button_zhengba", "tag": 51, "position": [450, 420], "normal": "rank_tab.png",
       "children": [
         {"kind": "ImageView", "name": "Image_hui2", "position": [80, 30], "image": "rank_hui.png",
          "children": [
            {"kind": "ImageView", "name": "Image_suo", "position": [130, 30], "visible": false,
             "image": "rank_suo.png"}
          ]}
       ]},
      {"kind": "Panel", "name": "Panel_markA", "tag": 6, "position": [370, 390], "size": [160, 60],
       "ignoreTouches": true, "visible": false,
       "children": [{"kind": "ImageView", "name": "Image_markA", "tag": 8, "position": [80, 30],
                     "image": "rank_mark.png"}]},
      {"kind": "Panel", "name": "Panel_markB", "tag": 7, "position": [170, 390], "size": [160, 60],
       "ignoreTouches": true,
       "children": [{"kind": "ImageView", "name": "Image_markB", "tag": 9, "position": [80, 30],
                     "image": "rank_mark.png"}]},
      {"kind": "Button", "name": "Button_Return", "tag": 53, "position": [740, 420], "normal": "rank_return.png"},
      {"kind": "Button", "name": "Button_invite", "tag": 52, "position": [400, 60], "scale": [0.3, 0.4],
       "normal": "rank_wide.png"})" + parts + R"(
    ]
  }
}
)";
}

// Both prizes stand at 420, 200 with only "Image_zuanshi" visible, so switching prize means hiding
// one and showing the other. No widget here has a tag; names are the only handle.
const char* const kReward = R"({
  "version": 1,
  "root": {
    "kind": "Panel", "name": "Panel_MatchReward", "size": [600, 320],
    "children": [
      {"kind": "ImageView", "name": "Image_BG", "position": [300, 160], "image": "reward_bg.png",
       "children": [
         {"kind": "ImageView", "name": "Image_zuanshi", "position": [420, 200], "image": "reward_zuanshi.png"},
         {"kind": "ImageView", "name": "Image_chongzhika", "position": [420, 200], "visible": false,
          "image": "reward_chongzhika.png"},
         {"kind": "Button", "name": "Button_GOT", "position": [420, 50], "normal": "reward_got.png"}
       ]}
    ]
  }
}
)";

// Tag 4 holds the scroll view (6), whose inner container is tall enough for
// the four texts at 1395, 1095, 795 and 495, and the marker (7) beside it.
const char* const kSeason = R"({
  "version": 1,
  "root": {
    "kind": "Panel", "name": "Panel_SeasonAward", "size": [640, 420],
    "children": [
      {"kind": "ImageView", "name": "Image_seasonbg", "tag": 4, "position": [320, 210], "image": "season_bg.png",
       "children": [
         {"kind": "ScrollView", "name": "ScrollView_season", "tag": 6, "position": [20, 40], "size": [560, 340],
          "innerSize": [560, 1500], "direction": "vertical"},
         {"kind": "ImageView", "name": "Image_marker", "tag": 7, "position": [610, 350],
          "image": "season_marker.png"}
       ]},
      {"kind": "Button", "name": "Button_OK", "position": [320, 20], "normal": "season_ok.png"}
    ]
  }
}
)";

// The two built layouts are assembled when the lambda runs. The writes are joined with &&, so a
// failed one keeps the later layouts from being built or written.
const assetgen::Registration kMatchAssets("MatchAssets", [](assetgen::AssetWriter& out) {
    for (const assetgen::PngImage& image : kImages) {
        // A failed picture ends the run before any layout is written.
        if (!out.png(image)) return false;
    }
    // The avatar pictures themselves come from the settings generator.
    return out.text("MatchLayerUI_1.json", matchLayout()) && out.text("RangingLayerUI_1.json", rankingLayout()) &&
           out.text("MatchReward_1.json", kReward) && out.text("SeasonAwardLayerUI_1.json", kSeason);
});

} // namespace
