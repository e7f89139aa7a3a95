// Property lists: any bytes through the plist reader, then through the sprite
// sheet and particle readers built on it (from a file in a scratch folder, as
// they read their files by name).
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resource/FileUtils.h"
#include "engine/resource/PlistValue.h"
#include "engine/resource/SpriteFrameCache.h"
#include "engine/resource/Texture.h"
#include "engine/scene/Director.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string scratch;

// Every string of the tree through the sheet notations; an explicit stack, as
// the tree is as deep as the reader allows.
void readNotations(const engine::PlistValue& root) {
    std::vector<const engine::PlistValue*> todo{&root};
    while (!todo.empty()) {
        const engine::PlistValue* v = todo.back();
        todo.pop_back();
        if (v->isString()) {
            engine::Vec2 p;
            engine::Rect r;
            engine::PlistValue::parseVec2(v->asString(), p);
            engine::PlistValue::parseRect(v->asString(), r);
        }
        for (const auto& [key, value] : v->entries()) todo.push_back(&value);
        for (const auto& item : v->items()) todo.push_back(&item);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogQuiet(true);
    char folder[] = "/tmp/fuzz-plist-XXXXXX";
    if (!::mkdtemp(folder)) std::abort();
    scratch = folder;
    engine::FileUtils::instance().setAssetRoot(scratch);
    engine::Director::instance().reset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::PlistValue root;
    std::string error;
    if (engine::PlistValue::parse(text, root, error)) readNotations(root);

    std::ofstream(scratch + "/input.plist", std::ios::binary | std::ios::trunc) << text;
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();
    engine::RefPtr<engine::Texture> texture(new engine::Texture("sheet.png", 256, 256));
    texture->release();  // the RefPtr holds the only reference
    if (frames.addSpriteFramesWithFile("input.plist", texture.get())) frames.removeSpriteFramesFromFile("input.plist");
    engine::ParticleSystem::create("input.plist");
    engine::AutoreleasePool::instance().drain();
    return 0;
}
