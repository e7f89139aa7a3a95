// Placeholder sound files: nothing is played, so only their names matter
// (docs/sound-names.md). Each holds its format's magic and its own name.
#include "tools/assets/AssetWriter.h"
#include "tools/assets/SoundNames.h"

namespace {

assetgen::Registration sounds("sounds", [](assetgen::AssetWriter& out) {
    for (const std::string& name : assetgen::gameSounds()) {
        if (!out.sound("sample/sound", name)) return false;
    }
    return true;
});

} // namespace
