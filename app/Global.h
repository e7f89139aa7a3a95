#pragma once

#include "app/GameTypes.h"
#include "engine/core/Geometry.h"
#include "engine/core/RefVector.h"

#include <cstdint>

class GameScene;
class Hero;
class Pet;
class Boss;
class GameObstacle;
class GameCoin;
class GameGround;
class GameProps;
class GameEnemyList;
class GameUiLayer;
class GameLayer;
class GameBullet;

// The run state: what the menus hand to a run, what a run hands back to the
// result screens, and the registry through which the objects of a run find
// each other. One object for the process, never destroyed nor reset as a
// whole. Main thread only.
class Global {
public:
    static Global* getInstance();

    virtual HeroImageID getHeroImageID() const { return HeroImageID_; }
    virtual void setHeroImageID(HeroImageID value) { HeroImageID_ = value; }
    virtual HeroMountsID getHeroMountsID() const { return HeroMountsID_; }
    virtual void setHeroMountsID(HeroMountsID value) { HeroMountsID_ = value; }
    virtual int getLevelId() const { return LevelId_; }
    virtual void setLevelId(int value) { LevelId_ = value; }
    virtual int getBackGroundId() const { return BackGroundId_; }
    virtual void setBackGroundId(int value) { BackGroundId_ = value; }
    virtual int getHeroLevel() const { return HeroLevel_; }
    virtual void setHeroLevel(int value) { HeroLevel_ = value; }
    virtual int getMountsLevel() const { return MountsLevel_; }
    virtual void setMountsLevel(int value) { MountsLevel_ = value; }
    virtual GameMode getGameMode() const { return GameMode_; }
    virtual void setGameMode(GameMode value) { GameMode_ = value; }
    virtual int getTargetScore() const { return TargetScore_; }
    virtual void setTargetScore(int value) { TargetScore_ = value; }
    virtual int getResultScore() const { return ResultScore_; }
    virtual void setResultScore(int value) { ResultScore_ = value; }
    virtual int getTargetDistance() const { return TargetDistance_; }
    virtual void setTargetDistance(int value) { TargetDistance_ = value; }
    virtual int getResultDistance() const { return ResultDistance_; }
    virtual void setResultDistance(int value) { ResultDistance_ = value; }
    virtual MissionType getTargetType() const { return TargetType_; }
    virtual void setTargetType(MissionType value) { TargetType_ = value; }
    virtual int getBoxDis() const { return BoxDis_; }
    virtual void setBoxDis(int value) { BoxDis_ = value; }

    int getMissionResultValue() const { return MissionResultValue; }
    void setMissionResultValue(int value) { MissionResultValue = value; }
    // Progress of the level's target: the counter of the target type; for
    // MissionSprintDistance the sprinted scroll pixels in whole metres (/ 40);
    // 0 for a type outside 0..7.
    int getMissionFinishValue() const;
    // The window size in design points when the run state was created.
    engine::Size getScreenSize() const { return ScreenSize; }

    // A run object's destructor calls this so the registry never names an
    // object that is gone; the entry is cleared only while it still names
    // that object (a newer run's object may have taken it over).
    void unregisterRunObject(GameScene* object);
    void unregisterRunObject(Hero* object);
    void unregisterRunObject(Boss* object);
    void unregisterRunObject(GameObstacle* object);
    void unregisterRunObject(GameCoin* object);
    void unregisterRunObject(GameGround* object);
    void unregisterRunObject(GameProps* object);
    void unregisterRunObject(GameEnemyList* object);
    void unregisterRunObject(GameUiLayer* object);
    void unregisterRunObject(GameLayer* object);
    void unregisterRunObject(GameBullet* object);

    int MissionResultValue = 0;

    // Registry: each run object stores itself when it is built and clears its
    // entry when it is destroyed (unregisterRunObject). Check before use.
    GameScene* gameScene = nullptr;
    Hero* hero = nullptr;
    // The run's pets, each held by a reference; the play layer empties it.
    engine::RefVector<Pet>& pets;
    Boss* boss = nullptr;
    GameObstacle* gameObstacle = nullptr;
    GameCoin* gameCoin = nullptr;
    GameGround* gameGround = nullptr;
    GameProps* gameProps = nullptr;
    GameEnemyList* gameEnemyList = nullptr;
    GameUiLayer* gameUiLayer = nullptr;
    GameLayer* gameLayer = nullptr;
    GameBullet* gameBullet = nullptr;

    // Monster drop table: weight (sums to 100), item (1) or coin (0), tile id.
    int dropWeight[12] = {22, 20, 18, 16, 10, 8, 1, 1, 1, 1, 1, 1};
    int dropIsProp[12] = {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1};
    int dropTileId[12] = {0, 2, 4, 6, 8, 10, 0, 1, 2, 3, 4, 5};
    // Percent weights of the pet a pet pick-up brings: run pets 0..3, fly pets 4 and 5.
    int petChance[6] = {32, 32, 32, 4, 94, 6};
    // Carried items by RunPropSlot: entry i is i while carried, else -1. Nothing
    // is carried until the pre-run screen writes the slots, so a run started
    // another way never spends items the player does not own.
    int propSlot[RunPropSlotNum] = {-1, -1, -1, -1, -1};
    // Entry 1: the start sprint of a carried quick sprint, in metres.
    int propSlotParam[RunPropSlotNum] = {3, 400, -1, 80, -1};
    // Pet id per slot: run slots 0..3, fly slots 4 and 5; -1 empty.
    int petSlot[6] = {-1, -1, -1, -1, -1, -1};
    // Progress per MissionType in the current run. Entry 4 (sprint distance)
    // is in scroll pixels with fractions, hence floats for all eight.
    float missionCount[8] = {};
    engine::Size ScreenSize;

private:
    Global();
    // Lives for the whole process.
    ~Global() = delete;

    HeroImageID HeroImageID_ = HeroImage1;
    HeroMountsID HeroMountsID_ = MountNone;
    int LevelId_ = 2;
    int BackGroundId_ = 0;
    int HeroLevel_ = 1;
    int MountsLevel_ = 1;
    GameMode GameMode_ = Adventure;
    int TargetScore_ = 0;
    int ResultScore_ = 0;
    int TargetDistance_ = 0;
    int ResultDistance_ = 0;
    MissionType TargetType_ = MissionKillBoss;
    int BoxDis_ = 0;
};
