#pragma once

#include "hero/HeroTypes.h"
#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"

#include <string>

class GroundSprite;
class HeroBuff;

namespace engine {
class Action;
class Armature;
class Bone;
enum class MovementEventType;
} // namespace engine

// The player's runner: the character armature, the mount effect and the
// power-up nodes, the state machine (run, three jumps, fall, crouch, fly), the
// hit boxes the run's collision tests use, and the per-frame movement over the
// ground with its contacts. One per run, registered in Global's hero from its
// construction to its destruction. Positions are in play-layer points.
//
// The per-frame update runs only while the run is resumed: setHeroPause(false)
// schedules it.
class Hero : public engine::Node {
public:
    // Children by tag (z-order equals the tag).
    enum ChildTag : int {
        TagArmature = 2,
        TagMountEffect = 10,
    };
    // The play layer's children the hero adds (z-order equals the tag): the
    // frenzy background, the pets, the frenzy cloud, the frenzy ring and the
    // full-screen dash effect.
    static constexpr int kPlayLayerCrazyBgTag = 3;
    static constexpr int kPlayLayerPetTag = 12;
    static constexpr int kPlayLayerCloudTag = 15;
    static constexpr int kPlayLayerRingTag = 20;
    static constexpr int kPlayLayerDashTag = 21;
    // The attack of the shot each pet kind (0..9) fires for the pet-attack
    // item; 0 outside.
    static int petShotAttack(int pet);
    // The pet kind a slot gets for a number n from 1 to 100 by the run's
    // chances: a fly slot pet 4 or 5, a run slot pet 0 to 3.
    static int petKindByChance(int slot, int n);
    // The tag of the power-up node of each kind.
    static int buffTag(int kind);
    // The animation of a set (0..11) and state (0..6); "" outside.
    static const std::string& animationName(int animSet, int state);

    // Null (and one log line) when the set is outside 0..11 or the armature
    // "xiaozhi" is not loaded.
    static Hero* createHero(int animSet);
    ~Hero() override;

    std::string getClassName() const override { return "Hero"; }
    void update(float dt) override;

    virtual HeroJumpCount getJumpCountMax() const { return JumpCountMax; }
    virtual void setJumpCountMax(HeroJumpCount value) { JumpCountMax = value; }
    virtual bool getDeadFly() const { return DeadFly; }
    virtual void setDeadFly(bool value) { DeadFly = value; }
    virtual bool getHeroCrouch() const { return HeroCrouch; }
    virtual void setHeroCrouch(bool value) { HeroCrouch = value; }
    virtual bool getIsAllRemoveArmature() const { return IsAllRemoveArmature; }
    virtual void setIsAllRemoveArmature(bool value) { IsAllRemoveArmature = value; }
    virtual bool getCrazyBlastingEnd() const { return CrazyBlastingEnd; }
    virtual void setCrazyBlastingEnd(bool value) { CrazyBlastingEnd = value; }

    bool heroInit(int animSet);

    void updateState(HeroState state);
    void updateAnimation(HeroState state);
    HeroState getCurrentState() const { return CurrentState; }
    HeroState getPreviousState() const { return previousState; }
    int getJumpCount() const { return JumpCount; }
    int getAnimSetId() const { return animSetId; }
    engine::Vec2 getVelocity() const { return velocity; }
    void setVelocityY(float vy) { velocity.y = vy; }
    bool getFlyTopReached() const { return flyTopReached; }
    bool getLandingClear() const { return landingClear; }
    bool getStompGuard() const { return stompGuard; }

    engine::Rect getBlockCollision(const std::string& bone) const;
    engine::Rect getHeroCrouchBlockCollision() const;
    engine::Vec2 getBlockBuff() const;
    engine::Armature* getHeroArmature() const { return HeroArmature; }

    bool getHeroCanStand() const;
    bool getIsCanStand() const { return IsCanStand; }
    void setIsCanStand(bool value) { IsCanStand = value; }

