/*
 * Keeps three image names with their textures and picks the name to show from the widget's bright
 * and highlighted flags. Each load method stores the name before it tries the image, and
 * getShownImage falls back on empty names alone, so a name whose image did not load is still
 * returned.
 */
#include "engine/ui/Button.h"

#include "engine/resource/Texture.h"

namespace engine::ui {

Button* Button::create() {
    auto* b = new Button();
    if (!b->init()) {
        delete b;
        return nullptr;
    }
    b->autorelease();
    return b;
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    Button* b = create();
    if (b) b->loadTextures(normal, pressed, disabled);
    return b;
}

Button::Button() { setTouchEnabled(true); }

bool Button::getDisplayText(std::string& out) const {
    // Without a title, out is left untouched.
    if (title_.empty()) return false;
    out = title_;
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    loadTextureNormal(normal);
    loadTexturePressed(pressed);
    loadTextureDisabled(disabled);
}

void Button::loadTextureNormal(const std::string& file) {
    normalImage_ = file;
    normalTexture_ = loadImage(file);
    if (normalTexture_) setContentSize(normalTexture_->getContentSize());
}

void Button::loadTexturePressed(const std::string& file) {
    pressedImage_ = file;
    pressedTexture_ = loadImage(file);
}

void Button::loadTextureDisabled(const std::string& file) {
    disabledImage_ = file;
    disabledTexture_ = loadImage(file);
}

Button::State Button::getState() const {
    // Brightness is tested first, so a button that is highlighted but not bright reports Disabled.
    if (!isBright()) return State::Disabled;
    return isHighlighted() ? State::Pressed : State::Normal;
}

// The result refers to a member, so loading that look again changes what the caller holds.
const std::string& Button::getShownImage() const {
    switch (getState()) {
    case State::Disabled:
        return disabledImage_.empty() ? normalImage_ : disabledImage_;
    case State::Pressed:
        return pressedImage_.empty() ? normalImage_ : pressedImage_;
    case State::Normal:
        break;
    }
    return normalImage_;
}

} // namespace engine::ui
