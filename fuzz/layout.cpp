// Layout files: any bytes through the reader, with the bundled assets as the
// asset folder so that image names reach real files too.
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/resource/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/ui/LayoutReader.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogQuiet(true);
    engine::FileUtils::instance().setAssetRoot(GAME_SOURCE_DIR "/assets");
    engine::Director::instance().reset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::ui::LayoutReader::loadFromText(text, "fuzz.json");
    // The tree comes back autoreleased; free it as a frame would.
    engine::AutoreleasePool::instance().drain();
    return 0;
}
