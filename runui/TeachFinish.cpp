#include "runui/TeachFinish.h"

TeachFinish* TeachFinish::createLayer() { return BasicLayer::createLayer<TeachFinish>(); }

bool TeachFinish::init() {
    if (!BasicLayer::init()) return false;
    return true;
}

void TeachFinish::menuCall_func(engine::Ref* /*sender*/, engine::ui::TouchEventType /*type*/) {}
