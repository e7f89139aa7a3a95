#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {

// An image known to the engine. Nothing is drawn, so only its size matters.
class Texture : public Ref {
public:
    Texture(std::string path, int width, int height) : path_(std::move(path)), width_(width), height_(height) {}

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
    // The key it is cached under (the name it was added with).
    const std::string& getPath() const { return path_; }

private:
    std::string path_;
    int width_;
    int height_;
};

} // namespace engine
