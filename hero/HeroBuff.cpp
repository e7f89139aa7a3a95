/*
 * Runs one power-up from start to end: starting it changes the hero, the scroll force or the
 * screen, and heroBuffOver takes that back. A time limit is a delayed action on the node itself,
 * while a distance limit is polled in update. A new node goes through initHeroBuff and an existing
 * one through resetTime, so a change to a kind's start concerns both switches. Ending one kind can
 * start another through the hero: giant and sprint hand over to the ladder, the shield to the
 * blink.
 */
#include "hero/HeroBuff.h"

#include "app/Global.h"
#include "course/CourseEnemyList.h"
#include "course/CourseObstacleList.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/FadeTo.h"
#include "engine/action/MoveBy.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/render/ParticleSystem.h"
#include "hero/Hero.h"
#include "hero/HeroPlayLayer.h"

namespace {

constexpr int kArmatureTag = 1;
constexpr int kParticlesTag = 2;
constexpr float kNormalForce = -480;

} // namespace

Hero* HeroBuff::hero() const {
    // A replaced hero's nodes keep acting on their own hero, not on its successor.
    if (auto* parent = dynamic_cast<Hero*>(getParent())) return parent;
    // Within createHeroBuff the node has no parent yet, so the cast gives null and the start
    // effects reach the run's hero from here.
    return Global::getInstance()->hero;
}

// The start effects act before the node is added anywhere. It is autoreleased, so it lives on only
// if the caller gives it a parent.
HeroBuff* HeroBuff::createHeroBuff(int kind, int distance, int seconds) {
    auto* buff = new HeroBuff();
    if (!buff->init()) {
        delete buff;
        return nullptr;
    }
    buff->autorelease();
    buff->initHeroBuff(kind, distance, seconds);
    return buff;
}

HeroBuff::~HeroBuff() {
    unscheduleUpdate();
    removeAllChildren();
}

bool HeroBuff::init() { return engine::Sprite::init(); }

// A distance of -1 selects the time limit (type 0); otherwise seconds of -1 select the distance
// limit (type 1), counted from the metres run so far. With both at -1, as for the shield, the type
// is 0 and the negative seconds keep a timer from starting.
void HeroBuff::setLimits(int distance, int seconds) {
    buffSeconds = seconds;
    buffDistance = distance;
    if (distance == -1) {
        BuffType = 0;
    } else if (seconds == -1) {
        BuffType = 1;
        HeroPlayLayer* play = HeroPlayLayer::current();
        BuffMoveDistance = play ? play->getMapDistance() : 0;
    }
}

// The timer is an action on this node, so stopAllActions cancels it and pausing the node holds it.
void HeroBuff::runEndTimer() {
    if (BuffType != 0 || buffSeconds < 0) return;
    auto* timer = engine::Sequence::create(engine::DelayTime::create(static_cast<float>(buffSeconds)),
                                           engine::CallFunc::create([this] { heroBuffOver(); }));
    timer->setTag(kEndTimerTag);
    runAction(timer);
}

// For 10 seconds the blink starts at 8, the screen is cleared at 9.5 and the giant ends at 10. The
// three actions are independent, so a restart must stop them all first.
void HeroBuff::runGiantTimers() {
    if (BuffType != 0 || buffSeconds < 0) return;
    runEndTimer();
    runAction(engine::Sequence::create(engine::DelayTime::create(static_cast<float>(buffSeconds) - 2),
                                       engine::CallFunc::create([this] { buffGiantStopAddBlink(); })));
    runAction(engine::Sequence::create(engine::DelayTime::create(static_cast<float>(buffSeconds) - 0.5f),
                                       engine::CallFunc::create([this] { buffGiantStopRemoveAll(); })));
}

// Called only for a new node; a restart shows the same armature again by making the node visible.
// If none can be created, buffArmature stays null, which later uses check.
void HeroBuff::showArmature(const char* movement) {
    buffArmature = engine::Armature::create("chongci");
    if (!buffArmature) return;
    buffArmature->getAnimation()->play(movement);
    buffArmature->setVisible(true);
    addChild(buffArmature, kArmatureTag, kArmatureTag);
}

void HeroBuff::addGiantParticles() {
    if (getChildByTag(kParticlesTag)) return;
    if (engine::ParticleSystem* particles = engine::ParticleSystem::create("huahua.plist")) {
        particles->setPosition(-10, 0);
        addChild(particles, kParticlesTag, kParticlesTag);
    }
}

