#include "runui/LevelTargetLayer.h"

#include "app/Global.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Sequence.h"
#include "engine/core/RefPtr.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/ColorLayer.h"
#include "engine/scene/Director.h"
#include "run/GameScene.h"

LevelTargetLayer* LevelTargetLayer::createLayer() {
    auto* layer = new LevelTargetLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    layer->retain();
    return layer;
}

bool LevelTargetLayer::init() {
    if (!engine::Layer::init()) return false;
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    addChild(engine::ColorLayer::create({0, 0, 0, 210}, visible.width, visible.height), -1, TagDimmer);
    return true;
}

void LevelTargetLayer::onEnter() {
    engine::Layer::onEnter();
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onBegan = [this](engine::Touch* touch) { return onTouchBegan(touch); };
    engine::Director::instance().getTouchDispatcher().addListener(listener, this);
    if (GameScene* scene = Global::getInstance()->gameScene) scene->setGameScenePause(true);
}

void LevelTargetLayer::onExit() {
    engine::Director::instance().getTouchDispatcher().removeListenersFor(this);
    engine::Layer::onExit();
    // Taken away with its scene before the player dismissed it: the extra
    // reference goes back here, or the card would never be freed.
    if (!removed) {
        removed = true;
        autorelease();
    }
}

bool LevelTargetLayer::onTouchBegan(engine::Touch*) {
    // Every touch restarts the way out; the first to end removes the card,
    // which stops the others.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::CallFunc::create([this] { NextScene(2); })));
    return true;
}

void LevelTargetLayer::NextScene(int kind) {
    if (kind != 2 || removed) return;
    engine::RefPtr<LevelTargetLayer> keep(this);
    GameScene* scene = Global::getInstance()->gameScene;
    removeSelf();
    if (scene) scene->statrGamePetEffect();
}

void LevelTargetLayer::removeSelf() {
    if (removed) return;
    removed = true;
    stopAllActions();
    removeFromParentAndCleanup(true);
    release();
}
