/*
 * Turns vertical finger drags into vertical movement of the hero during the frenzy. Each touch
 * sample is compared with the stored previous one, and the difference goes to setHeroPositionX,
 * which checks the run's state through Global before moving anything. The hero, pets and bullets
 * then shift together.
 */
#include "run/HeroTouchEventLayer.h"

#include "app/Global.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "hero/GameBullet.h"
#include "hero/Hero.h"
#include "hero/Pet.h"
#include "run/GameLayer.h"

HeroTouchEventLayer* HeroTouchEventLayer::create() {
    auto* layer = new HeroTouchEventLayer();
    // A failed init is deleted before autorelease, so the caller gets null and nothing to release.
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool HeroTouchEventLayer::init() {
    if (!engine::Layer::init()) return false;
    engine::TouchListener* listener = engine::TouchListener::create();
    // Not swallowing: the HUD below gets every touch as well.
    listener->setSwallowTouches(false);
    listener->onBegan = [this](engine::Touch* touch) { return onTouchBegan(touch); };
    listener->onMoved = [this](engine::Touch* touch) { onTouchMoved(touch); };
    listener->onEnded = [this](engine::Touch* touch) { onTouchEnded(touch); };
    engine::Director::instance().getTouchDispatcher().addListener(listener, this);
    return true;
}

bool HeroTouchEventLayer::onTouchBegan(engine::Touch* touch) {
    lastTouchLocation = touch->getLocation();
    return true;
}

void HeroTouchEventLayer::onTouchMoved(engine::Touch* touch) {
    const engine::Vec2 at = touch->getLocation();
    setHeroPositionX(at.y - lastTouchLocation.y);
    // Also outside the frenzy, so a drag that goes on into it moves by the
    // last sample's difference only.
    lastTouchLocation = at;
}

void HeroTouchEventLayer::onTouchEnded(engine::Touch*) {}

void HeroTouchEventLayer::onTouchCancelled(engine::Touch* touch) { onTouchEnded(touch); }

// Despite the name, dy changes the y position; x is untouched.
void HeroTouchEventLayer::setHeroPositionX(float dy) {
    Global* global = Global::getInstance();
    const GameLayer* play = global->gameLayer;
    if (!play || !play->getCrazyBlasting() || !play->getArrivedLocation()) return;
    Hero* hero = global->hero;
    if (!hero) return;
    const float height = global->getScreenSize().height;
    const float y = hero->getPositionY() + dy;
    // A step that would leave the upper two thirds is dropped whole, not clamped: at height 960, a
    // hero at 940 with dy 30 stays at 940.
    if (y < height / 3 || y > height) return;
    hero->setPositionY(hero->getPositionY() + dy);
    // Pets and bullets take the same dy without a range check of their own, which keeps their
    // offsets from the hero.
    for (Pet* pet : global->pets) pet->setPositionY(pet->getPositionY() + dy);
    if (GameBullet* bullets = global->gameBullet) {
        for (engine::Node* bullet : bullets->getChildren()) bullet->setPositionY(bullet->getPositionY() + dy);
    }
}
