#pragma once

#include "engine/scene/Node.h"

#include <string>

namespace engine {

enum class TextAlignment { Left, Center, Right };
enum class TextVerticalAlignment { Top, Center, Bottom };

// A label in a system font. Nothing is drawn, so its size is an estimate that
// depends only on the text: each code point below U+0080 is fontSize * 0.5
// wide and any other fontSize * 1.0; the widest line sets the width, and the
// height is the number of lines (split on '\n') times fontSize * 1.2.
// Dimensions other than 0 replace the estimate on their axis. Anchored at its centre.
class TextLabel : public Node {
public:
    // Null and one log line when the font size is not positive.
    static TextLabel* create(const std::string& text, const std::string& fontName, float fontSize);

    bool initWithFont(const std::string& text, const std::string& fontName, float fontSize);
    std::string getClassName() const override { return "TextLabel"; }
    bool getDisplayText(std::string& out) const override {
        out = text_;
        return true;
    }

    // UTF-8; a bad byte reads as U+FFFD, so it counts as one wide code point.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // Ignored with one log line when not positive.
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    const std::string& getFontName() const { return fontName_; }
    void setHorizontalAlignment(TextAlignment a) { alignment_ = a; }
    TextAlignment getHorizontalAlignment() const { return alignment_; }
    // Where the text sits inside taller dimensions; stored only, nothing is drawn.
    void setVerticalAlignment(TextVerticalAlignment a) { verticalAlignment_ = a; }
    TextVerticalAlignment getVerticalAlignment() const { return verticalAlignment_; }
    // 0 means the estimate on that axis.
    void setDimensions(float width, float height);
    Size getDimensions() const { return dimensions_; }

    // The estimated size of a text, without dimensions.
    static Size measure(const std::string& text, float fontSize);

private:
    void updateSize();

    std::string text_;
    std::string fontName_;
    float fontSize_ = 12;
    TextAlignment alignment_ = TextAlignment::Left;
    TextVerticalAlignment verticalAlignment_ = TextVerticalAlignment::Top;
    Size dimensions_;
};

} // namespace engine
