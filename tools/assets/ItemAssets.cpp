// The item pick-ups' sample data (docs/game-assets.md): the item armatures
// the item tiles name, each with a looping "Animation1" and a hit-box bone
// "block" centred on the item. The wings "jinbichibang" and the burst
// "chupengdaoju" come with the coins' set.
#include "tools/assets/AssetWriter.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

struct ItemArmature {
    const char* base;
    // The bone "block" box: x, y, width, height around the item's centre.
    int box[4];
    uint32_t rgba;
};

// The power-ups 0 to 5, the pets' volley and special attack, the spirit ball.
const ItemArmature kItems[] = {
    {"d_bianda", {-20, -20, 40, 40}, 0xFF6347FFu},     {"d_chongci", {-20, -20, 40, 40}, 0x1E90FFFFu},
    {"d_citie", {-20, -20, 40, 40}, 0xB22222FFu},      {"d_dianshichengjin", {-20, -20, 40, 40}, 0xFFD700FFu},
    {"d_futi", {-20, -20, 40, 40}, 0x8FBC8FFFu},       {"d_hudun", {-20, -20, 40, 40}, 0x87CEEBFFu},
    {"d_leiguangdan", {-20, -20, 40, 40}, 0x9370DBFFu}, {"d_chaobisha", {-20, -20, 40, 40}, 0xFF1493FFu},
    {"d_jinglingqiu", {-20, -20, 40, 40}, 0xF0E68CFFu},
};

std::string frameEntry(const std::string& frame, int w, int h) {
    return "        <key>" + frame + "</key>\n        <dict>\n"
           "            <key>frame</key><string>{{0,0},{" + std::to_string(w) + "," + std::to_string(h) +
           "}}</string>\n            <key>offset</key><string>{0,0}</string>\n"
           "            <key>rotated</key><false/>\n"
           "            <key>sourceSize</key><string>{" + std::to_string(w) + "," + std::to_string(h) +
           "}</string>\n        </dict>\n";
}

std::string sheetPlist(const ItemArmature& a) {
    const std::string base = a.base;
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n    <key>frames</key>\n"
           "    <dict>\n" + frameEntry(base + "_body.png", 64, 64) + frameEntry(base + "_block.png", a.box[2], a.box[3]) +
           "    </dict>\n    <key>metadata</key>\n    <dict>\n"
           "        <key>textureFileName</key><string>" + base + "0.png</string>\n    </dict>\n</dict>\n</plist>\n";
}

std::string boxText(const int* b) {
    std::string s = "[";
    for (int i = 0; i < 4; ++i) s += (i ? ", " : "") + std::to_string(b[i]);
    return s + "]";
}

std::string description(const ItemArmature& a) {
    const std::string base = a.base;
    return "{\n  \"name\": \"" + base + "\",\n  \"frameRate\": 60,\n  \"movements\": [\n"
           "    {\"name\": \"Animation1\", \"length\": 30, \"loop\": true}\n  ],\n  \"bones\": [\n"
           "    {\"name\": \"body\", \"display\": \"" + base + "_body.png\", \"box\": [-32, -32, 64, 64]},\n"
           "    {\"name\": \"block\", \"display\": \"" + base + "_block.png\", \"box\": " + boxText(a.box) + "}\n"
           "  ]\n}\n";
}

const assetgen::Registration kItemAssets("ItemAssets", [](assetgen::AssetWriter& out) {
    for (const ItemArmature& a : kItems) {
        const std::string base = a.base;
        if (!out.text(base + ".ExportJson", description(a)) || !out.text(base + "0.plist", sheetPlist(a)) ||
            !out.png(base + "0.png", std::max(64, a.box[2]), std::max(64, a.box[3]), a.rgba)) {
            return false;
        }
    }
    return true;
});

} // namespace
