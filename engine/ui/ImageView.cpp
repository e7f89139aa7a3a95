/*
 * Creates image widgets and gives them the size of the texture they load.
 */
#include "engine/ui/ImageView.h"

#include "engine/resource/Texture.h"

namespace engine::ui {

ImageView* ImageView::create() {
    auto* v = new ImageView();
    if (!v->init()) {
        delete v;
        return nullptr;
    }
    v->autorelease();
    return v;
}

ImageView* ImageView::create(const std::string& file) {
    ImageView* v = create();
    if (v) v->loadTexture(file);
    return v;
}

bool ImageView::loadTexture(const std::string& file) {
    image_ = file;
    texture_ = loadImage(file);
    if (texture_) setContentSize(texture_->getContentSize());
    // An empty name counts as success, since it asks for no image; any other name needs a texture.
    return texture_ || file.empty();
}

} // namespace engine::ui
