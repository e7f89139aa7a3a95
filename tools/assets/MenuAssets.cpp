// The menus' layouts (docs/game-assets.md): the level map "BigMapUI_1.json",
// the top bar "Start_TopUI_1.json" and the message dialog "NoConnect_1.json",
// with the pictures they name. The skeletal animations they play come with
// the start-up set (GameAssets.cpp).
#include "tools/assets/AssetWriter.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

constexpr assetgen::PngImage kImages[] = {
    // Level map: the level button (shown at half size), its marks, the boss
    // markers, the clouds and the VIP button (shown at 0.15).
    {"BIGMAP_guanka.png", 160, 160, 0x5A9BD5FF},
    {"BIGMAP_suo.png", 64, 72, 0x707070FF},
    {"BIGMAP_kai.png", 120, 120, 0x70C070FF},
    {"BIGMAP_xing1.png", 120, 44, 0xF0D040FF},
    {"BIGMAP_xing2.png", 120, 44, 0xF0C030FF},
    {"BIGMAP_xing3.png", 120, 44, 0xF0B020FF},
    {"BIGMAP_boss.png", 90, 90, 0xC04050FF},
    {"BIGMAP_yun.png", 700, 480, 0xEEEEF6FF},
    {"BIGMAP_VIP.png", 500, 500, 0xD0A030FF},
    // Top bar: the strip, the three cases, the add and Return buttons, the
    // digits and the sprites of its decorations.
    {"Top_tiao.png", 800, 80, 0x30405AFF},
    {"Top_case.png", 160, 50, 0x405070FF},
    {"Top_add.png", 40, 40, 0x60C060FF},
    {"Top_shuzi.png", 200, 28, 0xFFFFFFFF},
    {"sprite_life.png", 40, 40, 0xF06080FF},
    {"Star_Start.png", 32, 32, 0xFFF0A0FF},
    {"Return_effect.png", 30, 60, 0xFFFFFFFF},
    // Message dialog: the VIP panel's digits.
    {"NoConnect_shuzi.png", 300, 36, 0xF0E070FF},
};

// The level buttons wind over a map three screens wide; each holds its lock,
// open mark and three star pictures, all hidden.
std::string levelButton(int i) {
    const int level = i + 1;
    const int x = 90 + i * 75;
    const int y = 110 + (i % 4) * 80;
    char name[32];
    std::snprintf(name, sizeof name, "Button_level%02d", level);
    std::string s = "         {\"kind\": \"Button\", \"name\": \"" + std::string(name) + "\", \"tag\": " +
                    std::to_string(6 * i + 2) + ", \"position\": [" + std::to_string(x) + ", " + std::to_string(y) +
                    "], \"scale\": 0.5, \"normal\": \"BIGMAP_guanka.png\",";
    if (level == 27) s += " \"z\": 4,";
    s += "\n          \"children\": [\n";
    const char* images[5] = {"BIGMAP_suo.png", "BIGMAP_kai.png", "BIGMAP_xing1.png", "BIGMAP_xing2.png",
                             "BIGMAP_xing3.png"};
    const int ys[5] = {80, 80, 10, 10, 10};
    for (int k = 0; k < 5; ++k) {
        s += "            {\"kind\": \"ImageView\", \"name\": \"Image_" + std::to_string(5 * i + k + 1) +
             "\", \"position\": [80, " + std::to_string(ys[k]) + "], \"visible\": false, \"image\": \"" + images[k] +
             "\"}";
        s += ",\n";
    }
    // The four boss levels carry their marker.
    const int bossLevels[4] = {4, 10, 20, 30};
    bool boss = false;
    for (int b = 0; b < 4; ++b) {
        if (bossLevels[b] != level) continue;
        s += "            {\"kind\": \"ImageView\", \"name\": \"Image_boss" + std::to_string(b + 1) +
             "\", \"position\": [80, 190], \"image\": \"BIGMAP_boss.png\"}\n";
        boss = true;
    }
    if (!boss) s.erase(s.size() - 2, 1); // the last comma
    s += "          ]}";
    return s;
}

std::string bigMap() {
    std::string s = R"({
  "version": 1,
  "root": {
    "kind": "Panel", "name": "Panel_BigMap", "size": [800, 480],
    "children": [
      {"kind": "ScrollView", "name": "ScrollView_1", "tag": 2, "size": [800, 480], "innerSize": [2400, 480],
       "direction": "horizontal", "backgroundImage": "daditu1.jpg",
       "children": [
)";
    for (int i = 0; i < 30; ++i) s += levelButton(i) + ",\n";
    s += R"(         {"kind": "ImageView", "name": "Image_Cloud1", "position": [1150, 240], "image": "BIGMAP_yun.png"},
         {"kind": "ImageView", "name": "Image_Cloud2", "position": [1850, 240], "image": "BIGMAP_yun.png"}
       ]},
      {"kind": "Button", "name": "Button_VIP", "tag": 2599, "position": [745, 330], "scale": 0.15,
       "normal": "BIGMAP_VIP.png"}
    ]
  }
}
)";
    return s;
}

