// The tutorial run's step pictures "jiaoxue01.jpg" to "jiaoxue11.jpg" (one
// per step, the pet meetings' six after the five control steps) and the
// button hints "button_down.png" and "button_up.png". The arrow "jiantou.png"
// comes from GameAssets.cpp, the pet animation "pikaqiudaiji" with the
// start-up set, the frenzy guide "baozouzhiyin" from FrenzyAssets.cpp and
// "d_jiaoxue" from RunAssets.cpp.
#include "tools/assets/AssetWriter.h"

#include <cstdio>

namespace {

constexpr int kPictureCount = 11;

const assetgen::Registration kTutorialAssets("TutorialAssets", [](assetgen::AssetWriter& out) {
    for (int number = 1; number <= kPictureCount; ++number) {
        char name[32];
        std::snprintf(name, sizeof name, "jiaoxue%02d.jpg", number);
        // A shade per picture, so two steps' pictures tell apart when viewed.
        const uint32_t rgb = 0x405080u + static_cast<uint32_t>(number) * 0x0A0A00u;
        if (!out.jpeg(name, 520, 300, rgb)) return false;
    }
    return out.png("button_down.png", 140, 118, 0xE0A040FFu) && out.png("button_up.png", 140, 120, 0x40A0E0FFu);
});

} // namespace
