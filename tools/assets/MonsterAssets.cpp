// The monsters' sample data (docs/game-assets.md): the monster armatures the
// monster tiles name, each with a looping "Animation1" (from creation), a
// trigger movement "chufa" that plays once and a looping idle "daiji", and a
// hit-box bone "block". The flying stone also carries the boss shots' warning
// marker movement "feixingjingshi". The smoke "yanwutexiao" comes with the run's set.
#include "tools/assets/AssetWriter.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

struct MonsterArmature {
    const char* base;
    // The bone "block" box: x, y, width, height; the origin is at the feet.
    int box[4];
    uint32_t rgba;
    // A further looping movement, or null.
    const char* extra = nullptr;
};

// By monster type 0 to 7; the marker (type 4) has a box too, unused. Both
// frames sit at the sheet's origin.
const MonsterArmature kMonsters[] = {
    {"g_dishu", {-24, 0, 48, 48}, 0x8B4513FFu},  {"g_eyu", {-32, 0, 64, 40}, 0x2E8B57FFu},
    {"g_tiejiabei", {-24, 0, 48, 56}, 0x708090FFu}, {"g_xiong", {-28, 0, 56, 72}, 0xA0522DFFu},
    {"g_feixingjingshi", {-16, 0, 32, 32}, 0xFF4500FFu, "feixingjingshi"}, {"g_genggui", {-24, 0, 48, 64}, 0x6A5ACDFFu},
    {"tanhuang", {-24, 0, 48, 24}, 0xDAA520FFu},    {"g_xiangzi", {-24, 0, 48, 48}, 0xCD853FFFu},
};

std::string frameEntry(const std::string& frame, int w, int h) {
    return "        <key>" + frame + "</key>\n        <dict>\n"
           "            <key>frame</key><string>{{0,0},{" + std::to_string(w) + "," + std::to_string(h) +
           "}}</string>\n            <key>offset</key><string>{0,0}</string>\n"
           "            <key>rotated</key><false/>\n"
           "            <key>sourceSize</key><string>{" + std::to_string(w) + "," + std::to_string(h) +
           "}</string>\n        </dict>\n";
}

std::string sheetPlist(const MonsterArmature& a) {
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

std::string description(const MonsterArmature& a) {
    const std::string base = a.base;
    return "{\n  \"name\": \"" + base + "\",\n  \"frameRate\": 60,\n  \"movements\": [\n"
           "    {\"name\": \"Animation1\", \"length\": 30, \"loop\": true},\n"
           "    {\"name\": \"chufa\", \"length\": 20, \"loop\": false},\n"
           "    {\"name\": \"daiji\", \"length\": 30, \"loop\": true}" +
           (a.extra ? ",\n    {\"name\": \"" + std::string(a.extra) + "\", \"length\": 30, \"loop\": true}" : std::string()) +
           "\n  ],\n  \"bones\": [\n"
           "    {\"name\": \"body\", \"display\": \"" + base + "_body.png\", \"box\": [-32, 0, 64, 64]},\n"
           "    {\"name\": \"block\", \"display\": \"" + base + "_block.png\", \"box\": " + boxText(a.box) + "}\n"
           "  ]\n}\n";
}

const assetgen::Registration kMonsterAssets("MonsterAssets", [](assetgen::AssetWriter& out) {
    for (const MonsterArmature& a : kMonsters) {
        const std::string base = a.base;
        if (!out.text(base + ".ExportJson", description(a)) || !out.text(base + "0.plist", sheetPlist(a)) ||
            !out.png(base + "0.png", std::max(64, a.box[2]), std::max(64, a.box[3]), a.rgba)) {
            return false;
        }
    }
    return true;
});

} // namespace
