/*
 * Runs a boss from creation to defeat. createBoss checks the kind, the constructor puts the boss
 * in Global and loads its animations, and bossInit builds the body, HP bar and attack effect and
 * starts the per-frame update and two timers. update drains the bar, then walks the boss off at
 * the map's end, holds a hovering kind at its place, or steps kind 0 through running, falling and
 * jumping. The timers call addItem and attackAddBullet, which work through alternating batches
 * kept in fields. setHp stops it all once HP drops below zero.
 */
#include "hero/Boss.h"

#include "app/BasicLayer.h"
#include "app/GameSound.h"
#include "app/Global.h"
#include "course/GameGround.h"
#include "course/GameProps.h"
#include "course/GroundSprite.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/LoadingBar.h"
#include "hero/Bullet.h"
#include "hero/GameBullet.h"
#include "hero/Hero.h"
#include "hero/HeroPlayLayer.h"

#include <cmath>

namespace {

// One row per kind, indexed by kindId. The periods are the timer intervals in seconds; shots is
// how many ordinary shots come before each single special one, whose bullet kind is special.
struct KindRow {
    const char* movement;
    float x, y;
    float attackPeriod, dropPeriod;
    int shots;
    int dropsMin, dropsMax;
    int hp;
    int special;
};
// Kind 0, for example, acts every 5 seconds: three ordinary shots, then one bullet of kind 13, so
// its attack pattern repeats every 20 seconds.
constexpr KindRow kKinds[Boss::kKindNum] = {
    {"daihema", 600, 340, 5, 2, 3, 1, 2, 80, 13},
    {"boss2fly", 500, 200, 5, 2, 1, 1, 3, 240, 14},
    {"boss3fly", 600, 200, 4, 2, 2, 2, 3, 480, 15},
    {"boss4fly", 600, 200, 4, 2, 2, 2, 3, 720, 16},
};

// The boss's own animations: its attack effect, the defeat sequence and the
// boss bullets. The body "daihema" is the run scene's.
const char* const kFiles[][3] = {
    {"bossAttack0.png", "bossAttack0.plist", "bossAttack.ExportJson"},
    {"bosssouji0.png", "bosssouji0.plist", "bosssouji.ExportJson"},
    {"gj_boss_10.png", "gj_boss_10.plist", "gj_boss_1.ExportJson"},
    {"gj_boss_20.png", "gj_boss_20.plist", "gj_boss_2.ExportJson"},
    {"gj_boss_30.png", "gj_boss_30.plist", "gj_boss_3.ExportJson"},
    {"gj_boss_40.png", "gj_boss_40.plist", "gj_boss_4.ExportJson"},
    {"gj_boss_ptgj0.png", "gj_boss_ptgj0.plist", "gj_boss_ptgj.ExportJson"},
};

// Timer keys. Each timer has its own, so drops, shots and the flash can be stopped separately.
constexpr const char* kDropTimer = "Boss::addItem";
constexpr const char* kAttackTimer = "Boss::attackAddBullet";
constexpr const char* kFlashTimer = "Boss::hitFadeRed";
constexpr const char* kFlashEndTimer = "Boss::stopHitFadeRed";
constexpr float kGravity = -4000;
constexpr float kFlyGravity = -4500;
constexpr float kProbeFallSpeed = 1100;
// A limit on one frame's movement, not a speed: it is compared with the step dy, so a long frame
// cannot move the falling boss more than 15 down.
constexpr float kMaxFall = -15;
constexpr float kJumpSpeed = 900;
constexpr float kWalkIn = 5;
constexpr int kDrainStep = 2;
constexpr engine::Color3B kRed{255, 0, 0};
constexpr engine::Color3B kWhite{255, 255, 255};

bool isSolid(const GroundSprite* s) {
    const int type = s->getSpriteGroundType();
    return type == 1 || type == 3;
}

// Segments lie in map coordinates and the boss in screen coordinates, so the map offset is
// subtracted: a segment at map x 1500 with the map scrolled by 1200 is tested at x 300.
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

// Returns the first solid segment in list order that the box meets, which need not be the nearest;
// null when there is no ground or no contact.
const GroundSprite* solidMet(const engine::Rect& box) {
    GameGround* ground = Global::getInstance()->gameGround;
    if (!ground) return nullptr;
    const float offset = mapOffset();
    for (const GroundSprite* s : ground->getGroundSprites()) {
        if (isSolid(s) && box.intersectsRect(segmentRect(s, offset))) return s;
    }
    return nullptr;
}

bool mapEnded() {
    HeroPlayLayer* play = HeroPlayLayer::current();
    return play && play->getMapEnd();
}

// The frame time for the jump and the ground probe comes from the play layer; without one a frame
// counts as 0.016 seconds. The fall uses update's own dt instead.
float layerDelta() {
    HeroPlayLayer* play = HeroPlayLayer::current();
    return play ? play->getGameLayerDelta() : 0.016f;
}

} // namespace

