#pragma once

#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {
class Armature;
}

// One of the hero's companions in a run slot (0..3, running on the ground and
// jumping over gaps) or a fly slot (4 and 5, bobbing in the air). It follows
// the hero back to its column, fires shots, runs its slay attack and walks off
// to the right at the end of the course.
//
// Whoever creates a pet appends it to Global's pets and adds it to the play
// layer at z-order and tag 12.
class Pet : public engine::Node {
public:
    // PetState: on the ground, rising, falling.
    enum PetState : int {
        PetStateRun = 0,
        PetStateJump = 1,
        PetStateFall = 3,
    };
    static constexpr int kSlotNum = 6;
    static constexpr int kKindNum = 10;

    // Null (and one log line) for a kind outside 0..9 or a slot outside 0..5.
    static Pet* createPet(int kind, int slot);
    ~Pet() override;

    std::string getClassName() const override { return "Pet"; }
    void update(float dt) override;

    virtual int getPewId() const { return PewId; }
    virtual void setPewId(int value) { PewId = value; }
    virtual int getPetImageId() const { return PetImageId; }
    virtual void setPetImageId(int value) { PetImageId = value; }
    virtual bool getAttackSlay() const { return AttackSlay; }
    virtual void setAttackSlay(bool value) { AttackSlay = value; }

    bool petInit(int kind, int slot);
    // The slot's place and its slay point, for the screen height of the run.
    static engine::Vec2 slotPoint(int slot);
    static engine::Vec2 slayPoint(int slot);
    // The attack of the slay beam of a kind; 0 outside 0..9.
    static int petSlayAtk(int kind);
    // The armature of a kind's body and the movement it plays; "" outside 0..9.
    static std::string petArmatureName(int kind);
    static std::string petMovementName(int kind);

    void setPetPause(bool pause);
    // Following the hero: back to the slot column, and carried back with the
    // course while something holds the hero.
    void keepPoint();
    void barriersMove();

    // One shot of that bullet kind, facing right, from the pet's middle.
    void attackAddBullet(int bulletImageId, int atk);
    void addAttackSlay();
    void addSlayBullet();
    void stopSlayBullet();
    // The pet's own slay beam; the argument is not used.
    void fireBullet(float unused);

    // Steps of a runner pet over the ground.
    bool checkGravityForce(float dt) const;
    void checkJump();
    void checkMove();
    void checkLandingDoSth(float dt);
    void moveJump(float dt);

    PetState getPetState() const { return state; }
    void setPetState(PetState value);
    engine::Vec2 getVelocity() const { return velocity; }
    float getGravity() const { return gravity; }
    float getFrameTime() const { return frameTime; }
    // Walking off the screen at the end of the course, for good.
    bool getLeaving() const { return leaving; }
    // Seconds until a running slay attack ends by its own delay; 0 when none
    // is being held.
    double getSlayTimeLeft() const;
    // The hit box moved by the pet's position.
    engine::Rect getBlockCollision() const;
    engine::Armature* getPetArmature() const { return armature; }

private:
    Pet() = default;
    bool isFlySlot() const { return PewId >= 4; }
    void runBob();
    void mapEndMove(float dt);
    // The ground type under the pet's x (-1 without a ground).
    int groundTypeBelow() const;

    int PewId = 0;
    int PetImageId = 0;
    bool AttackSlay = false;
    engine::Armature* armature = nullptr;
    engine::Armature* effectArmature = nullptr;
    PetState state = PetStateFall;
    engine::Vec2 velocity;
    float gravity = -4000;
    float frameTime = 0;
    engine::Rect hitBox;
    bool leaving = false;
};