static void scaleHero(Hero* h, float scale) {
    // Drops a scaling still under way, so that growing and shrinking do not pull at the hero
    // together.
    h->stopActionByTag(HeroBuff::kGiantScaleActionTag);
    engine::Action* action = engine::ScaleTo::create(0.3f, scale);
    action->setTag(HeroBuff::kGiantScaleActionTag);
    h->runAction(action);
}

static void blinkHero(Hero* h, uint8_t low) {
    engine::Armature* a = h->getHeroArmature();
    if (!a) return;
    // Runs on the armature, so ending the blink by stopping the armature's actions leaves the
    // hero's own movement and scaling alone.
    a->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeTo::create(0.08f, low), engine::FadeTo::create(0.08f, 255))));
}

bool HeroBuff::initHeroBuff(int kind, int distance, int seconds) {
    buffKind = kind;
    IsBuff = true;
    setLimits(distance, seconds);
    Hero* h = hero();
    HeroPlayLayer* play = HeroPlayLayer::current();
    switch (kind) {
    case BuffGiant:
        IsBuffArmatrue = false;
        if (h) h->statrFlyArmature();
        addGiantParticles();
        if (h) scaleHero(h, 1.6f);
        runGiantTimers();
        break;
    case BuffSprint:
    case BuffFrenzySprint:
        IsBuffArmatrue = true;
        if (play) play->setMapDrivingForce(kind == BuffSprint ? -900 : -450);
        if (h) h->updateState(StateFly);
        showArmature("chongci");
        runEndTimer();
        break;
    case BuffMagnet:
        IsBuffArmatrue = true;
        showArmature("citie");
        runEndTimer();
        break;
    case BuffShield:
        IsBuffArmatrue = true;
        showArmature("hudun");
        break;
    case BuffBlink:
        IsBuffArmatrue = false;
        runEndTimer();
        if (h) blinkHero(h, 25);
        break;
    default: // gold touch, ladder
        IsBuffArmatrue = false;
        runEndTimer();
        break;
    }
    if (Global::getInstance()->getHeroMountsID() > MountNone && IsBuffArmatrue && buffArmature) {
        buffArmature->setScale(1.3f);
    }
    if (h) setPosition(h->getBlockBuff());
    scheduleUpdate();
    return true;
}

void HeroBuff::update(float /*dt*/) {
    Hero* h = hero();
    if (BuffType == 1 && IsBuff) {
        HeroPlayLayer* play = HeroPlayLayer::current();
        // The limit must be passed, not just reached: started at metre 120 with a limit of 50, the
        // power-up still runs at 170 and ends at 171.
        if (play && play->getMapDistance() - BuffMoveDistance > buffDistance) heroBuffOver();
    }
    if (h) setPosition(h->getBlockBuff());
}

// Counts the limit from now. Stopping the node's actions cancels the old timers, so a 10-second
// magnet taken again after 7 seconds ends at 17, not at 10. The new timers must start after that
// stop, or it would cancel them too.
void HeroBuff::resetTime(int kind, int distance, int seconds) {
    IsBuff = true;
    setVisible(true);
    setLimits(distance, seconds);
    Hero* h = hero();
    HeroPlayLayer* play = HeroPlayLayer::current();
    switch (kind) {
    case BuffGiant:
        IsBuffArmatrue = false;
        if (h) h->statrFlyArmature();
        addGiantParticles();
        stopAllActions();
        if (h) scaleHero(h, 1.6f);
        runGiantTimers();
        break;
    case BuffSprint:
    case BuffFrenzySprint:
        IsBuffArmatrue = true;
        if (h) h->updateState(StateFly);
        if (play) play->setMapDrivingForce(kind == BuffSprint ? -900 : -450);
        stopAllActions();
        runEndTimer();
        break;
    case BuffBlink:
        IsBuffArmatrue = false;
        // The earlier end timer keeps running: the blink ends when the first fires.
        runEndTimer();
        if (h && h->getHeroArmature()) {
            // Two fades at once would fight over the opacity, so the earlier one goes first. The
            // restarted blink dips only to 155, not to 25.
            h->getHeroArmature()->stopAllActions();
            blinkHero(h, 155);
        }
        break;
    default: // magnet, gold touch, ladder
        IsBuffArmatrue = kind == BuffMagnet;
        stopAllActions();
        runEndTimer();
        break;
    }
}

