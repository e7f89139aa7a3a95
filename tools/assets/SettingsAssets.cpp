// The settings dialog's layout "SettingLayerUI_1.json", the avatar and nickname
// dialogs' "PhotoLayerUI_1.json" and "NameLayerUI_1.json", their pictures and
// the eight avatar pictures (named by the game's avatar table).
#include "app/ResourceTables.h"
#include "tools/assets/AssetWriter.h"

#include <string>

namespace {

constexpr assetgen::PngImage kImages[] = {
    // Settings: the window, a switch with its on and off marks, the rename
    // button (shown at half size) with its free and paid labels, OK (half size).
    {"Setting_bg.png", 760, 420, 0x30405AFF},
    {"Setting_switch.png", 160, 70, 0x5A9BD5FF},
    {"Setting_on.png", 60, 50, 0x40B040FF},
    {"Setting_off.png", 60, 50, 0xC03030FF},
    {"Setting_name.png", 300, 100, 0xF0A030FF},
    {"Setting_namefree.png", 200, 60, 0x60C060FF},
    {"Setting_namepaid.png", 200, 60, 0x40A0E0FF},
    {"Setting_ok.png", 240, 100, 0x40B040FF},
    // Avatars: the window, the selection mark and OK.
    {"Photo_bg.png", 600, 400, 0x304A5AFF},
    {"Photo_select.png", 110, 110, 0xF0E040FF},
    {"Photo_ok.png", 160, 60, 0x40B040FF},
    // Nickname: the window, the field's frame, the avatar frame and OK.
    {"Name_bg.png", 560, 320, 0x3A4A30FF},
    {"Name_field.png", 320, 60, 0xE8E8E8FF},
    {"Name_case.png", 120, 120, 0x806040FF},
    {"Name_photocase.png", 110, 110, 0x604020FF},
    {"Name_ok.png", 160, 60, 0x40B040FF},
};

// One colour per avatar, so the pictures tell apart when viewed.
constexpr uint32_t kAvatarColours[AvatarImageNum] = {
    0xE04040FF, 0x4060E0FF, 0xE080C0FF, 0x808080FF, 0x40A040FF, 0xF0D020FF, 0xA060E0FF, 0xB07040FF,
};

// Direct children of the root, by tag: 14 the music switch (15 on, 16 off),
// 44 the effects switch (47 on, 49 off), 61 the rename button (109 the free
// look, shown; 110 the paid look, hidden), 4 the panel of the hint, 60 OK.
const char* const kSettingLayout = R"({
  "version": 1,
  "root": {
    "kind": "Panel", "name": "Panel_setting", "size": [800, 480], "ignoreTouches": true,
    "children": [
      {"kind": "ImageView", "name": "Image_bg", "position": [400, 240], "image": "Setting_bg.png"},
      {"kind": "Panel", "name": "Panel_tishi", "tag": 4, "position": [-250, 0], "size": [500, 100],
       "ignoreTouches": true},
      {"kind": "Button", "name": "Button_Music", "tag": 14, "position": [250, 320], "normal": "Setting_switch.png",
       "children": [
         {"kind": "ImageView", "name": "Image_musicOn", "tag": 15, "position": [120, 35], "image": "Setting_on.png"},
         {"kind": "ImageView", "name": "Image_musicOff", "tag": 16, "position": [40, 35], "image": "Setting_off.png",
          "visible": false}
       ]},
      {"kind": "Button", "name": "Button_yinxiao", "tag": 44, "position": [550, 320], "normal": "Setting_switch.png",
       "children": [
         {"kind": "ImageView", "name": "Image_yinxiaoOn", "tag": 47, "position": [120, 35], "image": "Setting_on.png",
          "visible": false},
         {"kind": "ImageView", "name": "Image_yinxiaoOff", "tag": 49, "position": [40, 35], "image": "Setting_off.png"}
       ]},
      {"kind": "Button", "name": "Button_changeName", "tag": 61, "position": [400, 200], "scale": 0.5,
       "normal": "Setting_name.png",
       "children": [
         {"kind": "ImageView", "name": "Image_namefree", "tag": 109, "position": [150, 50],
          "image": "Setting_namefree.png"},
         {"kind": "ImageView", "name": "Image_namepaid", "tag": 110, "position": [150, 50],
          "image": "Setting_namepaid.png", "visible": false}
       ]},
      {"kind": "Button", "name": "Button_OK", "tag": 60, "position": [400, 90], "scale": 0.5, "normal": "Setting_ok.png"}
    ]
  }
}
)";

