// The title chain's announcement offer "Notice_1.json" and daily login reward
// "FirstLayerUI_1.json", and the side menu's help "HelpLayerUI_1.json" and
// about "AboutLayerUI_1.json" dialogs, with the pictures they name. The
// skeletal animations they play ("gonggaoanniu", "pikaqiudaiji") come with the
// start-up set (GameAssets.cpp); "yellowanniu.png" too.
#include "tools/assets/AssetWriter.h"

#include <string>

namespace {

constexpr assetgen::PngImage kImages[] = {
    // Announcement: the two pages, the grant buttons (page 1's shown at 0.6,
    // page 2's at 0.4 by 0.3) and the close (0.4 by 0.3).
    {"Notice_page1.png", 600, 400, 0x3A5A8AFF},
    {"Notice_page2.png", 600, 400, 0x8A5A3AFF},
    {"Notice_get.png", 300, 120, 0xF0A030FF},
    {"Notice_vip.png", 400, 200, 0xD0A030FF},
    {"Notice_close.png", 160, 160, 0xC04050FF},
    // Daily reward: the calendar, a day's box, the received stamp and the
    // today marker.
    {"FirstLand_bg.png", 700, 400, 0x30405AFF},
    {"FirstLand_day.png", 80, 100, 0x5A9BD5FF},
    {"FirstLand_got.png", 60, 60, 0x70C070FF},
    {"FirstLand_today.png", 90, 110, 0xF0D04080},
    // Help and about: the panels, the scroll bar and the tutorial button (shown at 0.4).
    {"Help_bg.png", 600, 400, 0x30405AFF},
    {"Help_bar.png", 16, 60, 0xF0F0F0FF},
    {"Help_teach.png", 300, 120, 0x60C060FF},
    {"About_bg.png", 500, 320, 0x30405AFF},
};

// Page 1 ("Image_BG1") and page 2 ("Image_BG2") start hidden: the dialog shows
// its page. Root child 6 holds page 1's pet; the button with tag 15 scales on
// its own sizes.
const char* const kNotice = R"({
  "version": 1,
  "root": {
    "kind": "Panel", "name": "Panel_Notice", "size": [800, 480],
    "children": [
      {"kind": "ImageView", "name": "Image_BG1", "tag": 2, "position": [400, 240], "visible": false,
       "image": "Notice_page1.png",
       "children": [
         {"kind": "Label", "name": "Label_page1", "tag": 12, "position": [420, 330],
          "text": "限时福利", "fontSize": 30, "color": [255, 240, 200]},
         {"kind": "Button", "name": "Button_GONGGAO1", "tag": 15, "position": [420, 80], "scale": 0.6,
          "normal": "Notice_get.png"}
       ]},
      {"kind": "ImageView", "name": "Image_BG2", "tag": 3, "position": [400, 240], "visible": false,
       "image": "Notice_page2.png",
       "children": [
         {"kind": "Label", "name": "Label_page2", "tag": 13, "position": [300, 330],
          "text": "VIP月卡", "fontSize": 30, "color": [255, 240, 200]},
         {"kind": "Button", "name": "Button_GONGGAO2", "tag": 16, "position": [300, 80], "scale": [0.4, 0.3],
          "normal": "Notice_vip.png"}
       ]},
      {"kind": "Panel", "name": "Panel_pet", "tag": 6, "position": [110, 60], "size": [330, 270],
       "ignoreTouches": true},
      {"kind": "Button", "name": "Button_NO", "tag": 9, "position": [680, 420], "scale": [0.4, 0.3],
       "normal": "Notice_close.png"}
    ]
  }
}
)";

std::string dayBox(int day) {
    const std::string d = std::to_string(day);
    const std::string x = std::to_string(130 + 90 * (day - 1));
    std::string box = R"({"kind": "ImageView", "name": "Image_xiaocase)" + d + R"(", "tag": )" +
                      std::to_string(9 + day) + R"(, "position": [)" + x + R"(, 240], "image": "FirstLand_day.png")";
    box += R"(, "children": [{"kind": "Label", "name": "Label_day)" + d + R"(", "tag": )" +
           std::to_string(40 + day) + R"(, "position": [40, 85], "text": ")" + d + R"(", "fontSize": 18})";
    // The seventh day has no stamp: a full week starts again at day 1.
    if (day < 7) {
        box += R"(, {"kind": "ImageView", "name": "Image_yilingqu)" + d + R"(", "tag": )" + std::to_string(18 + day) +
               R"(, "position": [40, 40], "visible": false, "image": "FirstLand_got.png"})";
    }
    return box + "]}";
}

