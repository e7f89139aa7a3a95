#pragma once

#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {
class Armature;
class Sprite;
enum class MovementEventType;
namespace ui {
class LoadingBar;
}
} // namespace engine

// The boss of a boss level, one of four kinds. It holds a place on the right
// of the screen (kind 0 walks the ground there, jumping over gaps; kinds 1..3
// hover), drops items for the hero and fires at it on two timers, and is hurt
// only by the pets' bullets. Registered in Global's boss from construction to
// destruction; the play layer adds it at z-order and tag 10.
class Boss : public engine::Node {
public:
    // BossState of the walking boss: on the ground, rising, falling.
    enum BossState : int {
        BossStateRun = 0,
        BossStateJump = 1,
        BossStateFall = 3,
    };
    static constexpr int kKindNum = 4;

    // Null (and one log line) for a kind outside 0..3.
    static Boss* createBoss(int kind);
    Boss();
    ~Boss() override;

    std::string getClassName() const override { return "Boss"; }
    void update(float dt) override;

    virtual bool getIsHit() const { return IsHit; }
    virtual void setIsHit(bool value) { IsHit = value; }
    virtual bool getDead() const { return Dead; }
    virtual void setDead(bool value) { Dead = value; }

    bool bossInit(int kind);
    void setBossPause(bool pause);
    // true hides the boss and stops its drops and shots; false the reverse.
    void rewardLevel(bool hide);
    bool getRewardHidden() const { return rewardHidden; }
    void setHp(int amount);
    int getHp() const { return hp; }
    int getMaxHp() const { return maxHp; }
    void addFadeRed();
    void hitFadeRed();
    void stopHitFadeRed();
    // The hit box moved by the boss's position.
    engine::Rect getBlockCollision() const;
    int getBossImageId() const { return kindId; }

    void addItem();
    void attackAddBullet();
    void keepPoint();
    bool checkGravityForce() const;
    void checkJump();
    void checkMove();
    void checkLandingDoSth(float dt);
    void moveJump();
    void animationEvent(engine::Armature* armature, engine::MovementEventType type, const std::string& movement);

    BossState getBossState() const { return state; }
    void setBossState(BossState value);
    engine::Vec2 getVelocity() const { return velocity; }
    float getGravity() const { return gravity; }
    int getDrained() const { return drained; }
    int getDropTile() const { return dropTile; }
    int getDropsDone() const { return dropsDone; }
    int getDropsInBatch() const { return dropsInBatch; }
    int getBulletKind() const { return bulletKind; }
    int getShotsDone() const { return shotsDone; }
    int getShotsInBatch() const { return shotsInBatch; }
    engine::Vec2 getPlace() const;
    engine::Armature* getArmature() const { return armature; }
    engine::Armature* getAttackArmature() const { return attackArmature; }
    engine::ui::LoadingBar* getHpBar() const { return hpBar; }
    engine::Sprite* getHpBarBg() const { return hpBarBg; }
    // The place, periods and HP of a kind (0..3).
    static float attackPeriod(int kind);
    static float dropPeriod(int kind);
    static int kindHp(int kind);

private:
    void startTimers();
    void stopTimers();
    void showBar(bool show);
    int groundTypeBelow() const;

    bool IsHit = false;
    bool Dead = false;
    engine::Armature* armature = nullptr;
    BossState state = BossStateFall;
    engine::Vec2 velocity;
    int kindId = 0;
    float gravity = -4000;
    int dropTile = 6;
    int dropsDone = 0;
    int dropsInBatch = 0;
    bool dropSwitch = false;
    int bulletKind = 11;
    int shotsDone = 0;
    int shotsInBatch = 0;
    bool attackSwitch = false;
    int hp = 0;
    int maxHp = 0;
    engine::ui::LoadingBar* hpBar = nullptr;
    engine::Sprite* hpBarBg = nullptr;
    int drained = 0;
    engine::Armature* attackArmature = nullptr;
    engine::Rect hitBox;
    bool rewardHidden = false;
    bool flashRed = false;
};