// These three lookups are static and take a kind from outside, so one beyond the table gives 0
// instead of an index past its end.
float Boss::attackPeriod(int kind) { return kind >= 0 && kind < kKindNum ? kKinds[kind].attackPeriod : 0; }
float Boss::dropPeriod(int kind) { return kind >= 0 && kind < kKindNum ? kKinds[kind].dropPeriod : 0; }
int Boss::kindHp(int kind) { return kind >= 0 && kind < kKindNum ? kKinds[kind].hp : 0; }

Boss* Boss::createBoss(int kind) {
    if (kind < 0 || kind >= kKindNum) {
        engine::log("Boss: no boss kind %d, the level runs without a boss", kind);
        return nullptr;
    }
    // The kind is checked before this point because bossInit and the timers index kKinds without a
    // check. A boss whose setup fails is deleted through the destructor, which keeps liveBosses
    // balanced.
    auto* boss = new Boss();
    if (!boss->init() || !boss->bossInit(kind)) {
        delete boss;
        return nullptr;
    }
    boss->autorelease();
    return boss;
}

namespace {
// Bosses alive: a boss level that replaces another directly registers the
// boss animations before the old boss is destroyed.
int liveBosses = 0;
} // namespace

Boss::Boss() {
    ++liveBosses;
    Global::getInstance()->boss = this;
    auto& data = engine::ArmatureDataManager::instance();
    for (const auto& f : kFiles) data.addArmatureFileInfo(f[2]);
}

Boss::~Boss() {
    Global::getInstance()->unregisterRunObject(this);
    unscheduleUpdate();
    unscheduleAllCallbacks();
    // The children go first, so the boss's own armatures are gone before their animation data is
    // unloaded below.
    removeAllChildren();
    // The last boss unloads them; an earlier one leaves them to the next.
    if (--liveBosses > 0) return;
    auto& data = engine::ArmatureDataManager::instance();
    for (const auto& f : kFiles) data.removeArmatureFileInfo(f[2]);
}

engine::Vec2 Boss::getPlace() const { return {kKinds[kindId].x, kKinds[kindId].y}; }

bool Boss::bossInit(int kind) {
    // Must come before startTimers, which reads the periods of this kind.
    kindId = kind;
    const KindRow& row = kKinds[kind];
    // A missing body leaves the boss without a picture and an empty box (the
    // armature's own line says what is missing); it still takes its place.
    armature = engine::Armature::create("daihema");
    engine::Rect barAnchor;
    if (armature) {
        armature->getAnimation()->play(row.movement);
        armature->setPosition(0, 0);
        if (engine::Bone* block = armature->getBone("block")) hitBox = block->getBoundingBox();
        if (engine::Bone* bar = armature->getBone("block_xuetiao")) barAnchor = bar->getBoundingBox();
        addChild(armature);
    }
    setPosition(row.x, row.y);
    // Only kind 0 acts on the state: it drops from its starting height until it lands. The
    // hovering kinds return from update before the state is looked at.
    setBossState(BossStateFall);
    scheduleUpdate();
    startTimers();
    hp = maxHp = row.hp;

    // The bar is centred on the height of the body's bar bone. Without that bone the rectangle is
    // empty and the bar sits at the boss's own origin.
    const float barY = barAnchor.origin.y + barAnchor.size.height / 2;
    hpBarBg = engine::Sprite::create("bossBloodBg.png");
    if (hpBarBg) {
        hpBarBg->setVisible(false);
        hpBarBg->setPositionY(barY);
        addChild(hpBarBg);
    }
    hpBar = engine::ui::LoadingBar::create("bossBlood.png");
    if (hpBar) {
        hpBar->setVisible(false);
        hpBar->setPositionY(barY);
        hpBar->setPercent(static_cast<float>(hp * 100 / maxHp));
        addChild(hpBar);
    }

    attackArmature = engine::Armature::create("bossAttack");
    if (attackArmature) {
        attackArmature->getAnimation()->play("bossAttack");
        attackArmature->getAnimation()->setMovementEventCallback(
            [this](engine::Armature* a, engine::MovementEventType type, const std::string& id) { animationEvent(a, type, id); });
        attackArmature->setVisible(false);
        attackArmature->setPositionY(hitBox.size.height / 2);
        addChild(attackArmature);
    }
    return true;
}

