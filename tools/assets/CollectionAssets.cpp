// The mount and character screens' layouts "RideLayerUI_1.json", "RoleUI_1.json"
// and "Select_bgUI_1.json", their particle "ROTATELIGHT1.plist" and the
// pictures they alone use. Their animations ("zuoji1daiji", "xiaozhidaiji",
// "guangtiao", "shengjitexiao"), "LittleLight.png" and "bg_Shadow.png" come
// from the other generators.
//
// Each screen keeps its list on the left (x 10 to 350) and its detail panel
// on the right (x 370 to 790), both below the top bar (y under 400). In the
// panel the equip button sits low on the left, the level-up and full-level
// buttons low in the middle and on the right; the unlock button lies where
// those two do, and is shown only while they are hidden, so a tap on a shown
// button reaches nothing else.
#include "tools/assets/AssetWriter.h"

#include <string>

namespace {

// The registration at the end writes every row, and the layouts name these files as plain text, so
// a renamed picture needs the same change wherever its name is used. Colours are red, green, blue
// and alpha, with alpha in the low byte. "coll_entrybutton.png" has alpha 0x10 of 0xFF and so is
// almost clear, which lets the entry under the button show through; "coll_gray.png" has 0x90, a
// little over half, and darkens what it covers.
constexpr assetgen::PngImage kImages[] = {
    {"coll_num.png", 220, 28, 0xFFFFFFFF}, // "0" to ":", 20 points each
    {"coll_scrow.png", 320, 360, 0x30405080},
    {"coll_entry.png", 280, 100, 0x506070FF},
    {"coll_entrybutton.png", 260, 90, 0x00000010},
    {"coll_gray.png", 280, 100, 0x00000090},
    {"coll_duihao.png", 40, 40, 0x40E040FF},
    {"coll_case.png", 420, 370, 0x283848FF},
    {"coll_go.png", 120, 60, 0x40A0E0FF},
    {"coll_yes.png", 40, 40, 0x40E040FF},
    {"coll_unlock.png", 180, 60, 0xE0A040FF},
    {"coll_levelup.png", 110, 60, 0x40C060FF},
    {"coll_full.png", 110, 60, 0xC040C0FF},
    {"coll_bar.png", 150, 14, 0xF0C030FF},
    {"coll_icon.png", 30, 30, 0xF0D060FF},
    {"coll_maxlevel.png", 160, 40, 0xF04040FF},
    {"coll_badge.png", 140, 44, 0x604020FF},
    {"coll_coin.png", 30, 30, 0xF0D000FF},
    {"coll_diamond.png", 30, 30, 0x60C0F0FF},
    {"coll_frame.png", 200, 150, 0x384858FF},
    {"coll_ride1.png", 100, 80, 0xA07040FF},
    {"coll_ride2.png", 100, 80, 0x40A070FF},
    {"coll_ride3.png", 100, 80, 0x7040A0FF},
    {"coll_role1.png", 100, 80, 0xE0C080FF},
    {"coll_role2.png", 100, 80, 0x80C0E0FF},
    {"coll_role3.png", 100, 80, 0xE080C0FF},
    {"light_up.png", 60, 50, 0xFFFFFF80},
    {"coll_rotatelight.png", 32, 32, 0xFFFFE0FF},
};

// Ten particles a second, each living three seconds, keep 30 alive at once, which is exactly
// maxParticles. Raising the rate or the lifespan alone would run into that cap. The texture is the
// 32 by 32 picture from the table above.
const char* const kRotateLight = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
    <key>duration</key><real>-1</real>
    <key>maxParticles</key><integer>30</integer>
    <key>emissionRate</key><real>10</real>
    <key>particleLifespan</key><real>3</real>
    <key>startParticleSize</key><real>60</real>
    <key>finishParticleSize</key><real>20</real>
    <key>textureFileName</key><string>coll_rotatelight.png</string>
</dict>
</plist>
)";

std::string num(int v) { return std::to_string(v); }

// Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on the chained form.
std::string at(int x, int y) {
    // The result is a JSON array, so at(10, 20) gives "[10, 20]". group() also uses it to write a
    // width and height.
    std::string s = "[";
    s += num(x);
    s += ", ";
    s += num(y);
    s += "]";
    return s;
}

