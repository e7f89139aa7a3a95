#include "collection/RideLayer.h"

RideLayer* RideLayer::createLayer() { return BasicLayer::createLayer<RideLayer>(); }

bool RideLayer::init() {
    if (!BasicLayer::init()) return false;
    return true;
}

void RideLayer::menuCall_func(engine::Ref* /*sender*/, engine::ui::TouchEventType /*type*/) {}
