#pragma once

#include "engine/scene/Scene.h"

#include <string>
#include <vector>

class CoinSprite;

// The coin layer of a run: lays out the coins of the current map's coin map
// as the course scrolls, numbering the first ones into bonus groups, lays the
// coins of the competition's bonus stage, removes coins once they are out on
// the left, and throws the coin shower of a death. The layer stays at the play
// layer's origin: coins are in screen points and move themselves. It also
// holds the bonus-group state and the sound number the coins' pick-ups use.
// Registered in Global's gameCoin from construction to destruction.
class GameCoin : public engine::Layer {
public:
    // Loads the current variant's coin map and lays the first screen.
    static GameCoin* createGameCoin();
    ~GameCoin() override;

    std::string getClassName() const override { return "GameCoin"; }
    // The frame time is not used.
    void update(float dt) override;

    virtual int getCoinBoundingBonusId() const { return CoinBoundingBonusId; }
    virtual void setCoinBoundingBonusId(int value) { CoinBoundingBonusId = value; }
    virtual int getCoinBonusSizeIndex1() const { return CoinBonusSizeIndex1; }
    virtual void setCoinBonusSizeIndex1(int value) { CoinBonusSizeIndex1 = value; }
    virtual int getCoinBonusCount() const { return CoinBonusCount; }
    virtual void setCoinBonusCount(int value) { CoinBonusCount = value; }
    virtual int getIsCoinBonus() const { return IsCoinBonus; }
    virtual void setIsCoinBonus(int value) { IsCoinBonus = value; }
    virtual int getIsOrderNoCount() const { return IsOrderNoCount; }
    virtual void setIsOrderNoCount(int value) { IsOrderNoCount = value; }
    virtual int getSoundId() const { return SoundId; }
    virtual void setSoundId(int value) { SoundId = value; }

    // A new pass of the map list: the coin map is loaded again and starts
    // offset points past the right edge.
    void startLoop(int offset);
    // Where a restarted bonus-stage list begins past the right edge.
    void startRewardLevelLoop(int offset) { rewardLoopOffset = offset; }
    // The HUD passes 0 when a bonus stage begins.
    void setRewardLevelGroundCount(int index) { RewardLevelGroundCount = index; }
    int getRewardLevelGroundCount() const { return RewardLevelGroundCount; }
    // Pauses (true) or resumes the layer, then every coin.
    void setPause(bool pause);
    // The coin shower of a death: 36 coins, then the run scene's decision
    // 3.6 s later; runs although the layer is paused.
    void gameFail();
    // The next pick-up sound: 1, 2, 1, ...
    void setAddSoundId();
    // A coin a monster dropped joins the layer.
    void addFlyCoin(CoinSprite* coin);

    // Live coins, in the order they were added.
    const std::vector<CoinSprite*>& getCoins() const { return coins; }
    int getCoinX() const { return coinX; }
    int getCoinIndex() const { return coinIndex; }
    bool getIsMore() const { return isMore; }
    int getGroupCount() const { return groupCount; }
    int getGroupIndex() const { return groupIndex; }
    int getGroupPosition() const { return groupPosition; }
    int getGroupLast() const { return groupLast; }
    int getRewardCoinX() const { return rewardCoinX; }
    int getRewardLoopOffset() const { return rewardLoopOffset; }
    const std::vector<std::string>& getCoinTileIds() const { return coinTileIdVector; }
    const std::vector<std::string>& getCoinTileLengths() const { return coinTileLengthVector; }
    const std::vector<std::string>& getCoinBonusSizes() const { return coinBonusSizeVector; }
    const std::vector<std::string>& getRewardCoinTileIds() const { return rewardTileIdVector; }

private:
    GameCoin();
    bool gameCoinInit();
    void coinTileInit();
    void initCoin();
    void updateCoin();
    void addCoin(int tileId);
    void setCoinBonus();
    void coinRewardLevelTileInit();
    void initRewardLevelCoin();
    void updateRewardLevelCoin();
    void checkScreenOutCoin();
    void getCoinVector(int which, const std::string& text);
    void getRewardLevelCoinVector(int which, const std::string& text);
    void gameFailAddCoin(float dt);
    void gameFailShowView();
    // Entries both lists have: a shorter tile list cuts the gap list.
    size_t listSize() const;
    size_t rewardListSize() const;
    // Adds the coin at the cursor, on the ground under it.
    void placeCoin(CoinSprite* coin, int cursor);

    int CoinBoundingBonusId = -1;
    int CoinBonusSizeIndex1 = -1;
    int CoinBonusCount = 0;
    int IsCoinBonus = 0;
    int IsOrderNoCount = 0;
    int SoundId = 1;
    int coinX = 0;
    int coinIndex = 0;
    bool isMore = true;
    std::vector<std::string> coinTileIdVector;
    std::vector<std::string> coinTileLengthVector;
    std::vector<std::string> coinBonusSizeVector;
    int groupCount = 0;
    int groupIndex = 0;
    int groupPosition = -1;
    int groupLast = -1;
    std::vector<std::string> rewardTileIdVector;
    std::vector<std::string> rewardTileLengthVector;
    int rewardCoinX = 0;
    int RewardLevelGroundCount = 0;
    int rewardLoopOffset = 0;
    // Children of the layer, which owns them.
    std::vector<CoinSprite*> coins;
};
