// The death screens: the revive offer for carried items "AfterDeathUI_1.json",
// the fail screen "FailLayerUI_1.json" and the competition tally
// "CountLayerUI_1.json". Their animations ("Alive", "pikaqiudaiji") come from
// GameAssets.cpp, the rescue's ("c_youyahuaxian", "c_texiao") from FrenzyAssets.cpp.
#include "tools/assets/AssetWriter.h"

#include <string>

namespace {

// The digits of this file's labels are not in this table: atlas() below uses "biaoxianshuzi.png",
// which GameAssets.cpp writes.
constexpr assetgen::PngImage kImages[] = {
    {"death_option.png", 300, 120, 0x305070FF},
    {"death_icon.png", 80, 80, 0xE0A030FF},
    {"death_bar.png", 200, 20, 0x40C040FF},
    {"death_use.png", 120, 50, 0x40A0E0FF},
    {"fail_panel.png", 520, 300, 0x503060FF},
    {"fail_line.png", 300, 60, 0x402050FF},
    {"fail_bar_bg.png", 260, 24, 0x202020FF},
    {"fail_continue.png", 360, 140, 0x30B050FF},
    {"fail_free.png", 160, 60, 0xF0D040FF},
    {"fail_diamond.png", 50, 50, 0x60C0F0FF},
    {"fail_jixu.png", 120, 50, 0xF0F0F0FF},
    {"fail_caokuang.png", 300, 110, 0x208040FF},
    {"count_panel.png", 560, 320, 0x304060FF},
    {"count_tally.png", 420, 200, 0x406080FF},
    {"count_row.png", 300, 50, 0x506070FF},
    {"count_best.png", 90, 40, 0xF04040FF},
    {"count_top.png", 800, 60, 0x203040FF},
    {"count_continue.png", 220, 80, 0x30B050FF},
    {"count_close.png", 60, 60, 0xC03030FF},
};

// Appended piece by piece: GCC 12 warns about a concatenation that starts with a literal.
std::string pos(int x, int y) {
    // The count comes first, then the character. Swapped, the arguments would still compile but
    // give a string of 91 control characters.
    std::string s(1, '[');
    // push_back returns nothing, so it can only stand at the end of the chain. pos(400, 240) gives
    // "[400, 240]".
    s.append(std::to_string(x)).append(", ").append(std::to_string(y)).push_back(']');
    return s;
}

// Every label starts as "0". The sheet is 260 by 32, so cells of 26 hold just the ten digits; no
// colon or other sign can be shown with it. The cell size here must match the sheet's size in
// GameAssets.cpp.
std::string atlas(const std::string& name, int tag, int x, int y) {
    return R"({"kind": "AtlasLabel", "name": ")" + name + R"(", "tag": )" + std::to_string(tag) + R"(, "position": )" +
           pos(x, y) + R"(, "text": "0", "glyphSheet": "biaoxianshuzi.png", "glyphWidth": 26, "glyphHeight": 32, "firstChar": "0"})";
}

std::string image(const std::string& name, int tag, int x, int y, const std::string& file, bool visible = true,
                  const std::string& children = "") {
    std::string s = R"({"kind": "ImageView", "name": ")" + name + R"(", "tag": )" + std::to_string(tag) +
                    R"(, "position": )" + pos(x, y) + R"(, "image": ")" + file + "\"";
    if (!visible) s += R"(, "visible": false)";
    if (!children.empty()) s += R"(, "children": [)" + children + "]";
    return s + "}";
}

// Unlike the collection screens' bars, these start full and carry a tag of their own.
std::string bar(const std::string& name, int tag, int x, int y) {
    return R"({"kind": "LoadingBar", "name": ")" + name + R"(", "tag": )" + std::to_string(tag) + R"(, "position": )" +
           pos(x, y) + R"(, "image": "death_bar.png", "percent": 100})";
}

// The scale is passed as text and written as it stands, which keeps "0.7" from turning into the
// "0.700000" that std::to_string would give. An empty scale leaves the key out.
std::string button(const std::string& name, int tag, int x, int y, const std::string& file, const std::string& scale = "",
                   const std::string& children = "") {
    std::string s = R"({"kind": "Button", "name": ")" + name + R"(", "tag": )" + std::to_string(tag) + R"(, "position": )" +
                    pos(x, y) + R"(, "normal": ")" + file + "\"";
    if (!scale.empty()) s += R"(, "scale": )" + scale;
    if (!children.empty()) s += R"(, "children": [)" + children + "]";
    return s + "}";
}

std::string layout(const std::string& root, const std::string& children) {
    // The root covers the whole screen, so it is told to ignore touches; otherwise it could take
    // those meant for what lies behind it.
    return R"({
  "version": 1,
  "root": {
    "kind": "Panel", "name": ")" + root + R"(", "tag": 1, "size": [800, 480], "ignoreTouches": true,
    "children": [
)" + children + R"(
    ]
  }
}
)";
}

