#include "runui/GameUiLayer.h"

#include "app/Global.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/FadeTo.h"
#include "engine/action/Sequence.h"
#include "engine/render/ColorLayer.h"
#include "run/GameLayer.h"
#include "run/GameScene.h"

GameUiLayer* GameUiLayer::create() {
    auto* layer = new GameUiLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

GameUiLayer::GameUiLayer() { Global::getInstance()->gameUiLayer = this; }

GameUiLayer::~GameUiLayer() {
    unscheduleAllCallbacks();
    removeAllChildren();
    Global::getInstance()->unregisterRunObject(this);
}

bool GameUiLayer::init() {
    if (!engine::Layer::init()) return false;
    setView();
    return true;
}

void GameUiLayer::setView() {
    update(0);
    scheduleUpdate();
}

bool GameUiLayer::isTeachLv() const {
    GameScene* scene = Global::getInstance()->gameScene;
    return scene && scene->getTeachLv();
}

void GameUiLayer::update(float) {
    if (isTeachLv()) return;
    GameLayer* layer = Global::getInstance()->gameLayer;
    if (!layer) return;
    // The score also becomes the run's result score here, every frame.
    layer->getMapDistance();
    layer->getGameScore();
}

void GameUiLayer::setGamePause(bool pause) {
    if (pause) {
        unscheduleAllCallbacks();
        engine::Layer::pause();
    } else {
        scheduleUpdate();
        engine::Layer::resume();
    }
}

void GameUiLayer::setPauseArmatrue(bool pause) {
    if (isTeachLv()) return;
    setGamePause(pause);
}

void GameUiLayer::loadOutRewardLevel(engine::Ref*) {
    GameLayer* layer = Global::getInstance()->gameLayer;
    if (!layer) return;
    auto* fade = dynamic_cast<engine::ColorLayer*>(layer->getChildByTag(GameLayer::TagRewardFade));
    if (!fade) {
        const engine::Size screen = Global::getInstance()->getScreenSize();
        fade = engine::ColorLayer::create({0, 0, 0, 0}, screen.width, screen.height);
        layer->addChild(fade, GameLayer::TagRewardFade, GameLayer::TagRewardFade);
    }
    fade->runAction(engine::Sequence::create(engine::FadeTo::create(0.2f, 255),
                                             engine::CallFunc::create([this] { outRewardLevel(); }),
                                             engine::DelayTime::create(1.0f), engine::FadeTo::create(0.6f, 0)));
}

void GameUiLayer::outRewardLevel() {
    setUiRewardLevel(false);
    Global* global = Global::getInstance();
    if (GameLayer* layer = global->gameLayer) {
        layer->setRewardLevel(false);
        layer->setMapOffsetXRewardLevel(0);
    }
    if (global->gameScene) global->gameScene->replaceBackGround(global->getBackGroundId());
}
