// inspect coins: the coin layer of the running run (its cursors and the
// bonus-group state), then each coin in the order it was added.
#include "app/Global.h"
#include "course/CoinSprite.h"
#include "course/GameCoin.h"
#include "tools/runner/InspectCommands.h"

#include <string>

namespace runner {

// Writes the layer's own counters first, then a block of fields for each coin, all into the
// FieldWriter it is given. It returns false before writing a single field when no coin layer is
// registered in Global, so that case stays distinct from a layer holding no coins. The values are
// read straight from the layer and its sprites.
bool inspectCoins(FieldWriter& out) {
    GameCoin* layer = Global::getInstance()->gameCoin;
    if (!layer) return false;
    out.field("coinCount", static_cast<int>(layer->getCoins().size()));
    out.field("coinX", layer->getCoinX());
    out.field("coinIndex", layer->getCoinIndex());
    out.field("isMore", layer->getIsMore());
    // Number of entries in the tile id list, not a distance; coinCount above counts sprites
    // instead.
    out.field("mapLength", static_cast<int>(layer->getCoinTileIds().size()));
    out.field("groupCount", layer->getGroupCount());
    out.field("groupIndex", layer->getGroupIndex());
    out.field("groupPosition", layer->getGroupPosition());
    out.field("groupLast", layer->getGroupLast());
    out.field("rewardCoinX", layer->getRewardCoinX());
    out.field("rewardLevelGroundCount", layer->getRewardLevelGroundCount());
    out.field("coinBoundingBonusId", layer->getCoinBoundingBonusId());
    out.field("coinBonusSizeIndex1", layer->getCoinBonusSizeIndex1());
    out.field("coinBonusCount", layer->getCoinBonusCount());
    out.field("isCoinBonus", layer->getIsCoinBonus() != 0);
    out.field("soundId", layer->getSoundId());
    int i = 0;
    for (const CoinSprite* c : layer->getCoins()) {
        // The prefix is the coin's place in the list, so the first coin writes 0.tile, 0.x and so
        // on. It is not a lasting id: the number shifts if an earlier coin leaves the list.
        const std::string at = std::to_string(i++) + ".";
        const engine::Rect box = c->getArmatrueBlockBox();
        out.field(at + "tile", c->getCoinTileId());
        out.field(at + "x", c->getPositionX());
        out.field(at + "y", c->getPositionY());
        out.field(at + "boxX", box.origin.x);
        out.field(at + "boxY", box.origin.y);
        out.field(at + "boxWidth", box.size.width);
        out.field(at + "boxHeight", box.size.height);
        out.field(at + "group", c->getCoinBonusSizeIndex());
        out.field(at + "groupPosition", c->getCoinBonusID());
        out.field(at + "groupLast", c->getCoinBonusIDMax());
        // Inverted from visibility, so a coin hidden for whatever reason reads as taken.
        out.field(at + "taken", !c->getCoinVisible());
        out.field(at + "magnet", c->getMagnetState());
        out.field(at + "fly", c->getFlyState());
        out.field(at + "midasTouch", c->getMidasTouchState());
        out.field(at + "hmb", c->getIsHMBState());
        out.field(at + "gameOver", c->getGameOver());
    }
    return true;
}

} // namespace runner
