// inspect death: where the running run stands after a death, and its revive
// offer for carried items while it is open.
#include "app/GamedataUI.h"
#include "app/Global.h"
#include "run/GameScene.h"
#include "runui/AfterDeathLayer.h"
#include "tools/runner/InspectCommands.h"

namespace runner {

namespace {

// Reports the scene's death state, the screen shown for it and, when there is one, the revive
// offer. All of it hangs on the registered game scene; without one the command returns false and
// writes nothing. The two screens are found as tagged children of that scene.
const char* stateName(GameScene::DeathState state) {
    switch (state) {
        case GameScene::DeathState::Alive: return "alive";
        case GameScene::DeathState::Dying: return "dying";
        case GameScene::DeathState::Offered: return "offered";
    }
    // Reached only by a value outside the cases above. With no default in the switch, a compiler
    // can warn when a new state is left out.
    return "alive";
}

} // namespace

bool inspectDeath(FieldWriter& out) {
    GameScene* scene = Global::getInstance()->gameScene;
    if (!scene) return false;
    out.field("state", stateName(scene->getDeathState()));
    out.field("paused", scene->getGamePause());
    out.field("isReliveHero3", scene->getIsReliveHero3());
    out.field("tallyPaidScore", scene->getTallyPaidScore());
    out.field("leaving", scene->isLeaving());
    out.field("fuhuo", GamedataUI::getInstance()->getfuhuo());
    engine::Node* screen = scene->getChildByTag(GameScene::TagFailView);
    // The class name tells which kind of screen holds the tag; empty means there is none.
    out.field("deathScreen", screen ? screen->getClassName() : std::string());
    // Null both when nothing has the tag and when the node is of another type; the detail fields
    // below are then left out.
    auto* offer = dynamic_cast<AfterDeathLayer*>(scene->getChildByTag(GameScene::TagAfterDeath));
    out.entry("reviveOffer", offer);
    if (offer) {
        out.field("reviveOffer.lifeBarValue", offer->getLifeBarValue());
        out.field("reviveOffer.sprintBarValue", offer->getSprintBarValue());
        out.field("reviveOffer.lifeRelay", offer->offersLifeRelay());
        out.field("reviveOffer.ultimateSprint", offer->offersUltimateSprint());
    }
    return true;
}

} // namespace runner
