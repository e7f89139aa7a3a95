#pragma once

#include "engine/scene/Node.h"

#include <string>

// One row of "monster_MonsterMapTile.json": a monster map.
class EnemyListBase : public engine::Node {
public:
    int mapId = 0;
    // Brace lists: tile ids and the gaps before them.
    std::string monsterTileId;
    std::string monsterTileLength;
};
