// The gift-pack offer's layout "NewUI_1.json" and the pictures it alone uses.
// The chaozhi and haohua frames and the digit sheet come from GameAssets.cpp,
// the animations "pikaqiudaiji" and "xiaozhidaiji" too.
#include "tools/assets/AssetWriter.h"

namespace {

// Registers a generator that gives the writer eight plain pictures and then one JSON layout, in
// which four offer panels lie on the same point. The picture table and the layout text are
// constants, and the callback at the end passes both on, pictures first. The two are tied only by
// file names that no compiler checks, so a picture renamed in the table must also be renamed in
// each node that shows it. The sizes count as well, since the positions of the child nodes fit
// these widths and heights.
constexpr assetgen::PngImage kImages[] = {
    {"libao_youya.png", 600, 400, 0x58B04AFF},
    {"libao_vip.png", 600, 400, 0xC8A030FF},
    {"libao_goods.png", 100, 80, 0xE8D8B0FF},
    {"libao_ok.png", 180, 64, 0x40B040FF},
    {"libao_no.png", 50, 50, 0xC03030FF},
    {"libao_zengsongxiaoxia.png", 140, 50, 0x3090E0FF},
    {"libao_zengsongxiaowu.png", 140, 50, 0xE060A0FF},
    {"libao_vipshengyu.png", 320, 120, 0x804020FF},
};

// Every panel is a 600 x 400 frame centred on the screen: the accept button
// low on the left, the decline button in the top right corner, so a tap on
// either reaches nothing else. bg_1 shows, the other three are hidden.
const char* const kLayout = R"({
  "version": 1,
  "root": {
    "kind": "Panel", "name": "Panel_package", "tag": 1, "size": [800, 480],
    "children": [
      {"kind": "ImageView", "name": "bg_1", "tag": 10, "position": [400, 240], "image": "chaozhilibaodakuang.png",
       "children": [
         {"kind": "ImageView", "name": "Image_24_0", "tag": 11, "position": [120, 280], "image": "libao_goods.png",
          "children": [{"kind": "AtlasLabel", "name": "AtlasLabel_26", "tag": 26, "position": [50, 15], "text": "0",
                        "glyphSheet": "biaoxianshuzi.png", "glyphWidth": 26, "glyphHeight": 32, "firstChar": "0"}]},
         {"kind": "ImageView", "name": "Image_24_1", "tag": 12, "position": [300, 280], "image": "libao_goods.png",
          "children": [{"kind": "AtlasLabel", "name": "AtlasLabel_26", "tag": 26, "position": [50, 15], "text": "0",
                        "glyphSheet": "biaoxianshuzi.png", "glyphWidth": 26, "glyphHeight": 32, "firstChar": "0"}]},
         {"kind": "ImageView", "name": "Image_24_2", "tag": 13, "position": [480, 280], "image": "libao_goods.png",
          "children": [{"kind": "AtlasLabel", "name": "AtlasLabel_26", "tag": 26, "position": [50, 15], "text": "0",
                        "glyphSheet": "biaoxianshuzi.png", "glyphWidth": 26, "glyphHeight": 32, "firstChar": "0"}]},
         {"kind": "ImageView", "name": "Image_24_3", "tag": 14, "position": [120, 170], "image": "libao_goods.png",
          "children": [{"kind": "AtlasLabel", "name": "AtlasLabel_26", "tag": 26, "position": [50, 15], "text": "0",
                        "glyphSheet": "biaoxianshuzi.png", "glyphWidth": 26, "glyphHeight": 32, "firstChar": "0"}]},
         {"kind": "ImageView", "name": "Image_24_4", "tag": 15, "position": [300, 170], "image": "libao_goods.png",
          "children": [{"kind": "AtlasLabel", "name": "AtlasLabel_26", "tag": 26, "position": [50, 15], "text": "0",
                        "glyphSheet": "biaoxianshuzi.png", "glyphWidth": 26, "glyphHeight": 32, "firstChar": "0"}]},
         {"kind": "ImageView", "name": "Image_24_5", "tag": 16, "position": [480, 170], "image": "libao_goods.png",
          "children": [{"kind": "AtlasLabel", "name": "AtlasLabel_26", "tag": 26, "position": [50, 15], "text": "0",
                        "glyphSheet": "biaoxianshuzi.png", "glyphWidth": 26, "glyphHeight": 32, "firstChar": "0"}]},
         {"kind": "Button", "name": "Button_OKchaozhi", "tag": 17, "position": [200, 55], "normal": "libao_ok.png",
          "pressedAction": true},
         {"kind": "Button", "name": "Button_NOchaozhi", "tag": 18, "position": [570, 370], "normal": "libao_no.png"}
       ]},
      {"kind": "ImageView", "name": "bg2", "tag": 20, "position": [400, 240], "image": "haohualibaodakuang.png",
       "visible": false,
       "children": [
         {"kind": "ImageView", "name": "Image_24_0", "tag": 21, "position": [120, 280], "image": "libao_goods.png",
          "children": [{"kind": "AtlasLabel", "name": "AtlasLabel_26", "tag": 26, "position": [50, 15], "text": "0",
                        "glyphSheet": "biaoxianshuzi.png", "glyphWidth": 26, "glyphHeight": 32, "firstChar": "0"}]},
         {"kind": "ImageView", "name": "Image_24_1", "tag": 22, "position": [300, 280], "image": "libao_goods.png",
          "children": [{"kind": "AtlasLabel", "name": "AtlasLabel_26", "tag": 26, "position": [50, 15], "text": "0",
                        "glyphSheet": "biaoxianshuzi.png", "glyphWidth": 26, "glyphHeight": 32, "firstChar": "0"}]},
         {"kind": "ImageView", "name": "Image_24_2", "tag": 23, "position": [480, 280], "image": "libao_goods.png",
          "children": [{"kind": "AtlasLabel", "name": "AtlasLabel_26", "tag": 26, "position": [50, 15], "text": "0",
                        "glyphSheet": "biaoxianshuzi.png", "glyphWidth": 26, "glyphHeight": 32, "firstChar": "0"}]},
         {"kind": "ImageView", "name": "Image_24_3", "tag": 24, "position": [120, 170], "image": "libao_goods.png",
          "children": [{"kind": "AtlasLabel", "name": "AtlasLabel_26", "tag": 26, "position": [50, 15], "text": "0",
                        "glyphSheet": "biaoxianshuzi.png", "glyphWidth": 26, "glyphHeight": 32, "firstChar": "0"}]},
         {"kind": "ImageView", "name": "Image_24_4", "tag": 25, "position": [300, 170], "image": "libao_goods.png",
          "children": [{"kind": "AtlasLabel", "name": "AtlasLabel_26", "tag": 26, "position": [50, 15], "text": "0",
                        "glyphSheet": "biaoxianshuzi.png", "glyphWidth": 26, "glyphHeight": 32, "firstChar": "0"}]},
         {"kind": "ImageView", "name": "Image_24_5", "tag": 27, "position": [480, 170], "image": "libao_goods.png",
          "children": [{"kind": "AtlasLabel", "name": "AtlasLabel_26", "tag": 26, "position": [50, 15], "text": "0",
                        "glyphSheet": "biaoxianshuzi.png", "glyphWidth": 26, "glyphHeight": 32, "firstChar": "0"}]},
         {"kind": "ImageView", "name": "Image_zengsongxiaoxia", "tag": 28, "position": [480, 60],
          "image": "libao_zengsongxiaoxia.png", "visible": false},
         {"kind": "ImageView", "name": "Image_zengsongxiaowu", "tag": 29, "position": [480, 60],
          "image": "libao_zengsongxiaowu.png", "visible": false},
         {"kind": "Button", "name": "Button_OKhaohua", "tag": 30, "position": [200, 55], "normal": "libao_ok.png",
          "pressedAction": true},
         {"kind": "Button", "name": "Button_NOhaohua", "tag": 31, "position": [570, 370], "normal": "libao_no.png"}
       ]},
      {"kind": "ImageView", "name": "bg_3", "tag": 40, "position": [400, 240], "image": "libao_youya.png",
       "visible": false,
       "children": [
         {"kind": "Button", "name": "Button_youyaOK", "tag": 41, "position": [200, 55], "normal": "libao_ok.png",
          "pressedAction": true},
         {"kind": "Button", "name": "Button_youyaNO", "tag": 42, "position": [570, 370], "normal": "libao_no.png"}
       ]},
      {"kind": "ImageView", "name": "bg_4", "tag": 50, "position": [400, 240], "image": "libao_vip.png",
       "visible": false,
       "children": [
         {"kind": "ImageView", "name": "Image_vipshengyu", "tag": 51, "position": [300, 220],
          "image": "libao_vipshengyu.png", "visible": false,
          "children": [
            {"kind": "AtlasLabel", "name": "AtlasLabel_1", "tag": 52, "position": [80, 85], "text": "0",
             "glyphSheet": "biaoxianshuzi.png", "glyphWidth": 26, "glyphHeight": 32, "firstChar": "0"},
            {"kind": "AtlasLabel", "name": "AtlasLabel_2", "tag": 53, "position": [240, 85], "text": "0",
             "glyphSheet": "biaoxianshuzi.png", "glyphWidth": 26, "glyphHeight": 32, "firstChar": "0"},
            {"kind": "AtlasLabel", "name": "AtlasLabel_3", "tag": 54, "position": [80, 35], "text": "0",
             "glyphSheet": "biaoxianshuzi.png", "glyphWidth": 26, "glyphHeight": 32, "firstChar": "0"},
            {"kind": "AtlasLabel", "name": "AtlasLabel_4", "tag": 55, "position": [240, 35], "text": "0",
             "glyphSheet": "biaoxianshuzi.png", "glyphWidth": 26, "glyphHeight": 32, "firstChar": "0"}
          ]},
         {"kind": "Button", "name": "Button_OKvip", "tag": 56, "position": [200, 55], "normal": "libao_ok.png",
          "pressedAction": true},
         {"kind": "Button", "name": "Button_NOvip", "tag": 57, "position": [570, 370], "normal": "libao_no.png"}
       ]}
    ]
  }
}
)";

