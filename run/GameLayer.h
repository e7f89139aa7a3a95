#pragma once

#include "hero/HeroPlayLayer.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Scene.h"

#include <string>
#include <vector>

class Boss;
class GroundData;

namespace engine {
class Armature;
class Bone;
enum class MovementEventType;
} // namespace engine

// The scrolling play layer of one run. It is the parent of every course
// object, the hero, the pets, the boss and the bullets, and the one place that
// knows how far the course has scrolled: each frame it advances the scroll
// position by a whole number of points, from which every run object places
// itself. It also picks the map variant laid out now and next.
// Registered in Global's gameLayer from its construction to its destruction.
class GameLayer : public engine::Layer, public HeroPlayLayer {
public:
    // Child tags (z-order equals the tag).
    enum ChildTag : int {
        TagGround = 0,
        TagObstacle = 1,
        TagCoin = 4,
        TagProps = 5,
        TagEnemy = 6,
        TagHero = 8,
        TagWinFloor = 7,
        TagBox = 9,
        TagBoss = 10,
        TagBullet = 11,
        TagPet = 12,
        TagWinLight = 13,
        TagSpeedUpText = 14,
        TagRewardFade = 19,
        TagStartSprint = 21,
        TagCollectDimmer = 22,
        TagCollectDefeat = 23,
    };
    // The boss collect's children of the run scene (z-order equals the tag).
    enum CollectTag : int {
        TagCollectBackground = 24,
        TagCollectOpening = 25,
        TagCollectBoss = 26,
        TagCollectPet = 27,
        TagCollectAnimation = 28,
    };

    static GameLayer* create();
    GameLayer();
    ~GameLayer() override;

    bool init() override;
    std::string getClassName() const override { return "GameLayer"; }
    // The frame time is not used: the course moves by fixed steps per frame.
    void update(float dt) override;

    // The run flags; plain reads and writes.
    virtual int getLevelDistance() const { return levelDistance; }
    virtual void setLevelDistance(int value) { levelDistance = value; }
    bool getRewardLevel() const override { return rewardLevel; }
    virtual void setRewardLevel(bool value) { rewardLevel = value; }
    bool getCrazyBlasting() const override { return crazyBlasting; }
    void setCrazyBlasting(bool value) override { crazyBlasting = value; }
    bool getIsAttackSlay() const override { return isAttackSlay; }
    void setIsAttackSlay(bool value) override { isAttackSlay = value; }
    bool getCollectBoss() const override { return collectBoss; }
    virtual void setCollectBoss(bool value) { collectBoss = value; }
    virtual int getAddSpeedMapNum() const { return addSpeedMapNum; }
    virtual void setAddSpeedMapNum(int value) { addSpeedMapNum = value; }
    virtual bool getArrivedLocation() const { return arrivedLocation; }
    void setArrivedLocation(bool value) override { arrivedLocation = value; }
    bool getIsGameMagnet() const override { return isGameMagnet; }
    virtual void setIsGameMagnet(bool value) { isGameMagnet = value; }
    int getPetStartGameFly() const override { return petStartGameFly; }
    virtual void setPetStartGameFly(int value) { petStartGameFly = value; }
    virtual int getPetDeadGameFly() const { return petDeadGameFly; }
    virtual void setPetDeadGameFly(int value) { petDeadGameFly = value; }
    bool getIsGameHMB() const override { return isGameHMB; }
    virtual void setIsGameHMB(bool value) { isGameHMB = value; }
    bool getIsBossLevel() const override { return isBossLevel; }
    virtual void setIsBossLevel(bool value) { isBossLevel = value; }

    // This frame's scroll step in points (negative while the course moves
    // left), 0 once the map has ended. Every object that moves with the
    // course moves by it.
    int getMapDrivingForce() const override;
    float getMapDrivingForceValue() const { return mapDrivingForce; }
    // Stores the force; once the map has ended it stays 0.
    void setMapDrivingForce(float force) override;
    // The spring boost: a faster time factor for 0.6 s of the layer's time.
    void setMapAddDrivingForce() override;
    void setMapMinusDrivingForce();
    void setGameLayerDelta(float delta) { gameLayerDelta = delta; }
    float getGameLayerDelta() const override { return gameLayerDelta; }
    int getSpeedUpAdd() const { return speedUpAdd; }

    // The scroll position: course x = screen x + offset.
    float getMapOffsetX() const override { return static_cast<float>(mapOffsetX); }
    // Metres run (40 points a metre); refreshes the cached value the score reads.
    int getMapDistance() override;
    // Metres run outside bonus stages since the run began or the last stage ended.
    int getMapDistanceRewardLevel();
    void setMapOffsetXRewardLevel(int value) { mapOffsetXRewardLevel = value; }
    int getMapOffsetXRewardLevel() const { return mapOffsetXRewardLevel; }
    // The values the last getMapDistance, getMapDistanceRewardLevel and
    // getGameScore calls computed (the update refreshes the distance).
    int getLastMapDistance() const { return mapDistance; }
    int getLastMapDistanceRewardLevel() const { return mapDistanceRewardLevel; }
    int getLastGameScore() const { return gameScore; }

