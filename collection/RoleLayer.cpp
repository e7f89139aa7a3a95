#include "collection/RoleLayer.h"

RoleLayer* RoleLayer::createLayer() { return BasicLayer::createLayer<RoleLayer>(); }

bool RoleLayer::init() {
    if (!BasicLayer::init()) return false;
    return true;
}

void RoleLayer::menuCall_func(engine::Ref* /*sender*/, engine::ui::TouchEventType /*type*/) {}
