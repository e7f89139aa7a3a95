#pragma once

#include "course/CourseEnemy.h"
#include "course/tables/EnemyBase.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {
class Armature;
enum class MovementEventType;
} // namespace engine

// One monster: its armature chosen by its monster tile, its hit box, its
// movement by type, its trigger and idle animations and its blow-up (score,
// drop, kill count). It lives in the monster layer, which stays at the play
// layer's origin, so its position is a screen position.
class GameEnemy : public engine::Node, public CourseEnemy {
public:
    // Child tag (and z-order) of the monster armature.
    static constexpr int kArmatureTag = 1;

    // Null (and one log line) when no monster tile has the id, its armature
    // is not loaded or has no bone "block".
    static GameEnemy* createGameEnemy(int tileId);
    ~GameEnemy() override;

    std::string getClassName() const override { return "GameEnemy"; }
    // The frame time is not used: monsters move by the scroll step.
    void update(float dt) override;

    virtual bool getIsMoveStop() const { return IsMoveStop; }
    virtual void setIsMoveStop(bool value) { IsMoveStop = value; }

    // (-1, -1, 0, 0) for the warning marker (type 4); else the box moved by
    // the position.
    engine::Rect getArmatrueBlockBox() const override;
    // Alive: the monster armature shows.
    bool getEnemyVisible() const override;
    void setEnemyVisible(bool visible);
    int getEnemyType() const override { return tile->monsterTileType; }
    engine::Vec2 getEnemyPosition() const override { return getPosition(); }
    int getGroundHeight() const { return tile->monsterTileHeight; }
    int getEnemyShowPointX() const { return tile->monsterEnterPosition; }
    int getWarningDistanceMax() const { return tile->monsterDisappear; }
    int getWarningDistance() const { return warningDistance; }
    bool getArmatureShowState() const { return armatureShowState; }
    void setArmatureShowState(bool value) { armatureShowState = value; }
    int getEnemyTileId() const { return tile->monsterTileId; }
    // The box relative to the position, as taken at creation.
    const engine::Rect& getBlockRect() const { return blockRect; }
    engine::Armature* getEnemyArmature() const { return enemyArmature; }
    engine::Armature* getSmoke() const { return smoke; }

    // The trigger animation.
    void playArmatureShow() override;
    // The blow-up: hidden, a drop for types 2 and 5, the score, the smoke
    // and the kill count.
    void setOverBlow() override;
    // The frenzy shots call it after a blow-up; a monster gives nothing more.
    void crazyBlastingHitAddCoin() {}
    void setPause(bool pause);

private:
    GameEnemy() = default;
    bool initGameEnemy(int tileId);
    void enemyMove();
    void enemyAnimationEvent(engine::MovementEventType type);
    void flyItem();
    // A coin of that tile flies in from the monster, for the coin layer.
    void dropCoin(int tileId);

    bool IsMoveStop = false;
    engine::Armature* enemyArmature = nullptr;
    engine::Armature* smoke = nullptr;
    engine::Rect blockRect;
    bool armatureShowState = false;
    engine::RefPtr<EnemyBase> tile;
    int warningDistance = 0;
};
