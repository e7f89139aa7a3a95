#include "online/MatchLayer.h"

MatchLayer* MatchLayer::createLayer() { return BasicLayer::createLayer<MatchLayer>(); }

bool MatchLayer::init() {
    if (!BasicLayer::init()) return false;
    return true;
}

void MatchLayer::menuCall_func(engine::Ref* /*sender*/, engine::ui::TouchEventType /*type*/) {}
