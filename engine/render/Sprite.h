#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

class SpriteFrame;
class Texture;

// An image on screen: a texture, or a rectangle of one. Its content size is
// the image's, so hit boxes and layouts follow the art. Anchored at its centre.
class Sprite : public Node {
public:
    // An empty sprite; its texture is set later.
    static Sprite* create();
    // Null and one log line when the image is missing or unreadable.
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Null and one log line when no loaded sheet has the frame.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    Sprite();
    ~Sprite() override;
    bool init() override;
    std::string getClassName() const override { return "Sprite"; }

    // The whole texture becomes the rectangle and the content size; null clears it.
    void setTexture(Texture* texture);
    // False (the sprite unchanged) when the image cannot be loaded.
    bool setTexture(const std::string& file);
    Texture* getTexture() const { return texture_.get(); }
    // Shows a rectangle of the current texture; the content size follows it.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return rect_; }

    // The frame's texture and rectangle; the content size is its untrimmed size.
    void setSpriteFrame(SpriteFrame* frame);
    // False (the sprite unchanged) when no loaded sheet has the frame.
    bool setSpriteFrame(const std::string& name);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    bool isTextureRectRotated() const { return rotated_; }

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

private:
    bool initWithTexture(Texture* texture);
    bool initWithSpriteFrame(SpriteFrame* frame);
    RefPtr<Texture> texture_;
    RefPtr<SpriteFrame> frame_;
    Rect rect_;
    bool rotated_ = false;
    bool flippedX_ = false;
    bool flippedY_ = false;
};

} // namespace engine
