// The treasure chest's sample data: the armature "baoxiang" playing its
// looping movement "baoxiang", with its hit bone "block". The box starts at
// the chest's own x, so a chest whose box stops at x 250 stands at x 250; it
// is 80 by 60 points, so a hero at its home column (box 220 to 280) meets it
// there. The grab effect "zhuaBX" is a movement of "bossAttack" (BossAssets.cpp).
#include "tools/assets/AssetWriter.h"

#include <string>

namespace {

const char* const kChestDescription = R"({
  "name": "baoxiang",
  "frameRate": 60,
  "movements": [
    {"name": "Animation1", "length": 30, "loop": true},
    {"name": "baoxiang", "length": 30, "loop": true}
  ],
  "bones": [
    {"name": "body", "display": "baoxiang_body.png", "box": [0, 0, 80, 60]},
    {"name": "block", "display": "baoxiang_body.png", "box": [0, 0, 80, 60]}
  ]
}
)";

const char* const kChestSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
        <key>baoxiang_body.png</key>
        <dict>
            <key>frame</key><string>{{0,0},{80,60}}</string>
            <key>offset</key><string>{0,0}</string>
            <key>rotated</key><false/>
            <key>sourceSize</key><string>{80,60}</string>
        </dict>
    </dict>
    <key>metadata</key>
    <dict>
        <key>textureFileName</key><string>baoxiang0.png</string>
    </dict>
</dict>
</plist>
)";

const assetgen::Registration kChestAssets("ChestAssets", [](assetgen::AssetWriter& out) {
    return out.text("baoxiang.ExportJson", kChestDescription) && out.text("baoxiang0.plist", kChestSheet) &&
           out.png("baoxiang0.png", 80, 60, 0xC08020FFu);
});

} // namespace
