#pragma once

#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {
class Armature;
enum class MovementEventType;
} // namespace engine

// The kind of a projectile: 0..9 the slay beams of the pets of the same kind,
// 10 the pets' shot, 11 the boss's normal shot, 12 the warning marker, 13..16
// the special shots of boss kinds 0..3.
enum BulletImageID : int {
    BulletSlay0 = 0,
    BulletSlay9 = 9,
    BulletPetShot = 10,
    BulletBossShot = 11,
    BulletWarning = 12,
    BulletBoss1 = 13,
    BulletBoss2 = 14,
    BulletBoss3 = 15,
    BulletBoss4 = 16,
    BulletImageIDNum = 17,
};

// Which way a bullet faces: 0 right, 1 mirrored.
enum Direction : int {
    DirectionRight = 0,
    DirectionLeft = 1,
};

// One projectile of a pet or the boss: its picture chosen by its kind, moved
// every frame by the rule of its kind. Lives in the run's GameBullet, which
// tests it against the boss, the hero and the monsters and removes it once
// spent. Positions are in play-layer (screen) points.
class Bullet : public engine::Node {
public:
    static constexpr int kArmatureTag = 1;

    // Null (and one log line) for a kind outside 0..16.
    static Bullet* createBullet(BulletImageID kind, Direction direction);
    ~Bullet() override;

    std::string getClassName() const override { return "Bullet"; }
    void update(float dt) override;

    virtual int getBulletId() const { return BulletId; }
    virtual void setBulletId(int value) { BulletId = value; }
    virtual int getBulletAtk() const { return BulletAtk; }
    virtual void setBulletAtk(int value) { BulletAtk = value; }
    virtual int getIsBulletBlow() const { return IsBulletBlow; }
    virtual void setIsBulletBlow(int value) { IsBulletBlow = value; }

    bool bulletInit(BulletImageID kind, Direction direction);
    void setBulletPause(bool pause);
    void setBulletBlow();
    // The hit box moved by the bullet's position.
    engine::Rect getArmatrueBlockBox() const;
    bool getIsWarning() const { return warning; }
    void setWarningStop();
    void bulletMove(float dt);
    void animationEvent(engine::Armature* armature, engine::MovementEventType type, const std::string& movement);

    Direction getDirection() const { return direction; }
    engine::Armature* getArmature() const { return armature; }
    // The armature and movement of a kind; "" outside 0..16.
    static const char* armatureName(int kind);
    static const char* movementName(int kind);

private:
    Bullet() = default;
    // The kind's own picture, with its hit box.
    void addOwnArmature();
    void applyDirection();

    int BulletId = 0;
    int BulletAtk = 0;
    int IsBulletBlow = 0;
    engine::Armature* armature = nullptr;
    engine::Rect hitBox;
    Direction direction = DirectionRight;
    bool warning = false;
};
