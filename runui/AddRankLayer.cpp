#include "runui/AddRankLayer.h"

AddRankLayer* AddRankLayer::createLayer() { return BasicLayer::createLayer<AddRankLayer>(); }

bool AddRankLayer::init() {
    if (!BasicLayer::init()) return false;
    return true;
}

void AddRankLayer::menuCall_func(engine::Ref* /*sender*/, engine::ui::TouchEventType /*type*/) {}