void Boss::startTimers() {
    // The counters of the current batch are fields, so stopping and starting the timers continues
    // a batch where it was.
    schedule([this](float) { addItem(); }, kKinds[kindId].dropPeriod, kDropTimer);
    schedule([this](float) { attackAddBullet(); }, kKinds[kindId].attackPeriod, kAttackTimer);
}

void Boss::stopTimers() {
    unschedule(kDropTimer);
    unschedule(kAttackTimer);
}

void Boss::showBar(bool show) {
    if (hpBar) hpBar->setVisible(show);
    if (hpBarBg) hpBarBg->setVisible(show);
}

void Boss::update(float dt) {
    // The bar follows the loss two HP per frame until drained has passed it. With a loss of 10,
    // drained climbs to 12 and stops, since 10 >= 12 fails. At full health the first frame already
    // takes drained to 2, so an 80 HP boss shows 97 percent.
    if (maxHp - hp >= drained) {
        drained += kDrainStep;
        // Never below an empty bar, however far the drain runs past the loss.
        const int percent = (maxHp - drained) * 100 / maxHp;
        if (hpBar) hpBar->setPercent(static_cast<float>(percent < 0 ? 0 : percent));
        showBar(false);
    }
    // Past the map's end the boss no longer fights or follows the ground; it leaves to the right,
    // 5 per frame.
    if (mapEnded()) {
        stopTimers();
        setPositionX(getPositionX() + kWalkIn);
        return;
    }
    const Hero* hero = Global::getInstance()->hero;
    // Set before the state step below, since the probe, the fall and the jump all read it.
    gravity = hero && hero->getCurrentState() == StateFly ? kFlyGravity : kGravity;
    if (kindId != 0) {
        keepPoint();
        return;
    }
    switch (state) {
    case BossStateRun:
        if (!checkGravityForce()) {
            checkJump();
        } else {
            checkMove();
        }
        break;
    case BossStateFall:
        checkLandingDoSth(dt);
        break;
    case BossStateJump:
        moveJump();
        break;
    }
}

// Walks right until home, then snaps back onto it: from 598 a step gives 603, and the next frame
// sets 600. The bar, hidden by a draining frame, is shown again only once the boss is at home.
void Boss::keepPoint() {
    const float home = kKinds[kindId].x;
    if (getPositionX() < home) {
        setPositionX(getPositionX() + kWalkIn);
        return;
    }
    setPositionX(home);
    showBar(true);
}

int Boss::groundTypeBelow() const {
    GameGround* ground = Global::getInstance()->gameGround;
    return ground ? ground->getGroundType(static_cast<int>(getPositionX())) : -1;
}

// Looks one frame ahead for ground under the boss. At 0.016 seconds the step is about -18, cut to
// -15, which reaches past the gap of 5 that a landing leaves above the segment.
bool Boss::checkGravityForce() const {
    const float d = layerDelta();
    float dy = -kProbeFallSpeed * d + gravity * d * d / 2;
    if (dy < kMaxFall) dy = kMaxFall;
    const engine::Rect probe{getPositionX() + hitBox.origin.x, getPositionY() + dy, hitBox.size.width, hitBox.size.height};
    return solidMet(probe) != nullptr;
}

// Called when the footing is gone. Ground types 0 and 2 are not solid, so the boss jumps; over a
// solid type, or with no ground object (-1), it falls.
void Boss::checkJump() {
    const int type = groundTypeBelow();
    setBossState(type == 0 || type == 2 ? BossStateJump : BossStateFall);
}

