#include "online/RankingLayer.h"

#include "app/GameTypes.h"
#include "app/GamedataUI.h"
#include "app/HubScene.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"

RankingLayer* RankingLayer::createLayer() { return BasicLayer::createLayer<RankingLayer>(); }

bool RankingLayer::init() { return BasicLayer::init(); }

void RankingLayer::menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (node && type == engine::ui::TouchEventType::Ended) buttonEvent(node->getName());
}

void RankingLayer::buttonEvent(const std::string& name) {
    if (name.rfind("Button_Return", 0) != 0) return;
    if (getTag() == ViewRankingFromMap) nextscene(2);
    if (getTag() == ViewRankingFromTitle) nextscene(1);
}

void RankingLayer::nextscene(int way) {
    if (way != 1 && way != 2) return;
    HubScene* hub = GamedataUI::getInstance()->hubScene;
    if (!hub) {
        engine::log("RankingLayer: no hub to return to");
        return;
    }
    // Removing our own tag below may release this layer.
    engine::RefPtr<RankingLayer> hold(this);
    if (way == 1) {
        hub->ShowView(ViewTitle);
        hub->removeChildByTag(ViewRankingFromTitle);
    } else {
        hub->ShowView(ViewLevelMap);
        hub->removeChildByTag(ViewRankingFromMap);
    }
}
