// The bosses' and the projectiles' sample data (docs/game-assets.md): the boss
// body "daihema" with the four kinds' movements, its hit bone "block" and the
// HP bar's anchor bone "block_xuetiao"; the boss's attack effect
// "bossAttack"; the defeat sequence "bosssouji"; the bullets' armatures with
// their bones "block"; the HP bar images "bossBlood.png" and "bossBloodBg.png".
//
// Timings, at 60 frames a second: the attack effect plays 0.5 s, a pet shot's
// burst 0.5 s. The slay beam's box runs 470 points to the right of its origin,
// the length the beam is scaled by.
#include "tools/assets/AssetWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct FrameEvent {
    const char* name;
    int frame;
};

struct Movement {
    const char* name;
    int frames;
    bool loop;
    std::vector<FrameEvent> events = {};
};

struct BoneSpec {
    const char* name;
    int box[4];
};

struct BossArmature {
    const char* base;
    // Besides "Animation1" (30 frames, looping), which every file has first.
    std::vector<Movement> movements;
    // Besides the body, a 64-point square on the origin.
    std::vector<BoneSpec> bones;
};

const BossArmature kArmatures[] = {
    {"daihema",
     {{"daihema", 30, true}, {"boss2fly", 30, true}, {"boss3fly", 30, true}, {"boss4fly", 30, true}},
     {{"block", {-40, 0, 80, 90}}, {"block_xuetiao", {-40, 100, 80, 10}}}},
    // "zhuaBX" is the chest's grab effect.
    {"bossAttack", {{"bossAttack", 30, false}, {"zhuaBX", 30, false}}, {}},
    // The collect: the boss shrinks from frame 30 (0.5 s), its pet flies from
    // frame 70 (2 s) and the screen shakes at frame 100, all before the end.
    {"bosssouji",
     {{"jibaiboss", 60, false},
      {"beijing", 30, true},
      {"screen", 30, false},
      {"souji", 200, false, {{"scale", 30}, {"move", 70}, {"earthShockWin", 100}}}},
     {}},
    {"gj_pet_bsgj", {{"pet_bisha", 30, true}}, {{"block", {0, -10, 470, 20}}}},
    {"gj_pet_ptgj", {{"pet_leiguangdan1", 30, true}, {"pet_leiguangdan2", 30, false}}, {{"block", {-12, -12, 24, 24}}}},
    {"gj_boss_ptgj", {{"boss_ptAttack", 30, true}}, {{"block", {-20, -20, 40, 40}}}},
    {"gj_boss_1", {{"boss1Attack", 30, true}}, {{"block", {-20, -15, 40, 30}}}},
    // The stone has no box: it hits with its point.
    {"gj_boss_2", {{"boss2Attack", 30, true}}, {}},
    {"gj_boss_3", {{"boss3Attack", 30, true}}, {{"block", {-25, -25, 50, 50}}}},
    {"gj_boss_4", {{"boss4Attack", 30, true}}, {{"block", {-30, -20, 60, 40}}}},
};

std::string sheetPlist(const std::string& base) {
    const std::string frame = base + "_body.png";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<plist version=\"1.0\">\n<dict>\n    <key>frames</key>\n    <dict>\n"
           "        <key>" + frame + "</key>\n        <dict>\n"
           "            <key>frame</key><string>{{0,0},{64,64}}</string>\n"
           "            <key>offset</key><string>{0,0}</string>\n"
           "            <key>rotated</key><false/>\n"
           "            <key>sourceSize</key><string>{64,64}</string>\n        </dict>\n"
           "    </dict>\n    <key>metadata</key>\n    <dict>\n        <key>textureFileName</key><string>" +
           base + "0.png</string>\n    </dict>\n</dict>\n</plist>\n";
}

std::string boxText(const int* b) {
    std::string s = "[";
    for (int i = 0; i < 4; ++i) s += (i ? ", " : "") + std::to_string(b[i]);
    return s + "]";
}

std::string description(const BossArmature& a) {
    const std::string base = a.base;
    std::vector<Movement> movements{{"Animation1", 30, true}};
    movements.insert(movements.end(), a.movements.begin(), a.movements.end());
    std::string s = "{\n  \"name\": \"" + base + "\",\n  \"frameRate\": 60,\n  \"movements\": [\n";
    for (size_t i = 0; i < movements.size(); ++i) {
        const Movement& m = movements[i];
        s += "    {\"name\": \"" + std::string(m.name) + "\", \"length\": " + std::to_string(m.frames) +
             ", \"loop\": " + (m.loop ? "true" : "false");
        if (!m.events.empty()) {
            s += ", \"events\": [";
            for (size_t e = 0; e < m.events.size(); ++e) {
                s += std::string(e ? ", " : "") + "{\"frame\": " + std::to_string(m.events[e].frame) +
                     ", \"name\": \"" + m.events[e].name + "\", \"bone\": \"body\"}";
            }
            s += "]";
        }
        s += "}";
        s += i + 1 < movements.size() ? ",\n" : "\n";
    }
    s += "  ],\n  \"bones\": [\n";
    s += "    {\"name\": \"body\", \"display\": \"" + base + "_body.png\", \"box\": [-32, 0, 64, 64]}";
    for (const BoneSpec& b : a.bones) {
        s += ",\n    {\"name\": \"" + std::string(b.name) + "\", \"display\": \"" + base + "_body.png\", \"box\": " +
             boxText(b.box) + "}";
    }
    s += "\n  ]\n}\n";
    return s;
}

uint32_t colourOf(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return (h & 0xFFFFFF00u) | 0xFFu;
}

const assetgen::Registration kBossAssets("BossAssets", [](assetgen::AssetWriter& out) {
    for (const BossArmature& a : kArmatures) {
        const std::string base = a.base;
        if (!out.text(base + ".ExportJson", description(a)) || !out.text(base + "0.plist", sheetPlist(base)) ||
            !out.png(base + "0.png", 64, 64, colourOf(base))) {
            return false;
        }
    }
    return out.png("bossBlood.png", 80, 10, 0xE02020FFu) && out.png("bossBloodBg.png", 84, 14, 0x202020FFu);
});

} // namespace
