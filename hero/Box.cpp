/*
 * Runs a treasure chest that drops in, drifts towards the hero, backs away a set number of times
 * and at last lets itself be grabbed. Each frame update handles height first, with a running,
 * falling and jumping state machine, and then sideways movement through boxNear and boxFar, which
 * hand over to each other by the approaching and retreating flags. A grab goes through boxBroken,
 * which pays once and plays an effect; the end of that effect removes the chest from its parent.
 */
#include "hero/Box.h"

#include "app/Global.h"
#include "course/GameGround.h"
#include "course/GroundSprite.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "hero/HeroPlayLayer.h"
#include "hero/HeroTypes.h"

#include <cmath>

namespace {

constexpr float kStartX = 580;
constexpr float kStartY = 530;
// The retreat ends here; the last approach stops where the box starts at this x.
constexpr float kFarX = 580;
// Compared with the left edge of the collision box, while kFarX is compared with the chest's own
// position.
constexpr float kWaitX = 250;
constexpr float kGravity = -6000;
constexpr float kFlyGravity = -6500;
constexpr float kJumpSpeed = 900;
// The downward speed the ground probe looks one frame ahead with.
constexpr float kProbeFallSpeed = 1650;
// The sideways speeds here are distances per frame and are not scaled by dt; the gravities and the
// jump speed are per second.
constexpr float kDrift = 0.35f;
constexpr float kFlyDrift = 0.65625f;
constexpr float kRetreatStep = 3;
constexpr float kMapEndStep = 5;
// How close the hero's box may come before the chest backs away.
constexpr float kReach = 50;
constexpr int kCoinPoints = 500;
// The chest's picture in the HUD's pick-up tips.
constexpr int kChestTip = 9;

bool isSolid(const GroundSprite* s) {
    const int type = s->getSpriteGroundType();
    return type == 1 || type == 3;
}

// A segment's collision box on the screen.
engine::Rect segmentRect(const GroundSprite* s, float offsetX) {
    engine::Rect r = s->getSpriteGroundBlockBox();
    r.origin.x -= offsetX;
    r.size.width += static_cast<float>(s->getSpriteGroundOffSetX());
    r.size.height += static_cast<float>(s->getSpriteGroundOffSetY());
    return r;
}

float mapOffset() {
    HeroPlayLayer* play = HeroPlayLayer::current();
    return play ? play->getMapOffsetX() : 0;
}

// The first solid segment that box meets, or null.
const GroundSprite* solidMet(const engine::Rect& box) {
    GameGround* ground = Global::getInstance()->gameGround;
    if (!ground) return nullptr;
    const float offset = mapOffset();
    for (const GroundSprite* s : ground->getGroundSprites()) {
        if (isSolid(s) && box.intersectsRect(segmentRect(s, offset))) return s;
    }
    return nullptr;
}

// Takes the box by value, so the caller's rectangle stays as it was and a move can be tested
// before it is made.
engine::Rect moved(engine::Rect r, float dx, float dy) {
    r.origin.x += dx;
    r.origin.y += dy;
    return r;
}

bool heroFlying() {
    HeroPlayLayer* play = HeroPlayLayer::current();
    return play && play->getHeroState() == StateFly;
}

const char* const kFiles[][3] = {
    {"baoxiang0.png", "baoxiang0.plist", "baoxiang.ExportJson"},
    {"bossAttack0.png", "bossAttack0.plist", "bossAttack.ExportJson"},
};

} // namespace

Box* Box::createBox() {
    auto* box = new Box();
    if (!box->init() || !box->boxInit()) {
        delete box;
        return nullptr;
    }
    box->autorelease();
    return box;
}

Box::Box() {
    auto& data = engine::ArmatureDataManager::instance();
    for (const auto& f : kFiles) data.addArmatureFileInfo(f[2]);
}

Box::~Box() {
    unscheduleUpdate();
    unscheduleAllCallbacks();
    // The armatures are removed before the animation data they were built from.
    removeAllChildren();
    auto& data = engine::ArmatureDataManager::instance();
    for (const auto& f : kFiles) data.removeArmatureFileInfo(f[2]);
}

