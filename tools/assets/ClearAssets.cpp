// The clear's screens: the chest lottery's layout "PassRewardUI_1.json", the
// clear screen's "WinUi_1.json" with the fireworks "Fire.plist", the rank-up
// dialog's digit sheet "numberfloat.png", and the run's clear effect "win"
// (movements "win_di" and "win_guang", each played once). The animations
// "tongguanchoujiang", "pikaqiudaiji", "xingxingguangxiao" and "shangsheng"
// (with its bone "block") come from GameAssets.cpp.
#include "tools/assets/AssetWriter.h"

#include <string>

namespace {

// Colours are RGBA with the alpha in the lowest byte. The sizes matter to the layouts below, whose
// child positions are worked out from them: (65, 65), for instance, is the middle of the 130 x 130
// "pass_case.png".
constexpr assetgen::PngImage kImages[] = {
    {"numberfloat.png", 350, 42, 0xF8E040FF},
    {"yiyongyou.png", 120, 80, 0xD03030FF},
    {"pass_panel.png", 720, 360, 0x6040A0FF},
    {"pass_chest.png", 120, 120, 0xC08030FF},
    {"pass_opened.png", 120, 120, 0xE0B060FF},
    {"pass_case.png", 130, 130, 0x3060C0FF},
    {"pass_yellowcase.png", 120, 120, 0xE0D040FF},
    {"pass_free.png", 80, 30, 0x40C040FF},
    {"pass_buy.png", 110, 40, 0x4080E0FF},
    {"pass_all.png", 260, 60, 0x30A0A0FF},
    {"pass_tip.png", 300, 50, 0x202020FF},
    {"pass_prize.png", 60, 60, 0xF0F0F0FF},
    {"pass_close.png", 50, 50, 0xC03030FF},
    {"pass_mascot.png", 200, 60, 0x806040FF},
    {"clearui_panel.png", 500, 260, 0x405080FF},
    {"clearui_top.png", 800, 60, 0x203040FF},
    {"clearui_bg.png", 420, 120, 0x506070FF},
    {"clearui_star.png", 60, 60, 0xF8D020FF},
    {"clearui_miss.png", 60, 30, 0x808080FF},
    {"clearui_icon.png", 50, 50, 0x60A060FF},
    {"clearui_ok.png", 240, 100, 0x40B040FF},
};

// Emitting 120 particles a second for 0.5 s makes 60, which is exactly maxParticles; raise the
// rate or the duration and the cap has to follow. With a lifespan of 1.2 s, the last particles end
// about 1.7 s after the start.
const char* const kFire = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
    <key>duration</key><real>0.5</real>
    <key>maxParticles</key><integer>60</integer>
    <key>emissionRate</key><real>120</real>
    <key>particleLifespan</key><real>1.2</real>
    <key>startParticleSize</key><real>16</real>
    <key>finishParticleSize</key><real>4</real>
    <key>textureFileName</key><string></string>
</dict>
</plist>
)";

// The clear effect: a floor glow and a light column of one second each; the
// glow shakes the course on its frame 10.
const char* const kWinDescription = R"({
  "name": "win",
  "frameRate": 60,
  "movements": [
    {"name": "Animation1", "length": 60, "loop": false},
    {"name": "win_di", "length": 60, "loop": false,
     "events": [{"frame": 10, "name": "earthShockWin", "bone": "body"}]},
    {"name": "win_guang", "length": 60, "loop": false}
  ],
  "bones": [
    {"name": "body", "display": "win_body.png", "box": [-64, 0, 128, 128]}
  ]
}
)";

// The single frame fills the whole picture, so its 128 x 128 must agree with the size given to
// "win0.png" in the registration and with the body's box in kWinDescription.
const char* const kWinSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
        <key>win_body.png</key>
        <dict>
            <key>frame</key><string>{{0,0},{128,128}}</string>
            <key>offset</key><string>{0,0}</string>
            <key>rotated</key><false/>
            <key>sourceSize</key><string>{128,128}</string>
        </dict>
    </dict>
    <key>metadata</key>
    <dict>
        <key>textureFileName</key><string>win0.png</string>
    </dict>
</dict>
</plist>
)";

// Builds one JSON object as text. The name is inserted without escaping, so it must hold no quote
// or backslash. "visible" is written only for a hidden label; a visible one leaves the key out.
std::string atlas(const std::string& name, int tag, int x, int y, bool visible = true) {
    return R"({"kind": "AtlasLabel", "name": ")" + name + R"(", "tag": )" + std::to_string(tag) + R"(, "position": [)" +
           std::to_string(x) + ", " + std::to_string(y) + R"(], "text": "0", "glyphSheet": "biaoxianshuzi.png", )" +
           R"("glyphWidth": 26, "glyphHeight": 32, "firstChar": "0")" + (visible ? "" : R"(, "visible": false)") + "}";
}

