// inspect ground: the ground layer of the running run.
#include "app/Global.h"
#include "course/GameGround.h"
#include "tools/runner/InspectCommands.h"

namespace runner {

// Copies the registered ground layer's counters and positions into the answer, or returns false
// with nothing written when there is no such layer.
bool inspectGround(FieldWriter& out) {
    GameGround* g = Global::getInstance()->gameGround;
    if (!g) return false;
    out.field("groundCount", g->getGroundCount());
    out.field("groundX", g->getGroundX());
    out.field("groundIndex", g->getGroundIndex());
    out.field("mapIndex", g->getMapIndex());
    out.field("rewardGroundX", g->getRewardGroundX());
    out.field("rewardGroundCount", g->getRewardLevelGroundCount());
    // These two are static members of GameGround, so they belong to the class and not to this
    // layer.
    out.field("addGroundCount", GameGround::getAddGroundCount());
    out.field("addGroundId", GameGround::getAddGroundId());
    return true;
}

} // namespace runner
