/*
 * Flips a selected flag whenever onReleasedInside runs and hands the new state to one callback;
 * only the background image sets the size.
 */
#include "engine/ui/CheckBox.h"

#include "engine/resource/Texture.h"

namespace engine::ui {

CheckBox* CheckBox::create() {
    auto* c = new CheckBox();
    if (!c->init()) {
        delete c;
        return nullptr;
    }
    c->autorelease();
    return c;
}

CheckBox* CheckBox::create(const std::string& background, const std::string& cross) {
    CheckBox* c = create();
    if (c) c->loadTextures(background, cross);
    return c;
}

CheckBox::CheckBox() { setTouchEnabled(true); }

void CheckBox::loadTextures(const std::string& background, const std::string& cross) {
    backgroundImage_ = background;
    backgroundTexture_ = loadImage(background);
    if (backgroundTexture_) setContentSize(backgroundTexture_->getContentSize());
    crossImage_ = cross;
    crossTexture_ = loadImage(cross);
}

void CheckBox::onReleasedInside() {
    selected_ = !selected_;
    if (!eventCallback_) return;
    // Calling a local copy lets the callback replace eventCallback_ without destroying the
    // function that is running.
    EventCallback callback = eventCallback_;
    // Holds a reference so the widget survives the call even if the callback drops the others.
    RefPtr<Widget> keep(this);
    callback(this, selected_ ? CheckBoxEventType::Selected : CheckBoxEventType::Unselected);
}

} // namespace engine::ui
