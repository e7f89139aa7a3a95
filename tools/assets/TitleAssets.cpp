// The title screen's layouts (docs/game-assets.md): the title "TitleLayerUI_1.json"
// and its side menu "Title_case_1.json", with the pictures they name (the
// falling snow "Snow_bg.plist" is the pre-run screen's). The skeletal animations they play ("fengmian",
// "bangzhuanniu", "maoxianmoshi", "logo") come with the start-up set
// (GameAssets.cpp).
#include "tools/assets/AssetWriter.h"

namespace {

constexpr assetgen::PngImage kImages[] = {
    // The backdrop and the button layer, both drawn at half size over the window.
    {"Title_BG.png", 1600, 960, 0x00000000},
    {"Title_label.png", 400, 120, 0x00000000},
    // Adventure and competition (shown at 0.8 of half size), the VIP pack and the lock.
    {"Title_mode.png", 500, 250, 0xF0A030FF},
    {"Title_VIP.png", 200, 100, 0xD0A030FF},
    {"Title_suo.png", 100, 120, 0x707070FF},
    // Side menu: the sliding panel, its buttons (shown at 0.3 by 0.35), exit
    // (shown at 0.2) and the maker's other games (shown at 0.5).
    {"Title_case.png", 120, 420, 0x30405AFF},
    {"Title_casebutton.png", 300, 200, 0x5A9BD5FF},
    {"Title_end.png", 300, 300, 0xC04050FF},
    {"Title_more.png", 160, 100, 0x60C060FF},
};

// Panel 5 (the backdrop) holds the mode labels' holders 6 and 7 and the VIP
// pack button (tag 17); "Image_BG" over it holds the two mode buttons, the
// competition one with its lock.
const char* const kTitle = R"({
  "version": 1,
  "root": {
    "kind": "Panel", "name": "Panel_Title", "size": [800, 480],
    "children": [
      {"kind": "Panel", "name": "Panel_BG", "tag": 5, "size": [1600, 960], "scale": 0.5,
       "children": [
         {"kind": "ImageView", "name": "Image_maoxianText", "tag": 6, "position": [500, 240],
          "image": "Title_label.png"},
         {"kind": "ImageView", "name": "Image_MatchText", "tag": 7, "position": [1200, 240],
          "image": "Title_label.png"},
         {"kind": "Button", "name": "Button_package", "tag": 17, "position": [1400, 700],
          "normal": "Title_VIP.png"}
       ]},
      {"kind": "ImageView", "name": "Image_BG", "tag": 8, "position": [400, 240], "scale": 0.5,
       "image": "Title_BG.png",
       "children": [
         {"kind": "Button", "name": "Button_maoxian", "tag": 9, "position": [500, 240], "scale": 0.8,
          "normal": "Title_mode.png"},
         {"kind": "Button", "name": "Button_Match", "tag": 10, "position": [1200, 240], "scale": 0.8,
          "normal": "Title_mode.png",
          "children": [
            {"kind": "ImageView", "name": "Image_suo", "tag": 11, "position": [250, 125], "visible": false,
             "image": "Title_suo.png"}
          ]}
       ]}
    ]
  }
}
)";

// The sliding panel "Image_case" (tag 4) holds settings (6), help (7), about
// (9), rankings (10, with its lock) and season awards (11); exit (12) and the
// maker's other games (17) sit on the root.
const char* const kTitleCase = R"({
  "version": 1,
  "root": {
    "kind": "Panel", "name": "Panel_case", "size": [800, 480],
    "children": [
      {"kind": "ImageView", "name": "Image_case", "tag": 4, "position": [60, 240], "image": "Title_case.png",
       "children": [
         {"kind": "Button", "name": "Button_shezhi", "tag": 6, "position": [60, 360], "scale": [0.3, 0.35],
          "normal": "Title_casebutton.png"},
         {"kind": "Button", "name": "Button_help", "tag": 7, "position": [60, 290], "scale": [0.3, 0.35],
          "normal": "Title_casebutton.png"},
         {"kind": "Button", "name": "Button_about", "tag": 9, "position": [60, 220], "scale": [0.3, 0.35],
          "normal": "Title_casebutton.png"},
         {"kind": "Button", "name": "Button_rank", "tag": 10, "position": [60, 150], "scale": [0.3, 0.35],
          "normal": "Title_casebutton.png",
          "children": [
            {"kind": "ImageView", "name": "Image_suo", "tag": 13, "position": [150, 100], "visible": false,
             "image": "Title_suo.png"}
          ]},
         {"kind": "Button", "name": "Button_saijijiangli", "tag": 11, "position": [60, 80], "scale": [0.3, 0.35],
          "normal": "Title_casebutton.png"}
       ]},
      {"kind": "Button", "name": "Button_end", "tag": 12, "position": [770, 450], "scale": 0.2,
       "normal": "Title_end.png"},
      {"kind": "Button", "name": "Button_More", "tag": 17, "position": [760, 40], "scale": 0.5,
       "normal": "Title_more.png"}
    ]
  }
}
)";

const assetgen::Registration kTitleAssets("TitleAssets", [](assetgen::AssetWriter& out) {
    for (const auto& image : kImages) {
        if (!out.png(image)) return false;
    }
    return out.text("TitleLayerUI_1.json", kTitle) && out.text("Title_case_1.json", kTitleCase);
});

} // namespace
