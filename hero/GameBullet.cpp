/*
 * Holds the bullets as children and turns their overlaps into damage, lost shields, a failed run
 * or blown-up monsters. The passes share two marks on a bullet, the blown flag and its visibility:
 * the hit tests set them, and the clean-up at the end of update takes out hidden ones. Since the
 * clean-up runs last, a shot spent in this frame can already go in it.
 */
#include "hero/GameBullet.h"

#include "app/Global.h"
#include "course/GameEnemy.h"
#include "course/CourseEnemyList.h"
#include "hero/Boss.h"
#include "hero/Bullet.h"
#include "engine/armature/Armature.h"
#include "hero/Hero.h"
#include "hero/HeroBuff.h"
#include "hero/HeroPlayLayer.h"

namespace {

bool isSlay(int kind) { return kind >= BulletSlay0 && kind <= BulletSlay9; }
// The range is split because the warning marker, kind 12, lies between the boss's normal shot and
// its special shots.
bool isBossShot(int kind) { return kind == BulletBossShot || (kind >= BulletBoss1 && kind <= BulletBoss4); }
// Hidden and blown bullets are spent: they hurt nobody.
bool isSpent(const Bullet* b) { return !b->isVisible() || b->getIsBulletBlow() != 0; }

} // namespace

GameBullet* GameBullet::createGameBullet() {
    auto* layer = new GameBullet();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

GameBullet::GameBullet() { Global::getInstance()->gameBullet = this; }

GameBullet::~GameBullet() {
    Global::getInstance()->unregisterRunObject(this);
    unscheduleUpdate();
    removeAllChildren();
}

// Returns a fresh list of unowned pointers, so a pass can remove a child without disturbing its
// own loop. The pointers should not be kept beyond the frame.
std::vector<Bullet*> GameBullet::getBullets() const {
    std::vector<Bullet*> out;
    out.reserve(getChildrenCount());
    for (engine::Node* child : getChildren()) {
        if (auto* b = dynamic_cast<Bullet*>(child)) out.push_back(b);
    }
    return out;
}

void GameBullet::update(float /*dt*/) {
    hitBoss();
    hitHero();
    crazyBlastinghitEnemy();
    checkScreenOut();
}

void GameBullet::hitBoss() {
    HeroPlayLayer* play = HeroPlayLayer::current();
    Boss* boss = Global::getInstance()->boss;
    if (!play || !play->getIsBossLevel() || !boss || boss->getDead()) return;
    // A boss hidden by the frenzy or a bonus stage is out of reach.
    if (boss->getRewardHidden()) return;
    for (Bullet* b : getBullets()) {
        // A boss killed by an earlier bullet of this frame is not hit again.
        if (boss->getDead()) return;
        const int kind = b->getBulletId();
        if (!(kind == BulletPetShot || isSlay(kind)) || b->getIsBulletBlow() != 0) continue;
        if (!b->getArmatrueBlockBox().intersectsRect(boss->getBlockCollision())) continue;
        // The attack goes in negated: a shot with attack 5 calls setHp(-5). Marking the bullet
        // blown right after keeps a beam, which stays in view, from hurting the boss again on the
        // next frame.
        boss->setHp(-b->getBulletAtk());
        b->setBulletBlow();
        if (!boss->getIsHit()) boss->addFadeRed();
    }
}

void GameBullet::hitHero() {
    Hero* hero = Global::getInstance()->hero;
    if (!hero) return;
    const engine::Rect box = hero->getBlockCollision("block");
    for (Bullet* b : getBullets()) {
        if (isSpent(b) || !b->getArmatrueBlockBox().intersectsRect(box)) continue;
        // The first unspent bullet that overlaps the hero decides the frame. When it is a pet's
        // bullet or still a warning, nothing happens.
        if (!isBossShot(b->getBulletId()) || b->getIsWarning()) return;
        // The order of these cases decides what the hit costs. Giant size and both sprints destroy
        // the shot before the shield is looked at, so the shield is kept; a blinking hero without
        // a shield lets the shot pass and leaves it unspent.
        if (hero->getHeroIsBuff(BuffGiant) || hero->getHeroIsBuff(BuffSprint) || hero->getHeroIsBuff(BuffFrenzySprint)) {
            b->setBulletBlow();
        } else if (hero->getHeroIsBuff(BuffShield)) {
            if (HeroBuff* shield = hero->getHeroBuff(BuffShield)) shield->heroBuffOver();
            b->setBulletBlow();
        } else if (!hero->getHeroIsBuff(BuffBlink)) {
            if (HeroPlayLayer* play = HeroPlayLayer::current()) play->heroGameFail();
        }
        return;
    }
}

void GameBullet::crazyBlastinghitEnemy() {
    CourseEnemyList* list = CourseEnemyList::current();
    if (!list) return;
    const std::vector<Bullet*> bullets = getBullets();
    // By index: a monster blown up here stays in the list until its layer's update.
    for (int i = 0; i < list->getEnemyCount(); ++i) {
        CourseEnemy* enemy = list->getEnemyAt(i);
        if (!enemy || !enemy->getEnemyVisible()) continue;
        const int type = enemy->getEnemyType();
        if (type != 3 && type != 7) continue;
        const engine::Rect box = enemy->getArmatrueBlockBox();
        for (Bullet* b : bullets) {
            if (!isSlay(b->getBulletId()) || isSpent(b) || !b->getArmatrueBlockBox().intersectsRect(box)) continue;
            enemy->setOverBlow();
            if (auto* monster = dynamic_cast<GameEnemy*>(enemy)) monster->crazyBlastingHitAddCoin();
            // One beam is enough for a monster, so the search stops here. The beam itself is not
            // marked as spent and can blow up further monsters in the same frame.
            break;
        }
    }
}

void GameBullet::checkScreenOut() {
    const float w = Global::getInstance()->getScreenSize().width;
    for (Bullet* b : getBullets()) {
        const float boxW = b->getArmatrueBlockBox().size.width;
        const float x = b->getPositionX();
        const int kind = b->getBulletId();
        // The left limit holds for all kinds, the right one just for beams and pet shots. With a
        // screen 800 wide and a box 40 wide, a pet shot goes once x is above 840 or below -40,
        // while a boss shot may wait beyond the right edge.
        bool out = !b->isVisible() || x < -boxW || (kind <= BulletPetShot && x > w + boxW);
        // A stone that fell past its landing place is gone once below the screen.
        if (kind == BulletBoss2 && !b->getIsWarning()) {
            const float h = b->getArmature() ? b->getArmature()->getBoundingBox().size.height : 0;
            out = out || b->getPositionY() < -h;
        }
        if (out) {
            removeChild(b, true);
            // Stops after one removal; further spent bullets go on the following frames.
            return;
        }
    }
}

void GameBullet::removeScreenAlBullet() {
    for (Bullet* b : getBullets()) {
        const int kind = b->getBulletId();
        if (kind != BulletPetShot && kind != BulletWarning) b->setVisible(false);
    }
}

// Any direction other than DirectionLeft counts as right. Place and attack are set after creation,
// and a kind outside the table adds nothing.
void GameBullet::addBullet(int bulletImageId, int direction, const engine::Vec2& from, int atk) {
    Bullet* b = Bullet::createBullet(static_cast<BulletImageID>(bulletImageId),
                                     direction == DirectionLeft ? DirectionLeft : DirectionRight);
    if (!b) return;
    b->setPosition(from);
    b->setBulletAtk(atk);
    addChild(b);
}

void GameBullet::setBulletPause(bool pause) {
    const std::vector<Bullet*> bullets = getBullets();
    // The two orders mirror each other: the layer stops testing before its bullets stop, and
    // starts again after they have resumed.
    if (pause) {
        unscheduleUpdate();
        engine::Node::pause();
        for (Bullet* b : bullets) b->setBulletPause(true);
    } else {
        for (Bullet* b : bullets) b->setBulletPause(false);
        scheduleUpdate();
        engine::Node::resume();
    }
}
