#include "runui/AccountLayer.h"

AccountLayer* AccountLayer::createLayer() { return BasicLayer::createLayer<AccountLayer>(); }

bool AccountLayer::init() {
    if (!BasicLayer::init()) return false;
    return true;
}

void AccountLayer::menuCall_func(engine::Ref* /*sender*/, engine::ui::TouchEventType /*type*/) {}
