/*
 * Estimates a label's size from its text without consulting a font. Changes to the text, font size
 * or dimensions end in updateSize(), which takes the result of measure() and lets positive
 * dimensions override it per axis.
 */
#include "engine/render/TextLabel.h"

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

#include <algorithm>

namespace engine {

TextLabel* TextLabel::create(const std::string& text, const std::string& fontName, float fontSize) {
    auto* l = new TextLabel();
    if (!l->init() || !l->initWithFont(text, fontName, fontSize)) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

bool TextLabel::initWithFont(const std::string& text, const std::string& fontName, float fontSize) {
    // The negated test also rejects NaN, which a plain "fontSize <= 0" would let through.
    if (!(fontSize > 0)) {
        log("TextLabel: bad font size %g", static_cast<double>(fontSize));
        return false;
    }
    setAnchorPoint({0.5f, 0.5f});
    fontName_ = fontName;
    fontSize_ = fontSize;
    text_ = text;
    updateSize();
    return true;
}

// Widths are summed in units of the font size and scaled at the end. At size 20, "Abc\né" has
// lines of 1.5 and 1.0, so it measures 30 by 48.
Size TextLabel::measure(const std::string& text, float fontSize) {
    double widest = 0;
    double line = 0;
    // Starts at 1, so empty text still has the height of one line, and a trailing '\n' adds
    // another.
    size_t lines = 1;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
            ++i;
            continue;
        }
        const Utf8::Decoded d = Utf8::decode(text, i);
        line += d.code < 0x80 ? 0.5 : 1.0;
        i += d.length;
    }
    // The last line has no '\n' after it, so it is compared here.
    widest = std::max(widest, line);
    return {static_cast<float>(widest * fontSize), static_cast<float>(static_cast<double>(lines) * fontSize * 1.2)};
}

void TextLabel::setString(const std::string& text) {
    text_ = text;
    updateSize();
}

void TextLabel::setFontSize(float size) {
    if (!(size > 0)) {
        log("TextLabel: bad font size %g", static_cast<double>(size));
        return;
    }
    fontSize_ = size;
    updateSize();
}

void TextLabel::setDimensions(float width, float height) {
    // Negative values become 0, which selects the estimate on that axis.
    dimensions_ = {std::max(0.0f, width), std::max(0.0f, height)};
    updateSize();
}

void TextLabel::updateSize() {
    Size s = measure(text_, fontSize_);
    if (dimensions_.width > 0) s.width = dimensions_.width;
    if (dimensions_.height > 0) s.height = dimensions_.height;
    setContentSize(s);
}

} // namespace engine
