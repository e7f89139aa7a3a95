/*
 * Moves a pet through the run and its slay attack. Each frame, update either walks the pet out at
 * the course's end, leaves it alone during a slay, or steps a ground pet through run, fall and
 * jump against the ground segments; flying slots bob by a repeating action instead. A slay is a
 * chain: addAttackSlay brings the pet to its slay point, addSlayBullet fires and holds it there,
 * and stopSlayBullet releases it. AttackSlay stays set throughout and keeps the other movement
 * out.
 */
#include "hero/Pet.h"

#include "app/Global.h"
#include "course/GameGround.h"
#include "course/GroundSprite.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/MoveBy.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/core/Log.h"
#include "hero/Hero.h"
#include "hero/HeroBulletLayer.h"
#include "hero/HeroPlayLayer.h"

#include <algorithm>
#include <cmath>

namespace {

struct SlotRow {
    float x, y, slayX, slayY;
};
// On a 480-point-high screen; each use adds the extra height.
constexpr SlotRow kSlots[Pet::kSlotNum] = {
    {450, 240, 150, 350}, {200, 240, 150, 220}, {150, 240, 150, 170},
    {100, 240, 150, 400}, {300, 250, 150, 270}, {220, 300, 150, 450},
};

struct KindRow {
    const char* armature;
    const char* movement;
    int slayAtk;
};
// The row number is the pet kind, which fireBullet also passes on as the bullet kind, so the rows
// cannot be reordered.
constexpr KindRow kKinds[Pet::kKindNum] = {
    {"c_pangding", "pangding", 5},         {"c_miaowazhongzi", "miaowazhongzipao", 5},
    {"c_yibu", "yibu", 12},                {"c_pikaqiu", "pikaqiu", 10},
    {"c_manafei", "manafei", 6},           {"c_youyahuaxian", "youyahuaxian", 8},
    {"c_pet_boss1", "pet_boss1", 8},       {"c_pet_boss2", "pet_boss2", 8},
    {"c_pet_boss3", "pet_boss3", 10},      {"c_pet_boss4", "pet_boss4", 10},
};

constexpr int kPetShotDirection = 0; // facing right
constexpr int kSlayHoldTag = 1;

// On a 640-point-high screen this is 160, so slot 0 has its home at (450, 400) and its slay point
// at (150, 510).
float extraHeight() { return Global::getInstance()->getScreenSize().height - 480; }

constexpr float kGravity = -4000;
constexpr float kFlyGravity = -4500;
// The downward speed the ground probe looks one frame ahead with.
constexpr float kProbeFallSpeed = 1100;
// A rising pet stops climbing above this height.
constexpr float kJumpTop = 300;
// Walk-out speeds at the end of the course, points per second.
constexpr float kRunSlotWalk = 480;
constexpr float kOtherSlotWalk = 240;
constexpr float kLeaveX = 400;

bool isSolid(const GroundSprite* s) {
    const int type = s->getSpriteGroundType();
    return type == 1 || type == 3;
}
// The -1 that groundTypeBelow gives without a ground is neither a gap nor solid.
bool isGap(int groundType) { return groundType == 0 || groundType == 2; }

// A segment's collision box on the screen.
engine::Rect segmentRect(const GroundSprite* s, float offsetX) {
    engine::Rect r = s->getSpriteGroundBlockBox();
    // Segments are stored in course coordinates: one at x 1000 with the map scrolled by 700 is met
    // at 300. The size offsets below extend the box to the right and upwards only.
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

engine::Rect moved(engine::Rect r, float dx, float dy) {
    r.origin.x += dx;
    r.origin.y += dy;
    return r;
}

} // namespace

Pet* Pet::createPet(int kind, int slot) {
    // petInit indexes the tables without a check of its own, so this test must come first.
    if (kind < 0 || kind >= kKindNum || slot < 0 || slot >= kSlotNum) {
        engine::log("Pet: no pet %d for slot %d", kind, slot);
        return nullptr;
    }
    auto* pet = new Pet();
    if (!pet->init() || !pet->petInit(kind, slot)) {
        delete pet;
        return nullptr;
    }
    pet->autorelease();
    return pet;
}

Pet::~Pet() {
    unscheduleUpdate();
    removeAllChildren();
}

engine::Vec2 Pet::slotPoint(int slot) {
    if (slot < 0 || slot >= kSlotNum) return {};
    return {kSlots[slot].x, kSlots[slot].y + extraHeight()};
}

engine::Vec2 Pet::slayPoint(int slot) {
    if (slot < 0 || slot >= kSlotNum) return {};
    return {kSlots[slot].slayX, kSlots[slot].slayY + extraHeight()};
}

int Pet::petSlayAtk(int kind) { return kind >= 0 && kind < kKindNum ? kKinds[kind].slayAtk : 0; }

std::string Pet::petArmatureName(int kind) { return kind >= 0 && kind < kKindNum ? kKinds[kind].armature : ""; }

std::string Pet::petMovementName(int kind) { return kind >= 0 && kind < kKindNum ? kKinds[kind].movement : ""; }

bool Pet::petInit(int kind, int slot) {
    PetImageId = kind;
    PewId = slot;
    // A missing picture leaves the pet without a body; it still takes its
    // slot and acts (the armature's own line says what is missing).
    armature = engine::Armature::create(kKinds[kind].armature);
    if (armature) {
        armature->getAnimation()->play(kKinds[kind].movement);
        armature->setPosition(0, 0);
        // Read once, with the armature at the origin, so the box is relative to the pet.
        // getBlockCollision adds the position, and later animation frames do not change the box.
        if (engine::Bone* block = armature->getBone("block")) hitBox = block->getBoundingBox();
        addChild(armature);
    }
    effectArmature = engine::Armature::create("c_texiao");
    if (effectArmature) {
        effectArmature->getAnimation()->play("pet_chuxian");
        effectArmature->setPositionY(armature ? armature->getBoundingBox().size.height / 2 : 0);
        addChild(effectArmature);
    }
    setPosition(slotPoint(slot));
    if (isFlySlot()) runBob();
    checkJump();
    scheduleUpdate();
    return true;
}

// The targets are absolute points around the slot's home, so after a slay the first move also
// carries the pet back from its slay point.
void Pet::runBob() {
    const engine::Vec2 p = slotPoint(PewId);
    runAction(engine::RepeatForever::create(engine::Sequence::create(engine::MoveTo::create(0.5f, {p.x, p.y + 50}),
                                                                     engine::MoveTo::create(0.6f, {p.x, p.y - 55}))));
}

void Pet::update(float dt) {
    HeroPlayLayer* play = HeroPlayLayer::current();
    // Tested before AttackSlay, so a pet in the middle of a slay walks out too.
    if (play && play->getMapEnd()) {
        mapEndMove(dt);
        return;
    }
    frameTime = dt;
    if (AttackSlay) return;
    const Hero* hero = Global::getInstance()->hero;
    gravity = hero && hero->getCurrentState() == StateFly ? kFlyGravity : kGravity;
    if (isFlySlot() || (play && play->getCrazyBlasting())) return;
    switch (state) {
    case PetStateRun:
        // With nothing solid just below, the pet jumps over a gap or falls; with ground below, it
        // looks for a wall ahead.
        if (!checkGravityForce(dt)) {
            checkJump();
        } else {
            checkMove();
        }
        break;
    case PetStateFall:
        checkLandingDoSth(dt);
        break;
    case PetStateJump:
        moveJump(dt);
        break;
    }
}

// Walks the pet to x 400, then queues one last move off to the right and stops updating, since
// another frame here would queue it again. From x 200, slot 1 gets there in about 0.42 seconds.
// Stopping the actions on the way keeps the bob from pulling the pet back.
void Pet::mapEndMove(float dt) {
    if (getPositionX() >= kLeaveX) {
        runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::MoveBy::create(2.0f, {800, 0})));
        unscheduleUpdate();
        unscheduleAllCallbacks();
        // A later resume must not start the walk-out again.
        leaving = true;
        return;
    }
    stopAllActions();
    const bool runSlot = PewId >= 1 && PewId <= 3;
    setPositionX(getPositionX() + dt * (runSlot ? kRunSlotWalk : kOtherSlotWalk));
}

