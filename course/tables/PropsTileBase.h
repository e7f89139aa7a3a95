#pragma once

#include "engine/scene/Node.h"

#include <string>

// One row of "daojuTile_Daoju.json": what an item pick-up shows and gives.
class PropsTileBase : public engine::Node {
public:
    int daojuTileId = 0;
    // Movement of the item's skeletal animation.
    std::string daojuTileIcon;
    // The item's skeletal animation.
    std::string daojuTileFile;
    int daojuTileType = 0;
    // Above the ground surface.
    int daojuTileHeight = 0;
};
