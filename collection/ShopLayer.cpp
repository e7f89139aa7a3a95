#include "collection/ShopLayer.h"

ShopLayer* ShopLayer::createLayer(int shopFrom) { return BasicLayer::createLayer<ShopLayer>(shopFrom); }

bool ShopLayer::init(int shopFrom) {
    if (!BasicLayer::init()) return false;
    shopFrom_ = shopFrom;
    return true;
}

void ShopLayer::menuCall_func(engine::Ref* /*sender*/, engine::ui::TouchEventType /*type*/) {}
