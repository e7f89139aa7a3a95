/*
 * Drives the hero as a state machine of running, jumping, falling, crouching and flying, with
 * buffs, items, pets and the frenzy on top. Each frame update picks a step by CurrentState; the
 * step moves a copy of the hit box ahead, tests it, and then moves the hero or calls updateState,
 * which sets the start speed and jump count of the new state. Obstacles and ground are in map
 * points and are shifted by the map offset first, while the hero and the monsters' boxes are
 * compared in screen points. The frenzy runs through animation callbacks, from crazyBlasting to
 * crazyBlastingOver.
 */
#include "hero/Hero.h"

#include "app/BasicLayer.h"
#include "app/GameSound.h"
#include "app/GamedataUI.h"
#include "app/Global.h"
#include "course/CourseEnemy.h"
#include "course/CourseEnemyList.h"
#include "course/CourseObstacle.h"
#include "course/CourseObstacleList.h"
#include "course/CourseProps.h"
#include "course/CoursePropsList.h"
#include "course/GameGround.h"
#include "course/GroundSprite.h"
#include "engine/action/MoveBy.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"
#include "hero/HeroBuff.h"
#include "hero/HeroBulletLayer.h"
#include "hero/HeroPlayLayer.h"
#include "hero/Pet.h"

#include <algorithm>
#include <array>

namespace {

// Points per second squared, pulling down. Together with the start speeds it fixes the jump
// heights, v * v / (2 * 4100): about 148 points for the first jump, 99 for the later ones, 200 off
// a spring and 52 for a bounce.
constexpr float kGravity = 4100;
constexpr float kJumpSpeed = 1100;
constexpr float kDoubleJumpSpeed = 900;
constexpr float kFlySpeed = 1300;
constexpr float kSpringSpeed = 1280;
constexpr float kBounceSpeed = 650;
// Limit of a downward step in points per frame, whatever dt is. It also limits how deep
// checkGravityForce looks for ground.
constexpr float kMaxFallStep = 15;
constexpr float kHomeX = 250;
constexpr float kMapEndX = 400;
// Three characters times four mount choices, the first being no mount; animationName splits a set
// number by this rule.
constexpr int kAnimSetNum = 12;
constexpr int kStateNum = 7;

// Vertical step of a frame with start speed vy.
float stepOf(float vy, float dt) { return vy * dt - kGravity * dt * dt / 2; }

bool isJumpState(HeroState s) { return s == StateJump || s == StateDoubleJump || s == StateTripleJump; }

float screenWidth() { return Global::getInstance()->getScreenSize().width; }
float screenHeight() { return Global::getInstance()->getScreenSize().height; }

float mapOffset() {
    HeroPlayLayer* play = HeroPlayLayer::current();
    return play ? play->getMapOffsetX() : 0;
}

// The map's movement in this frame, negative while the course runs left. With -8, a test ahead of
// the hero looks 8 points to the right, and a blocked hero is carried 8 points to the left.
int drivingForce() {
    HeroPlayLayer* play = HeroPlayLayer::current();
    return play ? play->getMapDrivingForce() : 0;
}

engine::Rect moved(engine::Rect r, float dx, float dy) {
    r.origin.x += dx;
    r.origin.y += dy;
    return r;
}

void playEffect(const char* name) { GameSound::getInstance()->PlayEffect(name); }

// Obstacles in child order, up to the first one beyond the screen's middle.
// fn returns true to stop the scan.
template <typename Fn>
void forObstaclesToMiddle(Fn fn) {
    CourseObstacleList* list = CourseObstacleList::current();
    if (!list) return;
    const float offset = mapOffset();
    const float half = screenWidth() / 2;
    // The count is read once, so fn must not add or remove obstacles.
    const int n = list->getObstacleCount();
    for (int i = 0; i < n; ++i) {
        CourseObstacle* o = list->getObstacleAt(i);
        if (!o) continue;
        // Ends the scan rather than skipping one entry, which relies on the list running from left
        // to right. With offset 1000 and a screen 800 wide, an obstacle at 1500 stands at 500,
        // past the middle at 400, and stops the scan.
        if (o->getObstaclePositionX() - offset > half) return;
        if (fn(o, moved(o->getSpriteBlockBox(), -offset, 0))) return;
    }
}

} // namespace

template <typename Fn>
void Hero::forEachPet(Fn fn) {
    const engine::RefVector<Pet>& pets = Global::getInstance()->pets;
    // By index: a pet's call may add to the list.
    for (size_t i = 0; i < pets.size(); ++i) fn(pets.at(i));
}

// Indexed by pet kind, not by slot. An unknown kind attacks with 0.
int Hero::petShotAttack(int pet) {
    static constexpr int attack[PetMaxNum] = {2, 2, 3, 5, 3, 4, 4, 4, 5, 5};
    return pet >= 0 && pet < PetMaxNum ? attack[pet] : 0;
}

// addHeroBuff uses the value both as child tag and as z-order, and takes -1 as a refusal.
int Hero::buffTag(int kind) {
    static constexpr int tags[HeroBuffKindNum] = {4, 3, 5, 6, 7, 8, 9, 11};
    return kind >= 0 && kind < HeroBuffKindNum ? tags[kind] : -1;
}

const std::string& Hero::animationName(int animSet, int state) {
    // Filled once: prefix of the mount, the character's name, the state's stem.
    static const std::array<std::string, kAnimSetNum * kStateNum> table = [] {
        std::array<std::string, kAnimSetNum * kStateNum> t;
        const char* const characters[] = {"xiaozhi", "xiaoxia", "meiniang"};
        const char* const mounts[] = {"", "zuoji1", "zuoji2", "zuoji3"};
        const char* const stems[] = {"pao", "tiao1", "tiao2", "tiao2", "luoxia", "wodao", "fei"};
        for (int set = 0; set < kAnimSetNum; ++set) {
            for (int st = 0; st < kStateNum; ++st) {
                // Each set fills seven neighbouring entries. Set 5 is character 1 on mount 1, so
                // its running entry at index 35 is "zuoji1xiaoxiapao".
                t[static_cast<size_t>(set * kStateNum + st)] =
                    std::string(mounts[set % 4]) + characters[set / 4] + stems[st];
            }
        }
        return t;
    }();
    // The function returns a reference, so the empty answer has to outlive the call as well.
    static const std::string none;
    if (animSet < 0 || animSet >= kAnimSetNum || state < 0 || state >= kStateNum) return none;
    return table[static_cast<size_t>(animSet * kStateNum + state)];
}

Hero::Hero() { Global::getInstance()->hero = this; }

Hero::~Hero() {
    unscheduleUpdate();
    removeAllChildren();
    Global::getInstance()->unregisterRunObject(this);
}

Hero* Hero::createHero(int animSet) {
    auto* hero = new Hero();
    if (!hero->init() || !hero->heroInit(animSet)) {
        delete hero;
        return nullptr;
    }
    hero->autorelease();
    return hero;
}

