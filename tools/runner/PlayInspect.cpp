// inspect play: the play layer of the running run.
#include "app/Global.h"
#include "course/tables/GroundData.h"
#include "course/tables/GroundLoad.h"
#include "engine/scene/Director.h"
#include "run/GameLayer.h"
#include "tools/runner/InspectCommands.h"

namespace runner {

namespace {

// Which of its map's variants a variant is, or -1.
int variantIndex(const GroundData* variant) {
    // The variant must not be null, since its mapId is read here; variantFields checks that first.
    // Maps with another id are skipped, and the search goes on past a map with the right id that
    // does not hold the variant, so a repeated id does no harm.
    for (GroundBase* map : GroundLoad::sharedDataRead()->getDataVector()) {
        if (map->mapId != variant->mapId) continue;
        const long index = map->groundDataVector.indexOf(variant);
        if (index >= 0) return static_cast<int>(index);
    }
    return -1;
}

// Writes one map variant under a dotted prefix, as in "mapData.mapId". A null variant gives a
// single entry under the bare name and none of the dotted fields, so readers must allow for both
// forms.
void variantFields(FieldWriter& out, const std::string& name, const GroundData* variant) {
    if (!variant) {
        out.entry(name, nullptr);
        return;
    }
    out.field(name + ".mapId", variant->mapId);
    // Reads -1 when the variant is not found among the loaded ground tables.
    out.field(name + ".variant", variantIndex(variant));
    out.field(name + ".propsMapId", variant->propsMapId);
    out.field(name + ".monsterMapId", variant->monsterMapId);
    out.field(name + ".coinMapId", variant->coinMapId);
    out.field(name + ".obstacleMapId", variant->obstacleMapId);
}

} // namespace

// Returns false with nothing written when no game layer exists; otherwise each value is read from
// the layer at the time of the call, apart from the time scale.
bool inspectPlay(FieldWriter& out) {
    GameLayer* p = Global::getInstance()->gameLayer;
    if (!p) return false;
    out.field("mapOffsetX", p->getMapOffsetX());
    out.field("mapOffsetXRewardLevel", p->getMapOffsetXRewardLevel());
    out.field("mapDrivingForce", p->getMapDrivingForceValue());
    // The two names are easily mixed up: "step" is getMapDrivingForce, while "mapDrivingForce"
    // above is getMapDrivingForceValue.
    out.field("step", p->getMapDrivingForce());
    out.field("speedUpAdd", p->getSpeedUpAdd());
    out.field("gameLayerDelta", p->getGameLayerDelta());
    // The stored last distance is reported here. The reward level's distance below is worked out
    // on the spot from its offset instead: an offset of 400 gives 10.
    out.field("mapDistance", p->getLastMapDistance());
    // As getMapDistanceRewardLevel gives it now: only the competition's HUD calls it every frame.
    out.field("mapDistanceRewardLevel", p->getMapOffsetXRewardLevel() / 40);
    out.field("addSpeedMapNum", p->getAddSpeedMapNum());
    out.field("levelDistance", p->getLevelDistance());
    out.field("gameScore", p->getLastGameScore());
    out.field("coinScore", p->getCoinScore());
    out.field("enemyScore", p->getEnemyScore());
    out.field("mapIndex", p->getMapIndex());
    // Just the number of ids is given, not the ids; mapIndex is reported beside it.
    out.field("levelMapIds", static_cast<int>(p->getLevelMapIds().size()));
    // The normal map and the reward level's map are written separately, and either can be null
    // without affecting the other.
    variantFields(out, "mapData", p->getMapData());
    variantFields(out, "mapRewardLevelData", p->getMapRewardLevelData());
    out.field("mapEnd", p->getMapEnd());
    out.field("paused", p->getPause());
    out.field("rewardLevel", p->getRewardLevel());
    out.field("crazyBlasting", p->getCrazyBlasting());
    out.field("isBossLevel", p->getIsBossLevel());
    out.field("isGameMagnet", p->getIsGameMagnet());
    out.field("isGameHMB", p->getIsGameHMB());
    out.field("petStartGameFly", p->getPetStartGameFly());
    out.field("petDeadGameFly", p->getPetDeadGameFly());
    // Comes from the director's scheduler, not from the layer, so it is the scale set for the
    // scheduler as a whole.
    out.field("timeScale", engine::Director::instance().getScheduler().getTimeScale());
    out.field("collectBoss", p->getCollectBoss());
    out.field("boxAdded", p->getBoxAdded());
    out.field("x", p->getPositionX());
    out.field("y", p->getPositionY());
    out.field("rotation", p->getRotation());
    return true;
}

} // namespace runner
