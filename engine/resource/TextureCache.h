#pragma once

#include "engine/core/RefPtr.h"
#include "engine/core/WorkerThread.h"
#include "engine/resource/Texture.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace engine {

// Images by file name. Sizes are read from the PNG or JPEG header.
class TextureCache {
public:
    static TextureCache& instance();
    ~TextureCache();

    // The cached texture, loading it now if needed; null and one log line when
    // the file is missing or unreadable.
    Texture* addImage(const std::string& file);
    // Loads on a worker thread; done runs on the main thread (through the main
    // queue) with the texture, or null when the file could not be read. A file
    // already cached completes at the next frame's queue drain.
    void addImageAsync(const std::string& file, std::function<void(Texture*)> done);
    // Same, but the completion is dropped when target is gone by then.
    void addImageAsync(const std::string& file, Ref* target, std::function<void(Texture*)> done);
    Texture* getTextureForKey(const std::string& file) const;
    // Reads only the image header: {width, height}; false when it is not a PNG or JPEG.
    static bool readImageSize(const uint8_t* data, size_t size, int& width, int& height);
    // Drops textures nothing else holds.
    void removeUnusedTextures();
    void removeTextureForKey(const std::string& file);
    void removeAllTextures();
    size_t size() const { return textures_.size(); }

    // Waits until the worker has nothing left (tests).
    void waitForAsync();

private:
    TextureCache();
    struct Request {
        std::string key;
        std::function<void(Texture*)> done;
    };
    // Main thread: caches what the worker read and runs the request's completion.
    void finish(uint64_t id, bool ok, int width, int height, const std::string& error);

    std::map<std::string, RefPtr<Texture>> textures_;
    // Completions stay on the main thread; the worker only sees ids and paths.
    std::map<uint64_t, Request> requests_;
    uint64_t nextId_ = 0;
    // Reads files and sizes only: Texture objects are made on the main thread.
    WorkerThread worker_;
};

} // namespace engine
