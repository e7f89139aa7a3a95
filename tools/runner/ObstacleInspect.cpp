// inspect obstacles: the sky-obstacle layer of the running run, then each
// obstacle in child order.
#include "app/Global.h"
#include "course/GameObstacle.h"
#include "course/ObstacleSprite.h"
#include "tools/runner/InspectCommands.h"

#include <string>

namespace runner {

// Returns false before writing a field when there is no obstacle layer, so a false answer never
// comes with half a report. A layer without obstacles still gives true, with the layer fields
// alone.
bool inspectObstacles(FieldWriter& out) {
    GameObstacle* layer = Global::getInstance()->gameObstacle;
    if (!layer) return false;
    out.field("obstacleCount", layer->getObstacleCount());
    out.field("obstacleX", layer->getObstacleX());
    out.field("obstacleIndex", layer->getObstacleIndex());
    out.field("isMore", layer->getIsMore());
    out.field("mapLength", static_cast<int>(layer->getObstacleTileIds().size()));
    out.field("layerX", layer->getPositionX());
    int i = 0;
    for (const ObstacleSprite* o : layer->getObstacles()) {
        // Each obstacle's fields share its position in the list as prefix: the first gives
        // "0.tile", "0.x" and so on.
        const std::string at = std::to_string(i++) + ".";
        // The box is fetched once, so its four fields describe the same rectangle.
        const engine::Rect box = o->getSpriteBlockBox();
        out.field(at + "tile", o->getObstacleTileId());
        out.field(at + "x", o->getPositionX());
        out.field(at + "y", o->getPositionY());
        out.field(at + "boxX", box.origin.x);
        out.field(at + "boxY", box.origin.y);
        out.field(at + "boxWidth", box.size.width);
        out.field(at + "boxHeight", box.size.height);
        // The word comes from the visibility flag alone: an obstacle that is not visible reads as
        // "destroyed".
        out.field(at + "state", o->getObstacleVisible() ? "intact" : "destroyed");
    }
    return true;
}

} // namespace runner
