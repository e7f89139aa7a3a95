// The coins' sample data (docs/game-assets.md): the coin armatures the coin
// tiles name, each playing "Animation1" with a hit-box bone "block"; the wings
// of a flying coin "jinbichibang" ("chibangdonghua"); the burst of a taken
// coin or item "chupengdaoju" (its movement of the same name plays once);
// and the rising picture "addScoreNum.png". The sounds come with the sound set.
#include "tools/assets/AssetWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct CoinMovement {
    const char* name;
    int frames;
    bool loop;
};

struct CoinArmature {
    const char* base;
    std::vector<CoinMovement> movements;
    // The bone "block" box: x, y, width, height around the armature's origin.
    int box[4];
    uint32_t rgba;
};

// Coins are 40x40 around their centre; the wings and the burst have no
// "block": nothing tests against them.
const CoinArmature kCoinArmatures[] = {
    {"q_jinbi", {{"Animation1", 30, true}}, {-20, -20, 40, 40}, 0xFFD700FFu},
    {"q_yinbi", {{"Animation1", 30, true}}, {-20, -20, 40, 40}, 0xC0C0C0FFu},
    {"q_tongbi", {{"Animation1", 30, true}}, {-20, -20, 40, 40}, 0xB87333FFu},
    {"q_kjinbi", {{"Animation1", 30, true}}, {-20, -20, 40, 40}, 0xFFC125FFu},
    {"q_kyinbi", {{"Animation1", 30, true}}, {-20, -20, 40, 40}, 0xD3D3D3FFu},
    {"q_ktongbi", {{"Animation1", 30, true}}, {-20, -20, 40, 40}, 0xCD7F32FFu},
    {"q_jinbi_d", {{"Animation1", 30, true}}, {-20, -20, 40, 40}, 0xEEC900FFu},
    {"q_kjinbi_d", {{"Animation1", 30, true}}, {-20, -20, 40, 40}, 0xFFB90FFFu},
    {"jinbichibang", {{"Animation1", 30, true}, {"chibangdonghua", 20, true}}, {0, 0, 0, 0}, 0xFFFFFFFFu},
    {"chupengdaoju", {{"Animation1", 30, true}, {"chupengdaoju", 24, false}}, {0, 0, 0, 0}, 0xFFFACDFFu},
};

std::string frameEntry(const std::string& frame, int w, int h) {
    return "        <key>" + frame + "</key>\n        <dict>\n"
           "            <key>frame</key><string>{{0,0},{" + std::to_string(w) + "," + std::to_string(h) +
           "}}</string>\n            <key>offset</key><string>{0,0}</string>\n"
           "            <key>rotated</key><false/>\n"
           "            <key>sourceSize</key><string>{" + std::to_string(w) + "," + std::to_string(h) +
           "}</string>\n        </dict>\n";
}

bool hasBlock(const CoinArmature& a) { return a.box[2] > 0; }

std::string sheetPlist(const CoinArmature& a) {
    const std::string base = a.base;
    std::string frames = frameEntry(base + "_body.png", 40, 40);
    if (hasBlock(a)) frames += frameEntry(base + "_block.png", a.box[2], a.box[3]);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n    <key>frames</key>\n"
           "    <dict>\n" + frames + "    </dict>\n    <key>metadata</key>\n    <dict>\n"
           "        <key>textureFileName</key><string>" + base + "0.png</string>\n    </dict>\n</dict>\n</plist>\n";
}

std::string description(const CoinArmature& a) {
    const std::string base = a.base;
    std::string s = "{\n  \"name\": \"" + base + "\",\n  \"frameRate\": 60,\n  \"movements\": [\n";
    for (size_t i = 0; i < a.movements.size(); ++i) {
        const CoinMovement& m = a.movements[i];
        s += "    {\"name\": \"" + std::string(m.name) + "\", \"length\": " + std::to_string(m.frames) +
             ", \"loop\": " + (m.loop ? "true" : "false") + "}";
        s += i + 1 < a.movements.size() ? ",\n" : "\n";
    }
    s += "  ],\n  \"bones\": [\n";
    s += "    {\"name\": \"body\", \"display\": \"" + base + "_body.png\", \"box\": [-20, -20, 40, 40]}";
    if (hasBlock(a)) {
        s += ",\n    {\"name\": \"block\", \"display\": \"" + base + "_block.png\", \"box\": [" +
             std::to_string(a.box[0]) + ", " + std::to_string(a.box[1]) + ", " + std::to_string(a.box[2]) + ", " +
             std::to_string(a.box[3]) + "]}";
    }
    s += "\n  ]\n}\n";
    return s;
}

const assetgen::Registration kCoinAssets("CoinAssets", [](assetgen::AssetWriter& out) {
    for (const CoinArmature& a : kCoinArmatures) {
        const std::string base = a.base;
        if (!out.text(base + ".ExportJson", description(a)) || !out.text(base + "0.plist", sheetPlist(a)) ||
            !out.png(base + "0.png", 64, 64, a.rgba)) {
            return false;
        }
    }
    return out.png("addScoreNum.png", 60, 24, 0xFFE066FFu);
});

} // namespace
