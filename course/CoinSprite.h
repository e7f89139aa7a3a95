#pragma once

#include "course/tables/CoinTileBase.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Sprite.h"

#include <string>

namespace engine {
class Armature;
}

// One coin of a run, always a child of the coin layer, so its position is in
// screen points. The sprite shows nothing itself: its looks are the coin
// armature (tag 2), the wings shown while it flies (tag 1) and the burst
// played when it is taken (tag 3). It moves itself with the scroll, can be
// pulled by the magnet, re-dressed by the gold touch or the coin pet, and is
// taken when the hero's coin box meets its hit box.
class CoinSprite : public engine::Sprite {
public:
    enum ChildTag : int { TagWings = 1, TagCoin = 2, TagBurst = 3 };

    // Null (and one log line) when no coin tile has the id, the tile's
    // armature is unknown or has no bone "block". Coins outside bonus groups
    // pass -1, -1, -1.
    static CoinSprite* createCoinSprite(int tileId, int groupIndex, int groupPosition, int groupLast);
    ~CoinSprite() override;

    std::string getClassName() const override { return "CoinSprite"; }
    // The frame time is not used: coins move by fixed steps per frame.
    void update(float dt) override;

    virtual int getCoinBonusSizeIndex() const { return CoinBonusSizeIndex; }
    virtual void setCoinBonusSizeIndex(int value) { CoinBonusSizeIndex = value; }
    virtual int getCoinBonusID() const { return CoinBonusID; }
    virtual void setCoinBonusID(int value) { CoinBonusID = value; }
    virtual int getCoinBonusIDMax() const { return CoinBonusIDMax; }
    virtual void setCoinBonusIDMax(int value) { CoinBonusIDMax = value; }
    virtual bool getIsHMBState() const { return IsHMBState; }
    virtual void setIsHMBState(bool value) { IsHMBState = value; }

    // The hit box moved by the position.
    engine::Rect getArmatrueBlockBox() const;
    // The hit box relative to the position, taken at creation.
    const engine::Rect& getBlockRect() const { return box; }
    // Whether the coin armature shows, that is whether the coin is not taken.
    bool getCoinVisible() const;
    // The fly-in of a coin a monster dropped.
    void flyCoin();
    // The flight of a coin of the game-over shower.
    void failFlyCoin();
    // Game-over coins ignore it.
    void setPause(bool pause);

    int getCoinTileHeight() const { return tile->coinTileHeight; }
    int getCoinTileType() const { return tile->coinTileType; }
    int getCoinTileId() const { return tile->coinTileId; }
    bool getMagnetState() const { return magnetState; }
    void setMagnetState(bool value) { magnetState = value; }
    bool getFlyState() const { return flyState; }
    void setFlyState(bool value) { flyState = value; }
    bool getMidasTouchState() const { return midasTouchState; }
    void setMidasTouchState(bool value) { midasTouchState = value; }
    bool getAttracted() const { return attracted; }
    bool getGameOver() const { return gameOver; }

    void magnetCoin();
    // One step of the magnet pull: 35 points straight at the hero's box centre.
    void coinAttract(float dt);
    void playMidasTouchArmatrue();
    void playHMBArmatrue();
    void addScore();
    void setCoinBroken();
    void addScoreNum();
    void startFluctuate();
    void coinFluctuate(float dt);
    void setCoinVisible(bool visible);
    void setCoinFlyVisible(bool visible);
    bool isFlyCoinArmatrue() const;
    bool isCoinBrokenArmatrue() const;

private:
    CoinSprite() = default;
    bool initCoinSprite(int tileId, int groupIndex, int groupPosition, int groupLast);
    // The pick-up: the group rules, score, burst and sound.
    void takeCoin();
    // Re-dresses the coin as tile newTileId; the tile stays when none has that id.
    void redress(int newTileId);
    engine::Armature* armatureOf(int tag) const;

    int CoinBonusSizeIndex = -1;
    int CoinBonusID = -1;
    int CoinBonusIDMax = -1;
    bool IsHMBState = false;
    engine::Armature* coinArmature = nullptr;
    engine::Rect box;
    bool attracted = false;
    bool flyState = false;
    bool magnetState = false;
    bool midasTouchState = false;
    bool gameOver = false;
    engine::RefPtr<CoinTileBase> tile;
};
