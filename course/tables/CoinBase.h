#pragma once

#include "engine/scene/Node.h"

#include <string>

// One row of "coin_CoinMapTile.json": a coin map.
class CoinBase : public engine::Node {
public:
    int mapId = 0;
    // Brace lists: tile ids and the gaps before them.
    std::string coinTileId;
    std::string coinTileLength;
    // The first coinBonus groups of the list are bonus groups (0 or less: none).
    int coinBonus = 0;
    // Brace list: coins in each bonus group.
    std::string coinBonusSize;
};
