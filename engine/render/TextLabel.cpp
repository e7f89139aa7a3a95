#include "engine/render/TextLabel.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

namespace {

// Length of the UTF-8 sequence at s[i], or 1 for a byte that starts none.
size_t sequenceLength(const std::string& s, size_t i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 1;
    for (size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 1;
    }
    return n;
}

} // namespace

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

Size TextLabel::measure(const std::string& text, float fontSize) {
    double widest = 0;
    double line = 0;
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
        size_t n = sequenceLength(text, i);
        line += c < 0x80 ? 0.5 : 1.0;
        i += n;
    }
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