// Reached from a timer, from the distance check in update or by a direct call, and works from the
// stored kind. IsBuff drops before the branches call back into the hero.
void HeroBuff::heroBuffOver() {
    IsBuff = false;
    Hero* h = hero();
    HeroPlayLayer* play = HeroPlayLayer::current();
    switch (buffKind) {
    case BuffGiant:
        IsBuffArmatrue = false;
        setVisible(false);
        if (h) h->statrFlyArmature();
        if (CourseEnemyList* enemies = CourseEnemyList::current()) enemies->removeScreenAllEnemy();
        if (h) {
            scaleHero(h, 1.0f);
            h->addHeroBuff(BuffLadder, -1, 3);
            if (h->getHeroIsBuff(BuffBlink)) h->getHeroBuff(BuffBlink)->heroBuffOver();
        }
        break;
    case BuffSprint:
        IsBuffArmatrue = false;
        // Without this, a sprint ended early would be ended a second time by its timer.
        stopAllActions();
        if (play && !play->getMapEnd()) play->setMapDrivingForce(kNormalForce);
        setVisible(false);
        if (h) {
            // The revive's after-death sprint ends here; otherwise the hero
            // would fall through the ground for the rest of the run.
            h->setDeadFly(false);
            h->stopFly();
            h->addHeroBuff(BuffLadder, -1, 3);
            // Brings a hero left of x 250 forward in half a second: from 180 it moves 70 points.
            // One further right stays where it is.
            if (h->getPositionX() < 250) h->runAction(engine::MoveBy::create(0.5f, {250 - h->getPositionX(), 0}));
        }
        break;
    case BuffShield:
        setVisible(false);
        stopAllActions();
        IsBuffArmatrue = false;
        if (h) h->addHeroBuff(BuffBlink, -1, 3);
        break;
    case BuffBlink:
        IsBuffArmatrue = false;
        setVisible(false);
        if (h && h->getHeroArmature()) {
            h->getHeroArmature()->stopAllActions();
            // The fade may have stopped halfway, so full opacity is set by hand.
            h->getHeroArmature()->setOpacity(255);
        }
        break;
    case BuffFrenzySprint:
        IsBuffArmatrue = false;
        stopAllActions();
        if (h) h->stopFly();
        if (CourseEnemyList* enemies = CourseEnemyList::current()) enemies->stopEnemyActions();
        if (h) {
            h->runAction(engine::MoveTo::create(1.1f, {250, 100}));
            h->updateState(StateFall);
            h->setCrazyBlastingEnd(true);
        }
        setVisible(false);
        if (play) {
            play->setArrivedLocation(false);
            if (play->getCrazyBlasting()) play->setTeachCrazyArrow(false);
        }
        // The cloud's way down ends the frenzy and lets the hero fall.
        if (h) h->playCrazyCloud("xialuo");
        break;
    default: // magnet, gold touch, ladder
        IsBuffArmatrue = false;
        setVisible(false);
        break;
    }
    unscheduleUpdate();
}

void HeroBuff::setBuffPause(bool pause) {
    engine::Node* particles = getChildByTag(kParticlesTag);
    if (pause) {
        if (IsBuffArmatrue && buffArmature) buffArmature->pause();
        if (particles) particles->pause();
        unscheduleUpdate();
        engine::Node::pause();
    } else {
        if (IsBuffArmatrue && buffArmature) buffArmature->resume();
        if (particles) particles->resume();
        // This schedules the update even for an ended power-up; IsBuff then keeps the distance
        // check out, and the node merely follows the hero.
        scheduleUpdate();
        engine::Node::resume();
    }
}

void HeroBuff::buffGiantStopAddBlink() {
    if (Hero* h = hero()) h->addHeroBuff(BuffBlink, -1, 2);
}

// Comes half a second before the giant's end, when heroBuffOver removes the enemies once more, but
// not the obstacles.
void HeroBuff::buffGiantStopRemoveAll() {
    if (CourseEnemyList* enemies = CourseEnemyList::current()) enemies->removeScreenAllEnemy();
    if (CourseObstacleList* obstacles = CourseObstacleList::current()) obstacles->removeScreenAllObstacle();
}

float HeroBuff::getTimeLeft() const {
    auto* timer = dynamic_cast<engine::ActionInterval*>(getActionByTag(kEndTimerTag));
    if (!timer) return -1;
    // The closing callback takes no time, so this is the rest of the delay: 10 seconds with 4
    // elapsed leave 6.
    return static_cast<float>(timer->getDuration() - timer->getElapsed());
}