    int getCoinScore() const override { return coinScore; }
    void setCoinScore(int value) override { coinScore = value; }
    int getEnemyScore() const override { return enemyScore; }
    void setEnemyScore(int value) override { enemyScore = value; }
    // Computes the score, stores it and hands it to Global's result score.
    int getGameScore();

    // Pauses or resumes the layer, then the course objects, the hero, the pets,
    // the bullets, the live boss and the chest, in that order.
    void setPause(bool pause);
    bool getPause() const { return paused; }

    bool getMapEnd() const override { return mapEnd; }
    void setMapEnd(bool value) override { mapEnd = value; }

    // Map sequence. Appends the elements of a level's ground list to levelMapIds.
    void getLeveData(const std::string& text);
    // Chooses the variant of map number n (adventure: index into levelMapIds;
    // competition: the map id itself). False when the adventure list is used
    // up (the map then ends) or the competition map does not exist.
    bool updateMapData(int n) override;
    // Competition only: chooses the bonus-stage variant of that map.
    bool initRewardLevelData(int mapId) override;
    GroundData* getMapData() const override { return mapData.get(); }
    GroundData* getMapRewardLevelData() const override { return mapRewardLevelData.get(); }
    // The ground ends the bonus stage through the HUD.
    void loadOutRewardLevel() override;
    // False while the run has no hero.
    bool getHeroIsBuff(int kind) const override;
    // The run scene's pause; false without a scene.
    bool getGamePause() const override;
    // StateRun and the empty box while the run has no hero.
    int getHeroState() const override;
    engine::Rect getHeroBlockBox() const override;
    // The clear effects at the end of the course come with the clear.
    void mapEndLightEffects() override;
    // The hero died: the run scene's death handling.
    void heroGameFail() override;
    // Hides (true) or shows again (false) a live boss of a boss level.
    void bossRewardLevel(bool hide) override;
    // The boss of a boss level while it lives, else null.
    Boss* liveBoss() const;
    // The HUD's side of the hero's pick-ups, forwarded to the HUD (nothing
    // without one).
    void uiPropsTips(int index) override;
    void teachPet(int pet) override;
    bool getFreeFont() const override;
    void setFreeFont() override;
    void teachSet1() override;
    void teachSet2() override;
    void teachSet4() override;
    void teachSet5() override;
    void teachSet6() override;
    // The run scene's side, forwarded to it (nothing without one).
    bool getTeachLv() const override;
    int getTeachLvIndex() const override;
    void setTeachLvIndex(int index) override;
    void setGameScenePause(bool pause) override;
    void setTeachSprite(bool show) override;
    void setTeachCrazyArrow(bool show) override;
    void gameReduceSpeed() override;
    // The hero's coin box (bone "block_DjQb"); empty without a hero.
    engine::Rect getHeroCoinBox() const override;
    // The coin shower is over: the run scene decides what follows the death.
    void gameFailShowView() override;
    const std::vector<std::string>& getLevelMapIds() const { return levelMapIds; }
    // The n of the last updateMapData call.
    int getMapIndex() const { return mapIndex; }

    // The treasure chest rule: in an adventure run of the chest target, the
    // chest comes once, when the distance left reaches Global's BoxDis.
    void addBox();
    // The chest has come in this run (never reset within it).
    bool getBoxAdded() const { return boxAdded; }
    // The boss's HP ran out: the defeat, then the collect as a pet on screen.
    void collectBossDeadFont() override;
    void initCollectBoss(int kind);
    void CollectBossAddPet();
    // Shakes the play layer (the collect and the clear).
    void earthShockWin();
    void onFrameEvent(engine::Bone* bone, const std::string& event, int originFrame, int currentFrame);
    // Why this run cannot make a course (no level row, no map), or "" when it can.
    const std::string& getCourseProblem() const { return courseProblem; }
    // Completion of the play layer's own armatures (the speed-up text, the
    // clear's light column and the boss collect's steps).
    void animationEvent(engine::Armature* armature, engine::MovementEventType type, const std::string& movement);

private:
    // The speed-up check of one frame.
    void checkSpeedUp();
    void showSpeedUpText();

    int levelDistance = 0;
    bool rewardLevel = false;
    bool crazyBlasting = false;
    bool isAttackSlay = false;
    bool collectBoss = false;
    int addSpeedMapNum = 1;
    bool arrivedLocation = false;
    bool isGameMagnet = false;
    int petStartGameFly = 0;
    int petDeadGameFly = 0;
    bool isGameHMB = false;
    bool isBossLevel = false;
    float mapDrivingForce = -480;
    int speedUpAdd = 0;
    int mapOffsetX = 0;
    int mapOffsetXRewardLevel = 0;
    int mapDistance = 0;
    int mapDistanceRewardLevel = 0;
    int gameScore = 0;
    int enemyScore = 0;
    int coinScore = 0;
    bool mapEnd = false;
    std::vector<std::string> levelMapIds;
    engine::RefPtr<GroundData> mapData;
    engine::RefPtr<GroundData> mapRewardLevelData;
    float gameLayerDelta = 0.016f;
    int mapIndex = 0;
    bool paused = true;
    // Separate from BoxDis, which the table may give as -1 or which may be
    // passed again once the course is over.
    bool boxAdded = false;
    // The boss kind being collected.
    int collectKind = 0;
    std::string courseProblem;
    // The end of the collect comes once per collect.
    void collectBossEnd();
};