// Builds the hero and spends the start items of the run. It runs before the hero has a parent, so
// the dash effect that updateState(StateFly) asks for is not created here: statrFlyArmature
// returns without a layer.
bool Hero::heroInit(int animSet) {
    if (animSet < 0 || animSet >= kAnimSetNum) {
        engine::log("Hero: no animation set %d", animSet);
        return false;
    }
    animSetId = animSet;
    // The same armature serves each set; the set number only changes the movement names played on
    // it.
    HeroArmature = engine::Armature::create("xiaozhi");
    if (!HeroArmature) return false;
    HeroArmature->setScale(0.5f);
    blockBone = HeroArmature->getBone("block");
    coinBone = HeroArmature->getBone("block_DjQb");
    crouchBone = HeroArmature->getBone("block_xiadun");
    effectBone = HeroArmature->getBone("block_texiao");

    Global* g = Global::getInstance();
    const HeroMountsID mount = g->getHeroMountsID();
    HeroPlayLayer* play = HeroPlayLayer::current();
    const int petFly = play ? play->getPetStartGameFly() : 0;
    if (g->propSlot[SlotQuickSprint] == 1 || mount == Mount3 || petFly > 0) {
        updateState(StateFly);
        // The start flights add up to one sprint: 400 from the mount, 200 from the item and 100
        // from the pets give 700. The -1 passed as seconds leaves the sprint limited by distance.
        int distance = mount == Mount3 ? 400 : 0;
        if (g->propSlot[SlotQuickSprint] != -1) distance += g->propSlotParam[SlotQuickSprint];
        if (petFly > 0) distance += petFly;
        addHeroBuff(BuffSprint, distance, -1);
        // Marks the item as used, so a later hero does not start with it again.
        g->propSlot[SlotQuickSprint] = -1;
    } else {
        updateState(StateRun);
    }
    if (g->propSlot[SlotShield] == 2 || mount == Mount2) {
        addHeroBuff(BuffShield, -1, -1);
        g->propSlot[SlotShield] = -1;
    }
    if (g->propSlot[SlotPetHelpers] == 4) g->propSlot[SlotPetHelpers] = -1;
    // The third jump needs both Mount3 and level 40 or higher; level 39 still gives two.
    setJumpCountMax(mount == Mount3 && g->getMountsLevel() > 39 ? 3 : 2);

    if (mount == Mount2 || mount == Mount3) {
        if (engine::Armature* effect = engine::Armature::create("zuojitexiao")) {
            effect->getAnimation()->play(mount == Mount2 ? "zuoji2texiao" : "zuoji3texiao");
            effect->setPosition(getBlockBuff());
            addChild(effect, TagMountEffect, TagMountEffect);
        }
    }
    HeroArmature->setPosition(0, 0);
    addChild(HeroArmature, TagArmature, TagArmature);
    // The same height checkFly climbs to: 250 on a screen 480 high, 490 on one 720 high.
    setPosition(250, screenHeight() + 250 - 480);
    statrFlyUpdate();
    return true;
}

// Enters a state with its default speed, jump count and movement. Callers that want another speed,
// such as bounce, must set it after this call because it is overwritten here. Entering the current
// state again plays its movement anew.
void Hero::updateState(HeroState state) {
    previousState = CurrentState;
    CurrentState = state;
    switch (state) {
    case StateRun:
        // Ends the screen clearing that stopFly began for the fall. Crouching shares the reset of
        // speed and jump count but not this one.
        landingClear = false;
        [[fallthrough]];
    case StateCrouch:
        JumpCount = 0;
        velocity = {0, 0};
        break;
    case StateJump:
        // A jump raises the count only from the value just before it. After bounce has set it to 0
        // this gives 1, which leaves the double jump open.
        if (JumpCount == 0) JumpCount = 1;
        velocity.y = kJumpSpeed;
        break;
    case StateDoubleJump:
        if (JumpCount == 1) JumpCount = 2;
        velocity.y = kDoubleJumpSpeed;
        break;
    case StateTripleJump:
        if (JumpCount == 2) JumpCount = 3;
        velocity.y = kDoubleJumpSpeed;
        break;
    case StateFall:
        // Walking off an edge uses the first jump.
        if (previousState == StateRun) JumpCount = 1;
        // A fall starts from rest, so a jump stopped by an obstacle overhead loses its upward
        // speed at once.
        velocity.y = 0;
        break;
    case StateFly:
        velocity = {0, kFlySpeed};
        break;
    }
    // Leaving the ground ends the shaking that a giant's landing started.
    if (state != StateRun && state != StateCrouch) {
        if (GameGround* ground = Global::getInstance()->gameGround) ground->earthShock(false);
    }
    updateAnimation(state);
}

void Hero::updateAnimation(HeroState state) {
    if (HeroArmature) HeroArmature->getAnimation()->play(animationName(animSetId, state));
    if (state == StateFly) statrFlyArmature();
}

engine::Rect Hero::boneBox(const engine::Bone* bone) const { return bone ? bone->getBoundingBox() : engine::Rect(); }

// The box stands on the hero's position: the bone's own y offset is dropped, so the bottom edge
// equals getPositionY. For a bone at x -20, 40 wide and 60 high, a hero at (250, 100) gets (230,
// 100, 40, 60), and a giant gets (218, 100, 32, 96), taller but narrower.
engine::Rect Hero::getBlockCollision(const std::string& bone) const {
    engine::Rect box;
    if (bone == "block") {
        box = boneBox(blockBone);
    } else if (bone == "block_DjQb") {
        box = boneBox(coinBone);
    } else if (HeroArmature) {
        box = boneBox(HeroArmature->getBone(bone));
    }
    const engine::Vec2 p = getPosition();
    if (getHeroIsBuff(BuffGiant)) {
        return {p.x + 1.6f * box.origin.x, p.y, 0.8f * box.size.width, 1.6f * box.size.height};
    }
    return {p.x + box.origin.x, p.y, box.size.width, box.size.height};
}

engine::Rect Hero::getHeroCrouchBlockCollision() const {
    const engine::Rect box = boneBox(crouchBone);
    const engine::Vec2 p = getPosition();
    if (getHeroIsBuff(BuffGiant)) {
        return {p.x + 1.1f * box.origin.x, p.y + 0.8f * box.origin.y, 1.6f * box.size.width, 1.6f * box.size.height};
    }
    return {p.x + box.origin.x, p.y, box.size.width, box.size.height};
}

engine::Vec2 Hero::getBlockBuff() const {
    const engine::Rect box = boneBox(effectBone);
    // 0.5 is the armature's scale.
    return {box.midX() * 0.5f, box.midY() * 0.5f};
}

// A hero who is not crouching can stand by definition. Otherwise the first obstacle overlapping
// the crouch box settles the answer and ends the scan.
bool Hero::getHeroCanStand() const {
    if (CurrentState != StateCrouch) return true;
    const engine::Rect crouch = getHeroCrouchBlockCollision();
    bool free = true;
    forObstaclesToMiddle([&](CourseObstacle*, const engine::Rect& r) {
        if (crouch.intersectsRect(r)) free = false;
        return !free;
    });
    return free;
}

