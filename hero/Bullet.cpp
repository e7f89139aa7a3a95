/*
 * Builds a projectile from the table row of its kind and moves it each frame by that kind's rule.
 * createBullet runs bulletInit, which either adds the kind's own picture at once or shows a
 * warning marker first and lets a timed action swap it for the real one. The warning flag links
 * that timer to the movement: a boss shot holds still while it is set, and a falling stone sets it
 * on landing. Hits are found by the parent layer, which calls setBulletBlow; hiding the node is
 * what marks it for removal.
 */
#include "hero/Bullet.h"

#include "app/Global.h"
#include "course/GameGround.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/core/Log.h"
#include "hero/Boss.h"
#include "hero/HeroPlayLayer.h"

#include <cmath>
#include <numbers>

namespace {

struct KindRow {
    const char* armature;
    const char* movement;
};
// Indexed directly by BulletImageID, so the row order must follow the enum: ten equal rows for the
// beams 0..9, then one row per kind. Kind 14, for example, reads the row of gj_boss_2.
constexpr KindRow kKinds[BulletImageIDNum] = {
    {"gj_pet_bsgj", "pet_bisha"},  {"gj_pet_bsgj", "pet_bisha"},  {"gj_pet_bsgj", "pet_bisha"},
    {"gj_pet_bsgj", "pet_bisha"},  {"gj_pet_bsgj", "pet_bisha"},  {"gj_pet_bsgj", "pet_bisha"},
    {"gj_pet_bsgj", "pet_bisha"},  {"gj_pet_bsgj", "pet_bisha"},  {"gj_pet_bsgj", "pet_bisha"},
    {"gj_pet_bsgj", "pet_bisha"},  {"gj_pet_ptgj", "pet_leiguangdan1"},
    {"gj_boss_ptgj", "boss_ptAttack"}, {"g_feixingjingshi", "feixingjingshi"},
    {"gj_boss_1", "boss1Attack"}, {"gj_boss_2", "boss2Attack"}, {"gj_boss_3", "boss3Attack"},
    {"gj_boss_4", "boss4Attack"},
};

constexpr float kWarningTime = 1.5f;
// Flying boss shots, points per second.
constexpr float kShotSpeed = 400;
// Homing pet shots and falling stones, points per frame.
constexpr float kHomingStep = 10;
// This is also the height of the landing window in bulletMove. With both equal, a stone falling
// over level ground cannot step across the window: 20 above the ground becomes 5, which is inside
// it.
constexpr float kStoneStep = 15;
// The beam's picture is this long at scale 1.
constexpr float kBeamLength = 470;

bool isSlay(int kind) { return kind >= BulletSlay0 && kind <= BulletSlay9; }
// BulletBoss2 is left out because it falls without a marker; for that kind the warning flag means
// landed instead.
bool hasWarning(int kind) {
    return kind == BulletBossShot || kind == BulletBoss1 || kind == BulletBoss3 || kind == BulletBoss4;
}

// The boss when the level has one that lives, else null.
Boss* liveBoss() {
    HeroPlayLayer* play = HeroPlayLayer::current();
    Boss* boss = Global::getInstance()->boss;
    if (!play || !play->getIsBossLevel() || !boss || boss->getDead()) return nullptr;
    return boss;
}

engine::Vec2 centre(const engine::Rect& r) { return {r.midX(), r.origin.y + r.size.height / 2}; }

} // namespace

const char* Bullet::armatureName(int kind) { return kind >= 0 && kind < BulletImageIDNum ? kKinds[kind].armature : ""; }

const char* Bullet::movementName(int kind) { return kind >= 0 && kind < BulletImageIDNum ? kKinds[kind].movement : ""; }

Bullet* Bullet::createBullet(BulletImageID kind, Direction direction) {
    if (kind < 0 || kind >= BulletImageIDNum) {
        engine::log("Bullet: no bullet kind %d", static_cast<int>(kind));
        return nullptr;
    }
    auto* bullet = new Bullet();
    if (!bullet->init() || !bullet->bulletInit(kind, direction)) {
        delete bullet;
        return nullptr;
    }
    bullet->autorelease();
    return bullet;
}

Bullet::~Bullet() {
    unscheduleUpdate();
    removeAllChildren();
}

bool Bullet::bulletInit(BulletImageID kind, Direction dir) {
    BulletId = kind;
    direction = dir;
    if (kind == BulletBoss2) {
        // The stone: its box stays the point at its position.
        armature = engine::Armature::create(kKinds[kind].armature);
        if (armature) {
            armature->getAnimation()->play(kKinds[kind].movement);
            addChild(armature, kArmatureTag, kArmatureTag);
        }
    } else if (hasWarning(kind)) {
        armature = engine::Armature::create(kKinds[BulletWarning].armature);
        if (armature) {
            armature->getAnimation()->play(kKinds[BulletWarning].movement);
            // The bullet's place is set by its creator after this call, so a fresh bullet still
            // stands at x 0 here. On a screen 800 wide the marker therefore sits at -400 relative
            // to the bullet.
            armature->setPositionX(getPositionX() - Global::getInstance()->getScreenSize().width / 2);
            addChild(armature, kArmatureTag, kArmatureTag);
        }
        runAction(engine::Sequence::create(engine::DelayTime::create(kWarningTime),
                                           engine::CallFunc::create([this] { setWarningStop(); })));
        warning = true;
    } else {
        addOwnArmature();
    }
    applyDirection();
    scheduleUpdate();
    return true;
}

