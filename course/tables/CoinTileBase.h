#pragma once

#include "engine/scene/Scene.h"

#include <string>

// One row of "coinTile_Coin.json": what a coin shows and is worth.
class CoinTileBase : public engine::Layer {
public:
    int coinTileId = 0;
    // Movement of the coin's skeletal animation.
    std::string coinTileIcon;
    // The coin's skeletal animation.
    std::string coinFile;
    // 12 to 14 show a score number; above 3 count as a collected coin.
    int coinTileType = 0;
    // Above the ground surface.
    int coinTileHeight = 0;
    int coinTileScore = 0;
    // The tile the gold touch turns this coin into.
    int coinTileEffect = 0;
    // The tile this coin turns into while pet 6 runs along.
    int HMBEffect = 0;
};