// The seven boxes are root children in a row; the today marker (tag 26) waits
// above them until the dialog moves it onto today's box.
std::string firstLand() {
    std::string boxes;
    for (int day = 1; day <= 7; ++day) boxes += "      " + dayBox(day) + ",\n";
    return R"({
  "version": 1,
  "root": {
    "kind": "Panel", "name": "Panel_FirstLand", "size": [800, 480],
    "children": [
      {"kind": "ImageView", "name": "Image_case", "tag": 2, "position": [400, 240], "image": "FirstLand_bg.png"},
      {"kind": "Label", "name": "Label_title", "tag": 3, "position": [400, 400],
       "text": "每日登录奖励", "fontSize": 30, "color": [255, 240, 200]},
)" + boxes + R"(      {"kind": "ImageView", "name": "Image_today", "tag": 26, "position": [400, 340], "image": "FirstLand_today.png"},
      {"kind": "Button", "name": "Button_OK", "tag": 30, "position": [400, 90], "normal": "yellowanniu.png"}
    ]
  }
}
)";
}

// Panel 4 holds the scroll view (7) with the text, the follower bar (8), OK
// (tag 5, shown at 0.5) and the tutorial replay (shown at 0.4).
const char* const kHelp = R"({
  "version": 1,
  "root": {
    "kind": "Panel", "name": "Panel_Help", "size": [800, 480],
    "children": [
      {"kind": "ImageView", "name": "Image_help", "tag": 4, "position": [400, 240], "image": "Help_bg.png",
       "children": [
         {"kind": "ScrollView", "name": "ScrollView_help", "tag": 7, "position": [40, 90], "size": [480, 280],
          "innerSize": [480, 700], "direction": "vertical", "bounce": true,
          "children": [
            {"kind": "Label", "name": "Label_help1", "tag": 71, "position": [240, 660],
             "text": "点击屏幕右侧跳跃，连续点击二段跳", "fontSize": 20},
            {"kind": "Label", "name": "Label_help2", "tag": 72, "position": [240, 560],
             "text": "点击屏幕左侧滑行，躲开障碍", "fontSize": 20},
            {"kind": "Label", "name": "Label_help3", "tag": 73, "position": [240, 460],
             "text": "收集金币购买道具和宠物", "fontSize": 20},
            {"kind": "Label", "name": "Label_help4", "tag": 74, "position": [240, 360],
             "text": "宠物和坐骑让你跑得更远", "fontSize": 20},
            {"kind": "Label", "name": "Label_help5", "tag": 75, "position": [240, 260],
             "text": "通关第四关开启争霸赛", "fontSize": 20}
          ]},
         {"kind": "ImageView", "name": "Image_bar", "tag": 8, "position": [550, 330], "image": "Help_bar.png"},
         {"kind": "Button", "name": "Button_OK", "tag": 5, "position": [180, 45], "scale": 0.5,
          "normal": "yellowanniu.png"},
         {"kind": "Button", "name": "Button_Teach", "tag": 6, "position": [420, 45], "scale": 0.4,
          "normal": "Help_teach.png"}
       ]}
    ]
  }
}
)";

const char* const kAbout = R"({
  "version": 1,
  "root": {
    "kind": "Panel", "name": "Panel_About", "size": [800, 480],
    "children": [
      {"kind": "ImageView", "name": "Image_about", "tag": 4, "position": [400, 240], "image": "About_bg.png",
       "children": [
         {"kind": "Label", "name": "Label_about1", "tag": 6, "position": [250, 250],
          "text": "关于游戏", "fontSize": 28, "color": [255, 240, 200]},
         {"kind": "Label", "name": "Label_about2", "tag": 7, "position": [250, 180],
          "text": "版本 1.0", "fontSize": 20},
         {"kind": "Button", "name": "Button_OK", "tag": 5, "position": [250, 50], "normal": "yellowanniu.png"}
       ]}
    ]
  }
}
)";

const assetgen::Registration kNoticeAssets("NoticeAssets", [](assetgen::AssetWriter& out) {
    for (const auto& image : kImages) {
        if (!out.png(image)) return false;
    }
    return out.text("Notice_1.json", kNotice) && out.text("FirstLayerUI_1.json", firstLand()) &&
           out.text("HelpLayerUI_1.json", kHelp) && out.text("AboutLayerUI_1.json", kAbout);
});

} // namespace
