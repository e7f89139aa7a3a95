#include "menus/TitleLayer.h"

#include "app/GamedataUI.h"

TitleLayer* TitleLayer::createLayer() { return BasicLayer::createLayer<TitleLayer>(); }

bool TitleLayer::init() {
    if (!BasicLayer::init()) return false;
    // Later hub entries no longer open on the title.
    GamedataUI::getInstance()->firstTitleOfLaunch = false;
    return true;
}

void TitleLayer::menuCall_func(engine::Ref* /*sender*/, engine::ui::TouchEventType /*type*/) {}
