#pragma once

#include "engine/ui/Widget.h"

namespace engine::ui {

// A container widget with an optional background colour or image. A clipping
// panel keeps its children's touches inside its rectangle; a panel that
// ignores touches never claims one itself, whatever its touch flag says.
class Panel : public Widget {
public:
    static Panel* create();
    Panel();

    std::string getClassName() const override { return "Panel"; }

    void setBackgroundColor(const Color4B& color);
    void removeBackgroundColor() { hasBackgroundColor_ = false; }
    bool hasBackgroundColor() const { return hasBackgroundColor_; }
    const Color4B& getBackgroundColor() const { return backgroundColor_; }

    // The image is drawn stretched over the panel; it does not change the size.
    // False when it could not be loaded (the name is kept).
    bool setBackgroundImage(const std::string& file);
    const std::string& getBackgroundImage() const { return backgroundImage_; }
    Texture* getBackgroundTexture() const { return backgroundTexture_.get(); }

    void setClippingEnabled(bool enabled) { clipping_ = enabled; }
    bool isClippingEnabled() const { return clipping_; }
    void setIgnoreTouches(bool ignore) { ignoreTouches_ = ignore; }
    bool isIgnoreTouches() const { return ignoreTouches_; }

protected:
    bool onTouchBegan(Touch* touch) override;
    bool clipsTouches() const override { return clipping_; }

private:
    bool hasBackgroundColor_ = false;
    Color4B backgroundColor_;
    std::string backgroundImage_;
    RefPtr<Texture> backgroundTexture_;
    bool clipping_ = false;
    bool ignoreTouches_ = false;
};

} // namespace engine::ui