void Bullet::addOwnArmature() {
    // A missing picture leaves the bullet without a body and an empty box
    // (the armature's own line says what is missing).
    armature = engine::Armature::create(kKinds[BulletId].armature);
    if (!armature) return;
    armature->getAnimation()->play(kKinds[BulletId].movement);
    armature->setPosition(0, 0);
    // The box is read once, at the start of the movement, and does not follow the bone later.
    // Without a "block" bone it stays empty.
    if (engine::Bone* block = armature->getBone("block")) hitBox = block->getBoundingBox();
    armature->getAnimation()->setMovementEventCallback(
        [this](engine::Armature* a, engine::MovementEventType type, const std::string& id) { animationEvent(a, type, id); });
    addChild(armature, kArmatureTag, kArmatureTag);
}

void Bullet::applyDirection() {
    if (armature) armature->setScaleX(direction == DirectionLeft ? -1.0f : 1.0f);
}

// Swaps the marker for the real picture. The mirroring must be applied again because it was set on
// the marker's armature, which is gone; clearing the flag lets the shot start to move and hurt.
void Bullet::setWarningStop() {
    warning = false;
    removeChildByTag(kArmatureTag);
    armature = nullptr;
    addOwnArmature();
    applyDirection();
}

void Bullet::update(float dt) { bulletMove(dt); }

void Bullet::bulletMove(float dt) {
    HeroPlayLayer* play = HeroPlayLayer::current();
    const bool crazy = play && play->getCrazyBlasting();
    const float step = play ? static_cast<float>(play->getMapDrivingForce()) : 0;
    const engine::Size screen = Global::getInstance()->getScreenSize();
    if (isSlay(BulletId)) {
        Boss* boss = crazy ? nullptr : liveBoss();
        // Without a boss to aim at, the beam keeps its last length and angle.
        if (!boss) return;
        const engine::Vec2 to = centre(boss->getBlockCollision()) - getPosition();
        // Stretches the beam to reach the boss's centre: at a distance of 235 the scale is 0.5.
        // The angle is negated for setRotation, so a boss straight above gives -90 degrees.
        setScale(to.length() / kBeamLength);
        if (armature) armature->setRotation(-std::atan2(to.y, to.x) * 180.0f / std::numbers::pi_v<float>);
        return;
    }
    switch (BulletId) {
    case BulletPetShot:
    case BulletWarning: {
        if (crazy) {
            setPositionX(getPositionX() + std::abs(step));
            return;
        }
        Boss* boss = liveBoss();
        // With no living boss the shot aims beyond the right edge, at (1000, 240) on an 800 by 480
        // screen, so it flies out of view.
        const engine::Vec2 target = boss ? centre(boss->getBlockCollision())
                                         : engine::Vec2(screen.width * 5 / 4, screen.height / 2);
        const engine::Vec2 to = target - getPosition();
        const float length = to.length();
        // Already there: no way to go.
        if (length <= 0) return;
        setPosition(getPosition() + engine::Vec2(to.x / length * kHomingStep, to.y / length * kHomingStep));
        return;
    }
    case BulletBoss2: {
        // A landed stone scrolls along with the map.
        if (warning) {
            setPositionX(getPositionX() + step);
            return;
        }
        GameGround* ground = Global::getInstance()->gameGround;
        const float offset = play ? play->getMapOffsetX() : 0;
        const float g = ground ? static_cast<float>(ground->getSpritemGroundHeight(static_cast<int>(offset + getPositionX()))) : 0;
        const int type = ground ? ground->getGroundType(static_cast<int>(getPositionX())) : -1;
        const float above = getPositionY() - g;
        // Ground types 1 and 3 are the ones the hero can stand on too. Over other types the stone
        // keeps falling until checkScreenOut drops it below the screen.
        if (above >= 0 && above <= kStoneStep && (type == 1 || type == 3)) {
            warning = true;
            setPositionY(g);
            return;
        }
        setPositionY(getPositionY() - kStoneStep);
        return;
    }
    default:
        if (!warning) setPositionX(getPositionX() + step - kShotSpeed * dt);
        return;
    }
}

// The flag stops further hits at once, while the picture may stay. A pet shot plays its burst and
// is hidden by animationEvent when that completes, or right away without an armature; a slay beam
// stays visible; boss shots and markers vanish immediately.
void Bullet::setBulletBlow() {
    IsBulletBlow = 1;
    if (BulletId == BulletPetShot) {
        if (armature) {
            armature->getAnimation()->play("pet_leiguangdan2");
        } else {
            setVisible(false);
        }
    } else if (BulletId >= BulletBossShot) {
        setVisible(false);
    }
}

void Bullet::animationEvent(engine::Armature* /*armature*/, engine::MovementEventType type, const std::string& movement) {
    if (type == engine::MovementEventType::Complete && movement == "pet_leiguangdan2") setVisible(false);
}

engine::Rect Bullet::getArmatrueBlockBox() const {
    const engine::Vec2 p = getPosition();
    return {p.x + hitBox.origin.x, p.y + hitBox.origin.y, hitBox.size.width, hitBox.size.height};
}

void Bullet::setBulletPause(bool pause) {
    if (pause) {
        if (armature) armature->pause();
        unscheduleUpdate();
        engine::Node::pause();
    } else {
        if (armature) armature->resume();
        scheduleUpdate();
        engine::Node::resume();
    }
}
