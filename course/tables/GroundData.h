#pragma once

#include "engine/scene/Scene.h"

// One variant of a ground map: the item, monster, coin and sky-obstacle maps
// laid out over it, -1 for a layer that stays empty on this map.
class GroundData : public engine::Layer {
public:
    int mapId = 0;
    int propsMapId = 0;
    int monsterMapId = 0;
    int coinMapId = 0;
    int obstacleMapId = 0;
};
