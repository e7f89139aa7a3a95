// The tutorial question "TeachTip_1.json" and the tutorial-finish dialog
// "TeachFinishLayerUI_1.json", with the pictures they alone use. Their
// animations "xiaozhidaiji" and "Alive" come from GameAssets.cpp.
#include "tools/assets/AssetWriter.h"

namespace {

constexpr assetgen::PngImage kImages[] = {
    {"teach_tip_kuang.png", 440, 260, 0xF0E0C0FF},
    {"teach_tip_wenzi.png", 360, 80, 0x604020FF},
    {"teach_tip_ok.png", 180, 70, 0x40B040FF},
    {"teach_tip_no.png", 180, 70, 0xC04040FF},
    {"teach_finish_bg.png", 800, 480, 0x204060FF},
    {"teach_finish_biaoti.png", 420, 90, 0xF0C040FF},
    {"teach_finish_wenzi.png", 460, 70, 0xE0E0E0FF},
    {"teach_finish_again.png", 300, 120, 0x3090E0FF},
    {"teach_finish_finish.png", 300, 120, 0x40B040FF},
};

// The frame (tag 4) holds the figure; the two buttons sit low in it, apart,
// so a tap on one reaches nothing else.
const char* const kTipLayout = R"({
  "version": 1,
  "root": {
    "kind": "Panel", "name": "Panel_teachtip", "tag": 1, "size": [800, 480],
    "children": [
      {"kind": "ImageView", "name": "Image_kuang", "tag": 4, "position": [400, 250], "image": "teach_tip_kuang.png",
       "children": [
         {"kind": "ImageView", "name": "Image_wenzi", "tag": 5, "position": [220, 180], "image": "teach_tip_wenzi.png"}
       ]},
      {"kind": "Button", "name": "Button_OK", "tag": 2, "position": [290, 150], "scale": 0.8,
       "normal": "teach_tip_ok.png"},
      {"kind": "Button", "name": "Button_NO", "tag": 3, "position": [510, 150], "scale": 0.8,
       "normal": "teach_tip_no.png"}
    ]
  }
}
)";

// The title (tag 4) and the text (tag 5) are raised above the figure by the
// dialog; the buttons are drawn at half size.
const char* const kFinishLayout = R"({
  "version": 1,
  "root": {
    "kind": "Panel", "name": "Panel_teachfinish", "tag": 1, "size": [800, 480],
    "children": [
      {"kind": "ImageView", "name": "Image_bg", "tag": 3, "position": [400, 240], "image": "teach_finish_bg.png"},
      {"kind": "ImageView", "name": "Image_biaoti", "tag": 4, "position": [400, 400], "image": "teach_finish_biaoti.png"},
      {"kind": "ImageView", "name": "Image_wenzi", "tag": 5, "position": [400, 200], "image": "teach_finish_wenzi.png"},
      {"kind": "Button", "name": "Button_Again", "tag": 6, "position": [270, 90], "scale": 0.5,
       "normal": "teach_finish_again.png"},
      {"kind": "Button", "name": "Button_Finish", "tag": 7, "position": [530, 90], "scale": 0.5,
       "normal": "teach_finish_finish.png"}
    ]
  }
}
)";

const assetgen::Registration kTeachAssets("TeachAssets", [](assetgen::AssetWriter& out) {
    for (const assetgen::PngImage& image : kImages) {
        if (!out.png(image)) return false;
    }
    return out.text("TeachTip_1.json", kTipLayout) && out.text("TeachFinishLayerUI_1.json", kFinishLayout);
});

} // namespace
