/*
 * Builds a layer with a size and a colour, splitting the RGBA value into the node's colour and
 * opacity. The overload without a size asks the Director for the visible area at the time of the
 * call.
 */
#include "engine/render/ColorLayer.h"

#include "engine/core/Log.h"
#include "engine/scene/Director.h"

namespace engine {

ColorLayer* ColorLayer::create(const Color4B& color) {
    Size s = Director::instance().getVisibleSize();
    return create(color, s.width, s.height);
}

ColorLayer* ColorLayer::create(const Color4B& color, float width, float height) {
    auto* l = new ColorLayer();
    if (!l->initWithColor(color, width, height)) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

bool ColorLayer::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    // Written as negated comparisons so that NaN is rejected too; 0 is allowed.
    if (!(width >= 0) || !(height >= 0)) {
        log("ColorLayer: bad size %gx%g", width, height);
        return false;
    }
    setContentSize({width, height});
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

} // namespace engine
