#pragma once

#include "engine/ui/Widget.h"

namespace engine::ui {

// A bar image shown in part. The percent is kept exactly as set, below 0 and
// above 100 included; only what is shown is held to 0..100.
class LoadingBar : public Widget {
public:
    // Left fills from the left edge, Right from the right edge.
    enum class Direction { Left, Right };

    static LoadingBar* create();
    static LoadingBar* create(const std::string& file, float percent = 100);

    std::string getClassName() const override { return "LoadingBar"; }

    // The size is the image's; when it cannot be loaded the size already set stays.
    bool loadTexture(const std::string& file);
    const std::string& getImage() const { return image_; }
    Texture* getTexture() const { return texture_.get(); }

    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }
    void setPercent(float percent) { percent_ = percent; }
    float getPercent() const { return percent_; }
    // The percent held to 0..100.
    float getShownPercent() const;
    // The part of the bar shown, in the bar's own space.
    Rect getShownRect() const;

private:
    std::string image_;
    RefPtr<Texture> texture_;
    Direction direction_ = Direction::Left;
    float percent_ = 100;
};

} // namespace engine::ui
