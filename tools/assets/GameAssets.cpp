// The game's own sample data at the asset root, under the names the game asks
// for (docs/game-assets.md): the start-up skeletal animations and textures,
// the loading screen's glyph sheet, the dialog base's images, placeholder
// sounds and a small dialog layout for the dialog base's tests.
#include "tools/assets/AssetWriter.h"
#include "tools/assets/SoundNames.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct ArmatureDesc {
    // The stem of three files: "logo" gives "logo.ExportJson", "logo0.plist" and "logo0.png". It
    // is also the armature's name and the start of its frame names, so spaces and case in the
    // table matter.
    const char* base;
    // Besides "Animation1", which every file has first.
    std::vector<const char*> movements;
    // Movements that play once; the rest loop.
    std::vector<const char*> oneShots;
};

// The loading screen's two animations and the 22 of the start-up table.
const ArmatureDesc kArmatures[] = {
    {"loadingAN", {}, {}},
    {"zuoji1daiji", {"zuoji1", "zuoji2", "zuoji3"}, {}},
    {"Zhufu", {"star", "blew"}, {"blew"}},
    {"shengjitexiao", {}, {"Animation1"}},
    {"dadituxuanguantexiao", {"dadituxuanguantexiao"}, {}},
    {"bangzhuanniu", {"VIP", "shezhi", "bangzhu", "guanyu", "paihangbang", "gonggao", "tuichu"}, {}},
    {"maoxianmoshi", {"maoxian", "zhengbasai"}, {}},
    {"Alive", {}, {}},
    {"pikaqiudaiji",
     {"yezi", "piakqiu", "mnf", "yibu", "pd", "boss2chong", "boss3chong", "boss4chong", "boss1chong", "miaowazhongzi"},
     {}},
    {"xingxingguangxiao", {}, {}},
    {"Game start", {"life&star", "blew"}, {"blew"}},
    {"xiaozhidaiji", {"xiaozhidaiji", "xiaoxiadaiji", "meiniangdaiji"}, {}},
    {"guangtiao", {}, {"Animation1"}},
    {"CoinAn", {}, {}},
    {"shangsheng", {}, {"Animation1"}},
    {"tongguanchoujiang", {"xiangzidaiji", "tongguanchoujiang", "xiangzidianji"}, {"xiangzidianji"}},
    {"PetBox", {}, {}},
    {"shangchengtexiao wahahaha", {"shangchengtexiao"}, {}},
    {"Chongwutexiao", {}, {}},
    {"daditudonghua", {"hema", "xieyanjing", "pika1", "pika2", "qiu1", "miaowa", "ya", "qiu2", "e", "yu", "feng"}, {}},
    {"logo", {"chuchang", "xunhuan"}, {"chuchang"}},
    {"fengmian", {}, {}},
    {"gonggaoanniu", {"gonggaobutton"}, {}},
};

// At the frame rate of 60 written by description(), every movement lasts half a second, whether it
// loops or not.
constexpr int kMovementFrames = 30;

// Comparing a std::string with a C string compares the characters. Comparing two const char* here
// would compare addresses and could miss equal names.
bool contains(const std::vector<const char*>& list, const std::string& name) {
    for (const char* s : list) {
        if (name == s) return true;
    }
    return false;
}

std::string sheetPlist(const std::string& base) {
    struct Frame {
        std::string name;
        int x, y, w, h;
    };
    // The two frames lie side by side: body at x 0 to 64, block at x 64 to 96. Together they need
    // the 96 by 64 sheet that the registration below writes, so a change of size or place here
    // must be made there too.
    const Frame frames[] = {{base + "_body.png", 0, 0, 64, 64}, {base + "_block.png", 64, 0, 32, 32}};
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<plist version=\"1.0\">\n<dict>\n    <key>frames</key>\n    <dict>\n";
    for (const Frame& f : frames) {
        // The same size serves as frame size and source size, and the offset is zero, because the
        // frames are not trimmed. For the block the frame entry reads {{64,0},{32,32}}.
        const std::string size = std::to_string(f.w) + "," + std::to_string(f.h);
        s += "        <key>" + f.name + "</key>\n        <dict>\n";
        s += "            <key>frame</key><string>{{" + std::to_string(f.x) + "," + std::to_string(f.y) + "},{" +
             size + "}}</string>\n";
        s += "            <key>offset</key><string>{0,0}</string>\n";
        s += "            <key>rotated</key><false/>\n";
        s += "            <key>sourceSize</key><string>{" + size + "}</string>\n        </dict>\n";
    }
    // The texture name must match the PNG that the registration writes for the same stem.
    s += "    </dict>\n    <key>metadata</key>\n    <dict>\n        <key>textureFileName</key><string>" + base +
         "0.png</string>\n    </dict>\n</dict>\n</plist>\n";
    return s;
}

