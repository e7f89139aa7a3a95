#pragma once

#include "engine/ui/Widget.h"

#include <functional>

namespace engine::ui {

enum class TextFieldEventType { Attach, Detach, Insert, Delete };

// A one-line text input. There is no keyboard: the host and tests inject text
// with insertText. A tap attaches the field (the keyboard would come up). The
// maximum length counts UTF-8 characters, and inserted text is cut between
// characters, never inside one; a bad byte is kept as one U+FFFD.
class TextField : public Widget {
public:
    using EventCallback = std::function<void(TextField* sender, TextFieldEventType type)>;

    static TextField* create();
    static TextField* create(const std::string& placeholder, float fontSize, const std::string& fontName = "");
    TextField();

    std::string getClassName() const override { return "TextField"; }
    // The text, or the placeholder while the text is empty.
    bool getDisplayText(std::string& out) const override;
    // A size set by hand stays; otherwise it follows the shown text like a label.
    void setContentSize(const Size& size) override;

    void setPlaceholder(const std::string& text);
    const std::string& getPlaceholder() const { return placeholder_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setFontName(const std::string& name) { fontName_ = name; }
    const std::string& getFontName() const { return fontName_; }

    void setMaxLengthEnabled(bool enabled);
    bool isMaxLengthEnabled() const { return maxLengthEnabled_; }
    // Also switches the limit on; the text is cut to it.
    void setMaxLength(int characters);
    int getMaxLength() const { return maxLength_; }

    // Sets the text, cut to the maximum length; no event.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // Characters, not bytes.
    size_t getStringLength() const;

    // Appends as much as the maximum length allows; Insert when anything was added.
    void insertText(const std::string& text);
    // Removes the last character; Delete when there was one.
    void deleteBackward();
    void attachWithIME();
    void detachWithIME();
    bool isAttached() const { return attached_; }

    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }

protected:
    void onReleasedInside() override { attachWithIME(); }

private:
    void fireEvent(TextFieldEventType type);
    std::string limited(const std::string& text) const;
    void updateSize();

    std::string text_;
    std::string placeholder_;
    float fontSize_ = 20;
    std::string fontName_;
    bool maxLengthEnabled_ = false;
    int maxLength_ = 0;
    bool attached_ = false;
    bool fixedSize_ = false;
    EventCallback eventCallback_;
};

} // namespace engine::ui
