#pragma once

#include "engine/scene/Scene.h"

#include <string>

// One row of "obstacleTile_SkyOb.json".
class ObstacleTileBase : public engine::Layer {
public:
    int obstacleTileId = 0;
    // Kept; obstacles show the background set's picture instead.
    std::string obstacleTileIcon;
    // Kept; nothing reads it.
    int obstacleTileType = 0;
    // Above the ground surface.
    int obstacleTileHeight = 0;
};