std::string description(const ArmatureDesc& desc) {
    const std::string base = desc.base;
    // Animation1 is put first for every armature, so a row with an empty movement list still has
    // one movement to play.
    std::vector<std::string> names{"Animation1"};
    for (const char* m : desc.movements) {
        // Keeps Animation1 from being written twice if a row lists it. Only the first name is
        // checked, so any other name repeated in a row would appear twice.
        if (names.front() != m) names.emplace_back(m);
    }
    std::string s = "{\n  \"name\": \"" + base + "\",\n  \"frameRate\": 60,\n  \"movements\": [\n";
    for (size_t i = 0; i < names.size(); ++i) {
        // A movement loops unless it is among the one-shots. For "Zhufu", Animation1 and "star"
        // loop and "blew" plays once; for "guangtiao", Animation1 itself is the one-shot. A
        // one-shot name that is missing from the movements has no effect.
        s += "    {\"name\": \"" + names[i] + "\", \"length\": " + std::to_string(kMovementFrames) +
             ", \"loop\": " + (contains(desc.oneShots, names[i]) ? "false" : "true") + "}";
        // A comma follows every movement but the last, since JSON allows no trailing one.
        s += i + 1 < names.size() ? ",\n" : "\n";
    }
    s += "  ],\n  \"bones\": [\n";
    // Both boxes are centred on the armature's x origin and stand on its y origin: the body spans
    // -32 to 32 and the block -16 to 16. The display names must equal the frame names in
    // sheetPlist(), or the bones would find no picture.
    s += "    {\"name\": \"body\", \"display\": \"" + base + "_body.png\", \"box\": [-32, 0, 64, 64]},\n";
    s += "    {\"name\": \"block\", \"display\": \"" + base + "_block.png\", \"box\": [-16, 0, 32, 32]}\n";
    s += "  ]\n}\n";
    return s;
}

// No colour is stored, as it is computed from the name. The name's ending also decides the format,
// so it must be part of the name.
struct Image {
    const char* name;
    int width;
    int height;
};

// The start-up textures ("GQSB_dikuang " of the table has no file: nothing
// of that name exists) and the dialog base's images. Sizes are plausible for
// what each picture is; JPEGs are backgrounds.
const Image kImages[] = {
    {"Add_effect.png", 128, 128},       {"yellowanniu.png", 160, 60},        {"bg_page.png", 800, 480},
    {"bg_Shadow.png", 800, 480},        {"bg_top.png", 800, 80},             {"biaoti.png", 300, 80},
    {"biaoxianshuzi.png", 260, 32},     {"BigLight.png", 256, 256},          {"BIGMAP_xingxingkuang.png", 120, 40},
    {"blue_littlecase.png", 100, 100},  {"BUFF_huton.png", 64, 64},          {"button_buy.png", 160, 60},
    {"Button_GoNo.png", 120, 50},       {"Button_GoYes.png", 120, 50},       {"button_Pet.png", 80, 80},
    {"button_return.png", 60, 60},      {"button_ride.png", 80, 80},         {"button_Role.png", 80, 80},
    {"Button_Shop_buy.png", 140, 56},   {"button_shop.png", 100, 50},        {"caokuang.png", 40, 40},
    {"chachatuichu.png", 48, 48},       {"changeman.png", 120, 50},          {"changename.png", 120, 50},
    {"changkuang.png", 400, 80},        {"chaojichongxi.png", 200, 60},      {"chaozhilibao.png", 120, 120},
    {"chaozhilibaodakuang.png", 600, 400}, {"chaozhilibaoziti.png", 300, 60}, {"chest.png", 100, 90},
    {"dialog.png", 500, 320},           {"chongwu.png", 100, 100},           {"choosepet.png", 200, 60},
    {"colon.png", 12, 32},              {"GG_gonggao.jpg", 600, 400},        {"Count_Case.png", 500, 320},
    {"Count_chengji.png", 200, 60},     {"Count_close.png", 48, 48},         {"Count_duihuakuang.png", 400, 120},
    {"meiniang.png", 200, 300},         {"mianfeiruchangziti.png", 200, 40}, {"duihuacase.png", 400, 120},
    {"Exit_kuang.png", 500, 300},       {"Fail_continue.png", 160, 60},      {"fengmian.jpg", 800, 480},
    {"First_xuanzhongkuang.png", 110, 110}, {"haohualibaodakuang.png", 600, 400}, {"Image_caselevel.png", 100, 40},
    {"image_property.png", 64, 64},     {"list_bg.png", 400, 360},           {"Match_Award.png", 500, 320},
    {"Match_BG.png", 800, 480},         {"new_case.png", 100, 100},          {"Pet_role.png", 120, 120},
    {"GG_gonggao_VIP.jpg", 600, 400},   {"Rank_dakuang.png", 600, 420},      {"Shop_case1.png", 180, 220},
    {"Shop_case2.png", 180, 220},       {"shoucimianfei.png", 80, 40},       {"Shop_guangxiao.png", 200, 200},
    {"Shop_imagecase.png", 120, 120},   {"Win_bg.png", 600, 420},            {"zuanshiX180.png", 120, 60},
    {"zuanshiX110.png", 120, 60},       {"zuanshiX60.png", 120, 60},         {"Win_get.png", 200, 60},
    {"unlock.png", 64, 64},             {"underframe.png", 800, 100},        {"kuang_png8.png", 300, 200},
    {"pass_test.png", 300, 80},         {"PASShsyl.png", 300, 80},           {"BG_1.jpg", 800, 480},
    {"BG_2.jpg", 800, 480},             {"baozoubj02.png", 800, 480},        {"BG_4.jpg", 800, 480},
    {"daditu1.jpg", 1200, 480},         {"daditu2.jpg", 1200, 480},
    // The dialog base: the spotlight's hole, arrow and ring (14 times the hole).
    {"Jianying.png", 16, 16},           {"jiantou.png", 60, 80},             {"Jianyingmiaobiao.png", 224, 224},
    // The loading screen's counter: the digits 0 to 9 in cells of 26 x 23.
    {"loadingziti.png", 260, 23},
};

