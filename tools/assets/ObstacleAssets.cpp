// The sky obstacles' sample pictures (docs/game-assets.md): one per background
// set 2 to 4, "SkyOb0<set - 1>.png". Obstacles draw them at half size and take
// their boxes from them, so the sizes are what matters.
#include "tools/assets/AssetWriter.h"

namespace {

const assetgen::PngImage kSkyObstacles[] = {
    {"SkyOb01.png", 120, 60, 0x8B5A2BFFu},
    {"SkyOb02.png", 160, 80, 0x7A7A8CFFu},
    {"SkyOb03.png", 200, 100, 0x5F9EA0FFu},
};

const assetgen::Registration kObstacleAssets("ObstacleAssets", [](assetgen::AssetWriter& out) {
    for (const assetgen::PngImage& p : kSkyObstacles) {
        if (!out.png(p)) return false;
    }
    return true;
});

} // namespace
