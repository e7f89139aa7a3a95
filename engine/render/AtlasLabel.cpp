/*
 * Sizes a text label from a fixed glyph cell and holds the sheet texture it reads from. create()
 * runs init() and initWithCharMap(), and deletes the label if either fails.
 */
#include "engine/render/AtlasLabel.h"

#include "engine/core/Log.h"
#include "engine/resource/Texture.h"
#include "engine/resource/TextureCache.h"

namespace engine {

AtlasLabel* AtlasLabel::create(const std::string& text, const std::string& charMapFile, int glyphWidth,
                               int glyphHeight, char firstChar) {
    auto* l = new AtlasLabel();
    if (!l->init() || !l->initWithCharMap(text, charMapFile, glyphWidth, glyphHeight, firstChar)) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

AtlasLabel::AtlasLabel() = default;

AtlasLabel::~AtlasLabel() = default;

bool AtlasLabel::initWithCharMap(const std::string& text, const std::string& charMapFile, int glyphWidth,
                                 int glyphHeight, char firstChar) {
    if (glyphWidth <= 0 || glyphHeight <= 0) {
        log("AtlasLabel: bad glyph size %dx%d for %s", glyphWidth, glyphHeight, charMapFile.c_str());
        return false;
    }
    // The texture cache logs the one line when the sheet cannot be loaded.
    Texture* t = TextureCache::instance().addImage(charMapFile);
    // Nothing has been stored yet, so a failed load leaves the label's fields as they were.
    if (!t) return false;
    texture_ = t;
    glyphWidth_ = glyphWidth;
    glyphHeight_ = glyphHeight;
    firstChar_ = firstChar;
    // Comes after the cell size is stored, because setString() multiplies by it.
    setString(text);
    return true;
}

// With 16x24 cells, "120" gives 48 by 24. Empty text gives width 0 but keeps the height of one
// cell.
void AtlasLabel::setString(const std::string& text) {
    text_ = text;
    // One cell per byte: glyph sheets hold single-byte characters.
    setContentSize({static_cast<float>(glyphWidth_) * static_cast<float>(text_.size()),
                    static_cast<float>(glyphHeight_)});
}

} // namespace engine