// Nothing refers to this object by name: its constructor receives the generator's name and
// callback during static initialization. The object file therefore has to be part of the link. If
// it sat in a static library and nothing else in it was needed, a linker could leave it out, and
// the generator would be missing without any error. The callback captures nothing and reads only
// constants fixed at compile time, so it does not depend on the order in which other files'
// globals are set up.
const assetgen::Registration kPackageAssets("PackageAssets", [](assetgen::AssetWriter& out) {
    // The sizes decide where taps land. In a 600 x 400 panel the 180 x 64 accept button centred at
    // (200, 55) covers x 110 to 290 and y 23 to 87, and the 50 x 50 decline button at (570, 370)
    // covers x 545 to 595 and y 345 to 395, just 5 units inside the edges. The 100 x 80 goods
    // picture fills all twelve slots; with centres 180 apart across and 110 apart down, it leaves
    // gaps of 80 and 30.
    for (const assetgen::PngImage& image : kImages) {
        // The first picture that fails ends the generator with false, before the layout is passed
        // on, so this run never writes a layout after a failed picture. Pictures accepted earlier
        // in the loop are not taken back here, so a false result can leave part of the set behind.
        // Keep the check inside the loop: testing only the last result would hide a failure in the
        // middle.
        if (!out.png(image)) return false;
    }
    // The layout goes last and its result becomes the generator's. Each goods slot holds a label
    // with the same name and tag 26, and bg_1 and bg2 both name their slots Image_24_0 to
    // Image_24_5, so a label is unique only when looked up through its panel and then its slot.
    // Slot tags run from 11 to 16 in bg_1, but in bg2 from 21 to 25 and then 27, stepping over the
    // labels' 26. The two Image_zengsong pictures share one spot and both start hidden, so showing
    // both would stack them.
    return out.text("NewUI_1.json", kLayout);
});

} // namespace
