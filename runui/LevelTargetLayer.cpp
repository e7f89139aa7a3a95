/*
 * Shows a level's mission on a dimmed card and holds the run until the player dismisses it. init
 * loads the layout and has Reload fill it; onEnter takes over the touches and pauses the run
 * scene. A touch slides the card up, and half a second later NextScene removes it and starts the
 * scene's pet effect. createLayer takes an extra reference, and the removed flag lets removeSelf
 * or onExit give it back, but not both.
 */
#include "runui/LevelTargetLayer.h"

#include "app/Global.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/MoveBy.h"
#include "engine/armature/Armature.h"
#include "engine/core/Log.h"
#include "engine/action/Sequence.h"
#include "engine/core/RefPtr.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/UiHelper.h"

#include <cstdio>

// Reload indexes this with the target type cast to int, so the order has to follow MissionType:
// type 2 shows Image_Coin.
const char* const LevelTargetLayer::kMissionImages[8] = {
    "Image_Boss", "Image_Enemy", "Image_Coin", "Image_Pet", "Image_Flydistance", "Image_Bonus", "Image_Baozou", "Image_Baoxiang",
};
#include "run/GameScene.h"

LevelTargetLayer* LevelTargetLayer::createLayer() {
    auto* layer = new LevelTargetLayer();
    if (!layer->init()) {
        // A failed card is deleted directly because it has not gone to the autorelease pool yet.
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    layer->retain();
    return layer;
}

bool LevelTargetLayer::init() {
    if (!engine::Layer::init()) return false;
    engine::ui::Widget* layout = engine::ui::LayoutReader::load("LevelTargetUI_1.json");
    if (!layout) return false;
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    addChild(engine::ColorLayer::create({0, 0, 0, 210}, visible.width, visible.height), -1, TagDimmer);
    layout->setAnchorPoint({0.5f, 0.5f});
    layout->setPosition(visible.width / 2, visible.height / 2);
    layout->setTouchEnabled(false);
    addChild(layout, 1);
    root = layout;
    Reload();
    return true;
}

void LevelTargetLayer::Reload() {
    engine::Node* panel = root ? root->getChildByTag(TagPanel) : nullptr;
    if (!panel) {
        engine::log("LevelTargetLayer: the card has no panel");
        return;
    }
    Global* global = Global::getInstance();
    if (auto* amount = dynamic_cast<engine::ui::AtlasLabel*>(engine::ui::UiHelper::findWidgetByName(panel, "AtlasLabel_enemy"))) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", global->getMissionResultValue());
        amount->setString(text);
    }
    const int type = static_cast<int>(global->getTargetType());
    if (type >= 0 && type < 8) {
        if (engine::Node* image = panel->getChildByName(kMissionImages[type])) image->setVisible(true);
    }
    if (engine::Armature* figure = engine::Armature::create("xiaozhidaiji")) {
        figure->getAnimation()->play("xiaozhidaiji");
        figure->setPosition(400, 220);
        figure->setScale(0.75f);
        root->addChild(figure, 1, TagFigure);
    }
    // Lifts the panel above the figure, which was added at z-order 1.
    root->reorderChild(panel, 2);
}

void LevelTargetLayer::onEnter() {
    engine::Layer::onEnter();
    engine::TouchListener* listener = engine::TouchListener::create();
    // Swallowing keeps the touches from whatever lies below while the card is up.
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
        // Deferred with autorelease instead of release, because the card is still inside its own
        // exit here.
        autorelease();
    }
}

bool LevelTargetLayer::onTouchBegan(engine::Touch*) {
    // Every touch moves the card up again and starts its way out; the first to
    // end removes the card, which stops the others.
    if (root) root->runAction(engine::MoveBy::create(0.25f, {0, 600}));
    // The 0.5 s let the 0.25 s slide finish before the card is taken away.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::CallFunc::create([this] { NextScene(2); })));
    return true;
}

void LevelTargetLayer::NextScene(int kind) {
    if (kind != 2 || removed) return;
    // removeSelf may drop the last other reference; this one keeps the card alive until the method
    // returns.
    engine::RefPtr<LevelTargetLayer> keep(this);
    GameScene* scene = Global::getInstance()->gameScene;
    removeSelf();
    if (scene) scene->statrGamePetEffect();
}

void LevelTargetLayer::removeSelf() {
    if (removed) return;
    // Set before the removal, because that runs onExit, which would otherwise give the extra
    // reference back a second time.
    removed = true;
    stopAllActions();
    removeFromParentAndCleanup(true);
    release();
}
