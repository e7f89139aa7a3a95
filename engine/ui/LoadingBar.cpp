/*
 * Stores a bar image with a percent and a fill direction, and works out from them which part
 * shows.
 */
#include "engine/ui/LoadingBar.h"

#include "engine/resource/Texture.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

LoadingBar* LoadingBar::create() {
    auto* b = new LoadingBar();
    if (!b->init()) {
        delete b;
        return nullptr;
    }
    b->autorelease();
    return b;
}

LoadingBar* LoadingBar::create(const std::string& file, float percent) {
    LoadingBar* b = create();
    if (!b) return nullptr;
    b->loadTexture(file);
    b->setPercent(percent);
    return b;
}

bool LoadingBar::loadTexture(const std::string& file) {
    image_ = file;
    texture_ = loadImage(file);
    if (texture_) setContentSize(texture_->getContentSize());
    return texture_ || file.empty();
}

float LoadingBar::getShownPercent() const {
    // Tested apart because clamp would let a NaN through.
    if (std::isnan(percent_)) return 0;
    return std::clamp(percent_, 0.0f, 100.0f);
}

Rect LoadingBar::getShownRect() const {
    const float w = size_.width * getShownPercent() / 100.0f;
    // A right-filling bar is moved so its right edge stays put: 200 wide at 25 percent shows 50,
    // starting at 150.
    const float x = direction_ == Direction::Left ? 0 : size_.width - w;
    return {x, 0, w, size_.height};
}

} // namespace engine::ui