// The eight avatar buttons in two rows of four, the selection mark (tag 41,
// hidden until a press) and OK.
std::string photoLayout() {
    std::string buttons;
    for (int i = 0; i < AvatarImageNum; ++i) {
        const int x = 120 + 120 * (i % 4);
        const int y = i < 4 ? 290 : 170;
        buttons += "      {\"kind\": \"Button\", \"name\": \"Button_photo" + std::to_string(i + 1) + "\", \"tag\": " +
                   std::to_string(31 + i) + ", \"position\": [" + std::to_string(x) + ", " + std::to_string(y) +
                   "], \"normal\": \"" + avatarImageNames[i] + "\"},\n";
    }
    return "{\n  \"version\": 1,\n  \"root\": {\n"
           "    \"kind\": \"Panel\", \"name\": \"Panel_photo\", \"size\": [600, 400], \"ignoreTouches\": true,\n"
           "    \"children\": [\n"
           "      {\"kind\": \"ImageView\", \"name\": \"Image_bg\", \"position\": [300, 200], \"image\": \"Photo_bg.png\"},\n" +
           buttons +
           "      {\"kind\": \"ImageView\", \"name\": \"Image_select\", \"tag\": 41, \"z\": 1, \"position\": [120, 290],\n"
           "       \"image\": \"Photo_select.png\", \"visible\": false},\n"
           "      {\"kind\": \"Button\", \"name\": \"Button_OK\", \"tag\": 42, \"position\": [300, 60], \"normal\": \"Photo_ok.png\"}\n"
           "    ]\n  }\n}\n";
}

// Child 1 holds the text field (tag 11); "Image_case" holds "Image_photocase",
// which holds one hidden picture per avatar, named by the avatar table.
std::string nameLayout() {
    std::string avatars;
    for (int i = 0; i < AvatarImageNum; ++i) {
        avatars += std::string("         {\"kind\": \"ImageView\", \"name\": \"") + avatarImageNames[i] +
                   "\", \"position\": [55, 55], \"image\": \"" + avatarImageNames[i] + "\", \"visible\": false}" +
                   (i + 1 < AvatarImageNum ? ",\n" : "\n");
    }
    return "{\n  \"version\": 1,\n  \"root\": {\n"
           "    \"kind\": \"Panel\", \"name\": \"Panel_name\", \"size\": [560, 320], \"ignoreTouches\": true,\n"
           "    \"children\": [\n"
           "      {\"kind\": \"ImageView\", \"name\": \"Image_bg\", \"position\": [280, 160], \"image\": \"Name_bg.png\"},\n"
           "      {\"kind\": \"ImageView\", \"name\": \"Image_namecase\", \"tag\": 1, \"position\": [340, 190],\n"
           "       \"image\": \"Name_field.png\",\n"
           "       \"children\": [\n"
           "         {\"kind\": \"TextField\", \"name\": \"TextField_name\", \"tag\": 11, \"position\": [160, 30],\n"
           "          \"size\": [280, 40], \"fontSize\": 28}\n"
           "       ]},\n"
           "      {\"kind\": \"ImageView\", \"name\": \"Image_case\", \"tag\": 2, \"position\": [100, 190],\n"
           "       \"image\": \"Name_case.png\",\n"
           "       \"children\": [\n"
           "        {\"kind\": \"ImageView\", \"name\": \"Image_photocase\", \"tag\": 3, \"position\": [60, 60],\n"
           "         \"image\": \"Name_photocase.png\",\n"
           "         \"children\": [\n" +
           avatars +
           "         ]}\n"
           "       ]},\n"
           "      {\"kind\": \"Button\", \"name\": \"Button_OK\", \"tag\": 4, \"position\": [280, 60], \"normal\": \"Name_ok.png\"}\n"
           "    ]\n  }\n}\n";
}

const assetgen::Registration kSettingsAssets("SettingsAssets", [](assetgen::AssetWriter& out) {
    for (const assetgen::PngImage& img : kImages) {
        if (!out.png(img)) return false;
    }
    for (int i = 0; i < AvatarImageNum; ++i) {
        if (!out.png(avatarImageNames[i], 100, 100, kAvatarColours[i])) return false;
    }
    return out.text("SettingLayerUI_1.json", kSettingLayout) && out.text("PhotoLayerUI_1.json", photoLayout()) &&
           out.text("NameLayerUI_1.json", nameLayout());
});

} // namespace
