/*
 * Keeps a text's widget size in step with its text and font size until a caller sets a size by
 * hand.
 */
#include "engine/ui/Label.h"

#include "engine/render/TextLabel.h"

namespace engine::ui {

Label* Label::create() {
    auto* l = new Label();
    if (!l->init()) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

Label* Label::create(const std::string& text, float fontSize, const std::string& fontName) {
    Label* l = create();
    if (!l) return nullptr;
    l->fontName_ = fontName;
    l->fontSize_ = fontSize;
    l->setString(text);
    return l;
}

bool Label::getDisplayText(std::string& out) const {
    out = text_;
    return true;
}

// Calls from outside land here and pin the size; updateSize goes to Widget::setContentSize
// directly, so an estimate never pins it.
void Label::setContentSize(const Size& size) {
    fixedSize_ = true;
    Widget::setContentSize(size);
}

void Label::setString(const std::string& text) {
    text_ = text;
    updateSize();
}

void Label::setFontSize(float size) {
    fontSize_ = size;
    updateSize();
}

void Label::updateSize() {
    if (!fixedSize_) Widget::setContentSize(TextLabel::measure(text_, fontSize_));
}

} // namespace engine::ui
