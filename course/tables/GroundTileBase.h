#pragma once

#include "engine/scene/Scene.h"

#include <string>

// One row of "groundTile_GroundOb.json": what a ground segment shows and how
// it stands.
class GroundTileBase : public engine::Layer {
public:
    int groundTileId = 0;
    // Types 0, 2, 3: the picture; type 1: the picture only when "ground04.png";
    // type 4: the end marker's movement.
    std::string groundTileIcon;
    // 0 hole, 1 and 3 solid ground, 2 pit the ladder bridges, 4 end marker.
    int groundTileType = 0;
    // y of the segment's top edge.
    int groundTileHeight = 0;
    // Kept; nothing reads it.
    int groundTileCover = 0;
    // Widens the segment's box to the right in the height and type queries.
    int groundTileCollideX = 0;
    // Added to the height the ground reports for the segment.
    int groundTileCollideY = 0;
};