// The children argument is the inside of a JSON array: finished objects already joined by commas,
// without the brackets, which are added here. An empty string leaves the key out altogether.
std::string image(const std::string& name, int tag, int x, int y, const std::string& file, bool visible,
                  const std::string& children = "") {
    std::string s = R"({"kind": "ImageView", "name": ")" + name + R"(", "tag": )" + std::to_string(tag) +
                    R"(, "position": [)" + std::to_string(x) + ", " + std::to_string(y) + R"(], "image": ")" + file + "\"";
    if (!visible) s += R"(, "visible": false)";
    if (!children.empty()) s += R"(, "children": [)" + children + "]";
    return s + "}";
}

// A button takes no children; one that needs them has to be written out by hand, as "Button_ALL"
// is below. The scale is written only when it differs from 1, and 0.5f comes out as 0.500000.
std::string button(const std::string& name, int tag, int x, int y, const std::string& file, float scale = 1) {
    std::string s = R"({"kind": "Button", "name": ")" + name + R"(", "tag": )" + std::to_string(tag) +
                    R"(, "position": [)" + std::to_string(x) + ", " + std::to_string(y) + R"(], "normal": ")" + file + "\"";
    if (scale != 1) s += R"(, "scale": )" + std::to_string(scale);
    return s + "}";
}

// Four chests in a row across the 720 x 360 panel; their prize pictures are
// moved onto the opened chests by the lottery.
std::string passRewardLayout() {
    // The columns are 160 apart and symmetric about x 360, the middle of the 720-wide panel. The
    // cases are 130 wide, which leaves 30 between neighbours.
    const int xs[4] = {120, 280, 440, 600};
    constexpr int kChestY = 190;
    // These tags follow no common step, so they are listed per chest. The other per-chest tags are
    // a base plus i, with bases five apart from 160 to 185: four chests fit, but a sixth would
    // give 160 + 5, the first yellow case's tag.
    const int closed[4] = {7, 9, 10, 11};
    const int opened[4] = {13, 17, 19, 21};
    const int marks[4] = {14, 18, 20, 22};
    const int buys[4] = {24, 25, 26, 27};
    // The numbers in these names skip 27, so they cannot be built from the loop index.
    const char* const prices[4] = {"AtlasLabel_26", "AtlasLabel_28", "AtlasLabel_29", "AtlasLabel_30"};
    const char* const buyButtons[4] = {"Button_buydiamond1", "Button_buydiamond2", "Button_butdiamond3", "Button_buydiamond4"};
    std::string panel;
    // Puts the comma before every child but the first, so the list never ends in one, which JSON
    // would reject.
    auto add = [&panel](const std::string& child) {
        if (!panel.empty()) panel += ",\n";
        panel += child;
    };
    // "Image_openedtip" further down has the same place and picture but starts hidden; with both
    // visible they would cover each other.
    add(image("Image_choose", 6, 360, 330, "pass_tip.png", true));
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i + 1);
        // The 120-point yellow case sits at the middle of the 130-point blue one, a 5-point rim on
        // each side.
        add(image("Image_bluecase" + n, 160 + i, xs[i], kChestY, "pass_case.png", true,
                  image("Image_yellowcase" + n, 165 + i, 65, 65, "pass_yellowcase.png", true)));
    }
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i + 1);
        // The button uses the chest's own picture at its middle, (60, 60), so the two coincide.
        add(image("Image_chest" + n, closed[i], xs[i], kChestY, "pass_chest.png", true,
                  button("Button_chest" + n, 170 + i, 60, 60, "pass_chest.png")));
    }
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i + 1);
        // The free mark and this buy image share the point (60, -30) on the opened chest. The mark
        // starts hidden and the buy image does not, but the opened chest that holds both is itself
        // hidden at first.
        const std::string buy = image("Image_buy" + n, buys[i], 60, -30, "pass_buy.png", true,
                                      atlas(prices[i], 175 + i, 30, 20) + ",\n" + button(buyButtons[i], 180 + i, 80, 20, "pass_buy.png", 0.5f));
        add(image("Image_opened" + n, opened[i], xs[i], kChestY, "pass_opened.png", false,
                  image("Image_free" + n, marks[i], 60, -30, "pass_free.png", false) + ",\n" + buy));
    }
    for (int i = 0; i < 4; ++i) add(atlas("AtlasLabel_chest" + std::to_string(i + 1), 185 + i, xs[i], 110, false));
    // Written out because button() cannot carry the nested "Image_91" with its price label. Its
    // closing "]}" ends the child list and the button, and the comma after it separates the button
    // from "AtlasLabel_yuanjia".
    add(image("Image_ALL", 28, 360, 40, "pass_all.png", false,
              R"({"kind": "Button", "name": "Button_ALL", "tag": 190, "position": [80, 30], "normal": "pass_buy.png", "children": [)" +
                  image("Image_91", 191, 55, 20, "pass_prize.png", true, atlas("AtlasLabel_dazhejiage", 192, 30, 30)) + "]},\n" +
                  atlas("AtlasLabel_yuanjia", 193, 200, 30)));
    add(image("Image_openedtip", 151, 360, 330, "pass_tip.png", false));
    // The prize pictures, all hidden until a chest shows one.
    const int pictures[] = {35, 36, 45, 46, 47, 48, 87, 136, 141, 115, 120, 125, 130, 89, 85, 93, 97, 99, 101};
    // The tag also forms the name, so 35 gives "Image_prize35". The position (0, 0) is only a
    // start value, as the pictures are moved later.
    for (int tag : pictures) add(image("Image_prize" + std::to_string(tag), tag, 0, 0, "pass_prize.png", false));

    std::string s = R"({
  "version": 1,
  "root": {
    "kind": "Panel", "name": "Panel_passreward", "tag": 1, "size": [800, 480],
    "children": [
)";
    // From here the commas are added by hand: every child of the root but the last ends in one, so
    // a child added after "Button_passclose" needs a comma put behind that button.
    s += image("Image_chestpanel", 4, 400, 230, "pass_panel.png", true, panel) + ",\n";
    s += image("Image_TIP", 2, 400, 440, "pass_tip.png", true,
               R"({"kind": "Label", "name": "Label_99", "tag": 3, "position": [150, 25], "text": "", "fontSize": 20})") + ",\n";
    s += image("Image_passcase", 5, 120, 440, "pass_mascot.png", true, image("Image_texttop", 8, 100, 30, "pass_mascot.png", true)) + ",\n";
    s += button("Button_passclose", 12, 760, 440, "pass_close.png") + "\n";
    // Closes the child list, the root and the document, which the raw string above left open.
    s += "    ]\n  }\n}\n";
    return s;
}