    // Power-ups. One of distance (metres) and seconds is -1; the shield takes
    // both -1. Kinds outside 0..7 do nothing.
    void addHeroBuff(int kind, int distance, int seconds);
    bool getHeroIsBuff(int kind) const;
    // The node of the kind, active or ended; null when none was made.
    HeroBuff* getHeroBuff(int kind) const;
    void setHeroPause(bool pause);
    // The walk-out at the map end has finished (the clear has begun).
    bool getMapEndDone() const { return mapEndDone; }
    // The hero has called the death hook and no sprint has carried it on since
    // (every revive starts one).
    bool getHeroDead() const { return heroDead; }

    // Full-screen dash effect.
    void statrFlyArmature();
    void statrFlyUpdate();
    void animationEvent(engine::Armature* armature, engine::MovementEventType type, const std::string& movement);

    // Movement and collision steps of the per-frame update.
    int checkGravityForce(float dt);
    int checkJumpForce(float dt);
    int checkDrivingForce();
    void moveJump(float dt);
    void checkLandingDoSth(float dt);
    void checkMove(float dt);
    void barriersMove();
    void checkFly(float dt);
    void checkObstacle(float dt);
    void checkEnemy();
    void stopFly();

    // Item pick-ups: at most one item a frame.
    void checkProps();
    // The item types: 0..7 power-ups and effects, 8..17 spirit balls of pets
    // 0..9, 18 a random spirit ball, 19..23 tutorial steps.
    void propsEffect(int type);
    // The type of the last item taken (-1 before any) and how many were taken.
    int getLastPropsType() const { return lastPropsType; }
    int getPropsTakenCount() const { return propsTakenCount; }

    // The frenzy: its start, the ring's and the cloud's callbacks, the frenzy
    // stage, and the cloud's movement ("shangsheng" up, "xialuo" down).
    void crazyBlasting();
    void animationCrazyBlastingEvent(engine::Armature* armature, engine::MovementEventType type,
                                     const std::string& movement);
    void onFrameEvent(engine::Bone* bone, const std::string& event, int originFrame, int currentFrame);
    void heroCrazyBlasting();
    void playCrazyCloud(const std::string& movement);

private:
    Hero();
    // The rectangle the hero meets on a segment, in play-layer coordinates.
    static engine::Rect segmentRect(const GroundSprite* segment, float offsetX);
    // A bone's box in armature space; empty when the bone is missing.
    engine::Rect boneBox(const engine::Bone* bone) const;
    void runStep(float dt);
    // The bounce off a monster.
    void bounce();
    // The run scene's death handling, through the play layer.
    void heroGameFail();
    // A shield that a contact costs ends (with its blink).
    void shieldEnds();
    void removeScreenObjects(bool obstacles);
    // An active sprint whose limit is a distance (the start sprint, the
    // sprint after a death).
    bool distanceSprintActive() const;
    void spiritBall(int type);
    void randomSpiritBall();
    // The pet kind a slot gets by the run's chances.
    static int drawPetKind(int slot);
    void placePet(int slot, int pet);
    void tutorialStep(int step);
    // The frenzy's end steps, on the cloud's way down.
    void crazyBlastingOver();
    template <typename Fn>
    static void forEachPet(Fn fn);

    HeroJumpCount JumpCountMax = 2;
    bool DeadFly = false;
    bool HeroCrouch = false;
    bool IsAllRemoveArmature = true;
    bool CrazyBlastingEnd = false;
    engine::Armature* HeroArmature = nullptr;
    int animSetId = 0;
    HeroState previousState = StateRun;
    HeroState CurrentState = StateRun;
    int JumpCount = 0;
    engine::Vec2 movePosition;
    engine::Vec2 velocity;
    bool IsCanStand = false;
    bool flyTopReached = false;
    bool landingClear = false;
    engine::Action* bobAction = nullptr;
    bool stompGuard = false;

    // Looked up once: the bones the boxes read every frame.
    engine::Bone* blockBone = nullptr;
    engine::Bone* coinBone = nullptr;
    engine::Bone* crouchBone = nullptr;
    engine::Bone* effectBone = nullptr;
    // The power-up node of each kind (children of the hero), null until made.
    HeroBuff* buffs[HeroBuffKindNum] = {};
    bool mapEndDone = false;
    bool heroDead = false;
    int lastPropsType = -1;
    int propsTakenCount = 0;
};
