// The pre-run screen's sample data (docs/game-assets.md): its layout
// "StartUI_1.json" with the names and tags the screen reaches, the pictures of
// the layout and of the start button's decorations, and the snow particles.
// Its armatures ("Game start", "Zhufu", "xiaozhidaiji", "zuoji1daiji",
// "pikaqiudaiji") come with the start-up set; "BigLight.png" and "dialog.png"
// with the start-up textures.
#include "tools/assets/AssetWriter.h"

#include <cstdint>
#include <string>

namespace {

// Writes the pre-run screen's pictures, then a particle description, then a JSON layout put
// together from a table of list rows and a fixed template. layout() calls row() for each table
// entry and inserts the joined rows, along with sixteen numbered prop pictures, into the template.
// Nodes refer to pictures by file name alone, so the table of pictures and the layout text have to
// change together.
constexpr assetgen::PngImage kImages[] = {
    {"StartUI_startbg.png", 220, 100, 0x406080FF},
    {"StartUI_start.png", 400, 160, 0xE0A020FF},
    {"StartUI_list.png", 400, 380, 0x305070FF},
    {"StartUI_row.png", 360, 56, 0x5080A0FF},
    {"StartUI_icon.png", 44, 44, 0xC0C040FF},
    {"StartUI_num.png", 200, 28, 0xF0F0F0FF},
    {"StartUI_buy.png", 80, 40, 0x40A040FF},
    {"StartUI_marker.png", 60, 20, 0xC04040FF},
    {"StartUI_prop.png", 80, 80, 0xA060C0FF},
    {"StartUI_shop.png", 60, 50, 0x60C0C0FF},
    {"StartUI_tip.png", 420, 60, 0x202020FF},
    // The start button's decorations.
    {"LittleLight.png", 32, 32, 0xFFFFC0FF},
    {"White_bg.png", 400, 160, 0xFFFFFFFF},
    {"HighLight.png", 400, 160, 0xFFF0C0FF},
    {"Star_startbutton.png", 64, 64, 0xFFE080FF},
    // The top bar's life icon flash at the start of a run.
    {"light_life.png", 64, 64, 0xFF8080FF},
    {"snow.png", 16, 16, 0xFFFFFFFF},
};

// The numbers balance: 8 particles a second living 5 seconds make 40, exactly maxParticles.
// Raising the rate or the lifespan alone would run into that cap. The texture is the snow.png from
// the table above.
const char* const kSnow = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
    <key>duration</key><real>-1</real>
    <key>maxParticles</key><integer>40</integer>
    <key>emissionRate</key><real>8</real>
    <key>particleLifespan</key><real>5</real>
    <key>startParticleSize</key><real>25</real>
    <key>finishParticleSize</key><real>25</real>
    <key>textureFileName</key><string>snow.png</string>
</dict>
</plist>
)";

// One list entry, mostly the tags and names that row() writes out. A null label means the row has
// no number, and labelHolder is then not read. Centres are 60 apart for rows 56 high, which leaves
// gaps of 4; the top row ends at 485 + 28 = 513, inside the inner height of 520.
struct Row {
    const char* name;
    int tag;
    int inner;
    int icon;
    int labelHolder;
    const char* label;
    const char* button;
    // The centre's height in the list's inner container.
    int y;
};

// The list from the top: the blessing, then the items in the screen's order.
const Row kRows[] = {
    {"Image_zhufu", 256, 258, 642, 0, nullptr, "Button_Buy1", 485},
    {"Image_shengming", 250, 252, 640, 738, "AtlasLabel_130", "Button_Buy2", 425},
    {"Image_dangao", 262, 264, 644, 740, "AtlasLabel_133", "Button_Buy3", 365},
    {"Image_kaiju", 268, 270, 646, 743, "AtlasLabel_135", "Button_Buy4", 305},
    {"Image_zhongji", 274, 276, 650, 749, "AtlasLabel_141", "Button_Buy6", 245},
    {"Image_hudun", 280, 282, 648, 747, "AtlasLabel_139", "Button_Buy5", 185},
};

std::string num(int v) { return std::to_string(v); }

// The node gets no tag, so it can be found only by name. The sheet is 200 wide and each glyph 20,
// which gives ten glyphs counted from "0".
std::string atlas(const std::string& name, int x, int y) {
    return R"({"kind": "AtlasLabel", "name": ")" + name + R"(", "position": [)" + num(x) + ", " + num(y) +
           R"(], "text": "0", "glyphSheet": "StartUI_num.png", "glyphWidth": 20, "glyphHeight": 28, "firstChar": "0"})";
}