// Starts a buff or renews the one already in its slot. Distance and seconds are alternatives, with
// -1 for the one not used. A renewed buff keeps its node, while a shield is replaced by a new one.
void Hero::addHeroBuff(int kind, int distance, int seconds) {
    const int tag = buffTag(kind);
    if (tag < 0) return;
    // The frenzy's own flight rules while it lasts.
    if (kind == BuffSprint && getHeroIsBuff(BuffFrenzySprint)) return;
    if (kind == BuffSprint || kind == BuffFrenzySprint) playEffect("in_chongci.ogg");
    // A sprint brings a failed hero back into play.
    if (kind == BuffSprint) heroDead = false;
    // A reference, so the assignments below change the hero's own table.
    HeroBuff*& slot = buffs[kind];
    if (slot && kind != BuffShield) {
        slot->resetTime(kind, distance, seconds);
        return;
    }
    if (slot) {
        HeroBuff* old = slot;
        // The slot is emptied before the old node goes, so a lookup made during the removal does
        // not find it. It also stays empty when the new buff cannot be created.
        slot = nullptr;
        removeChild(old);
    }
    HeroBuff* buff = HeroBuff::createHeroBuff(kind, distance, seconds);
    if (!buff) return;
    slot = buff;
    addChild(buff, tag, tag);
}

// A filled slot is not enough; the buff must also report itself active. Code that uses buffs[kind]
// directly relies on this check having passed.
bool Hero::getHeroIsBuff(int kind) const {
    const HeroBuff* buff = getHeroBuff(kind);
    return buff && buff->getIsBuff();
}

HeroBuff* Hero::getHeroBuff(int kind) const {
    return kind >= 0 && kind < HeroBuffKindNum ? buffs[kind] : nullptr;
}

void Hero::setHeroPause(bool pause) {
    engine::Node* mountEffect = getChildByTag(TagMountEffect);
    // The dash effect is a child of the play layer, not of the hero, so it has to be held and
    // resumed separately.
    engine::Node* dash = getParent() ? getParent()->getChildByTag(kPlayLayerDashTag) : nullptr;
    if (pause) {
        if (HeroArmature) HeroArmature->pause();
        if (mountEffect) mountEffect->pause();
        if (dash) dash->pause();
        // The frenzy sprint is held too, so a pause cannot run out its time.
        for (HeroBuff* buff : buffs) {
            if (buff && buff->getIsBuff()) buff->setBuffPause(true);
        }
        unscheduleUpdate();
        engine::Node::pause();
    } else {
        if (HeroArmature) HeroArmature->resume();
        if (mountEffect) mountEffect->resume();
        if (dash) dash->resume();
        // The walk-out and the clear run once per run.
        if (!mapEndDone) scheduleUpdate();
        engine::Node::resume();
        for (HeroBuff* buff : buffs) {
            if (buff && buff->getIsBuff()) buff->setBuffPause(false);
        }
    }
}

void Hero::statrFlyArmature() {
    // The flag means a dash is still playing. It blocks a restart until animationEvent sees
    // "quanping" complete, hides the effect and clears the flag; the hidden node is then reused.
    if (IsAllRemoveArmature) return;
    engine::Node* layer = getParent();
    if (!layer) return;
    auto* dash = dynamic_cast<engine::Armature*>(layer->getChildByTag(kPlayLayerDashTag));
    auto callback = [this](engine::Armature* a, engine::MovementEventType t, const std::string& m) {
        animationEvent(a, t, m);
    };
    if (dash) {
        dash->getAnimation()->play("quanping");
        dash->setVisible(true);
        dash->getAnimation()->setMovementEventCallback(callback);
        dash->setPosition(getPosition());
    } else {
        dash = engine::Armature::create("chongci");
        // Leaves the flag clear, so the next call tries again.
        if (!dash) return;
        dash->getAnimation()->play("quanping");
        dash->getAnimation()->setMovementEventCallback(callback);
        dash->setPosition(getPosition() + engine::Vec2(30, 30));
        layer->addChild(dash, kPlayLayerDashTag, kPlayLayerDashTag);
    }
    IsAllRemoveArmature = true;
}

void Hero::statrFlyUpdate() {
    engine::Node* layer = getParent();
    if (!layer) return;
    engine::Node* dash = layer->getChildByTag(kPlayLayerDashTag);
    if (dash && dash->isVisible()) dash->setPosition(getPosition() + engine::Vec2(30, 30));
}

void Hero::animationEvent(engine::Armature* armature, engine::MovementEventType type, const std::string& movement) {
    if (type != engine::MovementEventType::Complete || movement != "quanping") return;
    if (armature) armature->setVisible(false);
    IsAllRemoveArmature = false;
}

// The order matters: the walk-out at the map's end comes first, then the wait for the frenzy's
// end, then the check for a lost hero, and after these the step of the current state. Items come
// before monsters, so a shield picked up in this frame already protects against a monster touched
// in it.
void Hero::update(float dt) {
    if (mapEndDone) return;
    // The giant's shrink can be cut short by code that stops the hero's
    // actions; the hero still ends at its normal size.
    if (getScaleX() != 1 && !getHeroIsBuff(BuffGiant) && !getActionByTag(HeroBuff::kGiantScaleActionTag)) {
        setScale(1);
    }
    HeroPlayLayer* play = HeroPlayLayer::current();
    const bool mapEnd = play && play->getMapEnd();
    if (mapEnd) {
        // A flight would carry the hero past the end, so both sprints are stopped before the
        // walk-out. A hero still in the air goes on through the normal steps below until it runs.
        if (getHeroIsBuff(BuffSprint)) buffs[BuffSprint]->heroBuffOver();
        if (getHeroIsBuff(BuffFrenzySprint)) {
            buffs[BuffFrenzySprint]->heroBuffOver();
            if (HeroBulletLayer* bullets = HeroBulletLayer::current()) bullets->removeScreenAlBullet();
        }
        if (CurrentState == StateCrouch) updateState(StateRun);
        // Past the end the hero no longer dies by falling: one below the
        // course walks out like one on the ground, so the clear still comes.
        if (CurrentState != StateRun && getPositionY() < 0) updateState(StateRun);
        if (CurrentState == StateRun) {
            // Walks from 250 to 400 at 240 points per second, about 0.6 seconds, then starts the
            // clear once. mapEndDone also keeps setHeroPause from scheduling the update again.
            if (getPositionX() >= kMapEndX) {
                setPositionX(kMapEndX);
                mapEndDone = true;
                play->mapEndLightEffects();
                updateState(StateJump);
                unscheduleUpdate();
            } else {
                setPositionX(getPositionX() + 240 * dt);
            }
            return;
        }
    }
    // The hero hangs still until the cloud's way down calls crazyBlastingOver, which clears this
    // flag.
    if (CrazyBlastingEnd) return;
    // The run is lost when the hero has been pushed off the left edge or has dropped below the
    // screen. Sprints are exempt, and past the map's end the drop no longer counts.
    if (!getHeroIsBuff(BuffSprint) && !getHeroIsBuff(BuffFrenzySprint) &&
        (getPositionX() < 0 || (getPositionY() < 0 && !mapEnd))) {
        heroGameFail();
        return;
    }
    // Comes before the state step, so obstacles in the giant's way are blown up before
    // checkDrivingForce looks ahead.
    if (getHeroIsBuff(BuffGiant)) checkObstacle(dt);
    switch (CurrentState) {
    case StateRun:
        runStep(dt);
        break;
    case StateJump:
    case StateDoubleJump:
    case StateTripleJump:
        if (checkJumpForce(dt) == 4) {
            updateState(StateFall);
        } else if (checkDrivingForce() == 1) {
            moveJump(dt);
        } else {
            // Something is in the way ahead: the hero is carried back with the map but still
            // rises.
            barriersMove();
            moveJump(dt);
        }
        break;
    case StateFall:
        if (checkDrivingForce() == 0) barriersMove();
        checkLandingDoSth(dt);
        break;
    case StateCrouch:
        // Three things must agree before the hero gets up: the crouch is no longer held, standing
        // is allowed, and no obstacle overlaps the crouch box. Until then it goes on running
        // crouched.
        if (!HeroCrouch && IsCanStand && getHeroCanStand()) {
            setIsCanStand(false);
            updateState(StateRun);
        } else {
            runStep(dt);
        }
        break;
    case StateFly:
        checkFly(dt);
        break;
    }
    checkProps();
    checkEnemy();
    statrFlyUpdate();
}

