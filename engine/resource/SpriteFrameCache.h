#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/resource/Texture.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

// A named rectangle of a sheet texture.
class SpriteFrame : public Ref {
public:
    SpriteFrame(Texture* texture, Rect rect, bool rotated, Vec2 offset, Size originalSize);
    ~SpriteFrame() override;

    Texture* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    // The untrimmed size: what a sprite made from this frame measures.
    const Size& getOriginalSize() const { return originalSize_; }

private:
    RefPtr<Texture> texture_;
    Rect rect_;
    bool rotated_;
    Vec2 offset_;
    Size originalSize_;
};

// Frames of ".plist" sprite sheets, by frame name.
class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    // Reads the sheet and its texture (the plist's texture file name, else the
    // plist name with ".png"); false and one log line on any failure.
    bool addSpriteFramesWithFile(const std::string& plist);
    // Same, with a texture already loaded.
    bool addSpriteFramesWithFile(const std::string& plist, Texture* texture);
    bool isLoaded(const std::string& plist) const;
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeAll();
    // Null when no loaded sheet has the name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // Drops the sheets none of whose frames is used outside the cache.
    void removeUnusedSpriteFrames();
    size_t size() const { return frames_.size(); }

private:
    SpriteFrameCache();
    ~SpriteFrameCache();

    struct Entry {
        RefPtr<SpriteFrame> frame;
        std::string sheet;
    };
    // A frame name given again by a later sheet now means the later frame.
    std::map<std::string, Entry> frames_;
    std::map<std::string, std::vector<std::string>> sheets_;
};

} // namespace engine