std::string winLayout() {
    const char* const icons[8] = {"Image_Boss", "Image_Enemy", "Image_Coin", "Image_Pet",
                                  "Image_FlyDistance", "Image_Bonus", "Image_Baozou", "Image_Baoxiang"};
    // Each star shares its place with a "noget" picture: (420, 140) in the score row and (420, 80)
    // in the row below. All four start hidden, so neither outcome shows before one is chosen.
    std::string panel = atlas("AtlasLabel_finishline", 7, 300, 200) + ",\n" + atlas("AtlasLabel_score", 8, 300, 140) + ",\n" +
                        atlas("AtlasLabel_22", 9, 300, 80) + ",\n" + image("Image_scorestar", 28, 420, 140, "clearui_star.png", false) +
                        ",\n" + image("Image_missionstar", 30, 420, 80, "clearui_star.png", false) + ",\n" +
                        image("Image_nogetscore", 10, 420, 140, "clearui_miss.png", false) + ",\n" +
                        image("Image_nogetcoin", 11, 420, 80, "clearui_miss.png", false);
    // The eight icons lie on the same spot, all hidden, with tags 12 to 19. The panel already has
    // content here, so a leading comma is right for each of them.
    for (int i = 0; i < 8; ++i) panel += ",\n" + image(icons[i], 12 + i, 80, 80, "clearui_icon.png", false);
    std::string s = R"({
  "version": 1,
  "root": {
    "kind": "Panel", "name": "Panel_win", "tag": 1, "size": [800, 480],
    "children": [
)";
    s += image("Image_result", 6, 400, 200, "clearui_panel.png", true, panel) + ",\n";
    s += image("Image_top", 34, 400, 450, "clearui_top.png", true,
               atlas("AtlasLabel_Topscore", 35, 250, 30) + ",\n" + atlas("AtlasLabel_Topcoin", 36, 600, 30)) + ",\n";
    // The stars stand 120 apart around x 210, the middle of the 420-wide picture, with the centre
    // one 10 points off the line of the other two.
    s += image("Image_bg", 40, 400, 380, "clearui_bg.png", true,
               image("Image_Unstar01", 41, 90, 60, "clearui_star.png", true) + ",\n" +
                   image("Image_Unstar02", 42, 210, 70, "clearui_star.png", true) + ",\n" +
                   image("Image_Unstar03", 43, 330, 60, "clearui_star.png", true)) + ",\n";
    // At half scale the 240 x 100 picture measures 120 x 50. As the last child it takes no comma.
    s += button("Button_ok", 50, 400, 40, "clearui_ok.png", 0.5f) + "\n";
    s += "    ]\n  }\n}\n";
    return s;
}

// Stops at the first file that fails and returns false; files written before it remain.
const assetgen::Registration kClearAssets("ClearAssets", [](assetgen::AssetWriter& out) {
    for (const assetgen::PngImage& picture : kImages) {
        if (!out.png(picture)) return false;
    }
    return out.text("Fire.plist", kFire) && out.text("PassRewardUI_1.json", passRewardLayout()) &&
           out.text("WinUi_1.json", winLayout()) && out.text("win.ExportJson", kWinDescription) &&
           out.text("win0.plist", kWinSheet) && out.png("win0.png", 128, 128, 0xF8F0A0FF);
});

} // namespace
