#include "runui/WinLayer.h"

WinLayer* WinLayer::createLayer() { return BasicLayer::createLayer<WinLayer>(); }

bool WinLayer::init() {
    if (!BasicLayer::init()) return false;
    return true;
}

void WinLayer::menuCall_func(engine::Ref* /*sender*/, engine::ui::TouchEventType /*type*/) {}
