#pragma once

#include "course/tables/GroundData.h"
#include "engine/core/RefVector.h"
#include "engine/scene/Scene.h"

#include <string>

// One row of "ground_GroundMapTile.json": a ground map and its variants.
class GroundBase : public engine::Layer {
public:
    int mapId = 0;
    // Brace lists: the tile id of each segment and the gap before it.
    std::string groundTileId;
    std::string groundTileLength;
    // Built from "groundDuiyingwu", in the order of its groups; never empty
    // for a record the loader keeps.
    engine::RefVector<GroundData> groundDataVector;
};
