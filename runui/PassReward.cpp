#include "runui/PassReward.h"

PassReward* PassReward::createLayer() { return BasicLayer::createLayer<PassReward>(); }

bool PassReward::init() {
    if (!BasicLayer::init()) return false;
    return true;
}

void PassReward::menuCall_func(engine::Ref* /*sender*/, engine::ui::TouchEventType /*type*/) {}
