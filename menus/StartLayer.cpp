#include "menus/StartLayer.h"

StartLayer* StartLayer::createLayer() { return BasicLayer::createLayer<StartLayer>(); }

bool StartLayer::init() {
    if (!BasicLayer::init()) return false;
    return true;
}

void StartLayer::menuCall_func(engine::Ref* /*sender*/, engine::ui::TouchEventType /*type*/) {}
