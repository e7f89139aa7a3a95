// inspect global: the run state's inputs and results, and its registry.
#include "app/Global.h"
#include "tools/runner/InspectCommands.h"

namespace runner {

// Dumps the values held in Global: plain numbers first, then the fixed-size slot lists, then the
// registered objects. The pointers go to entry() without being followed here, so the command also
// works when no run is active and has no failure return.
bool inspectGlobal(FieldWriter& out) {
    Global* g = Global::getInstance();
    out.field("HeroImageID", g->getHeroImageID());
    out.field("HeroMountsID", g->getHeroMountsID());
    out.field("LevelId", g->getLevelId());
    out.field("BackGroundId", g->getBackGroundId());
    out.field("HeroLevel", g->getHeroLevel());
    out.field("MountsLevel", g->getMountsLevel());
    out.field("GameMode", g->getGameMode());
    out.field("TargetScore", g->getTargetScore());
    out.field("ResultScore", g->getResultScore());
    out.field("TargetDistance", g->getTargetDistance());
    out.field("ResultDistance", g->getResultDistance());
    out.field("TargetType", g->getTargetType());
    out.field("BoxDis", g->getBoxDis());
    out.field("MissionResultValue", g->getMissionResultValue());
    // The lengths are given by hand because list() gets only a pointer and a count; they must not
    // exceed the arrays declared in Global.
    out.list("propSlot", g->propSlot, RunPropSlotNum);
    out.list("petSlot", g->petSlot, 6);
    out.list("missionCount", g->missionCount, 8);
    out.entry("gameScene", g->gameScene);
    out.entry("hero", g->hero);
    // Pets are held in a container rather than a single pointer, so their number is written
    // instead of an entry.
    out.field("pets", static_cast<int>(g->pets.size()));
    out.entry("boss", g->boss);
    out.entry("gameObstacle", g->gameObstacle);
    out.entry("gameCoin", g->gameCoin);
    out.entry("gameGround", g->gameGround);
    out.entry("gameProps", g->gameProps);
    out.entry("gameEnemyList", g->gameEnemyList);
    out.entry("gameUiLayer", g->gameUiLayer);
    out.entry("gameLayer", g->gameLayer);
    out.entry("gameBullet", g->gameBullet);
    return true;
}

} // namespace runner
