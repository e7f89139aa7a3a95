/*
 * Keeps a glyph-sheet label's content size in step with its text and cell size: setProperty and
 * setString store their values first, then updateSize computes from the stored fields.
 */
#include "engine/ui/AtlasLabel.h"

#include "engine/resource/Texture.h"

namespace engine::ui {

AtlasLabel* AtlasLabel::create() {
    auto* l = new AtlasLabel();
    if (!l->init()) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

AtlasLabel* AtlasLabel::create(const std::string& text, const std::string& glyphSheet, float glyphWidth,
                               float glyphHeight, char firstChar) {
    AtlasLabel* l = create();
    if (l) l->setProperty(text, glyphSheet, glyphWidth, glyphHeight, firstChar);
    return l;
}

bool AtlasLabel::getDisplayText(std::string& out) const {
    out = text_;
    return true;
}

void AtlasLabel::setProperty(const std::string& text, const std::string& glyphSheet, float glyphWidth,
                             float glyphHeight, char firstChar) {
    sheet_ = glyphSheet;
    texture_ = loadImage(glyphSheet);
    glyphWidth_ = glyphWidth;
    glyphHeight_ = glyphHeight;
    firstChar_ = firstChar;
    text_ = text;
    updateSize();
}

void AtlasLabel::setString(const std::string& text) {
    text_ = text;
    updateSize();
}

void AtlasLabel::updateSize() {
    // The width counts bytes of the string, not decoded characters: "250" with cells of 12 by 16
    // gives 36 by 16, and an empty text gives 0 by 16.
    setContentSize({glyphWidth_ * static_cast<float>(text_.size()), glyphHeight_});
}

} // namespace engine::ui
