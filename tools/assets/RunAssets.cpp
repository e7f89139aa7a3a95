// The run scene's sample data (docs/game-assets.md): the skeletal animations a
// run registers, with the movements the run scene and the play layer play,
// and the intro's skip button image. The ground's end marker "g_end" comes
// with the ground's data; the hero's "xiaozhi", "zuojitexiao" and "chongci"
// with the hero's; the coins' and their wings and burst with the coins';
// the monsters' and the items' with theirs; the pets' and the frenzy's with
// theirs (FrenzyAssets); the boss body and the bullets with the bosses'
// (BossAssets); "Alive", "pikaqiudaiji" and "xiaozhidaiji" with
// the start-up set.
#include "tools/assets/AssetWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Movement {
    const char* name;
    int frames;
    bool loop;
    // A frame event on the body bone, or null.
    const char* event = nullptr;
    int eventFrame = 0;
};

struct RunArmature {
    const char* base;
    // Besides "Animation1" (30 frames, looping), which every file has first.
    std::vector<Movement> movements;
};

// The intro plaque runs 3 s and opens at 0.5 s: the flyer crosses in 0.8 s,
// the hero group enters for 1.3 s and leaves before the plaque ends. The
// countdown outlasts the 3.5 s wait of a resume.
const RunArmature kRunArmatures[] = {
    {"hemabi", {}},
    {"baolilong", {}},
    {"lieque", {}},
    {"q_datoutie1", {}},
    {"q_datoutie2", {}},
    {"q_datoutie3", {}},
    {"q_xiaotouxiang1", {}},
    {"q_xiaotouxiang2", {}},
    {"q_xiaotouxiang3", {}},
    {"daojishi", {{"daojishi", 216, false}}},
    {"yanwutexiao", {{"zhangaibaopo", 30, false}, {"guaiwubaopo", 30, false}}},
    {"c_texiao_dhm", {{"dhm_bianjinbi", 60, false}}},
    {"c_texiao_jisu", {{"mym_chongci", 60, false}, {"dkly_chongci", 60, false}, {"2cw_chongci", 60, false}}},
    {"d_jiaoxue", {}},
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

std::string description(const RunArmature& armature) {
    const std::string base = armature.base;
    std::vector<Movement> movements{{"Animation1", 30, true}};
    movements.insert(movements.end(), armature.movements.begin(), armature.movements.end());
    std::string s = "{\n  \"name\": \"" + base + "\",\n  \"frameRate\": 60,\n  \"movements\": [\n";
    for (size_t i = 0; i < movements.size(); ++i) {
        const Movement& m = movements[i];
        s += "    {\"name\": \"" + std::string(m.name) + "\", \"length\": " + std::to_string(m.frames) +
             ", \"loop\": " + (m.loop ? "true" : "false");
        if (m.event) {
            s += ", \"events\": [{\"frame\": " + std::to_string(m.eventFrame) + ", \"name\": \"" + m.event +
                 "\", \"bone\": \"body\"}]";
        }
        s += "}";
        s += i + 1 < movements.size() ? ",\n" : "\n";
    }
    s += "  ],\n  \"bones\": [\n";
    s += "    {\"name\": \"body\", \"display\": \"" + base + "_body.png\", \"box\": [-32, 0, 64, 64]}\n";
    s += "  ]\n}\n";
    return s;
}

// A colour of its own per name, so the sheets can be told apart when viewed.
uint32_t colourOf(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return (h & 0xFFFFFF00u) | 0xFFu;
}

const assetgen::Registration kRunAssets("RunAssets", [](assetgen::AssetWriter& out) {
    for (const RunArmature& a : kRunArmatures) {
        const std::string base = a.base;
        if (!out.text(base + ".ExportJson", description(a)) || !out.text(base + "0.plist", sheetPlist(base)) ||
            !out.png(base + "0.png", 64, 64, colourOf(base))) {
            return false;
        }
    }
    // The intro's skip button covers the screen; its picture is a plain white one.
    return out.png("whitewhitelight(1).png", 16, 16, 0xFFFFFFFFu);
});

} // namespace
