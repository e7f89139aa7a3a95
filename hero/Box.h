#pragma once

#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {
class Armature;
enum class MovementEventType;
} // namespace engine

// The treasure chest of a chest-target level. It drops in above the right of
// the screen, drifts toward the hero, backs away twice just before the hero
// can reach it, then comes up to x 250 and waits to be grabbed: once, for the
// level's target and 500 coin points.
//
// The play layer adds it at z-order and tag 9 and finds it there for its pause.
class Box : public engine::Node {
public:
    // BoxState: on the ground, rising, falling.
    enum BoxState : int {
        BoxStateRun = 0,
        BoxStateJump = 1,
        BoxStateFall = 3,
    };
    // The grab effect's child tag.
    static constexpr int kGrabEffectTag = 1;

    // Null when the chest cannot be made.
    static Box* createBox();
    ~Box() override;

    std::string getClassName() const override { return "Box"; }
    void update(float dt) override;

    bool boxInit();
    // The pause order of the play layer; the grab effect plays on.
    void setBoxPause(bool pause);

    // Steps over the ground.
    bool checkGravityForce(float dt) const;
    void checkJump();
    void checkMove();
    void checkLandingDoSth(float dt);
    void moveJump(float dt);
    // Toward the hero, away from it, and the grab.
    void boxNear();
    void boxFar();
    void boxBroken();
    void animationEvent(engine::Armature* armature, engine::MovementEventType type, const std::string& movement);

    BoxState getBoxState() const { return state; }
    void setBoxState(BoxState value);
    engine::Vec2 getVelocity() const { return velocity; }
    float getGravity() const { return gravity; }
    bool getApproaching() const { return approaching; }
    bool getRetreating() const { return retreating; }
    int getRetreatsDone() const { return retreatsDone; }
    int getRetreatsAllowed() const { return retreatsAllowed; }
    // Set by the grab, never cleared: a chest is grabbed once.
    bool getGrabbed() const { return grabbed; }
    // The hit box moved by the chest's position.
    engine::Rect getBlockCollision() const;
    engine::Armature* getBoxArmature() const { return armature; }

private:
    Box();
    // The ground type under the chest's x (-1 without a ground).
    int groundTypeBelow() const;
    float drift() const;

    engine::Armature* armature = nullptr;
    BoxState state = BoxStateFall;
    engine::Vec2 velocity;
    float gravity = -6000;
    engine::Rect hitBox;
    bool approaching = true;
    bool retreating = false;
    int retreatsDone = -1;
    int retreatsAllowed = 1;
    bool grabbed = false;
};