// The checks answer with codes: 2 for no ground and 3 for ground, 1 for a free way and 0 for a
// blocked one, and in checkJumpForce 4 for a hit overhead and 5 for none. Ground is tested first,
// so a hero over a gap falls even with a wall ahead.
void Hero::runStep(float dt) {
    if (checkGravityForce(dt) == 2) {
        updateState(StateFall);
    } else if (checkDrivingForce() == 1) {
        checkMove(dt);
    } else {
        barriersMove();
    }
}

// Brings a ground segment into screen points and widens it by its own offsets, so that landing,
// standing and walls are tested against the same shape.
engine::Rect Hero::segmentRect(const GroundSprite* segment, float offsetX) {
    engine::Rect r = segment->getSpriteGroundBlockBox();
    r.origin.x -= offsetX;
    r.size.width += static_cast<float>(segment->getSpriteGroundOffSetX());
    r.size.height += static_cast<float>(segment->getSpriteGroundOffSetY());
    return r;
}

static bool isSolid(const GroundSprite* s) {
    const int type = s->getSpriteGroundType();
    return type == 1 || type == 3;
}

int Hero::checkGravityForce(float dt) {
    GameGround* ground = Global::getInstance()->gameGround;
    if (!ground) return 2;
    // The look down is 11.2 points at a dt of 0.01 and is held at 15 at 60 frames a second, where
    // the formula gives 18.9. It must stay above 1, because a landed hero stands one point over
    // the ground.
    const float down = std::min(kJumpSpeed * dt + kGravity * dt * dt / 2, kMaxFallStep);
    const engine::Rect probe = moved(getBlockCollision("block"), 0, -down);
    const float offset = mapOffset();
    for (const GroundSprite* s : ground->getGroundSprites()) {
        if (isSolid(s) && probe.intersectsRect(segmentRect(s, offset))) return 3;
    }
    return 2;
}

int Hero::checkJumpForce(float dt) {
    const engine::Rect box = getBlockCollision("block");
    // Looks up by the first step of a full jump, about 17.8 points at 60 frames a second, whatever
    // the present speed is.
    const engine::Rect probe = moved(box, 0, stepOf(kJumpSpeed, dt));
    bool hit = false;
    forObstaclesToMiddle([&](CourseObstacle*, const engine::Rect& r) {
        if (!probe.intersectsRect(r)) return false;
        // Puts the top of the box against the obstacle's underside: an underside at 300 and a box
        // 60 high give y 240.
        setPositionY(r.minY() - box.size.height);
        hit = true;
        return true;
    });
    return hit ? 4 : 5;
}

// Answers whether the hero can keep its place while the map moves on. Unlike the scans that stop
// at the screen's middle, it goes through the whole obstacle list.
int Hero::checkDrivingForce() {
    const float offset = mapOffset();
    const engine::Rect probe = moved(getBlockCollision("block"), static_cast<float>(-drivingForce()), 0);
    if (CourseObstacleList* list = CourseObstacleList::current()) {
        const int n = list->getObstacleCount();
        for (int i = 0; i < n; ++i) {
            CourseObstacle* o = list->getObstacleAt(i);
            if (o && probe.intersectsRect(moved(o->getSpriteBlockBox(), -offset, 0))) return 0;
        }
    }
    // Ground is no wall during a jump, so the hero can rise past the edge of a higher segment.
    if (!isJumpState(CurrentState)) {
        if (GameGround* ground = Global::getInstance()->gameGround) {
            for (const GroundSprite* s : ground->getGroundSprites()) {
                if (isSolid(s) && probe.intersectsRect(segmentRect(s, offset))) return 0;
            }
        }
    }
    if (CourseEnemyList* list = CourseEnemyList::current()) {
        const bool giant = getHeroIsBuff(BuffGiant);
        const float half = screenWidth() / 2;
        const int n = list->getEnemyCount();
        for (int i = 0; i < n; ++i) {
            CourseEnemy* e = list->getEnemyAt(i);
            if (!e || !e->getEnemyVisible()) continue;
            const int type = e->getEnemyType();
            if (type == 4 || e->getEnemyPosition().x - offset >= half) continue;
            // Only types 5 and 6 block the way, and a giant goes through type 5. Contact with the
            // other types is left to checkEnemy.
            if ((type == 6 || (type == 5 && !giant)) && probe.intersectsRect(e->getArmatrueBlockBox())) return 0;
        }
    }
    return 1;
}

void Hero::moveJump(float dt) {
    if (!isJumpState(CurrentState)) return;
    // The step uses the speed from before this frame's gravity. When the speed reaches zero the
    // hero changes to falling without moving in that frame.
    const float step = stepOf(velocity.y, dt);
    velocity.y -= kGravity * dt;
    if (velocity.y <= 0) {
        // After a stomp the monsters of types 0 to 2 are ignored while the hero rises; from the
        // top on they count again.
        stompGuard = false;
        updateState(StateFall);
        return;
    }
    setPositionY(getPositionY() + step);
}

void Hero::removeScreenObjects(bool obstacles) {
    if (CourseEnemyList* enemies = CourseEnemyList::current()) enemies->removeScreenAllEnemy();
    if (HeroBulletLayer* bullets = HeroBulletLayer::current()) bullets->removeScreenAlBullet();
    if (obstacles) {
        if (CourseObstacleList* list = CourseObstacleList::current()) list->removeScreenAllObstacle();
    }
}