// The bar keeps to the top: its panel (tag 6) holds the numbers, the clock's
// holder (138) and the two spend labels (140/143, 141/145); "Image_Top" over
// it holds Return and the three cases with their add buttons.
const char* const kTopBar = R"({
  "version": 1,
  "root": {
    "kind": "Panel", "name": "Panel_TopUI", "size": [800, 480],
    "children": [
      {"kind": "Panel", "name": "Panel_bar", "tag": 6, "position": [0, 400], "size": [800, 80],
       "children": [
         {"kind": "ImageView", "name": "Image_tiao", "tag": 7, "position": [400, 40], "image": "Top_tiao.png",
          "touchEnabled": true},
         {"kind": "AtlasLabel", "name": "AtlasLabel_life", "tag": 8, "position": [215, 40], "z": 2, "text": "0",
          "glyphSheet": "Top_shuzi.png", "glyphWidth": 20, "glyphHeight": 28, "firstChar": "0"},
         {"kind": "AtlasLabel", "name": "AtlasLabel_coin", "tag": 9, "position": [445, 40], "z": 2, "text": "0",
          "glyphSheet": "Top_shuzi.png", "glyphWidth": 20, "glyphHeight": 28, "firstChar": "0"},
         {"kind": "AtlasLabel", "name": "AtlasLabel_diam", "tag": 10, "position": [675, 40], "z": 2, "text": "0",
          "glyphSheet": "Top_shuzi.png", "glyphWidth": 20, "glyphHeight": 28, "firstChar": "0"},
         {"kind": "Panel", "name": "Panel_clock", "tag": 138, "position": [150, 0], "size": [160, 30]},
         {"kind": "Panel", "name": "Panel_coinCost", "tag": 140, "position": [420, 0], "size": [100, 30],
          "children": [
            {"kind": "Label", "name": "Label_coinCost", "tag": 143, "position": [50, 0], "visible": false,
             "text": "", "fontSize": 24, "color": [255, 80, 80]}
          ]},
         {"kind": "Panel", "name": "Panel_diamCost", "tag": 141, "position": [650, 0], "size": [100, 30],
          "children": [
            {"kind": "Label", "name": "Label_diamCost", "tag": 145, "position": [50, 0], "visible": false,
             "text": "", "fontSize": 24, "color": [255, 80, 80]}
          ]}
       ]},
      {"kind": "ImageView", "name": "Image_Top", "position": [400, 440], "image": "Top_tiao.png",
       "children": [
         {"kind": "Button", "name": "Button_Return", "tag": 20, "position": [45, 40], "normal": "button_return.png"},
         {"kind": "ImageView", "name": "Image_Life", "tag": 21, "position": [200, 40], "image": "Top_case.png",
          "children": [
            {"kind": "Button", "name": "Button_Addl", "tag": 24, "position": [150, 25], "normal": "Top_add.png"}
          ]},
         {"kind": "ImageView", "name": "Image_Coin", "tag": 22, "position": [430, 40], "image": "Top_case.png",
          "children": [
            {"kind": "Button", "name": "Button_Addc", "tag": 25, "position": [150, 25], "normal": "Top_add.png"}
          ]},
         {"kind": "ImageView", "name": "Image_Diamond", "tag": 23, "position": [660, 40], "image": "Top_case.png",
          "children": [
            {"kind": "Button", "name": "Button_Addd", "tag": 26, "position": [150, 25], "normal": "Top_add.png"}
          ]}
       ]}
    ]
  }
}
)";

// Two panels: the message (tag 4) with its text (5), OK and the new-version
// question's No (22, hidden), and the VIP daily panel "Image_BG2" (hidden).
const char* const kNoConnect = R"({
  "version": 1,
  "root": {
    "kind": "Panel", "name": "Panel_NoConnect", "size": [500, 320],
    "children": [
      {"kind": "Panel", "name": "Panel_message", "tag": 4, "size": [500, 320], "backgroundImage": "dialog.png",
       "children": [
         {"kind": "Label", "name": "Label_message", "tag": 5, "position": [250, 190],
          "text": "网络连接失败,请检查网络!", "fontSize": 26},
         {"kind": "Button", "name": "Button_OK", "tag": 6, "position": [250, 60], "normal": "yellowanniu.png",
          "title": "确定", "titleFontSize": 26},
         {"kind": "Button", "name": "Button_NO", "tag": 22, "position": [470, 290], "visible": false,
          "normal": "chachatuichu.png"}
       ]},
      {"kind": "ImageView", "name": "Image_BG2", "tag": 7, "position": [250, 160], "visible": false,
       "image": "dialog.png",
       "children": [
         {"kind": "AtlasLabel", "name": "AtlasLabel_DAY", "tag": 8, "position": [330, 200], "text": "0",
          "glyphSheet": "NoConnect_shuzi.png", "glyphWidth": 30, "glyphHeight": 36, "firstChar": "0"},
         {"kind": "Button", "name": "Button_got", "tag": 9, "position": [330, 60], "normal": "Win_get.png"},
         {"kind": "Button", "name": "Button_NO", "tag": 10, "position": [470, 290], "normal": "chachatuichu.png"}
       ]}
    ]
  }
}
)";

const assetgen::Registration kMenuAssets("MenuAssets", [](assetgen::AssetWriter& out) {
    for (const auto& image : kImages) {
        if (!out.png(image)) return false;
    }
    return out.text("BigMapUI_1.json", bigMap()) && out.text("Start_TopUI_1.json", kTopBar) &&
           out.text("NoConnect_1.json", kNoConnect);
});

} // namespace
