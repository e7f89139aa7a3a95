/*
 * Holds a container's background and decides whether it may claim touches.
 */
#include "engine/ui/Panel.h"

#include "engine/resource/Texture.h"

namespace engine::ui {

Panel* Panel::create() {
    auto* p = new Panel();
    if (!p->init()) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

// Places the panel by its lower left corner.
Panel::Panel() { anchor_ = {0, 0}; }

void Panel::setBackgroundColor(const Color4B& color) {
    backgroundColor_ = color;
    hasBackgroundColor_ = true;
}

bool Panel::setBackgroundImage(const std::string& file) {
    backgroundImage_ = file;
    backgroundTexture_ = loadImage(file);
    return backgroundTexture_ || file.empty();
}

bool Panel::onTouchBegan(Touch* touch) {
    // Refused before Widget sees it, so no touch state starts.
    if (ignoreTouches_) return false;
    return Widget::onTouchBegan(touch);
}

} // namespace engine::ui
