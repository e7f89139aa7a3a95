#include "menus/NoConnectLayer.h"

NoConnectLayer* NoConnectLayer::createLayer(int kind) { return BasicLayer::createLayer<NoConnectLayer>(kind); }

bool NoConnectLayer::init(int kind) {
    if (!BasicLayer::init()) return false;
    kind_ = kind;
    return true;
}

void NoConnectLayer::menuCall_func(engine::Ref* /*sender*/, engine::ui::TouchEventType /*type*/) {}