// The text may use only the eleven characters of "coll_num.png": 220 points at 20 a glyph hold "0"
// to "9" and ":". Values are pasted into the JSON without escaping, here and in the helpers below,
// so a name or text must hold no quote or backslash.
std::string atlas(const std::string& name, int tag, int x, int y, const std::string& text = "0") {
    return R"({"kind": "AtlasLabel", "name": ")" + name + R"(", "tag": )" + num(tag) + R"(, "position": )" + at(x, y) +
           R"(, "text": ")" + text + R"(", "glyphSheet": "coll_num.png", "glyphWidth": 20, "glyphHeight": 28, "firstChar": "0"})";
}

// Children come as finished JSON objects already joined by commas, with no comma at the end. This
// lets calls nest: the result of one image() can be passed as the children of another.
std::string image(const std::string& name, int tag, int x, int y, const std::string& file, bool visible = true,
                  const std::string& children = "") {
    std::string s = R"({"kind": "ImageView", "name": ")" + name + R"(", "tag": )" + num(tag) + R"(, "position": )" +
                    at(x, y) + R"(, "image": ")" + file + R"(")";
    // The key is written only for hidden pictures; a shown one simply lacks it.
    if (!visible) s += R"(, "visible": false)";
    if (!children.empty()) s += R"(, "children": [)" + children + "]";
    return s + "}";
}

// Unlike image() this takes no visible flag, so every button is written as shown, even the unlock
// button, which overlaps two others. Hiding the right ones is left to whoever loads the layout.
std::string button(const std::string& name, int tag, int x, int y, const std::string& file,
                   const std::string& children = "") {
    std::string s = R"({"kind": "Button", "name": ")" + name + R"(", "tag": )" + num(tag) + R"(, "position": )" +
                    at(x, y) + R"(, "normal": ")" + file + R"(")";
    if (!children.empty()) s += R"(, "children": [)" + children + "]";
    return s + "}";
}

// A container that never claims a touch.
std::string group(const std::string& name, int tag, int x, int y, int w, int h, const std::string& children) {
    return R"({"kind": "Panel", "name": ")" + name + R"(", "tag": )" + num(tag) + R"(, "position": )" + at(x, y) +
           R"(, "size": )" + at(w, h) + R"(, "ignoreTouches": true, "children": [)" + children + "]}";
}

// The loading bar itself gets no tag; only its holder does, so a lookup by tag has to go through
// the holder. The bar is centred at (100, 12) in the 200 by 24 holder and starts empty.
std::string bar(int holderTag, int index, int y) {
    return group("Panel_bar" + num(index), holderTag, 0, y, 200, 24,
                 R"({"kind": "LoadingBar", "name": "ProgressBar_)" + num(index) +
                     R"(", "position": [100, 12], "image": "coll_bar.png", "percent": 0})");
}

// The bar group: six bars from the top down, under holders with the given tags.
std::string bars(int tag, const int (&holders)[6]) {
    // The parameter is a reference to an array of exactly six, so a table of another length does
    // not compile.
    std::string rows;
    for (int i = 0; i < 6; ++i) {
        if (i) rows += ", ";
        // Rows go down in steps of 30: y is 150 for the first, 120 for the second and 0 for the
        // sixth. At 24 high each they leave gaps of 6, and the top one ends at 174, inside the
        // group's 180. Names count from 1, hence i + 1.
        rows += bar(holders[i], i + 1, 150 - 30 * i);
    }
    return group("Panel_bars", tag, 20, 100, 200, 180, rows);
}

struct Entry {
    int entryTag;
    // The cover picture inside the holder takes this tag plus 1000, so holder 31 has cover 1031. A
    // new tag must stay clear of those numbers too.
    int holderTag;
    const char* gray;
    bool grayShown;
    const char* button;
    int buttonTag;
    const char* picture;
    int pictureTag;
    const char* pictureFile;
    int y;
};

