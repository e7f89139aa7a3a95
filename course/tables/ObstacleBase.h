#pragma once

#include "engine/scene/Scene.h"

#include <string>

// One row of "obstacle_SkyObMapTile.json": a sky-obstacle map.
class ObstacleBase : public engine::Layer {
public:
    int mapId = 0;
    // Brace lists: tile ids and the gaps before them.
    std::string obstacleTileId;
    std::string obstacleTileLength;
};
