#include "menus/RoPeRiUI.h"

RoPeRiUI* RoPeRiUI::createLayer(int mode) { return BasicLayer::createLayer<RoPeRiUI>(mode); }

bool RoPeRiUI::init(int mode) {
    // The strip takes no key events: the engine layer is initialised directly.
    if (!engine::Layer::init()) return false;
    mode_ = mode;
    return true;
}

void RoPeRiUI::menuCall_func(engine::Ref* /*sender*/, engine::ui::TouchEventType /*type*/) {}