// The list: three entries, each with its cover holder, button and picture, and the check mark.
std::string list(const Entry (&entries)[3], int checkTag) {
    std::string rows;
    for (const Entry& e : entries) {
        // Cover and button are both children of the entry, centred at (140, 50) in its 280 by 100
        // picture, so they move with it.
        rows += image("Image_entry" + num(e.entryTag), e.entryTag, 150, e.y, "coll_entry.png", true,
                      group("Panel_case" + num(e.holderTag), e.holderTag, 0, 0, 280, 100,
                            image(e.gray, e.holderTag + 1000, 140, 50, "coll_gray.png", e.grayShown)) +
                          ", " + button(e.button, e.buttonTag, 140, 50, "coll_entrybutton.png")) +
                ", ";
        // The picture is a sibling of the entry, not its child, so its x of 70 counts from the
        // list's edge and moving the entry alone would leave it behind.
        rows += image(e.picture, e.pictureTag, 70, e.y, e.pictureFile) + ", ";
    }
    // This closes the children array: each row above ends with a comma, and JSON allows none after
    // the last element. The mark starts hidden at the origin, so it has to be both placed and
    // shown to appear at an entry.
    rows += image("Image_duihao", checkTag, 0, 0, "coll_duihao.png", false);
    // The inner size equals the visible size, so there is nothing to scroll. Entries centred at y
    // 280, 170 and 60, each 100 high, span 10 to 330 of the 340. A fourth would need a taller
    // inner size and new y values. Both screens share this name and tag 27.
    return R"({"kind": "ScrollView", "name": "ScrollView_Role", "tag": 27, "position": [10, 10], "size": [300, 340],)"
           R"( "innerSize": [300, 340], "children": [)" +
           rows + "]}";
}

std::string root(const std::string& name, const std::string& children) {
    return R"({
  "version": 1,
  "root": {"kind": "Panel", "name": ")" +
           name + R"(", "tag": 1, "size": [800, 480], "children": [
    )" + children + R"(
  ]}
}
)";
}

// The tags follow no formula (the second entry has 36, 37 and 38, but its picture 35), so each is
// spelled out. Only the first entry starts without its gray cover.
constexpr Entry kRideEntries[3] = {
    {30, 31, "Image_gray1", false, "Button_ride1", 33, "Image_ride1", 34, "coll_ride1.png", 280},
    {36, 37, "Image_gray2", true, "Button_ride2", 38, "Image_ride2", 35, "coll_ride2.png", 170},
    {39, 40, "Image_gray3", true, "Button_ride3", 42, "Image_ride3", 44, "coll_ride3.png", 60},
};

// Holder tags from the top bar down. The step from 14 to 18 breaks the run of twos, so they cannot
// be computed from the index.
constexpr int kRideBars[6] = {14, 18, 20, 22, 24, 26};

std::string rideLayout() {
    // Panels are placed by their lower left corner, pictures by their centre. The 340 wide panel
    // at x 10 thus ends at 350, and the 420 wide case centred at 580 below runs from 370 to 790.
    const std::string side = group("Panel_list", 28, 10, 20, 340, 370,
                                   image("Image_scrow", 29, 170, 185, "coll_scrow.png", true, list(kRideEntries, 45)));
    // Child positions count from the case's lower left corner. Along the bottom, the equip button
    // spans x 50 to 170, level-up 175 to 285 and full-level 300 to 410, while unlock spans 210 to
    // 390 and so overlaps the last two. The three ride pictures share one spot and only the first
    // starts shown.
    const std::string panel = image(
        "Image_case", 6, 580, 205, "coll_case.png", true,
        button("Button_Go", 8, 110, 50, "coll_go.png", image("Image_YES", 9, 100, 45, "coll_yes.png", false)) + ", " +
            button("Button_unlock", 10, 300, 50, "coll_unlock.png") + ", " +
            button("Button_levelup", 11, 230, 50, "coll_levelup.png") + ", " +
            button("Button_full_level", 12, 355, 50, "coll_full.png") + ", " + bars(13, kRideBars) + ", " +
            atlas("AtlasLabel_level", 55, 300, 340, "1") + ", " + atlas("AtlasLabel_maxlevel", 56, 380, 340, "60") +
            ", " + image("Image_costcoin", 87, 190, 100, "coll_icon.png") + ", " +
            atlas("AtlasLabel_cost", 89, 240, 100) + ", " + image("Image_costtext", 162, 300, 100, "coll_icon.png") +
            ", " + image("Image_maxlevel", 178, 290, 100, "coll_maxlevel.png", false) + ", " +
            group("Panel_values", 60, 240, 130, 170, 150,
                  atlas("AtlasLabel_citie", 61, 80, 130) + ", " + atlas("AtlasLabel_wudu", 62, 80, 70) + ", " +
                      atlas("AtlasLabel_chongci", 63, 80, 40)) +
            ", " + atlas("AtlasLabel_diaoluo", 70, 320, 230) + ", " + atlas("AtlasLabel_tizi", 75, 320, 140) + ", " +
            image("Image_cost", 80, 300, 110, "coll_badge.png", true,
                  image("Image_coin", 81, 20, 22, "coll_coin.png") + ", " +
                      image("Image_diamond", 82, 20, 22, "coll_diamond.png", false)) +
            ", " + atlas("AtlasLabel_costlock", 83, 320, 110, "8888") + ", " +
            image("Image_ridepic1", 104, 330, 260, "coll_ride1.png") + ", " +
            image("Image_ridepic2", 105, 330, 260, "coll_ride2.png", false) + ", " +
            image("Image_ridepic3", 106, 330, 260, "coll_ride3.png", false) + ", " +
            image("Image_frame", 43, 110, 200, "coll_frame.png"));
    return root("Panel_ride", side + ",\n    " + panel);
}

