/*
 * Keeps one Texture per file name, made from the size in the image's header without decoding
 * pixels. A synchronous load does everything on the calling thread. An asynchronous one records a
 * request under an id, lets the worker read the file, and posts the result to the main queue,
 * where finish() registers the texture and calls the completion. The worker's job itself touches
 * neither the textures nor the requests, which is why these maps have no lock.
 */
#include "engine/resource/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/core/MainQueue.h"
#include "engine/core/RefPtr.h"
#include "engine/resource/FileUtils.h"
#include "engine/resource/ImageHeader.h"
#include "engine/scene/Director.h"

#include <vector>

namespace engine {

TextureCache& TextureCache::instance() {
    // A function-local static: the worker is joined during static destruction.
    static TextureCache cache;
    return cache;
}

TextureCache::TextureCache() {
    // Built first so it is destroyed after us: the worker may still post to it.
    MainQueue::instance();
    Director::instance().addPurgeHook([this] { removeUnusedTextures(); });
}

TextureCache::~TextureCache() {
    // The worker stops before the maps are emptied. Requests still open are dropped without
    // calling their completions.
    worker_.stop();
    requests_.clear();
    removeAllTextures();
}

bool TextureCache::readImageSize(const uint8_t* data, size_t size, int& width, int& height) {
    return ImageHeader::readSize(data, size, width, height);
}

// The key is the name as given, not the full path, so two names for one file make two textures. A
// failure isn't remembered, and the next call tries again.
Texture* TextureCache::addImage(const std::string& file) {
    if (Texture* t = getTextureForKey(file)) return t;
    const FileUtils& fu = FileUtils::instance();
    std::string path = fu.fullPathForFilename(file);
    if (path.empty()) {
        log("TextureCache: image not found: %s", file.c_str());
        return nullptr;
    }
    std::vector<uint8_t> bytes;
    std::string error;
    if (!FileUtils::readFile(path, bytes, error)) {
        log("TextureCache: cannot read image %s: %s", path.c_str(), error.c_str());
        return nullptr;
    }
    int w = 0;
    int h = 0;
    if (!readImageSize(bytes.data(), bytes.size(), w, h)) {
        log("TextureCache: not a PNG or JPEG image: %s", path.c_str());
        return nullptr;
    }
    // The cache owns the first reference.
    auto& tex = textures_[file];
    tex = RefPtr<Texture>::adopt(new Texture(file, w, h));
    return tex.get();
}

void TextureCache::addImageAsync(const std::string& file, std::function<void(Texture*)> done) {
    uint64_t id = ++nextId_;
    requests_[id] = Request{file, std::move(done)};
    if (textures_.count(file)) {
        // A cached file is also answered through the queue. The size 0 means there is nothing to
        // build from: if the texture is removed before finish() runs, the completion gets null.
        MainQueue::instance().post([this, id] { finish(id, true, 0, 0, ""); });
        return;
    }
    std::string path = FileUtils::instance().fullPathForFilename(file);
    if (path.empty()) {
        MainQueue::instance().post([this, id] { finish(id, false, 0, 0, "image not found"); });
        return;
    }
    // The path was resolved before this point, so the worker only reads it and needs no search
    // paths.
    worker_.post([this, id, path = std::move(path)] {
        std::vector<uint8_t> bytes;
        std::string error;
        int w = 0;
        int h = 0;
        bool ok = FileUtils::readFile(path, bytes, error);
        if (ok && !readImageSize(bytes.data(), bytes.size(), w, h)) {
            ok = false;
            error = "not a PNG or JPEG image";
        }
        MainQueue::instance().post([this, id, ok, w, h, error] { finish(id, ok, w, h, error); });
    });
}

void TextureCache::addImageAsync(const std::string& file, Ref* target, std::function<void(Texture*)> done) {
    WeakRef<Ref> weak(target);
    addImageAsync(file, [weak, done = std::move(done)](Texture* tex) {
        // With the target gone, only the call is skipped; the texture has been cached all the
        // same.
        if (weak && done) done(tex);
    });
}

void TextureCache::finish(uint64_t id, bool ok, int width, int height, const std::string& error) {
    auto it = requests_.find(id);
    if (it == requests_.end()) return;
    // Taken out of the map before the completion runs, so that one may add requests of its own.
    Request req = std::move(it->second);
    requests_.erase(it);
    Texture* tex = getTextureForKey(req.key);
    // The key is looked up again because another load of the same file may have finished first;
    // its texture is then shared instead of replaced.
    if (!tex && ok && width > 0) {
        auto& cached = textures_[req.key];
        cached = RefPtr<Texture>::adopt(new Texture(req.key, width, height));
        tex = cached.get();
    } else if (!tex) {
        log("TextureCache: cannot load %s: %s", req.key.c_str(), ok ? "removed before completion" : error.c_str());
    }
    // Held across the call: the completion may purge the cache.
    RefPtr<Texture> hold(tex);
    if (req.done) req.done(tex);
}

// Waits for the worker only; completions it has posted still have to be run by the main queue.
void TextureCache::waitForAsync() { worker_.waitIdle(); }

Texture* TextureCache::getTextureForKey(const std::string& file) const {
    auto it = textures_.find(file);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the cache's own reference, so nobody else holds the texture.
        if (it->second->referenceCount() == 1) {
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

// Holders keep their texture alive, but the next load of this name makes a new one.
void TextureCache::removeTextureForKey(const std::string& file) {
    auto it = textures_.find(file);
    if (it == textures_.end()) return;
    textures_.erase(it);
}

void TextureCache::removeAllTextures() {
    // Emptied before the textures go, so no destructor sees a half-cleared map.
    std::map<std::string, RefPtr<Texture>> old;
    old.swap(textures_);
}

} // namespace engine