void Hero::checkLandingDoSth(float dt) {
    // Repeated on each frame of the fall after a flight, so the hero does not come down onto
    // something that has just scrolled in.
    if (landingClear) removeScreenObjects(true);
    float step = stepOf(velocity.y, dt);
    if (step < -kMaxFallStep) {
        // At the limit the speed stops growing as well, so a long fall goes on evenly at 15 points
        // a frame.
        step = -kMaxFallStep;
    } else {
        velocity.y -= kGravity * dt;
    }
    HeroPlayLayer* play = HeroPlayLayer::current();
    // While DeadFly is set the ground does not catch the hero, except past the map's end, where it
    // must land to walk out.
    const bool throughAll = DeadFly && !(play && play->getMapEnd());
    GameGround* ground = Global::getInstance()->gameGround;
    if (ground && !throughAll) {
        const engine::Rect probe = moved(getBlockCollision("block"), 0, step);
        const float offset = mapOffset();
        for (const GroundSprite* s : ground->getGroundSprites()) {
            if (!isSolid(s)) continue;
            const engine::Rect r = segmentRect(s, offset);
            if (!probe.intersectsRect(r)) continue;
            velocity.y = 0;
            // One point above the surface keeps the box clear of the segment below. Without the
            // gap checkDrivingForce could take the ground underfoot for a wall, while
            // checkGravityForce looks further down and still finds it.
            setPositionY(r.maxY() + 1);
            updateState(HeroCrouch ? StateCrouch : StateRun);
            if (getHeroIsBuff(BuffGiant)) ground->earthShock(true);
            return;
        }
    }
    setPositionY(getPositionY() + step);
}

// Brings a hero who was pushed back home to x 250 at 120 points per second: from 200 it takes
// about 0.4 seconds. A step past 250 is put right on the next frame.
void Hero::checkMove(float dt) {
    if (CurrentState != StateRun && CurrentState != StateCrouch) return;
    if (getPositionX() < kHomeX) {
        setPositionX(getPositionX() + 120 * dt);
    } else if (getPositionX() > kHomeX) {
        setPositionX(kHomeX);
    }
    forEachPet([](Pet* pet) {
        if (pet->getPewId() < RunPetSlotNum) pet->keepPoint();
    });
}

// Carries the hero left with the obstacle in front of it. If this goes on until x is below 0,
// update ends the run. The pet in slot 0 is not told.
void Hero::barriersMove() {
    forEachPet([](Pet* pet) {
        if (pet->getPewId() >= 1 && pet->getPewId() < RunPetSlotNum) pet->barriersMove();
    });
    setPositionX(getPositionX() + static_cast<float>(drivingForce()));
}

void Hero::checkFly(float dt) {
    // The driving force is negative, so subtracting it adds to the distance: -8 counts as 8.
    Global::getInstance()->missionCount[MissionSprintDistance] -= static_cast<float>(drivingForce());
    HeroPlayLayer* play = HeroPlayLayer::current();
    const bool frenzy = play && play->getCrazyBlasting();
    // During the frenzy the hero's place belongs to the actions started by the frenzy's own steps,
    // so neither x nor height is touched here.
    if (!frenzy) {
        if (getPositionX() < kHomeX) {
            setPositionX(getPositionX() + 120 * dt);
        } else if (getPositionX() > kHomeX) {
            setPositionX(kHomeX);
        }
        // The rise is even: the flight speed does not decay.
        const float step = stepOf(kFlySpeed, dt);
        if (!flyTopReached) {
            const float flyHeight = static_cast<float>(static_cast<int>(screenHeight() + 250 - 480));
            // The speed is not used for the climb, only as a sign: updateState sets it to 1300 and
            // it drops to 0 at the top. Whichever condition comes first, the hero is put at
            // exactly the flight height.
            if (velocity.y <= 0 || getPositionY() >= flyHeight) {
                setPositionY(flyHeight);
                velocity.y = 0;
                // Older actions would add their movement to the bobbing, so they are stopped
                // first.
                stopAllActions();
                auto* up = engine::MoveBy::create(0.6f, {0, 30});
                auto* down = engine::MoveBy::create(0.6f, {0, -30});
                bobAction = runAction(engine::RepeatForever::create(engine::Sequence::create(up, down)));
                // Keeps the bobbing from being started again each frame; stopFly clears it for the
                // next flight.
                flyTopReached = true;
            } else {
                setPositionY(getPositionY() + step);
            }
        }
    }
    forEachPet([](Pet* pet) {
        if (pet->getPewId() < RunPetSlotNum) pet->keepPoint();
    });
    const engine::Rect box = getBlockCollision("block");
    forObstaclesToMiddle([&](CourseObstacle* o, const engine::Rect& r) {
        if (!box.intersectsRect(r)) return false;
        // An obstacle already blown up is hidden and is not blown up twice. The scan still ends at
        // the first overlap, so one obstacle is handled per frame.
        if (o->getObstacleVisible()) {
            o->setObstacleVisible(false);
            o->setObstacleBlow();
        }
        return true;
    });
}

void Hero::checkObstacle(float dt) {
    const engine::Rect probe =
        moved(getBlockCollision("block"), static_cast<float>(-drivingForce()), stepOf(kJumpSpeed, dt));
    forObstaclesToMiddle([&](CourseObstacle* o, const engine::Rect& r) {
        if (!probe.intersectsRect(r)) return false;
        if (o->getObstacleVisible()) {
            // The running giant is knocked back 7 points for each obstacle it breaks; in the air
            // it is not.
            if (CurrentState == StateRun) setPositionX(getPositionX() - 7);
            o->setObstacleVisible(false);
            o->setObstacleBlow();
        }
        return true;
    });
}

// Ends a flight and lets the hero drop. The first part is skipped for a hero already falling, so
// its speed and movement are not reset; the pets' beams, the dash effect and the screen's monsters
// and bullets are handled either way.
void Hero::stopFly() {
    if (CurrentState != StateFall) {
        IsCanStand = true;
        landingClear = true;
        // The bobbing repeats without end and would go on lifting a falling hero. Its pointer is
        // dropped too, because the action no longer runs.
        stopAllActions();
        bobAction = nullptr;
        flyTopReached = false;
        updateState(StateFall);
    }
    HeroPlayLayer* play = HeroPlayLayer::current();
    if (play && play->getIsAttackSlay()) {
        forEachPet([](Pet* pet) {
            if (pet->getAttackSlay()) pet->stopSlayBullet();
        });
    }
    statrFlyArmature();
    // Obstacles stay for now; landingClear has checkLandingDoSth remove them during the fall.
    removeScreenObjects(false);
}

// The count goes to 0 first so that this counts as the first jump, and the speed is set last
// because updateState has just put in the full jump speed.
void Hero::bounce() {
    JumpCount = 0;
    updateState(StateJump);
    velocity.y = kBounceSpeed;
}

void Hero::heroGameFail() {
    heroDead = true;
    if (HeroPlayLayer* play = HeroPlayLayer::current()) play->heroGameFail();
}

void Hero::shieldEnds() {
    // A sprint keeps the shield, as it does against shots.
    if (getHeroIsBuff(BuffGiant) || getHeroIsBuff(BuffSprint) || getHeroIsBuff(BuffFrenzySprint)) return;
    if (getHeroIsBuff(BuffShield)) buffs[BuffShield]->heroBuffOver();
}

