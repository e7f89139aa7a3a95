// The parallax backgrounds' sample pictures (docs/game-assets.md):
// "b<variant><layer>", the backdrop (layer 1) a JPEG, the scrolling layers
// PNGs. Variants 2 and 3 tile layers 2 and 3 in pairs wider than the screen,
// so a pair always covers it; variants 1 and 4 show single decors there.
// Variant 1, the bonus look, has a fourth layer of paired tiles.
#include "tools/assets/AssetWriter.h"

namespace {

struct Backdrop {
    const char* path;
    uint32_t rgb;
};

const Backdrop kBackdrops[] = {
    {"b0101.jpg", 0x2A1B4Du},
    {"b0201.jpg", 0x87CEEBu},
    {"b0301.jpg", 0xF4A460u},
    {"b0401.jpg", 0x1E3A5Fu},
};

const assetgen::PngImage kLayers[] = {
    {"b0102.png", 320, 160, 0x6A4C9CFFu},  {"b0103.png", 240, 120, 0x9B59B6FFu},
    {"b0104.png", 1024, 60, 0xF1C40FFFu},  {"b0202.png", 1024, 300, 0x5DADE2FFu},
    {"b0203.png", 1024, 180, 0x229954FFu}, {"b0302.png", 1024, 200, 0xCA6F1EFFu},
    {"b0303.png", 1024, 150, 0xA04000FFu}, {"b0402.png", 360, 200, 0x2E4053FFu},
    {"b0403.png", 280, 160, 0x5D6D7EFFu},
};

const assetgen::Registration kBackgroundAssets("BackgroundAssets", [](assetgen::AssetWriter& out) {
    for (const Backdrop& b : kBackdrops) {
        if (!out.jpeg(b.path, 800, 480, b.rgb)) return false;
    }
    for (const assetgen::PngImage& p : kLayers) {
        if (!out.png(p)) return false;
    }
    return true;
});

} // namespace
