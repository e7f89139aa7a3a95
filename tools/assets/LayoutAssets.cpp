// The sample layout: one screen that uses every widget kind, with its images.
#include "tools/assets/AssetWriter.h"

#include <cstdint>

namespace {

// Every image has its own size, so a test can tell which one gave a widget its size.
constexpr assetgen::PngImage kImages[] = {
    {"sample/ui/bg.png", 400, 240, 0x3060A0FF},
    {"sample/ui/button_normal.png", 160, 60, 0x40A040FF},
    {"sample/ui/button_pressed.png", 160, 60, 0x207020FF},
    {"sample/ui/button_disabled.png", 160, 60, 0x808080FF},
    {"sample/ui/close.png", 48, 48, 0xC04040FF},
    {"sample/ui/digits.png", 240, 32, 0xF0D060FF},
    {"sample/ui/bar.png", 300, 20, 0x60C0F0FF},
    {"sample/ui/row.png", 280, 90, 0xA080C0FF},
    {"sample/ui/check_bg.png", 40, 40, 0xE0E0E0FF},
    {"sample/ui/check_cross.png", 32, 32, 0x202020FF},
    {"sample/ui/dialog.png", 360, 220, 0xF0E0C0FF},
};

// Each picture path here must match an entry of kImages, because writeLayouts writes just those
// pictures beside the layout. Several numbers depend on the picture sizes. The 400 by 240
// background at scale 2 covers the 800 by 480 root, and digits.png is 240 wide, which gives ten
// glyphs of 24 starting at "0". The list's inner height of 600 in a 200 high view leaves 400 to
// scroll, and its 90 high rows stand 100 apart. Tags are unique across the whole tree, so a new
// widget needs an unused one.
const char* const kLayout = R"({
  "version": 1,
  "root": {
    "kind": "Panel", "name": "Panel_root", "tag": 1,
    "size": [800, 480], "touchEnabled": true, "backgroundColor": [20, 30, 60],
    "children": [
      {"kind": "ImageView", "name": "Image_bg", "tag": 2, "position": [400, 240], "scale": 2,
       "image": "sample/ui/bg.png"},
      {"kind": "Label", "name": "Label_title", "tag": 3, "position": [400, 450],
       "text": "Sample", "fontSize": 30, "color": [255, 240, 200]},
      {"kind": "AtlasLabel", "name": "AtlasLabel_score", "tag": 4, "position": [700, 450],
       "text": "12345", "glyphSheet": "sample/ui/digits.png", "glyphWidth": 24, "glyphHeight": 32,
       "firstChar": "0"},
      {"kind": "Button", "name": "Button_start", "tag": 5, "position": [400, 60], "z": 2,
       "normal": "sample/ui/button_normal.png", "pressed": "sample/ui/button_pressed.png",
       "disabled": "sample/ui/button_disabled.png", "title": "Start", "titleFontSize": 24,
       "pressedAction": true},
      {"kind": "Button", "name": "Button_close", "tag": 6, "position": [770, 450],
       "normal": "sample/ui/close.png"},
      {"kind": "LoadingBar", "name": "ProgressBar_load", "tag": 7, "position": [400, 400],
       "image": "sample/ui/bar.png", "direction": "left", "percent": 40},
      {"kind": "ScrollView", "name": "ScrollView_list", "tag": 8, "position": [40, 100],
       "size": [300, 200], "innerSize": [300, 600], "direction": "vertical", "bounce": true,
       "clipping": true,
       "children": [
         {"kind": "Button", "name": "Button_row1", "tag": 81, "position": [150, 550],
          "normal": "sample/ui/row.png", "title": "Row 1"},
         {"kind": "Button", "name": "Button_row2", "tag": 82, "position": [150, 450],
          "normal": "sample/ui/row.png", "title": "Row 2"},
         {"kind": "ImageView", "name": "Image_row3", "tag": 83, "position": [150, 350],
          "image": "sample/ui/row.png"}
       ]},
      {"kind": "TextField", "name": "TextField_name", "tag": 9, "position": [600, 300],
       "size": [200, 40], "placeholder": "Your name", "maxLength": 6, "fontSize": 24},
      {"kind": "CheckBox", "name": "CheckBox_music", "tag": 10, "position": [600, 220],
       "background": "sample/ui/check_bg.png", "cross": "sample/ui/check_cross.png", "selected": true},
      {"kind": "Panel", "name": "Panel_dialog", "tag": 11, "position": [420, 120], "size": [360, 220],
       "visible": false, "backgroundImage": "sample/ui/dialog.png", "ignoreTouches": true,
       "children": [
         {"kind": "Label", "name": "Label_message", "tag": 12, "position": [180, 150],
          "text": "Sure?", "fontSize": 20},
         {"kind": "Button", "name": "Button_ok", "tag": 13, "position": [180, 50],
          "normal": "sample/ui/close.png", "bright": false}
       ]}
    ]
  }
}
)";

// Pictures go out before the layout that names them, so the layout is written only once every
// picture has succeeded. The result is true only if all the writes succeed.
bool writeLayouts(assetgen::AssetWriter& out) {
    for (const auto& img : kImages) {
        // The first failure ends the run: later pictures and the layout are not attempted, and
        // files already written are not removed here.
        if (!out.png(img)) return false;
    }
    // The raw string starts with its brace directly after the opening parenthesis, so the text has
    // no blank first line.
    return out.text("sample/SampleLayer_1.json", kLayout);
}

// A namespace-scope object, so its constructor runs during static initialization and needs no call
// from elsewhere in this file. It must stay below writeLayouts, whose name it uses.
const assetgen::Registration kRegistration("layouts", writeLayouts);

} // namespace
