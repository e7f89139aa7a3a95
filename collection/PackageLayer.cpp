#include "collection/PackageLayer.h"

PackageLayer* PackageLayer::createLayer(int kind) { return BasicLayer::createLayer<PackageLayer>(kind); }

bool PackageLayer::init(int kind) {
    if (!engine::Layer::init()) return false;
    kind_ = kind;
    return true;
}

void PackageLayer::menuCall_func(engine::Ref* /*sender*/, engine::ui::TouchEventType /*type*/) {}