// Nests the icon and the optional number in an inner panel, then adds the buy button beside that
// panel as a direct child of the row picture.
std::string row(const Row& r) {
    std::string s = R"({"kind": "ImageView", "name": ")" + std::string(r.name) + R"(", "tag": )" + num(r.tag) +
                    R"(, "position": [190, )" + num(r.y) + R"(], "image": "StartUI_row.png", "children": [)";
    s += R"({"kind": "Panel", "name": "Panel_)" + num(r.inner) + R"(", "tag": )" + num(r.inner) +
         R"(, "size": [360, 56], "ignoreTouches": true, "children": [)";
    s += R"({"kind": "ImageView", "name": "Image_)" + num(r.icon) + R"(", "tag": )" + num(r.icon) +
         R"(, "position": [30, 28], "image": "StartUI_icon.png"})";
    if (r.label) {
        // The holder at (200, 14) and the label at (40, 14) inside it put the number at (240, 28),
        // level with the icon and the buy button.
        s += R"(, {"kind": "Panel", "name": "Panel_)" + num(r.labelHolder) + R"(", "tag": )" + num(r.labelHolder) +
             R"(, "position": [200, 14], "size": [80, 28], "ignoreTouches": true, "children": [)" +
             atlas(r.label, 40, 14) + "]}";
    }
    // Closes the inner panel; what is appended after this belongs to the row picture itself.
    s += "]}";
    // Only the Image_kaiju row has this tag, so changing it in the table would drop the marker
    // without an error.
    if (r.tag == 268) {
        // The quick sprint's marker: shown on an adventure run's screen, where it is not sold.
        s += R"(, {"kind": "Panel", "name": "Panel_269", "tag": 269, "size": [360, 56], "ignoreTouches": true,
           "children": [{"kind": "ImageView", "name": "Image_852", "tag": 852, "position": [150, 44],
           "image": "StartUI_marker.png", "visible": false}]})";
    }
    s += R"(, {"kind": "Button", "name": ")" + std::string(r.button) +
         R"(", "position": [310, 28], "normal": "StartUI_buy.png"}]})";
    return s;
}

std::string layout() {
    std::string rows;
    for (const Row& r : kRows) {
        // The comma goes before every row but the first, since JSON allows none after the last.
        if (!rows.empty()) rows += ",\n         ";
        rows += row(r);
    }
    std::string props;
    // Numbering starts at 1. All sixteen pictures share the centre of the 360 x 300 panel and
    // start hidden, so showing one means hiding the one before.
    for (int k = 1; k <= 16; ++k) {
        if (k > 1) props += ",\n         ";
        props += R"({"kind": "ImageView", "name": "Image_Prop)" + num(k) +
                 R"(", "position": [180, 150], "image": "StartUI_prop.png", "visible": false})";
    }
    // Button_Start's 400 x 160 picture at scale 0.5 covers 200 x 80, leaving a border of 10 on the
    // 220 x 100 picture behind it.
    return R"({
  "version": 1,
  "root": {
    "kind": "Panel", "name": "Panel_StartUI", "tag": 1, "size": [800, 480],
    "children": [
      {"kind": "ImageView", "name": "Image_Start", "tag": 60, "position": [620, 70], "image": "StartUI_startbg.png"},
      {"kind": "Button", "name": "Button_Start", "tag": 61, "position": [620, 70], "scale": 0.5, "z": 1,
       "normal": "StartUI_start.png"},
      {"kind": "ImageView", "name": "Image_List", "tag": 11, "position": [215, 235], "image": "StartUI_list.png",
       "children": [
        {"kind": "ScrollView", "name": "ScrollView_22", "tag": 13, "position": [10, 10], "size": [380, 360],
         "innerSize": [380, 520], "direction": "vertical", "bounce": true,
         "children": [
         )" + rows + R"(
         ]}
       ]},
      {"kind": "Panel", "name": "Panel_171", "tag": 171, "position": [420, 120], "size": [360, 300],
       "ignoreTouches": true,
       "children": [
         )" + props + R"(,
         {"kind": "Panel", "name": "Panel_472", "tag": 472, "position": [20, 250], "size": [320, 40],
          "ignoreTouches": true,
          "children": [
            )" + atlas("AtlasLabel_defenjiacheng", 80, 20) + ",\n            " +
           atlas("AtlasLabel_jibijicheng", 240, 20) + R"(
          ]}
       ]},
      {"kind": "Button", "name": "Button_Buy0", "tag": 71, "position": [470, 40], "normal": "StartUI_shop.png"},
      {"kind": "Button", "name": "Button_Shop", "tag": 72, "position": [770, 40], "normal": "StartUI_shop.png"},
      {"kind": "ImageView", "name": "Image_Tip", "tag": 90, "position": [400, 240], "z": 10, "visible": false,
       "image": "StartUI_tip.png",
       "children": [
         {"kind": "Label", "name": "Label_Tip", "tag": 91, "position": [210, 30], "text": "", "fontSize": 24}
       ]}
    ]
  }
}
)";
}

const assetgen::Registration kPrerunAssets("PrerunAssets", [](assetgen::AssetWriter& out) {
    for (const assetgen::PngImage& image : kImages) {
        if (!out.png(image)) return false;
    }
    // The layout is built only once the particle text has been written, because && skips the
    // second call after a failure.
    return out.text("Snow_bg.plist", kSnow) && out.text("StartUI_1.json", layout());
});

} // namespace
