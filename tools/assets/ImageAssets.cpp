// The sample images, glyph sheet, sprite sheet and particle file under sample/.
// Sizes matter: sprites, hit boxes and layouts take their sizes from the images.
#include "tools/assets/AssetWriter.h"

#include <string>

namespace {

// The frames cover a normal, a turned and a trimmed case. The arrow's 48 x 24 is its upright size;
// turned, it takes 24 x 48, from x 64 to 88, where the hero frame starts. That one is 40 x 60 cut
// from 44 x 64, and with y pointing up its offset of -2 means that all 4 missing rows came off the
// top.
const char* const kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
        <key>coin.png</key>
        <dict>
            <key>frame</key><string>{{0,0},{32,32}}</string>
            <key>offset</key><string>{0,0}</string>
            <key>rotated</key><false/>
            <key>sourceSize</key><string>{32,32}</string>
        </dict>
        <key>star.png</key>
        <dict>
            <key>frame</key><string>{{32,0},{32,32}}</string>
            <key>offset</key><string>{0,0}</string>
            <key>rotated</key><false/>
            <key>sourceSize</key><string>{32,32}</string>
        </dict>
        <key>arrow.png</key>
        <dict>
            <key>frame</key><string>{{64,0},{48,24}}</string>
            <key>offset</key><string>{0,0}</string>
            <key>rotated</key><true/>
            <key>sourceSize</key><string>{48,24}</string>
        </dict>
        <key>hero_run_01.png</key>
        <dict>
            <key>frame</key><string>{{88,0},{40,60}}</string>
            <key>offset</key><string>{0,-2}</string>
            <key>rotated</key><false/>
            <key>sourceSize</key><string>{44,64}</string>
        </dict>
    </dict>
    <key>metadata</key>
    <dict>
        <key>textureFileName</key><string>sheet.png</string>
    </dict>
</dict>
</plist>
)";

// A burst that ends: 0.5 seconds at 120 per second gives 60 particles. With a life of 0.4 seconds
// about 48 are alive at once, so the limit of 60 does not hold back the rate.
const char* const kSpark = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>duration</key><real>0.5</real>
    <key>maxParticles</key><integer>60</integer>
    <key>emissionRate</key><real>120</real>
    <key>particleLifespan</key><real>0.4</real>
    <key>startParticleSize</key><real>16</real>
    <key>finishParticleSize</key><real>4</real>
    <key>textureFileName</key><string>spark_16x16.png</string>
</dict>
</plist>
)";

bool writeImages(assetgen::AssetWriter& w) {
    // "sheet.png" must hold every frame of kSheet: the hero frame ends at x 128, exactly the
    // picture's width, and at y 60 of 64.
    const assetgen::PngImage pngs[] = {
        {"sample/box_100x50.png", 100, 50, 0x3a7bd5ff},
        {"sample/button_200x80.png", 200, 80, 0xf2a33aff},
        {"sample/icon_64x64.png", 64, 64, 0x5cb85cff},
        {"sample/spark_16x16.png", 16, 16, 0xffffffff},
        // Ten glyphs "0" to "9", 26 x 23 each, side by side.
        {"sample/digits_26x23.png", 260, 23, 0xffe066ff},
        {"sample/sheet.png", 128, 64, 0xd9534fff},
    };
    for (const auto& p : pngs) {
        if (!w.png(p)) return false;
    }
    // JPEG has no alpha channel, so these colours have six hex digits where the PNG ones have
    // eight.
    if (!w.jpeg("sample/bg_800x480.jpg", 800, 480, 0x87ceeb)) return false;
    if (!w.jpeg("sample/panel_400x300.jpg", 400, 300, 0x8b5a2b)) return false;
    // Both plists name their picture without the "sample/" folder, so each has to stay in the same
    // folder as its picture.
    return w.text("sample/sheet.plist", kSheet) && w.text("sample/spark.plist", kSpark);
}

const assetgen::Registration images("images", writeImages);

} // namespace