bool Box::boxInit() {
    // A missing picture leaves the chest without a body and with an empty box
    // (the armature's own line says what is missing); it still comes in.
    armature = engine::Armature::create("baoxiang");
    if (armature) {
        armature->getAnimation()->play("baoxiang");
        armature->setPosition(0, 0);
    }
    setPosition(kStartX, kStartY);
    if (armature) {
        if (engine::Bone* block = armature->getBone("block")) hitBox = block->getBoundingBox();
        addChild(armature);
    }
    // Made ahead of time and kept hidden; boxBroken finds it again by its tag. It has no callback
    // yet, so the end of this first, unseen play does not remove the chest.
    if (engine::Armature* effect = engine::Armature::create("bossAttack")) {
        effect->getAnimation()->play("zhuaBX");
        effect->setVisible(false);
        effect->setPositionY(hitBox.size.height / 2);
        addChild(effect, 1, kGrabEffectTag);
    }
    setBoxState(BoxStateFall);
    scheduleUpdate();
    return true;
}

void Box::setBoxState(BoxState value) {
    state = value;
    // A fall starts from rest and a jump at full speed, whatever the speed was before.
    velocity.y = value == BoxStateJump ? kJumpSpeed : 0;
}

engine::Rect Box::getBlockCollision() const {
    const engine::Vec2 p = getPosition();
    return {p.x + hitBox.origin.x, p.y + hitBox.origin.y, hitBox.size.width, hitBox.size.height};
}

int Box::groundTypeBelow() const {
    GameGround* ground = Global::getInstance()->gameGround;
    return ground ? ground->getGroundType(static_cast<int>(getPositionX())) : -1;
}

float Box::drift() const { return heroFlying() ? kFlyDrift : kDrift; }

void Box::update(float dt) {
    // grabbed is tested first so that a chest waiting for its effect neither moves nor is carried
    // off at the map's end.
    if (grabbed) return;
    HeroPlayLayer* play = HeroPlayLayer::current();
    // Once the map has ended the chest slides away to the right and can no longer be grabbed, as
    // boxNear is not reached.
    if (play && play->getMapEnd()) {
        setPositionX(getPositionX() + kMapEndStep);
        return;
    }
    gravity = heroFlying() ? kFlyGravity : kGravity;
    switch (state) {
    case BoxStateRun:
        if (!checkGravityForce(dt)) {
            checkJump();
        } else {
            checkMove();
        }
        break;
    case BoxStateFall:
        checkLandingDoSth(dt);
        break;
    case BoxStateJump:
        moveJump(dt);
        break;
    }
    // Both in one frame when the approach turns into a retreat.
    if (approaching) boxNear();
    if (retreating) boxFar();
}

bool Box::checkGravityForce(float dt) const {
    // At dt 0.016 and gravity -6000 the probe looks about 27 down, well past the gap of 1 that a
    // landing leaves.
    const float dy = -kProbeFallSpeed * dt + gravity * dt * dt / 2;
    return solidMet(moved(getBlockCollision(), 0, dy)) != nullptr;
}

void Box::checkJump() {
    // Over the types that are not solid (0 and 2) the chest jumps; over solid ground, or when
    // there is no ground object and the type is -1, it falls.
    const int type = groundTypeBelow();
    setBoxState(type == 0 || type == 2 ? BoxStateJump : BoxStateFall);
}

void Box::checkMove() {
    HeroPlayLayer* play = HeroPlayLayer::current();
    // Tests where the map's driving force would put a wall relative to the chest, so the jump
    // starts before contact. Sideways movement itself is left to boxNear and boxFar.
    const float ahead = play ? std::abs(static_cast<float>(play->getMapDrivingForce())) : 0;
    if (solidMet(moved(getBlockCollision(), ahead, 0))) setBoxState(BoxStateJump);
}

void Box::checkLandingDoSth(float dt) {
    // The step is taken with the old speed and half of this frame's gain: from rest at dt 0.02 and
    // gravity -6000 it is -1.2, then -3.6.
    const float dy = velocity.y * dt + gravity * dt * dt / 2;
    velocity.y += gravity * dt;
    if (const GroundSprite* s = solidMet(moved(getBlockCollision(), 0, dy))) {
        velocity.y = 0;
        // One above the segment's top, so that the resting box does not overlap the floor and
        // checkMove does not read it as a wall.
        setPositionY(segmentRect(s, mapOffset()).maxY() + 1);
        if (state != BoxStateRun) setBoxState(BoxStateRun);
        return;
    }
    setPositionY(getPositionY() + dy);
}