void Boss::checkMove() {
    HeroPlayLayer* play = HeroPlayLayer::current();
    // The box is pushed ahead by the map's driving force, so a wall the scrolling would bring into
    // the boss starts a jump before they touch.
    const float ahead = play ? std::abs(static_cast<float>(play->getMapDrivingForce())) : 0;
    const engine::Rect box{getPositionX() + hitBox.origin.x + ahead, getPositionY(), hitBox.size.width, hitBox.size.height};
    if (solidMet(box)) {
        setBossState(BossStateJump);
    } else {
        keepPoint();
    }
}

void Boss::checkLandingDoSth(float dt) {
    // The step uses the speed from before this frame, and the speed grows only while the step is
    // under the limit. From rest at dt 0.02 and gravity -4000 the first step is -0.8 and the next
    // -2.4.
    float dy = velocity.y * dt + gravity * dt * dt / 2;
    if (dy < kMaxFall) {
        dy = kMaxFall;
    } else {
        velocity.y += gravity * dt;
    }
    engine::Rect box = getBlockCollision();
    box.origin.y += dy;
    if (const GroundSprite* s = solidMet(box)) {
        velocity.y = 0;
        // Rests 5 above the segment's top, so the box no longer overlaps the ground and checkMove
        // does not take the floor for a wall.
        setPositionY(segmentRect(s, mapOffset()).maxY() + 5);
        if (state != BossStateRun) setBossState(BossStateRun);
        return;
    }
    setPositionY(getPositionY() + dy);
}

void Boss::moveJump() {
    const float d = layerDelta();
    const float dy = velocity.y * d + gravity * d * d / 2;
    velocity.y += gravity * d;
    // At the top of the jump the boss hangs level, its speed held at 0 each frame, until solid
    // ground is below; only then does it fall. So a jump crosses a gap of any width. With gravity
    // -4000 the rise lasts about 0.225 seconds and 100 units.
    if (velocity.y <= 0) {
        velocity.y = 0;
        const int type = groundTypeBelow();
        if (type == 1 || type == 3) setBossState(BossStateFall);
        return;
    }
    setPositionY(getPositionY() + dy);
}

void Boss::setBossState(BossState value) {
    state = value;
    // Each change of state resets the vertical speed, so a fall begins from rest and a jump at
    // full speed.
    velocity.y = value == BossStateJump ? kJumpSpeed : 0;
}

void Boss::addItem() {
    // startTimers can also run after a defeat, through a resume or rewardLevel; the timer then
    // ends itself at its first tick.
    if (Dead || mapEnded()) {
        unschedule(kDropTimer);
        return;
    }
    // Both counts begin at 0, so the first tick opens a batch: a random number of tile 6, then a
    // single tile 7, and so on in turn.
    if (dropsDone >= dropsInBatch) {
        dropsDone = 0;
        if (dropSwitch) {
            dropTile = 7;
            dropsInBatch = 1;
        } else {
            dropTile = 6;
            dropsInBatch = getRandom(kKinds[kindId].dropsMin, kKinds[kindId].dropsMax);
        }
        dropSwitch = !dropSwitch;
    }
    if (dropsDone < dropsInBatch) {
        ++dropsDone;
        if (GameProps* props = Global::getInstance()->gameProps) props->boosAddProps(dropTile);
    }
}

void Boss::attackAddBullet() {
    if (Dead || mapEnded()) {
        unschedule(kAttackTimer);
        return;
    }
    // Works like the drops: a batch of ordinary shots, then one special, beginning with the
    // ordinary ones.
    if (shotsDone >= shotsInBatch) {
        shotsDone = 0;
        if (!attackSwitch) {
            bulletKind = BulletBossShot;
            shotsInBatch = kKinds[kindId].shots;
        } else {
            bulletKind = kKinds[kindId].special;
            shotsInBatch = 1;
        }
        attackSwitch = !attackSwitch;
    }
    if (shotsDone >= shotsInBatch) return;
    GameSound::getInstance()->PlayEffect("in_warning.ogg");
    if (attackArmature) {
        attackArmature->getAnimation()->play("bossAttack");
        attackArmature->setVisible(true);
    }
    // Counted before the bullet container is looked up, so the batch moves on even when there is
    // nowhere to put a bullet.
    ++shotsDone;
    const engine::Size screen = Global::getInstance()->getScreenSize();
    const float w = screen.width;
    const float h = screen.height;
    GameGround* ground = Global::getInstance()->gameGround;
    // The ground height is asked for at the screen's right edge, turned into a map position by
    // adding the offset. Shots that enter from the right take their height from it.
    const float g = ground ? static_cast<float>(ground->getSpritemGroundHeight(static_cast<int>(w + mapOffset()))) : 0;
    GameBullet* container = Global::getInstance()->gameBullet;
    if (!container) return;
    auto fire = [container, this](float x, float y) {
        if (Bullet* b = Bullet::createBullet(static_cast<BulletImageID>(bulletKind), DirectionRight)) {
            b->setPosition(x, y);
            container->addChild(b);
        }
    };
    if (bulletKind == BulletBossShot) {
        fire(w, g + 80);
    } else if (bulletKind == BulletBoss1) {
        fire(w + 20, g + 100);
        fire(w + 20, g + 60);
    } else {
        // The other specials start at the top of the screen, three quarters of the way across, and
        // do not use the ground height.
        fire(w * 3 / 4, h);
    }
}