int Pet::groundTypeBelow() const {
    GameGround* ground = Global::getInstance()->gameGround;
    return ground ? ground->getGroundType(static_cast<int>(getPositionX())) : -1;
}

bool Pet::checkGravityForce(float dt) const {
    // Gravity is negative, so its term adds to the reach: at 60 frames a second and -4000 the
    // probe looks about 18.9 points down.
    const float down = kProbeFallSpeed * dt - gravity * dt * dt / 2;
    return solidMet(moved(getBlockCollision(), 0, -down)) != nullptr;
}

void Pet::checkJump() {
    if (isGap(groundTypeBelow())) {
        setPetState(PetStateJump);
    } else if (state != PetStateFall) {
        setPetState(PetStateFall);
    }
}

void Pet::checkMove() {
    HeroPlayLayer* play = HeroPlayLayer::current();
    // Looks ahead by the size of the driving force, the same distance barriersMove shifts the pet
    // in one call.
    const float ahead = play ? std::abs(static_cast<float>(play->getMapDrivingForce())) : 0;
    if (solidMet(moved(getBlockCollision(), ahead, 0))) setPetState(PetStateJump);
}

void Pet::checkLandingDoSth(float dt) {
    if (isGap(groundTypeBelow())) {
        setPetState(PetStateJump);
        return;
    }
    // The step uses the speed from before this frame's gravity. From rest with dt 0.02 and gravity
    // -4000 the pet drops 0.8 points and reaches speed -80; the next frame it drops 2.4.
    const float dy = velocity.y * dt + gravity * dt * dt / 2;
    velocity.y += gravity * dt;
    if (const GroundSprite* s = solidMet(moved(getBlockCollision(), 0, dy))) {
        velocity.y = 0;
        setPositionY(segmentRect(s, mapOffset()).maxY() + 1);
        if (state != PetStateRun) setPetState(PetStateRun);
        return;
    }
    setPositionY(getPositionY() + dy);
}

