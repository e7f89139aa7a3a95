// The hero's sample data (docs/hero-assets.md): the character armature
// "xiaozhi" with the movements of all twelve animation sets and the four hit
// bones, the mount effect "zuojitexiao", the power-up armature "chongci" and
// the giant's particles "huahua.plist".
//
// Each set has its own box sizes, so a test can tell which set is shown; the
// slide lowers "block", so sliding really ducks.
#include "tools/assets/AssetWriter.h"

#include <string>
#include <vector>

namespace {

// An entry's position is the character number given to setBoxes, and in kMounts the mount number,
// so reordering either table changes the boxes. heroDescription loops with the literal bounds 3
// and 4, which must be raised along with a new entry.
const char* const kCharacters[] = {"xiaozhi", "xiaoxia", "meiniang"};
const char* const kMounts[] = {"", "zuoji1", "zuoji2", "zuoji3"};

struct Stem {
    const char* name;
    bool loop;
};
const Stem kStems[] = {{"pao", true},    {"tiao1", false}, {"tiao2", false},
                       {"luoxia", false}, {"wodao", true},  {"fei", true}};

// The size test is true once something follows the opening bracket, so the first number gets no
// separator: box(-30, 0, 60, 90) gives "[-30, 0, 60, 90]".
std::string box(int x, int y, int w, int h) {
    std::string s = "[";
    for (int v : {x, y, w, h}) {
        if (s.size() > 1) s += ", ";
        s += std::to_string(v);
    }
    return s + "]";
}

// The main box of a set: wider and taller on a mount, a little taller per
// character. The slide halves its height.
struct SetBoxes {
    int x, w, h;
};
SetBoxes setBoxes(int character, int mount) {
    // x is minus half of w, which keeps the box centred on 0: mount 3 gives x -45 and w 90. The
    // character adds at most 8, less than the mount step of 10, so the twelve heights all differ,
    // from 90 to 128.
    return {-(30 + 5 * mount), 60 + 10 * mount, 90 + 10 * mount + 4 * character};
}

// Frames lie in one row of 32 x 32 cells in the order given, so three frames start at x 0, 32 and
// 64. The keys must equal the "display" names in the description, and the texture name must be the
// picture that armature writes.
std::string sheetPlist(const std::string& base, const std::vector<std::string>& frames) {
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<plist version=\"1.0\">\n<dict>\n    <key>frames</key>\n    <dict>\n";
    int x = 0;
    for (const std::string& f : frames) {
        s += "        <key>" + f + "</key>\n        <dict>\n";
        s += "            <key>frame</key><string>{{" + std::to_string(x) + ",0},{32,32}}</string>\n";
        s += "            <key>offset</key><string>{0,0}</string>\n";
        s += "            <key>rotated</key><false/>\n";
        s += "            <key>sourceSize</key><string>{32,32}</string>\n        </dict>\n";
        x += 32;
    }
    s += "    </dict>\n    <key>metadata</key>\n    <dict>\n        <key>textureFileName</key><string>" + base +
         "0.png</string>\n    </dict>\n</dict>\n</plist>\n";
    return s;
}

// The line ends without a comma, as only the caller knows whether another follows. The name goes
// in unescaped, so it must hold no quote or backslash.
std::string movementLine(const std::string& name, int frames, bool loop) {
    return "    {\"name\": \"" + name + "\", \"length\": " + std::to_string(frames) +
           ", \"loop\": " + (loop ? "true" : "false") + "}";
}

// One pass over 3 characters, 4 mounts and 6 stems collects 72 movements and, under the same
// names, three tables of boxes. Sharing the name keeps the table keys in step with the movement
// list.
std::string heroDescription() {
    std::vector<std::string> movements;
    std::string blockBy, coinBy, crouchBy;
    for (int c = 0; c < 3; ++c) {
        for (int m = 0; m < 4; ++m) {
            const SetBoxes b = setBoxes(c, m);
            for (const Stem& stem : kStems) {
                const std::string name = std::string(kMounts[m]) + kCharacters[c] + stem.name;
                movements.push_back(movementLine(name, 30, stem.loop));
                // The std::string makes this compare the text; two plain char pointers would
                // compare addresses.
                const bool slide = std::string(stem.name) == "wodao";
                // Taken before blockBy grows, and shared because the three tables gain an entry
                // together. Testing blockBy after the next line would put a comma in front of the
                // first coinBy entry.
                const std::string sep = blockBy.empty() ? "" : ",\n";
                blockBy += sep + "      \"" + name + "\": {\"box\": " + box(b.x, 0, b.w, slide ? b.h / 2 : b.h) + "}";
                // 10 wider on each side and 20 taller than the set's box, and not lowered for the
                // slide: the first set gives [-40, 0, 80, 110].
                coinBy += sep + "      \"" + name + "\": {\"box\": " + box(b.x - 10, 0, b.w + 20, b.h + 20) + "}";
                // Half height for every stem, with the extra 10 of width on the right only, since
                // x stays put.
                crouchBy += sep + "      \"" + name + "\": {\"box\": " + box(b.x, 0, b.w + 10, b.h / 2) + "}";
            }
        }
    }
    std::string s = "{\n  \"name\": \"xiaozhi\",\n  \"frameRate\": 60,\n  \"movements\": [\n";
    for (size_t i = 0; i < movements.size(); ++i) s += movements[i] + (i + 1 < movements.size() ? ",\n" : "\n");
    s += "  ],\n  \"bones\": [\n";
    s += "    {\"name\": \"body\", \"display\": \"xiaozhi_body.png\", \"box\": [-32, 0, 64, 96]},\n";
    // The fixed box repeats what setBoxes gives for character 0 without a mount, as do the two
    // bones below with their own margins. A change to setBoxes has to be carried over here by
    // hand.
    s += "    {\"name\": \"block\", \"display\": \"xiaozhi_block.png\", \"box\": " + box(-30, 0, 60, 90) +
         ", \"byMovement\": {\n" + blockBy + "\n    }},\n";
    s += "    {\"name\": \"block_DjQb\", \"display\": \"xiaozhi_block.png\", \"box\": " + box(-40, 0, 80, 110) +
         ", \"byMovement\": {\n" + coinBy + "\n    }},\n";
    s += "    {\"name\": \"block_xiadun\", \"display\": \"xiaozhi_block.png\", \"box\": " + box(-30, 0, 70, 45) +
         ", \"byMovement\": {\n" + crouchBy + "\n    }},\n";
    s += "    {\"name\": \"block_texiao\", \"display\": \"xiaozhi_effect.png\", \"box\": [-20, 40, 40, 40]}\n";
    s += "  ]\n}\n";
    return s;
}

std::string simpleDescription(const std::string& name, const std::vector<std::pair<std::string, bool>>& moves) {
    std::string s = "{\n  \"name\": \"" + name + "\",\n  \"frameRate\": 60,\n  \"movements\": [\n";
    for (size_t i = 0; i < moves.size(); ++i) {
        s += movementLine(moves[i].first, 30, moves[i].second) + (i + 1 < moves.size() ? ",\n" : "\n");
    }
    s += "  ],\n  \"bones\": [\n";
    s += "    {\"name\": \"body\", \"display\": \"" + name + "_body.png\", \"box\": [-32, 0, 64, 64]}\n";
    s += "  ]\n}\n";
    return s;
}

// Emits for as long as it lives.
const char* const kHuahua = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
    <key>duration</key><real>-1</real>
    <key>maxParticles</key><integer>40</integer>
    <key>emissionRate</key><real>40</real>
    <key>particleLifespan</key><real>0.8</real>
    <key>startParticleSize</key><real>24</real>
    <key>finishParticleSize</key><real>8</real>
    <key>textureFileName</key><string></string>
</dict>
</plist>
)";

