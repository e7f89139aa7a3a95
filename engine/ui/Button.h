#pragma once

#include "engine/ui/Widget.h"

namespace engine::ui {

// A touchable image with three looks and an optional title. Its size comes
// from the normal image; when that cannot be loaded the size already set stays.
class Button : public Widget {
public:
    enum class State { Normal, Pressed, Disabled };

    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "");
    Button();

    std::string getClassName() const override { return "Button"; }
    bool getDisplayText(std::string& out) const override;

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);
    void loadTextureNormal(const std::string& file);
    void loadTexturePressed(const std::string& file);
    void loadTextureDisabled(const std::string& file);
    const std::string& getNormalImage() const { return normalImage_; }
    const std::string& getPressedImage() const { return pressedImage_; }
    const std::string& getDisabledImage() const { return disabledImage_; }
    Texture* getNormalTexture() const { return normalTexture_.get(); }

    // Not bright shows the disabled look; highlighted shows the pressed look.
    State getState() const;
    // The image of the current look; a look without its own image shows the normal one.
    const std::string& getShownImage() const;

    void setTitleText(const std::string& text) { title_ = text; }
    const std::string& getTitleText() const { return title_; }
    void setTitleFontSize(float size) { titleFontSize_ = size; }
    float getTitleFontSize() const { return titleFontSize_; }
    void setTitleColor(const Color3B& color) { titleColor_ = color; }
    const Color3B& getTitleColor() const { return titleColor_; }

private:
    std::string normalImage_;
    std::string pressedImage_;
    std::string disabledImage_;
    RefPtr<Texture> normalTexture_;
    RefPtr<Texture> pressedTexture_;
    RefPtr<Texture> disabledTexture_;
    std::string title_;
    float titleFontSize_ = 20;
    Color3B titleColor_;
};

} // namespace engine::ui