// A jump starts at 900, so under gravity -4000 it rises for about 0.225 seconds and gains roughly
// 101 points, less if it passes kJumpTop. At the top the speed is held at 0, and the pet hovers
// there until solid ground lies below; only then does it fall.
void Pet::moveJump(float dt) {
    const float dy = velocity.y * dt + gravity * dt * dt / 2;
    velocity.y += gravity * dt;
    if (getPositionY() > kJumpTop) velocity.y = 0;
    if (velocity.y <= 0) {
        velocity.y = 0;
        const int type = groundTypeBelow();
        if (type == 1 || type == 3) setPetState(PetStateFall);
        return;
    }
    setPositionY(getPositionY() + dy);
}

double Pet::getSlayTimeLeft() const {
    const auto* wait = dynamic_cast<const engine::ActionInterval*>(getActionByTag(kSlayHoldTag));
    // Also 0 while the pet is still on its way to the slay point, as the hold starts with the
    // shot.
    return wait ? std::max(0.0, wait->getDuration() - wait->getElapsed()) : 0.0;
}

// Each call resets the speed, so entering the jump state again starts a full new jump.
void Pet::setPetState(PetState value) {
    state = value;
    velocity.y = value == PetStateJump ? 900 : 0;
}

engine::Rect Pet::getBlockCollision() const {
    const engine::Vec2 p = getPosition();
    return {p.x + hitBox.origin.x, p.y + hitBox.origin.y, hitBox.size.width, hitBox.size.height};
}

