/*
 * Holds a line of text, cuts it to a character limit and reports edits to one handler. A change of
 * text, placeholder or font size ends in updateSize, so the widget's size follows what is shown
 * until a size is set by hand. Edits and attach changes store their new state first and fire the
 * event last, so a handler sees the finished result.
 */
#include "engine/ui/TextField.h"

#include "engine/render/TextLabel.h"
#include "engine/core/Utf8.h"

#include <algorithm>

namespace engine::ui {

TextField* TextField::create() {
    auto* f = new TextField();
    if (!f->init()) {
        delete f;
        return nullptr;
    }
    f->autorelease();
    return f;
}

TextField* TextField::create(const std::string& placeholder, float fontSize, const std::string& fontName) {
    TextField* f = create();
    if (!f) return nullptr;
    f->fontName_ = fontName;
    f->fontSize_ = fontSize;
    // The font size is set before this call because setPlaceholder measures the label with it.
    f->setPlaceholder(placeholder);
    return f;
}

TextField::TextField() { setTouchEnabled(true); }

bool TextField::getDisplayText(std::string& out) const {
    out = text_.empty() ? placeholder_ : text_;
    return true;
}

void TextField::setContentSize(const Size& size) {
    fixedSize_ = true;
    Widget::setContentSize(size);
}

void TextField::setPlaceholder(const std::string& text) {
    placeholder_ = text;
    updateSize();
}

void TextField::setFontSize(float size) {
    fontSize_ = size;
    updateSize();
}

void TextField::setMaxLengthEnabled(bool enabled) {
    maxLengthEnabled_ = enabled;
    text_ = limited(text_);
    updateSize();
}

void TextField::setMaxLength(int characters) {
    maxLength_ = std::max(0, characters);
    setMaxLengthEnabled(true);
}

void TextField::setString(const std::string& text) {
    text_ = limited(text);
    updateSize();
}

size_t TextField::getStringLength() const { return Utf8::length(text_); }

void TextField::insertText(const std::string& text) {
    std::string next = limited(text_ + text);
    // With a limit of 3 and "ab" held, inserting "cd" gives "abc"; with "abc" already held the
    // result is no longer, so no event fires.
    if (next.size() <= text_.size()) return;
    text_ = std::move(next);
    updateSize();
    fireEvent(TextFieldEventType::Insert);
}

void TextField::deleteBackward() {
    const size_t n = Utf8::length(text_);
    if (n == 0) return;
    text_ = Utf8::prefix(text_, n - 1);
    updateSize();
    fireEvent(TextFieldEventType::Delete);
}

void TextField::attachWithIME() {
    if (attached_) return;
    attached_ = true;
    fireEvent(TextFieldEventType::Attach);
}

void TextField::detachWithIME() {
    if (!attached_) return;
    attached_ = false;
    fireEvent(TextFieldEventType::Detach);
}

std::string TextField::limited(const std::string& text) const {
    // A character takes at least one byte, so the byte count is a limit that cuts nothing.
    const size_t limit = maxLengthEnabled_ ? static_cast<size_t>(maxLength_) : text.size();
    return Utf8::prefix(text, limit);
}

void TextField::updateSize() {
    // The base version is named because this class's own setContentSize would set fixedSize_ and
    // stop later resizing.
    if (!fixedSize_) Widget::setContentSize(TextLabel::measure(text_.empty() ? placeholder_ : text_, fontSize_));
}

void TextField::fireEvent(TextFieldEventType type) {
    if (!eventCallback_) return;
    // The copy stays callable if the handler replaces itself through addEventListener.
    EventCallback callback = eventCallback_;
    RefPtr<Widget> keep(this);
    callback(this, type);
}

} // namespace engine::ui