// Handles one monster per frame, the first in the list that touches the hero. The hero's condition
// is read once beforehand; then the monster's fate is settled, and after it the hero's own
// movement, using the state from before the contact.
void Hero::checkEnemy() {
    CourseEnemyList* list = CourseEnemyList::current();
    if (!list) return;
    const engine::Rect box = getBlockCollision("block");
    const float offset = mapOffset();
    const float half = screenWidth() / 2;
    CourseEnemy* hit = nullptr;
    const int n = list->getEnemyCount();
    for (int i = 0; i < n && !hit; ++i) {
        CourseEnemy* e = list->getEnemyAt(i);
        if (!e || !e->getEnemyVisible()) continue;
        const int type = e->getEnemyType();
        if (type == 4 || e->getEnemyPosition().x - offset >= half) continue;
        if (stompGuard && type >= 0 && type <= 2) continue;
        if (box.intersectsRect(e->getArmatrueBlockBox())) hit = e;
    }
    if (!hit) return;

    const int type = hit->getEnemyType();
    const bool giant = getHeroIsBuff(BuffGiant);
    const bool sprinting = getHeroIsBuff(BuffSprint) || getHeroIsBuff(BuffFrenzySprint);
    const bool shielded = giant || sprinting || getHeroIsBuff(BuffShield);
    // Blinking counts only without a stronger protection, so the cases below test shielded first.
    const bool blinking = !shielded && getHeroIsBuff(BuffBlink);
    const bool falling = CurrentState == StateFall;
    const bool onGround = CurrentState == StateRun || CurrentState == StateCrouch;

    // The monster's side.
    if (type == 2) {
        if (shielded) {
            // The shield is used up against type 2 only on the ground. In the air the monster is
            // blown up and the shield stays.
            if (onGround) shieldEnds();
            hit->setOverBlow();
        } else if (falling) {
            hit->setOverBlow();
        } else if (!blinking) {
            heroGameFail();
        }
    } else if (type == 5) {
        hit->setOverBlow();
    } else if (type == 6) {
        // Works from above only; touching a type 6 from the side changes nothing here.
        if (falling) hit->playArmatureShow();
    } else if (type == 0 || type == 1 || type == 3 || type == 7) {
        if (shielded) {
            hit->setOverBlow();
            shieldEnds();
        } else if (blinking) {
            // A blinking hero is not hurt by these types, but falling on them still blows them up.
            if (falling) hit->setOverBlow();
        } else {
            heroGameFail();
        }
    } else {
        if (shielded) {
            hit->setOverBlow();
        } else if (!blinking) {
            heroGameFail();
        }
    }

    // The hero's side: the first rule that fits.
    const engine::Rect r = hit->getArmatrueBlockBox();
    const float bottom = box.minY();
    const float monsterY = hit->getEnemyPosition().y;
    if (falling && type == 2) {
        // Keeps the rising hero from being caught by a neighbouring monster of types 0 to 2;
        // moveJump clears it at the top.
        stompGuard = true;
        playEffect("in_caiguai.ogg");
        bounce();
    } else if (falling && type == 6) {
        // Lifts the hero one point clear of the monster's box before the launch, so the next frame
        // does not start inside it.
        setPositionY(r.maxY() + 1);
        playEffect("in_tanhuang.ogg");
        if (HeroPlayLayer* play = HeroPlayLayer::current()) play->setMapAddDrivingForce();
        JumpCount = 0;
        updateState(StateJump);
        velocity.y = kSpringSpeed;
    } else if (type == 5) {
        playEffect("in_caiguai.ogg");
        if (sprinting) {
            // The sound only.
        } else if (giant) {
            // A giant coming from below is turned into a fall, and one falling from above bounces;
            // a giant on the ground keeps running.
            if ((isJumpState(CurrentState) || falling) && bottom < monsterY) {
                updateState(StateFall);
            } else if (falling) {
                bounce();
            }
        } else if (bottom < monsterY) {
            // Contact from below: the hero is set one point under the box and falls. A lower edge
            // at 300 and a hero 60 high give y 239.
            setPositionY(r.minY() - box.size.height - 1);
            updateState(StateFall);
        } else {
            bounce();
        }
    }
    // Reads the state as the rules above left it, so a giant who has just bounced is not pushed
    // back.
    if (giant && (CurrentState == StateRun || CurrentState == StateCrouch)) setPositionX(getPositionX() - 7);
}

void Hero::checkProps() {
    HeroPlayLayer* play = HeroPlayLayer::current();
    if (play && play->getMapEnd()) return;
    CoursePropsList* list = CoursePropsList::current();
    if (!list) return;
    CourseProps* item = list->getTouchedProps(getBlockCollision("block"));
    if (!item) return;
    playEffect("in_getdaoju.ogg");
    const int type = item->getPropsType();
    item->setPropsBroken();
    lastPropsType = type;
    // Counted before the DeadFly check, so an item taken without effect still adds to the number.
    ++propsTakenCount;
    // The sprint after a death takes items without their effect.
    if (DeadFly) return;
    // Types above 7 share tip 8.
    if (play) play->uiPropsTips(type > 7 ? 8 : type);
    propsEffect(type);
}

// Buff type 1 marks a sprint measured by distance. The item rules use this so that a short timed
// sprint does not replace it.
bool Hero::distanceSprintActive() const {
    return getHeroIsBuff(BuffSprint) && buffs[BuffSprint]->getBuffType() == 1;
}

// Turns an item type into its effect. For timed buffs the distance is -1 and half of the profile's
// bonus is added to a base time, cut to whole seconds: a giant bonus of 4 gives 6 seconds, and 3
// gives 5.
void Hero::propsEffect(int type) {
    const BuffTime bonus = GamedataUI::getInstance()->gettotalbufftime();
    HeroPlayLayer* play = HeroPlayLayer::current();
    switch (type) {
    case 0:
        addHeroBuff(BuffGiant, -1, static_cast<int>(bonus.giantTime / 2 + 4));
        break;
    case 1:
        // The start sprint and the sprint after a death keep their distance.
        if (!distanceSprintActive()) addHeroBuff(BuffSprint, -1, static_cast<int>(bonus.sprintTime / 2 + 4));
        break;
    case 2:
        playEffect("in_citie.ogg");
        addHeroBuff(BuffMagnet, -1, static_cast<int>(bonus.magnetTime / 2 + 6));
        break;
    case 3:
        // The second character's coins are not re-dressed.
        if (Global::getInstance()->getHeroImageID() != HeroImage2) addHeroBuff(BuffGoldTouch, -1, 6);
        break;
    case 4:
        addHeroBuff(BuffLadder, -1, static_cast<int>(bonus.ladderTime / 2 + 5));
        break;
    case 5:
        addHeroBuff(BuffShield, -1, -1);
        break;
    case 6:
        playEffect("in_petAttack01.ogg");
        // 10 is BulletPetShot; the attack follows the kind of each pet.
        forEachPet([](Pet* pet) { pet->attackAddBullet(10, petShotAttack(pet->getPetImageId())); });
        break;
    case 7:
        // The frenzy starts the beams by itself through the cloud's "addEnemy" event, so the item
        // does nothing then. Otherwise the hero gets a two-second sprint along with the beams,
        // unless one is already running.
        if (distanceSprintActive() || (play && play->getCrazyBlasting())) break;
        forEachPet([](Pet* pet) { pet->addAttackSlay(); });
        if (!getHeroIsBuff(BuffSprint) && !getHeroIsBuff(BuffFrenzySprint)) addHeroBuff(BuffSprint, -1, 2);
        break;
    case 19:
        tutorialStep(1);
        break;
    case 20: {
        // One item type serves two lessons; the index left by the play layer, -1 or -2, tells
        // which is due.
        const int index = play ? play->getTeachLvIndex() : 0;
        if (index == -1) tutorialStep(2);
        if (index == -2) tutorialStep(3);
        break;
    }
    case 21:
        tutorialStep(4);
        break;
    case 22:
        tutorialStep(5);
        break;
    case 23:
        tutorialStep(6);
        break;
    default:
        if (type >= 8 && type <= 17 && !distanceSprintActive()) spiritBall(type);
        if (type == 18 && !distanceSprintActive()) randomSpiritBall();
        break;
    }
}

