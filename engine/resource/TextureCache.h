#pragma once

#include "engine/resource/Texture.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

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
    Texture* getTextureForKey(const std::string& file) const;
    // Drops textures nothing else holds.
    void removeUnusedTextures();
    void removeTextureForKey(const std::string& file);
    void removeAllTextures();
    size_t size() const { return textures_.size(); }

    // Waits until the worker has nothing left (tests).
    void waitForAsync();

private:
    TextureCache();
    // (implementation details are free to change)
    std::map<std::string, Texture*> textures_;
    std::thread worker_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
};

} // namespace engine