constexpr Entry kRoleEntries[3] = {
    {49, 52, "Image_gray1", false, "Button_Role1", 50, "Image_xiaozhi", 53, "coll_role1.png", 280},
    {57, 58, "Image_gray2", true, "Button_Role2", 59, "Image_xiaoxia", 60, "coll_role2.png", 170},
    {63, 64, "Image_gray3", true, "Button_Role3", 65, "Image_wuzang", 66, "coll_role3.png", 60},
};

std::string roleLayout() {
    // This layout holds the list alone. The matching detail panel is in selectLayout(), placed so
    // that the two fit side by side on one 800 by 480 screen.
    return root("Panel_role", group("Panel_rolelist", 11, 10, 20, 340, 370,
                                    image("Image_scrow", 29, 170, 185, "coll_scrow.png", true, list(kRoleEntries, 45))));
}

constexpr int kRoleBars[6] = {112, 122, 124, 126, 128, 130};

std::string selectLayout() {
    // Tags are unique only within one layout: 66 is the level-up button here but a picture in the
    // role list. A search by tag must therefore start from the right root.
    const std::string panel = image(
        "Image_case", 5, 580, 205, "coll_case.png", true,
        button("Button_Go", 19, 110, 50, "coll_go.png", image("Image_GoYes", 20, 100, 45, "coll_yes.png", false)) +
            ", " + button("Button_levelup", 66, 230, 50, "coll_levelup.png") + ", " +
            button("Button_full_level", 67, 355, 50, "coll_full.png") + ", " +
            button("Button_unlock", 68, 300, 50, "coll_unlock.png") + ", " + bars(70, kRoleBars) + ", " +
            atlas("AtlasLabel_level", 138, 300, 340, "1") + ", " + atlas("AtlasLabel_maxlevel", 139, 380, 340, "40") +
            ", " + image("Image_costcoin", 147, 190, 100, "coll_icon.png") + ", " +
            atlas("AtlasLabel_cost", 149, 240, 100) + ", " + image("Image_costtext", 181, 300, 100, "coll_icon.png") +
            ", " + image("Image_maxlevel", 185, 290, 100, "coll_maxlevel.png", false) + ", " +
            atlas("AtlasLabel_diaoluo", 143, 320, 230) + ", " +
            group("Panel_values", 140, 240, 130, 170, 90,
                  atlas("AtlasLabel_citie", 141, 80, 80) + ", " + atlas("AtlasLabel_wudu", 142, 80, 55) + ", " +
                      atlas("AtlasLabel_chongci", 144, 80, 30) + ", " + atlas("AtlasLabel_futi", 145, 80, 5)) +
            ", " +
            image("Image_CoinCostLock", 150, 300, 110, "coll_badge.png", false,
                  image("Image_diamond", 151, 20, 22, "coll_diamond.png")) +
            ", " + atlas("AtlasLabel_lockcost", 152, 320, 110, "50") + ", " +
            image("Image_rolepic1", 136, 330, 260, "coll_role1.png") + ", " +
            image("Image_rolepic2", 71, 330, 260, "coll_role2.png", false) + ", " +
            image("Image_rolepic3", 137, 330, 260, "coll_role3.png", false) + ", " +
            image("Image_frame", 134, 110, 200, "coll_frame.png"));
    return root("Panel_selectbg", panel);
}

// The object is built during static initialization, in no fixed order against the like objects of
// other files, so the lambda must not count on another generator having run.
const assetgen::Registration kCollectionAssets("CollectionAssets", [](assetgen::AssetWriter& out) {
    for (const assetgen::PngImage& image : kImages) {
        if (!out.png(image)) return false;
    }
    // The && chain stops at the first file that cannot be written, and the false result reports
    // it; files written before that are left as they are.
    return out.text("ROTATELIGHT1.plist", kRotateLight) && out.text("RideLayerUI_1.json", rideLayout()) &&
           out.text("RoleUI_1.json", roleLayout()) && out.text("Select_bgUI_1.json", selectLayout());
});

} // namespace