// Sets up the lesson, then holds the scene and shows the tutorial with the step as its index.
// Steps 2 and 3 share a setup, and 6 is reached through the default.
void Hero::tutorialStep(int step) {
    HeroPlayLayer* play = HeroPlayLayer::current();
    if (!play) return;
    switch (step) {
    case 1: play->teachSet1(); break;
    case 2:
    case 3: play->teachSet2(); break;
    case 4: play->teachSet4(); break;
    case 5: play->teachSet5(); break;
    default: play->teachSet6(); break;
    }
    play->setGameScenePause(true);
    play->setTeachLvIndex(step);
    play->setTeachSprite(true);
}

int Hero::drawPetKind(int slot) { return petKindByChance(slot, getRandom(1, 100)); }

// Adds the chances up as limits for n. With 40, 30 and 20 for the first three, 39 gives Pet0, 40
// gives Pet1, 70 gives Pet2, and 90 or more falls through to Pet3. Slots from RunPetSlotNum on
// choose between Pet4 and Pet5 alone.
int Hero::petKindByChance(int slot, int n) {
    const int* chance = Global::getInstance()->petChance;
    if (slot >= RunPetSlotNum) return n < chance[Pet4] ? Pet4 : Pet5;
    if (n < chance[Pet0]) return Pet0;
    if (n < chance[Pet0] + chance[Pet1]) return Pet1;
    if (n < chance[Pet0] + chance[Pet1] + chance[Pet2]) return Pet2;
    return Pet3;
}

void Hero::spiritBall(int type) {
    const int* slots = Global::getInstance()->petSlot;
    int freeSlots[Pet::kSlotNum];
    int count = 0;
    int freeRun = 0;
    for (int s = 0; s < Pet::kSlotNum; ++s) {
        if (slots[s] != -1) continue;
        // Slots are gathered in rising order, so the free run slots come first and the free fly
        // slots after them. The draws below depend on this.
        freeSlots[count++] = s;
        if (s < RunPetSlotNum) ++freeRun;
    }
    if (count == 0) {
        // With no slot left for a pet, the ball starts the frenzy instead.
        crazyBlasting();
        return;
    }
    const int freeFly = count - freeRun;
    // A run pet goes to a free run slot and a fly pet to a free fly slot when
    // there is one; otherwise the other kind of slot gets a pet by chance.
    int n = 0;
    bool ownPet = true;
    if (type <= 11 && freeRun > 0) {
        n = getRandom(1, freeRun);
    } else if (type >= 12 && freeFly > 0) {
        // With two free run slots and one free fly slot, the draw is from 3 to 3 and hits the fly
        // slot; a run pet would draw from 1 to 2.
        n = getRandom(freeRun + 1, count);
    } else {
        n = getRandom(1, count);
        ownPet = false;
    }
    if (n < 1 || n > count) return;
    const int slot = freeSlots[n - 1];
    // Types 8 to 17 stand for pets 0 to 9, so type 12 brings pet 4. A ball that had to take the
    // other kind of slot gets a pet suited to that slot.
    placePet(slot, ownPet ? type - 8 : drawPetKind(slot));
}

void Hero::randomSpiritBall() {
    const int* slots = Global::getInstance()->petSlot;
    int freeSlots[Pet::kSlotNum];
    int count = 0;
    for (int s = 0; s < Pet::kSlotNum; ++s) {
        if (slots[s] == -1) freeSlots[count++] = s;
    }
    if (count == 0) {
        crazyBlasting();
        return;
    }
    const int n = getRandom(1, count);
    if (n < 1 || n > count) return;
    const int slot = freeSlots[n - 1];
    placePet(slot, drawPetKind(slot));
}

void Hero::placePet(int slot, int pet) {
    Global* g = Global::getInstance();
    g->petSlot[slot] = pet;
    Pet* created = Pet::createPet(pet, slot);
    // The slot is written before this point; the list of pets, the layer and the mission count
    // change only for a pet that was made.
    if (!created) return;
    // In the run before the introduction pauses the scene, so it pauses too.
    g->pets.pushBack(created);
    if (engine::Node* layer = getParent()) layer->addChild(created, kPlayLayerPetTag, kPlayLayerPetTag);
    g->missionCount[MissionCollectPets] += 1;
    HeroPlayLayer* play = HeroPlayLayer::current();
    if (!play) return;
    if (pet >= Pet0 && pet <= Pet5) play->teachPet(pet);
    if (pet == Pet3 && !play->getFreeFont() && !play->getTeachLv()) play->setFreeFont();
}

// Starts the frenzy unless one is running, a bonus or boss collection is on, or a pet is still
// firing its beam. The rest follows by callback: the ring's end starts the flight, and the cloud's
// frame events set the scene and send the monsters.
void Hero::crazyBlasting() {
    HeroPlayLayer* play = HeroPlayLayer::current();
    if (!play || play->getRewardLevel() || play->getCrazyBlasting() || play->getCollectBoss()) return;
    bool slaying = false;
    forEachPet([&](Pet* pet) { slaying = slaying || pet->getAttackSlay(); });
    if (slaying) return;
    Global::getInstance()->missionCount[MissionEnterFrenzy] += 1;
    play->gameReduceSpeed();
    if (CourseEnemyList* enemies = CourseEnemyList::current()) {
        enemies->removeScreenAllEnemy();
        enemies->vanishScreenEnemy();
    }
    if (HeroBulletLayer* bullets = HeroBulletLayer::current()) bullets->removeScreenAlBullet();
    // Set before the ring plays, so a further ball cannot start a second frenzy, and because
    // onFrameEvent ignores the cloud's events without it.
    play->setCrazyBlasting(true);
    stopAllActions();
    bobAction = nullptr;
    playEffect("in_guangquan.ogg");

    engine::Node* layer = getParent();
    auto* ring = layer ? dynamic_cast<engine::Armature*>(layer->getChildByTag(kPlayLayerRingTag)) : nullptr;
    if (ring) {
        ring->setVisible(true);
    } else if (layer) {
        ring = engine::Armature::create("baozou");
        if (ring) layer->addChild(ring, kPlayLayerRingTag, kPlayLayerRingTag);
    }
    if (!ring) {
        // Without its ring the frenzy goes straight on to its flight.
        animationCrazyBlastingEvent(nullptr, engine::MovementEventType::Complete, "baozouguangquan");
        return;
    }
    // The ring belongs to the layer and can outlive the hero, so its callback holds a weak
    // reference.
    engine::WeakRef<Hero> self(this);
    ring->getAnimation()->setMovementEventCallback(
        [self](engine::Armature* a, engine::MovementEventType t, const std::string& m) {
            if (Hero* hero = self.get()) hero->animationCrazyBlastingEvent(a, t, m);
        });
    ring->getAnimation()->play("baozouguangquan");
    ring->setPosition(getPositionX(), getPositionY() + 50);
}

