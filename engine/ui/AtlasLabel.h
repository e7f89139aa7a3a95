#pragma once

#include "engine/ui/Widget.h"

namespace engine::ui {

// Text drawn from a glyph sheet: a row of equal cells holding consecutive
// characters from the first one. Each character takes one cell, so the size is
// (characters x glyph width) by glyph height.
class AtlasLabel : public Widget {
public:
    static AtlasLabel* create();
    static AtlasLabel* create(const std::string& text, const std::string& glyphSheet, float glyphWidth,
                              float glyphHeight, char firstChar);

    std::string getClassName() const override { return "AtlasLabel"; }
    bool getDisplayText(std::string& out) const override;

    void setProperty(const std::string& text, const std::string& glyphSheet, float glyphWidth, float glyphHeight,
                     char firstChar);
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }

    const std::string& getGlyphSheet() const { return sheet_; }
    Texture* getTexture() const { return texture_.get(); }
    float getGlyphWidth() const { return glyphWidth_; }
    float getGlyphHeight() const { return glyphHeight_; }
    char getFirstChar() const { return firstChar_; }

private:
    void updateSize();

    std::string text_;
    std::string sheet_;
    RefPtr<Texture> texture_;
    float glyphWidth_ = 0;
    float glyphHeight_ = 0;
    char firstChar_ = '0';
};

} // namespace engine::ui
