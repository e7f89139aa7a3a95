#pragma once

#include "engine/ui/Widget.h"

namespace engine::ui {

// A text widget in a system font. Until a size is set by hand the size is
// estimated from the text as engine::TextLabel does: a code point below U+0080
// is half the font size wide, any other one the full font size; each line,
// the first included, is 1.2 font sizes high.
class Label : public Widget {
public:
    static Label* create();
    static Label* create(const std::string& text, float fontSize, const std::string& fontName = "");

    std::string getClassName() const override { return "Label"; }
    bool getDisplayText(std::string& out) const override;
    // A size set by hand stays, whatever the text becomes.
    void setContentSize(const Size& size) override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setFontName(const std::string& name) { fontName_ = name; }
    const std::string& getFontName() const { return fontName_; }
    void setTextColor(const Color3B& color) { textColor_ = color; }
    const Color3B& getTextColor() const { return textColor_; }

private:
    void updateSize();

    std::string text_;
    float fontSize_ = 20;
    std::string fontName_;
    Color3B textColor_;
    bool fixedSize_ = false;
};

} // namespace engine::ui
