// The frenzy's and the pets' sample data (docs/game-assets.md): the ring
// "baozou" (also the play layer's speed-up text), the cloud "baozouyuncai"
// with the frame events that drive the frenzy, the frenzy guide
// "baozouzhiyin", the frenzy background layout "baozoubj_1.json", the ten pet
// armatures with their bone "block" and the pets' appearance effect
// "c_texiao".
//
// Timings, at 60 frames a second: the ring's "baozouguangquan" lasts 1 s; the
// cloud's "shangsheng" starts the frenzy stage at 0.5 s and the monster waves
// at 1 s; its "xialuo" ends the frenzy at 1.2 s, after the hero's 1.1 s glide.
#include "tools/assets/AssetWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Event {
    const char* name;
    int frame;
};

struct Movement {
    const char* name;
    int frames;
    bool loop;
    std::vector<Event> events = {};
};

struct FrenzyArmature {
    const char* base;
    // Besides "Animation1" (30 frames, looping), which every file has first.
    std::vector<Movement> movements;
    // A hit bone "block" beside the body.
    bool block = false;
};

const FrenzyArmature kArmatures[] = {
    {"baozou",
     {{"chaping_bj", 180, false, {{"bg_open", 30}}},
      {"jiasuwenzi", 60, false},
      {"baozouguangquan", 60, false},
      {"baozouwenzi", 60, false}}},
    {"baozouyuncai",
     {{"shangsheng", 90, false, {{"statrCrazyBlasting", 30}, {"addEnemy", 60}}},
      {"xialuo", 90, false, {{"statrCrazyBlasting", 72}}}}},
    {"baozouzhiyin", {{"baozouzhiyin", 120, false}}},
    {"c_texiao", {{"pet_chuxian", 30, false}, {"pet_bianxin", 30, false}, {"fuhuojuese", 30, false}}},
    {"c_pangding", {{"pangding", 30, true}}, true},
    {"c_miaowazhongzi", {{"miaowazhongzipao", 30, true}}, true},
    {"c_yibu", {{"yibu", 30, true}}, true},
    {"c_pikaqiu", {{"pikaqiu", 30, true}}, true},
    {"c_manafei", {{"manafei", 30, true}}, true},
    {"c_youyahuaxian", {{"youyahuaxian", 30, true}}, true},
    {"c_pet_boss1", {{"pet_boss1", 30, true}}, true},
    {"c_pet_boss2", {{"pet_boss2", 30, true}}, true},
    {"c_pet_boss3", {{"pet_boss3", 30, true}}, true},
    {"c_pet_boss4", {{"pet_boss4", 30, true}}, true},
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

std::string description(const FrenzyArmature& spec) {
    const std::string base = spec.base;
    std::vector<Movement> movements{{"Animation1", 30, true}};
    movements.insert(movements.end(), spec.movements.begin(), spec.movements.end());
    std::string s = "{\n  \"name\": \"" + base + "\",\n  \"frameRate\": 60,\n  \"movements\": [\n";
    for (size_t i = 0; i < movements.size(); ++i) {
        const Movement& m = movements[i];
        s += "    {\"name\": \"" + std::string(m.name) + "\", \"length\": " + std::to_string(m.frames) +
             ", \"loop\": " + (m.loop ? "true" : "false");
        if (!m.events.empty()) {
            s += ", \"events\": [";
            for (size_t e = 0; e < m.events.size(); ++e) {
                if (e) s += ", ";
                s += "{\"frame\": " + std::to_string(m.events[e].frame) + ", \"name\": \"" + m.events[e].name +
                     "\", \"bone\": \"body\"}";
            }
            s += "]";
        }
        s += "}";
        s += i + 1 < movements.size() ? ",\n" : "\n";
    }
    s += "  ],\n  \"bones\": [\n";
    s += "    {\"name\": \"body\", \"display\": \"" + base + "_body.png\", \"box\": [-32, 0, 64, 64]}";
    // The pets' hit box: a little inside the body.
    if (spec.block) s += ",\n    {\"name\": \"block\", \"display\": \"" + base + "_body.png\", \"box\": [-24, 0, 48, 56]}";
    s += "\n  ]\n}\n";
    return s;
}

// A colour of its own per name, so the sheets can be told apart when viewed.
uint32_t colourOf(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return (h & 0xFFFFFF00u) | 0xFFu;
}

// The frenzy background: one panel with the frenzy sky, 1100 points wide so
// its 300-point drift never shows an edge.
const char* const kBackgroundLayout = R"({
  "version": 1,
  "root": {
    "kind": "Panel", "name": "Panel_baozoubj", "tag": 1, "size": [1100, 480],
    "children": [
      {"kind": "ImageView", "name": "Image_baozoubj", "tag": 2, "position": [550, 240],
       "image": "baozoubj02.png"}
    ]
  }
}
)";

const assetgen::Registration kFrenzyAssets("FrenzyAssets", [](assetgen::AssetWriter& out) {
    for (const FrenzyArmature& a : kArmatures) {
        const std::string base = a.base;
        if (!out.text(base + ".ExportJson", description(a)) || !out.text(base + "0.plist", sheetPlist(base)) ||
            !out.png(base + "0.png", 64, 64, colourOf(base))) {
            return false;
        }
    }
    return out.text("baozoubj_1.json", kBackgroundLayout);
});

} // namespace
