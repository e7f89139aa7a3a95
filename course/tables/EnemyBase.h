#pragma once

#include "engine/scene/Node.h"

#include <string>

// One row of "monsterTile_Monster.json": what a monster shows and does.
class EnemyBase : public engine::Node {
public:
    int monsterTileId = 0;
    // Movement played from creation.
    std::string monsterEnter;
    // Trigger distance from the right edge; -1 never triggers.
    int monsterEnterPosition = 0;
    // Type 4: the warning distance at which the marker goes.
    int monsterDisappear = 0;
    // Trigger movement, and the one played after it.
    std::string monsterChufa;
    std::string monsterDaiji;
    // The monster's skeletal animation.
    std::string monsterTileFile;
    int monsterTileType = 0;
    // Above the ground surface.
    int monsterTileHeight = 0;
};
