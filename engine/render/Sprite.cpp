/*
 * Creates sprites and keeps their texture, rectangle, rotation flag and content size consistent.
 * The factories go through make(), which runs init() and then a step of their own; those steps end
 * in the same setters that callers use later. Each setter replaces the rectangle and size
 * together, while the flip flags stay as they are.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Log.h"
#include "engine/resource/SpriteFrameCache.h"
#include "engine/resource/Texture.h"
#include "engine/resource/TextureCache.h"

namespace engine {

namespace {

// Shared creation path: init is called on a sprite whose own init() has succeeded, and returning
// false deletes the sprite and yields null.
template <class Init>
Sprite* make(Init init) {
    auto* s = new Sprite();
    if (!s->init() || !init(s)) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

} // namespace

Sprite::Sprite() = default;

Sprite::~Sprite() = default;

bool Sprite::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

Sprite* Sprite::create() {
    return make([](Sprite*) { return true; });
}

Sprite* Sprite::create(const std::string& file) {
    return make([&](Sprite* s) {
        // The texture cache logs the one line when the image cannot be loaded.
        Texture* t = TextureCache::instance().addImage(file);
        // A null texture must stop here, because initWithTexture() accepts null and would produce
        // an empty sprite instead of a failure.
        return t && s->initWithTexture(t);
    });
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    if (!texture) {
        log("Sprite::createWithTexture: null texture");
        return nullptr;
    }
    return make([&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Sprite::createWithSpriteFrame: null frame");
        return nullptr;
    }
    return make([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrameByName(name);
    if (!frame) {
        log("Sprite: no sprite frame named %s", name.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

bool Sprite::initWithTexture(Texture* texture) {
    setTexture(texture);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    setSpriteFrame(frame);
    return true;
}

void Sprite::setTexture(Texture* texture) {
    texture_ = texture;
    // The old frame no longer describes what is shown, so getSpriteFrame() returns null from here
    // on.
    frame_.reset();
    rotated_ = false;
    rect_ = texture ? Rect(Vec2(), texture->getContentSize()) : Rect();
    setContentSize(rect_.size);
}

bool Sprite::setTexture(const std::string& file) {
    Texture* t = TextureCache::instance().addImage(file);
    if (!t) return false;
    setTexture(t);
    return true;
}

// Leaves the texture and the stored frame alone. The rectangle is taken as given, without a check
// against the texture's size.
void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    rotated_ = false;
    setContentSize(rect.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    // Unlike setTexture(), null does not clear the sprite here; it keeps what it had.
    if (!frame) {
        log("Sprite::setSpriteFrame: null frame");
        return;
    }
    frame_ = frame;
    texture_ = frame->getTexture();
    rect_ = frame->getRect();
    rotated_ = frame->isRotated();
    // The size can differ from rect_: a 64x64 image trimmed to 40x30 in its sheet still gives a
    // 64x64 content size, so layout does not shift with the trimming.
    setContentSize(frame->getOriginalSize());
}

bool Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrameByName(name);
    if (!frame) {
        log("Sprite: no sprite frame named %s", name.c_str());
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

} // namespace engine
