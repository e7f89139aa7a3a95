#pragma once

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

class Texture;

// A label drawn from a glyph sheet: one fixed-size cell per character, the
// cells in character order from firstChar on. Anchored at its lower left.
class AtlasLabel : public Node {
public:
    // Null and one log line when the sheet is missing or the glyph size is not positive.
    static AtlasLabel* create(const std::string& text, const std::string& charMapFile, int glyphWidth,
                              int glyphHeight, char firstChar);

    AtlasLabel();
    ~AtlasLabel() override;
    bool initWithCharMap(const std::string& text, const std::string& charMapFile, int glyphWidth, int glyphHeight,
                         char firstChar);
    std::string getClassName() const override { return "AtlasLabel"; }
    bool getDisplayText(std::string& out) const override {
        out = text_;
        return true;
    }

    // The content size becomes glyphWidth per character by glyphHeight.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    Texture* getTexture() const { return texture_.get(); }
    int getGlyphWidth() const { return glyphWidth_; }
    int getGlyphHeight() const { return glyphHeight_; }
    char getFirstChar() const { return firstChar_; }

private:
    std::string text_;
    RefPtr<Texture> texture_;
    int glyphWidth_ = 0;
    int glyphHeight_ = 0;
    char firstChar_ = '0';
};

} // namespace engine
