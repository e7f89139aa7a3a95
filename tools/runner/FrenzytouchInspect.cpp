// inspect frenzytouch: the run scene's frenzy touch layer.
#include "app/Global.h"
#include "run/GameLayer.h"
#include "run/GameScene.h"
#include "run/HeroTouchEventLayer.h"
#include "tools/runner/InspectCommands.h"

namespace runner {

bool inspectFrenzytouch(FieldWriter& out) {
    GameScene* scene = Global::getInstance()->gameScene;
    auto* layer = scene ? dynamic_cast<HeroTouchEventLayer*>(scene->getChildByTag(GameScene::TagTouchLayer)) : nullptr;
    if (!layer) return false;
    const engine::Vec2 last = layer->getLastTouchLocation();
    out.field("lastTouchLocation.x", last.x);
    out.field("lastTouchLocation.y", last.y);
    // The two flags that let a drag steer.
    const GameLayer* play = Global::getInstance()->gameLayer;
    out.field("crazyBlasting", play && play->getCrazyBlasting());
    out.field("arrivedLocation", play && play->getArrivedLocation());
    return true;
}

} // namespace runner