// Handles the ring armature's two movements in turn: the end of the circle starts the flight and
// plays the lettering, and the end of the lettering hides the armature. A null armature is
// accepted, and crazyBlasting uses that when there is no ring.
void Hero::animationCrazyBlastingEvent(engine::Armature* armature, engine::MovementEventType type,
                                       const std::string& movement) {
    if (type != engine::MovementEventType::Complete) return;
    if (movement == "baozouwenzi") {
        if (armature) armature->setVisible(false);
        return;
    }
    if (movement != "baozouguangquan") return;
    HeroPlayLayer* play = HeroPlayLayer::current();
    engine::Node* layer = getParent();
    const engine::Size screen = Global::getInstance()->getScreenSize();
    if (getHeroIsBuff(BuffSprint)) buffs[BuffSprint]->heroBuffOver();
    // The layer sinks by 180 while the hero rises by at least as much. A hero at 400 climbs to 580
    // and keeps its place on the screen; one at 200 climbs 340 to 540.
    if (layer) layer->runAction(engine::MoveBy::create(0.5f, {0, -180}));
    addHeroBuff(BuffFrenzySprint, -1, play && play->getTeachLv() ? 8 : 10);
    const float y = getPositionY();
    runAction(engine::MoveBy::create(0.5f, {0, y < 360 ? 540 - y : 180}));
    if (armature) {
        armature->getAnimation()->play("baozouwenzi");
        armature->setPosition(screen.width / 2, screen.height / 2);
        // Cancels the layer's sinking, so the lettering stays in the middle of the screen.
        armature->runAction(engine::MoveBy::create(0.5f, {0, 180}));
    }
    playEffect("in_petAttack02.ogg");
    if (play) play->bossRewardLevel(true);
    playCrazyCloud("shangsheng");
}

void Hero::playCrazyCloud(const std::string& movement) {
    engine::Node* layer = getParent();
    auto* cloud = layer ? dynamic_cast<engine::Armature*>(layer->getChildByTag(kPlayLayerCloudTag)) : nullptr;
    if (!cloud && layer) {
        cloud = engine::Armature::create("baozouyuncai");
        if (cloud) layer->addChild(cloud, kPlayLayerCloudTag, kPlayLayerCloudTag);
    }
    if (cloud) {
        engine::WeakRef<Hero> self(this);
        cloud->getAnimation()->setFrameEventCallback(
            [self](engine::Bone* bone, const std::string& event, int origin, int current) {
                if (Hero* hero = self.get()) hero->onFrameEvent(bone, event, origin, current);
            });
        cloud->getAnimation()->play(movement);
        const engine::Size screen = Global::getInstance()->getScreenSize();
        cloud->setPosition(screen.width / 2, screen.height / 2);
        // Returns only when the cloud has really taken up the movement, since its frame events
        // then carry the frenzy on. Otherwise the way down is finished by hand below.
        if (cloud->getAnimation()->getCurrentMovementID() == movement) return;
    }
    // Without the cloud's way down nothing would end the frenzy, and the hero
    // would hang in the sky for the rest of the run.
    if (movement == "xialuo" && CrazyBlastingEnd) crazyBlastingOver();
}

void Hero::onFrameEvent(engine::Bone* /*bone*/, const std::string& event, int /*originFrame*/, int /*currentFrame*/) {
    HeroPlayLayer* play = HeroPlayLayer::current();
    // The same event name serves both ways of the cloud: on the way up it starts the flight scene,
    // and with CrazyBlastingEnd set it ends the frenzy.
    if (CrazyBlastingEnd) {
        if (event == "statrCrazyBlasting") crazyBlastingOver();
        return;
    }
    if (!play || !play->getCrazyBlasting()) return;
    if (event == "statrCrazyBlasting") {
        heroCrazyBlasting();
    } else if (event == "addEnemy") {
        forEachPet([](Pet* pet) { pet->addAttackSlay(); });
        GamedataUI* profile = GamedataUI::getInstance();
        const int shown = profile->getBaozouNum();
        // The arrow is shown for the first ten frenzies: a stored count of 0 to 9 shows it and
        // goes up by one, and 10 does neither.
        if (shown <= 9) {
            profile->setBaozouNum(shown + 1);
            play->setTeachCrazyArrow(true);
        }
        if (CourseEnemyList* enemies = CourseEnemyList::current()) enemies->crazyBlastingRefreshEnemy();
    }
}

void Hero::heroCrazyBlasting() {
    playEffect("in_fevertime.ogg");
    const engine::Size screen = Global::getInstance()->getScreenSize();
    setPosition(80, screen.height + 360 - 480 - 150);
    // The hero already stands at x 80, so the sideways part is 0 and it just rises 150. On a
    // screen 480 high it goes from 210 to 360.
    runAction(engine::MoveBy::create(1.5f, {80 - getPositionX(), 150}));
    engine::Node* layer = getParent();
    if (!layer) return;
    engine::Node* background = layer->getChildByTag(kPlayLayerCrazyBgTag);
    if (background) {
        background->setOpacity(255);
    } else if (engine::ui::Widget* loaded = engine::ui::LayoutReader::load("baozoubj_1.json")) {
        loaded->setAnchorPoint({0.5f, 0.5f});
        layer->addChild(loaded, kPlayLayerCrazyBgTag, kPlayLayerCrazyBgTag);
        background = loaded;
    }
    if (!background) return;
    // The extra 180 makes up for the sunken layer and centres the picture on the screen.
    background->setPosition(screen.width / 2, screen.height / 2 + 180);
    background->runAction(engine::MoveBy::create(10, {-300, 0}));
}

// Brings the hero back from the frenzy. It is put at the top of the screen before stopFly, so that
// the fall starts from there, and the end flag is cleared so that update moves the hero again. The
// ladder buff is added for 3 seconds on the way down.
void Hero::crazyBlastingOver() {
    HeroPlayLayer* play = HeroPlayLayer::current();
    engine::Node* layer = getParent();
    setPosition(kHomeX, screenHeight());
    CrazyBlastingEnd = false;
    stopFly();
    addHeroBuff(BuffLadder, -1, 3);
    if (play && !play->getMapEnd()) play->setMapDrivingForce(-480);
    if (engine::Node* background = layer ? layer->getChildByTag(kPlayLayerCrazyBgTag) : nullptr) {
        background->setOpacity(0);
        background->stopAllActions();
    }
    if (play) {
        play->setCrazyBlasting(false);
        play->bossRewardLevel(false);
    }
    // Undoes the sinking of 180 from the start of the frenzy; without it the layer would stay
    // lower after each one.
    if (layer) layer->runAction(engine::MoveBy::create(0.5f, {0, 180}));
    // stopFly left the obstacles standing, so this pass takes them as well.
    removeScreenObjects(true);
    if (layer) {
        // With the background and the ring gone, the next frenzy creates both anew.
        layer->removeChildByTag(kPlayLayerCrazyBgTag);
        layer->removeChildByTag(kPlayLayerRingTag);
    }
}