void Pet::setPetPause(bool pause) {
    if (pause) {
        if (armature) armature->pause();
        if (effectArmature) effectArmature->pause();
        unscheduleUpdate();
        engine::Node::pause();
    } else {
        if (armature) armature->resume();
        if (effectArmature) effectArmature->resume();
        // Once the walk-out has begun only the actions resume, which lets its last move finish.
        if (!leaving) scheduleUpdate();
        engine::Node::resume();
    }
}

// Creeps right by 2 points a call but snaps back from the right. With home at 150, a pet at 149
// goes to 151 and then to 150.
void Pet::keepPoint() {
    if (AttackSlay) return;
    const float home = slotPoint(PewId).x;
    if (getPositionX() < home) {
        setPositionX(getPositionX() + 2);
    } else if (getPositionX() > home) {
        setPositionX(home);
    }
}

void Pet::barriersMove() {
    if (AttackSlay) return;
    // The clamp comes before the shift, so a pet pushed below 0 is put back at the next call.
    if (getPositionX() <= 0) {
        setPositionX(0);
        return;
    }
    HeroPlayLayer* play = HeroPlayLayer::current();
    setPositionX(getPositionX() + static_cast<float>(play ? play->getMapDrivingForce() : 0));
}

void Pet::attackAddBullet(int bulletImageId, int atk) {
    HeroBulletLayer* bullets = HeroBulletLayer::current();
    if (!bullets) return;
    const engine::Vec2 from(getPositionX(), getPositionY() + hitBox.size.height / 2);
    bullets->addBullet(bulletImageId, kPetShotDirection, from, atk);
}

void Pet::fireBullet(float /*unused*/) { attackAddBullet(PetImageId, petSlayAtk(PetImageId)); }

// Setting AttackSlay first stops the state machine, keepPoint and barriersMove from moving the
// pet. Stopping the actions ends the bob and the pending release of an earlier slay, which the new
// hold replaces. In the frenzy the pet is placed 60 points above its slay point and fires at once
// instead of gliding there.
void Pet::addAttackSlay() {
    AttackSlay = true;
    stopAllActions();
    HeroPlayLayer* play = HeroPlayLayer::current();
    const engine::Vec2 slay = slayPoint(PewId);
    if (play && play->getCrazyBlasting()) {
        setPosition(slay.x, slay.y + 60);
        addSlayBullet();
        return;
    }
    runAction(engine::Sequence::create(engine::MoveTo::create(0.5f, slay),
                                       engine::CallFunc::create([this] { addSlayBullet(); })));
}

void Pet::addSlayBullet() {
    HeroPlayLayer* play = HeroPlayLayer::current();
    // The hold is 1.5 seconds normally, 9.5 in the frenzy and 7.5 in the frenzy of the tutorial
    // run. The slay flag is raised only outside the frenzy, though stopSlayBullet clears it in
    // either case.
    float hold = 1.5f;
    if (play && play->getCrazyBlasting()) {
        hold = play->getTeachLv() ? 7.5f : 9.5f;
    } else if (play) {
        play->setIsAttackSlay(true);
    }
    fireBullet(0);
    engine::Action* wait = engine::Sequence::create(engine::DelayTime::create(hold),
                                                    engine::CallFunc::create([this] { stopSlayBullet(); }));
    wait->setTag(kSlayHoldTag);
    runAction(wait);
    if (play) play->setArrivedLocation(true);
}

// A ground pet drops from the slay point through the fall state once AttackSlay is cleared; its x
// returns home through keepPoint. A flying pet skips the state machine, so its bob has to be
// started again here.
void Pet::stopSlayBullet() {
    if (HeroPlayLayer* play = HeroPlayLayer::current()) play->setIsAttackSlay(false);
    setPetState(PetStateFall);
    AttackSlay = false;
    if (isFlySlot()) {
        stopAllActions();
        runBob();
    }
}