// The length check must come first: for a name shorter than four characters size() - 4 would wrap
// round to a huge position and compare would throw. The test is case-sensitive, so a name ending
// in ".JPG" would be written as a PNG.
bool isJpeg(const std::string& name) { return name.size() > 4 && name.compare(name.size() - 4, 4, ".jpg") == 0; }

// A colour of its own per name, so the pictures can be told apart when viewed.
uint32_t colourOf(const std::string& name) {
    // This is the 32-bit FNV-1a hash. It depends on the name alone, so each run gives a picture
    // the same colour, and renaming it changes the colour.
    uint32_t h = 2166136261u;
    // The unsigned char keeps bytes above 127 from being sign-extended into the upper bits, which
    // would make the result differ between platforms. The multiplication wraps modulo 2^32, as is
    // defined for unsigned types.
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    // The low byte is alpha and is forced to full, so a hash of 0x12345678 becomes 0x123456FF and
    // no picture comes out transparent by chance.
    return (h & 0xFFFFFF00u) | 0xFFu;
}

// The dialog base's tests: buttons nested in a button, deep in panels and in
// a scroll view, and a check box. Positions are chosen so that each button
// has a spot no other widget covers (docs/game-assets.md).
const char* const kSampleDialog = R"({
  "version": 1,
  "root": {
    "kind": "Panel", "name": "Panel_root", "size": [800, 480],
    "children": [
      {"kind": "Button", "name": "Button_Start", "tag": 10, "position": [200, 100], "normal": "button_buy.png",
       "children": [
         {"kind": "Button", "name": "Button_Return", "tag": 11, "position": [40, 30], "normal": "button_return.png"}
       ]},
      {"kind": "Panel", "name": "Panel_inner", "tag": 20, "position": [400, 0], "size": [400, 300],
       "children": [
         {"kind": "Panel", "name": "Panel_deep", "tag": 21, "size": [400, 300],
          "children": [
            {"kind": "Button", "name": "Button_Shop", "tag": 22, "position": [100, 200], "normal": "button_shop.png"}
          ]}
       ]},
      {"kind": "Button", "name": "Button_GoYes", "tag": 30, "position": [600, 400], "normal": "Button_GoYes.png"},
      {"kind": "ScrollView", "name": "ScrollView_list", "tag": 40, "position": [0, 250], "size": [300, 200],
       "children": [
         {"kind": "Button", "name": "Button_Pet1", "tag": 41, "position": [150, 100], "normal": "button_Pet.png"}
       ]},
      {"kind": "CheckBox", "name": "checkbox_music", "tag": 50, "position": [700, 100], "background": "caokuang.png"}
    ]
  }
}
)";

const assetgen::Registration kGameAssets("GameAssets", [](assetgen::AssetWriter& out) {
    for (const ArmatureDesc& a : kArmatures) {
        const std::string base = a.base;
        // The sheet is a single flat colour 96 by 64, just large enough for both frames of
        // sheetPlist(). The three files belong together, so a failure in one ends the whole run.
        if (!out.text(base + ".ExportJson", description(a)) || !out.text(base + "0.plist", sheetPlist(base)) ||
            !out.png(base + "0.png", 96, 64, colourOf(base))) {
            return false;
        }
    }
    for (const Image& image : kImages) {
        const std::string name = image.name;
        const uint32_t colour = colourOf(name);
        // The JPEG call gets the colour without its alpha byte: 0x123456FF shifted by 8 leaves
        // 0x123456. The PNG call takes all four bytes.
        const bool ok = isJpeg(name) ? out.jpeg(name, image.width, image.height, colour >> 8)
                                     : out.png(name, image.width, image.height, colour);
        if (!ok) return false;
    }
    // The names come from SoundNames.h, so a new sound is added to that list and not here.
    for (const std::string& sound : assetgen::gameSounds()) {
        if (!out.sound("", sound)) return false;
    }
    // Reached only when everything before it was written, so the generator's result is true only
    // if all of its files were.
    return out.text("DialogSample_1.json", kSampleDialog);
});

} // namespace