void Boss::animationEvent(engine::Armature* a, engine::MovementEventType type, const std::string& movement) {
    if (type == engine::MovementEventType::Complete && movement == "bossAttack") a->setVisible(false);
}

// Starts red, then a 0.1 second timer swaps red and white until a second timer ends the flash
// after half a second. IsHit stays true for that time.
void Boss::addFadeRed() {
    if (Dead) {
        unschedule(kAttackTimer);
        return;
    }
    IsHit = true;
    flashRed = true;
    if (armature) armature->setColor(kRed);
    schedule([this](float) { hitFadeRed(); }, 0.1f, kFlashTimer);
    scheduleOnce([this](float) { stopHitFadeRed(); }, 0.5f, kFlashEndTimer);
}

void Boss::hitFadeRed() {
    flashRed = !flashRed;
    if (armature) armature->setColor(flashRed ? kRed : kWhite);
}

void Boss::stopHitFadeRed() {
    // Both timers are dropped because setBossPause also calls this early, while the end timer is
    // still waiting.
    unschedule(kFlashTimer);
    unschedule(kFlashEndTimer);
    if (armature) armature->setColor(kWhite);
    IsHit = false;
}

// amount is added, so damage is negative. HP of exactly 0 keeps the boss alive: an 80 HP boss that
// has lost 80 falls to the next hit.
void Boss::setHp(int amount) {
    hp += amount;
    if (hp >= 0) return;
    Global* global = Global::getInstance();
    global->missionCount[MissionKillBoss] += 1;
    hp = 0;
    Dead = true;
    unscheduleUpdate();
    unscheduleAllCallbacks();
    HeroPlayLayer* play = HeroPlayLayer::current();
    // With the play layer's collect flag set, the defeat still counts for the mission and stops
    // the boss, but the sound, the defeat text and the slowdown are left out.
    if (play && play->getCollectBoss()) return;
    showBar(false);
    GameSound::getInstance()->PlayEffect("in_bossdie.ogg");
    if (play) {
        play->collectBossDeadFont();
        play->gameReduceSpeed();
    }
}

// Only the drops and shots stop. update stays scheduled, so a hidden boss keeps its place and its
// bar keeps draining.
void Boss::rewardLevel(bool hide) {
    rewardHidden = hide;
    setVisible(!hide);
    if (hide) {
        stopTimers();
    } else {
        startTimers();
    }
}

void Boss::setBossPause(bool pause) {
    if (pause) {
        // A flash cut short by the pause ends here, so the boss is never left red.
        if (IsHit) stopHitFadeRed();
        if (armature) armature->pause();
        if (attackArmature) attackArmature->pause();
        unscheduleUpdate();
        unscheduleAllCallbacks();
        engine::Node::pause();
    } else {
        if (armature) armature->resume();
        if (attackArmature) attackArmature->resume();
        scheduleUpdate();
        // A boss the frenzy or a bonus stage hides stays silent.
        if (!rewardHidden) startTimers();
        engine::Node::resume();
    }
}

engine::Rect Boss::getBlockCollision() const {
    const engine::Vec2 p = getPosition();
    return {p.x + hitBox.origin.x, p.y + hitBox.origin.y, hitBox.size.width, hitBox.size.height};
}