bool armature(assetgen::AssetWriter& out, const std::string& base, const std::string& description,
              const std::vector<std::string>& frames, uint32_t colour) {
    // The three files share the base name, and && stops at the first failed write. The picture is
    // as wide as sheetPlist's row, so three frames need 96 x 32.
    return out.text(base + ".ExportJson", description) && out.text(base + "0.plist", sheetPlist(base, frames)) &&
           out.png(base + "0.png", 32 * static_cast<int>(frames.size()), 32, colour);
}

const assetgen::Registration kHeroAssets("HeroAssets", [](assetgen::AssetWriter& out) {
    return armature(out, "xiaozhi", heroDescription(),
                    {"xiaozhi_body.png", "xiaozhi_block.png", "xiaozhi_effect.png"}, 0xe8b830ff) &&
           armature(out, "zuojitexiao",
                    simpleDescription("zuojitexiao", {{"Animation1", true}, {"zuoji2texiao", true},
                                                      {"zuoji3texiao", true}}),
                    {"zuojitexiao_body.png"}, 0x50c0e0ff) &&
           armature(out, "chongci",
                    simpleDescription("chongci", {{"Animation1", true}, {"chongci", true}, {"citie", true},
                                                  {"hudun", true}, {"quanping", false}}),
                    {"chongci_body.png"}, 0xf06040ff) &&
           out.text("huahua.plist", kHuahua);
});

} // namespace
