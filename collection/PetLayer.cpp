#include "collection/PetLayer.h"

PetLayer* PetLayer::createLayer() { return BasicLayer::createLayer<PetLayer>(); }

bool PetLayer::init() {
    if (!BasicLayer::init()) return false;
    return true;
}

void PetLayer::menuCall_func(engine::Ref* /*sender*/, engine::ui::TouchEventType /*type*/) {}
