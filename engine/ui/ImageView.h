#pragma once

#include "engine/ui/Widget.h"

namespace engine::ui {

// A still image. Its size is the image's; when the image cannot be loaded the
// size already set stays, so a layout's given size still holds.
class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& file);

    std::string getClassName() const override { return "ImageView"; }

    // False when the image could not be loaded (the name is kept).
    bool loadTexture(const std::string& file);
    const std::string& getImage() const { return image_; }
    Texture* getTexture() const { return texture_.get(); }

private:
    std::string image_;
    RefPtr<Texture> texture_;
};

} // namespace engine::ui
