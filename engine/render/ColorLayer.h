#pragma once

#include "engine/core/Geometry.h"
#include "engine/scene/Scene.h"

namespace engine {

// A layer filled with one colour (dimmers, backdrops). Positioned like a Layer:
// the position names its lower-left corner.
class ColorLayer : public Layer {
public:
    // Sized to the visible area.
    static ColorLayer* create(const Color4B& color);
    static ColorLayer* create(const Color4B& color, float width, float height);

    bool initWithColor(const Color4B& color, float width, float height);
    std::string getClassName() const override { return "ColorLayer"; }

    // The colour with the layer's opacity as alpha.
    Color4B getColor4B() const { return {color_.r, color_.g, color_.b, opacity_}; }
};

} // namespace engine