// Two options side by side, each with its bar and its button inside, its icon beside.
std::string afterDeathLayout() {
    // The option is 300 wide and centred at 220, so it spans x 70 to 370; the second one spans 430
    // to 730. At scale 0.7 the 120 by 50 button measures 84 by 35 and covers y 52 to 88 of the
    // option, clear of the bar at y 10 to 30.
    const std::string life = image("Image_life", 12, 220, 240, "death_option.png", true,
                                   bar("ProgressBar_life", 13, 150, 20) + ",\n" +
                                       button("Button_Life", 15, 240, 70, "death_use.png", "0.7"));
    const std::string sprint = image("Image_Endchongci", 18, 580, 240, "death_option.png", true,
                                     bar("ProgressBar_Endchongci", 19, 150, 20) + ",\n" +
                                         button("Button_Endchongci", 21, 240, 70, "death_use.png", "0.7"));
    // The icons are siblings of the options and use screen positions. Each 80 wide icon lines up
    // with its option's left edge: 110 - 40 is 70 and 470 - 40 is 430. Moving an option means
    // moving its icon as well.
    return layout("Panel_afterdeath", life + ",\n" + image("Image_lifeicon", 14, 110, 330, "death_icon.png") + ",\n" + sprint +
                                          ",\n" + image("Image_Endchongciicon", 20, 470, 330, "death_icon.png"));
}

std::string failLayout() {
    const std::string distance = image("Image_distanceleft", 9, 400, 300, "fail_line.png", true, atlas("AtlasLabel_distance", 14, 200, 30));
    // The bar's background hangs below its parent: y -10 counts from the lower edge of the 60 high
    // line, which lies at 190 on the screen, so the bar is centred at 180. ProgressBar_3 is
    // written by hand because bar() would give it a tag.
    const std::string price = image("Image_price", 7, 400, 220, "fail_line.png", true,
                                    atlas("AtlasLabel_price", 16, 250, 30) + ",\n" +
                                        image("Image_barbg", 5, 150, -10, "fail_bar_bg.png", true,
                                              R"({"kind": "LoadingBar", "name": "ProgressBar_3", "position": [130, 12], "image": "death_bar.png", "percent": 100})"));
    // Two looks of the same button lie on one spot. The free one starts hidden; the other four
    // children form the paid one and start shown. A switch has to change all five, or the two
    // looks mix.
    const std::string looks = image("Image_mianfeifuhuo", 30, 180, 70, "fail_free.png", false) + ",\n" +
                              image("Image_caokuang", 31, 180, 70, "fail_caokuang.png") + ",\n" +
                              image("Image_diamond", 32, 90, 70, "fail_diamond.png") + ",\n" +
                              atlas("AtlasLabel_Diamond", 33, 150, 70) + ",\n" + image("Image_jixu", 34, 260, 70, "fail_jixu.png");
    return layout("Panel_fail", image("Image_failpanel", 2, 400, 240, "fail_panel.png") + ",\n" + distance + ",\n" + price +
                                    ",\n" + button("Button_FailContinue", 20, 400, 110, "fail_continue.png", "0.5", looks));
}

std::string countLayout() {
    std::string s;
    // The separator goes in front of every child but the first, so children can be added, removed
    // or moved below without minding commas.
    auto add = [&s](const std::string& child) {
        if (!s.empty()) s += ",\n";
        s += child;
    };
    add(image("Image_countpanel", 2, 400, 240, "count_panel.png"));
    add(atlas("AtlasLabel_price", 26, 430, 160));
    add(image("Image_rank", 4, 400, 360, "count_row.png", true, atlas("AtlasLabel_rank", 17, 200, 25)));
    add(image("Image_places", 10, 400, 300, "count_row.png", true,
              atlas("AtlasLabel_add", 15, 90, 25) + ",\n" + atlas("AtlasLabel_exceed", 16, 230, 25)));
    // The mark inside starts hidden, while the row that holds it is shown.
    add(image("Image_Case", 11, 620, 360, "count_row.png", true, image("Image_Greast", 12, 60, 25, "count_best.png", false)));
    add(image("Image_distance", 13, 400, 100, "count_row.png", true,
              atlas("AtlasLabel_distance", 22, 80, 25) + ",\n" + atlas("AtlasLabel_coinnum", 23, 220, 25)));
    // Hidden and also off the screen: centred at y 700 and 200 high, it spans 600 to 800 above a
    // 480 high screen. It must be shown and moved down to be seen.
    add(image("Image_tally", 6, 400, 700, "count_tally.png", false, atlas("AtlasLabel_score", 18, 210, 100)));
    add(image("Image_top", 28, 400, 450, "count_top.png"));
    add(R"({"kind": "LoadingBar", "name": "ProgressBar_1", "tag": 24, "position": [400, 200], "image": "death_bar.png", "percent": 100})");
    add(button("Button_Continue", 25, 400, 140, "count_continue.png"));
    // The panel spans x 120 to 680 and y 80 to 400, so this button sits astride its top edge near
    // the right corner.
    add(button("Button_close", 27, 650, 400, "count_close.png"));
    return layout("Panel_count", s);
}

const assetgen::Registration kDeathAssets("DeathAssets", [](assetgen::AssetWriter& out) {
    for (const assetgen::PngImage& picture : kImages) {
        if (!out.png(picture)) return false;
    }
    // Pictures are written first, then the layouts. The first failure ends the run with false and
    // the later files are not attempted.
    return out.text("AfterDeathUI_1.json", afterDeathLayout()) && out.text("FailLayerUI_1.json", failLayout()) &&
           out.text("CountLayerUI_1.json", countLayout());
});

} // namespace
