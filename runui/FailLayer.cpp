#include "runui/FailLayer.h"

#include "app/GamedataUI.h"
#include "app/Global.h"

FailLayer* FailLayer::createLayer() { return BasicLayer::createLayer<FailLayer>(); }

bool FailLayer::init() { return BasicLayer::init(); }

void FailLayer::menuCall_func(engine::Ref* /*sender*/, engine::ui::TouchEventType /*type*/) {}

void FailLayer::removeSelf() {
    GamedataUI* profile = GamedataUI::getInstance();
    const int level = Global::getInstance()->getLevelId();
    profile->setfailnum(level, profile->getfailnum(level) + 1);
    BasicLayer::removeSelf();
}
