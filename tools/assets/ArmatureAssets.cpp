// The sample skeletal animation: a two-bone hero with a looping "run" and a
// one-shot "jump" that sends a frame event (docs/exportjson.md).
#include "tools/assets/AssetWriter.h"

#include <string>

namespace {

// A rectangle of the sheet in pixels; sheetPlist() copies it into the plist unchanged.
struct SheetFrame {
    const char* name;
    int x, y, w, h;
};

// The frames stand side by side without gaps: x runs 0 to 64, 64 to 128 and 128 to 168. The names
// must match the "display" values in kDescription, since those refer to the pictures by name.
constexpr SheetFrame kFrames[] = {
    {"SampleHero_body.png", 0, 0, 64, 96},
    {"SampleHero_body_jump.png", 64, 0, 64, 80},
    {"SampleHero_block.png", 128, 0, 40, 80},
};
// The right edge of the last frame, 128 + 40; the height below is that of the tallest frame, 96.
// Neither is computed from kFrames, so a new or larger frame needs both checked by hand.
constexpr int kSheetWidth = 168;
constexpr int kSheetHeight = 96;

std::string sheetPlist() {
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<plist version=\"1.0\">\n<dict>\n    <key>frames</key>\n    <dict>\n";
    for (const SheetFrame& f : kFrames) {
        // One size serves both as the frame and as the source size, which together with the zero
        // offset describes an untrimmed picture.
        std::string size = std::to_string(f.w) + "," + std::to_string(f.h);
        s += "        <key>" + std::string(f.name) + "</key>\n        <dict>\n";
        // The second frame, for example, gives {{64,0},{64,80}}.
        s += "            <key>frame</key><string>{{" + std::to_string(f.x) + "," + std::to_string(f.y) + "},{" +
             size + "}}</string>\n";
        s += "            <key>offset</key><string>{0,0}</string>\n";
        s += "            <key>rotated</key><false/>\n";
        s += "            <key>sourceSize</key><string>{" + size + "}</string>\n        </dict>\n";
    }
    // The texture name has to stay equal to the PNG's file name in the registration below.
    s += "    </dict>\n    <key>metadata</key>\n    <dict>\n"
         "        <key>textureFileName</key><string>SampleHero0.png</string>\n    </dict>\n</dict>\n</plist>\n";
    return s;
}

// Boxes are in armature space: the origin is between the hero's feet.
const char* const kDescription = R"({
  "name": "SampleHero",
  "frameRate": 60,
  "movements": [
    {"name": "run", "length": 30, "loop": true,
     "events": [{"frame": 0, "name": "step", "bone": "body"},
                {"frame": 15, "name": "step", "bone": "body"}]},
    {"name": "jump", "length": 24, "loop": false,
     "events": [{"frame": 6, "name": "takeoff", "bone": "block"}]}
  ],
  "bones": [
    {"name": "body", "display": "SampleHero_body.png", "box": [-32, 0, 64, 96],
     "byMovement": {"jump": {"display": "SampleHero_body_jump.png", "box": [-32, 8, 64, 80]}}},
    {"name": "block", "display": "SampleHero_block.png", "box": [-20, 0, 40, 80],
     "byMovement": {"jump": {"box": [-20, 16, 40, 64]}}}
  ]
}
)";

// The constructor only stores the lambda; the files are written when the stored function is
// called. The && chain stops at the first failure, leaving the files already written in place.
const assetgen::Registration kArmature("armature", [](assetgen::AssetWriter& w) {
    return w.text("sample/anim/SampleHero.ExportJson", kDescription) &&
           w.text("sample/anim/SampleHero0.plist", sheetPlist()) &&
           w.png("sample/anim/SampleHero0.png", kSheetWidth, kSheetHeight, 0x3a7bd5ff);
});

} // namespace
