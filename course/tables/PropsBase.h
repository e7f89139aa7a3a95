#pragma once

#include "engine/scene/Node.h"

#include <string>

// One row of "daoju_DaojuMapTile.json": an item map.
class PropsBase : public engine::Node {
public:
    int mapId = 0;
    // Brace lists: tile ids and the gaps before them.
    std::string daojuTileId;
    std::string daojuTileLength;
};
