// inspect monsters: the monster layer of the running run, then each monster
// in the order it was added.
#include "app/Global.h"
#include "course/GameEnemy.h"
#include "course/GameEnemyList.h"
#include "tools/runner/InspectCommands.h"

#include <string>

namespace runner {

// Returns false before the first field when there is no monster layer. An existing layer without
// monsters still succeeds and prints just its own fields.
bool inspectMonsters(FieldWriter& out) {
    GameEnemyList* layer = Global::getInstance()->gameEnemyList;
    if (!layer) return false;
    out.field("enemyCount", layer->getEnemyCount());
    out.field("enemyX", layer->getEnemyX());
    out.field("enemyIndex", layer->getEnemyIndex());
    out.field("isMore", layer->getIsMore());
    // Cast for the same reason as any size_t given to the writer: without it the number and flag
    // overloads would be equally good matches.
    out.field("mapLength", static_cast<int>(layer->getEnemyTileIds().size()));
    // True while the layer node itself runs at least one action; the count doesn't tell which
    // action it is.
    out.field("frenzyWaves", layer->getNumberOfRunningActions() > 0);
    int i = 0;
    for (const GameEnemy* e : layer->getEnemies()) {
        // Numbers the monsters by list position from 0, so the second one's fields start with
        // "1.". The number belongs to the place in the list and not to the monster.
        const std::string at = std::to_string(i++) + ".";
        const engine::Rect box = e->getArmatrueBlockBox();
        out.field(at + "tile", e->getEnemyTileId());
        out.field(at + "type", e->getEnemyType());
        out.field(at + "x", e->getPositionX());
        out.field(at + "y", e->getPositionY());
        out.field(at + "boxX", box.origin.x);
        out.field(at + "boxY", box.origin.y);
        out.field(at + "boxWidth", box.size.width);
        out.field(at + "boxHeight", box.size.height);
        out.field(at + "alive", e->getEnemyVisible());
        out.field(at + "triggered", e->getArmatureShowState());
        out.field(at + "moveStop", e->getIsMoveStop());
        out.field(at + "warningDistance", e->getWarningDistance());
    }
    return true;
}

} // namespace runner
