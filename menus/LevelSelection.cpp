#include "menus/LevelSelection.h"

LevelSelection* LevelSelection::createLayer() { return BasicLayer::createLayer<LevelSelection>(); }

bool LevelSelection::init() {
    if (!BasicLayer::init()) return false;
    return true;
}

void LevelSelection::menuCall_func(engine::Ref* /*sender*/, engine::ui::TouchEventType /*type*/) {}