void Box::moveJump(float dt) {
    const float dy = velocity.y * dt + gravity * dt * dt / 2;
    velocity.y += gravity * dt;
    // The rise ends after about 0.15 seconds at gravity -6000. Over a gap the chest then stays at
    // that height, and it falls only once solid ground is below.
    if (velocity.y <= 0) {
        velocity.y = 0;
        const int type = groundTypeBelow();
        if (type == 1 || type == 3) setBoxState(BoxStateFall);
        return;
    }
    setPositionY(getPositionY() + dy);
}

void Box::boxNear() {
    HeroPlayLayer* play = HeroPlayLayer::current();
    const engine::Rect hero = play ? play->getHeroBlockBox() : engine::Rect();
    // While retreats remain, contact is not tested and the chest cannot be grabbed. It turns back
    // when the hero's right edge plus 50 passes its left edge: a hero ending at 200 turns a chest
    // whose box starts at 249.
    if (retreatsDone < retreatsAllowed) {
        setPositionX(getPositionX() - drift());
        if (hero.origin.x + hero.size.width + kReach > getBlockCollision().origin.x) {
            approaching = false;
            retreating = true;
        }
        return;
    }
    // On the last approach it stops drifting near x 250 and waits for the hero. Touching the
    // hero's box grabs it, and so does a position left of 0.
    if (getBlockCollision().origin.x > kWaitX) setPositionX(getPositionX() - drift());
    if (hero.intersectsRect(getBlockCollision()) || getPositionX() < 0) boxBroken();
}

void Box::boxFar() {
    // The step is tested before it is made, so the chest does not pass 580: from 578 it is set to
    // 580 and the retreat is counted. From 577 it steps to 580 exactly and the count follows a
    // frame later.
    if (getPositionX() + kRetreatStep > kFarX) {
        setPositionX(kFarX);
        retreatsDone += 1;
        retreating = false;
        approaching = true;
        return;
    }
    setPositionX(getPositionX() + kRetreatStep);
}

void Box::boxBroken() {
    // Once: a pause and resume while the effect plays must not pay again.
    if (grabbed) return;
    grabbed = true;
    approaching = false;
    // Cleared as well because update checks retreating right after boxNear returns, in the same
    // frame.
    retreating = false;
    HeroPlayLayer* play = HeroPlayLayer::current();
    if (play) play->uiPropsTips(kChestTip);
    // The mission count goes up even without a play layer; the tip and the 500 coin points need
    // one.
    Global::getInstance()->missionCount[MissionGrabChests] += 1;
    if (play) play->setCoinScore(play->getCoinScore() + kCoinPoints);
    if (auto* effect = dynamic_cast<engine::Armature*>(getChildByTag(kGrabEffectTag))) {
        // Set before the effect is played again, so that the end of this play reaches
        // animationEvent.
        effect->getAnimation()->setMovementEventCallback(
            [this](engine::Armature* a, engine::MovementEventType type, const std::string& id) { animationEvent(a, type, id); });
        effect->getAnimation()->play("zhuaBX");
        effect->setVisible(true);
    }
    unscheduleUpdate();
}

void Box::animationEvent(engine::Armature*, engine::MovementEventType type, const std::string& movement) {
    // Only the finished grab effect of a grabbed chest passes; other animation events change
    // nothing.
    if (type != engine::MovementEventType::Complete || movement != "zhuaBX" || !grabbed) return;
    setVisible(false);
    stopAllActions();
    unscheduleUpdate();
    unscheduleAllCallbacks();
    // This may be the last reference: nothing of the chest is touched after it.
    removeFromParent();
}

// The armature is paused apart from the node, its animation included. Position, state and the
// retreat count are untouched, so a resumed chest goes on where it stopped.
void Box::setBoxPause(bool pause) {
    if (pause) {
        if (armature) {
            armature->getAnimation()->pause();
            armature->pause();
        }
        unscheduleUpdate();
        unscheduleAllCallbacks();
        engine::Node::pause();
    } else {
        if (armature) {
            armature->getAnimation()->resume();
            armature->resume();
        }
        // A grabbed chest only waits for its effect to end.
        if (!grabbed) scheduleUpdate();
        engine::Node::resume();
    }
}
