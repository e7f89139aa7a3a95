/*
 * Shows the end of the tutorial and carries out the player's choice. After init has built the
 * layout, onEnter registers the touch listener and calls reload, which adds the animated figures.
 * buttonEvent sets leaving and starts the closing slide, and the slide's callback hands a number
 * to nexscene, which swaps the scene or changes the hub's view. The number is fixed at the tap, so
 * nexscene needs no state from the button.
 */
#include "runui/TeachFinish.h"

#include "app/CommonUseAction.h"
#include "app/GameSound.h"
#include "app/GamedataUI.h"
#include "app/HubScene.h"
#include "engine/armature/Armature.h"
#include "engine/core/Log.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/ColorLayer.h"
#include "engine/scene/Director.h"
#include "run/GameScene.h"

namespace {

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

constexpr float kRunFade = 2.0f;

} // namespace

TeachFinish* TeachFinish::createLayer() { return BasicLayer::createLayer<TeachFinish>(); }

bool TeachFinish::init() {
    if (!BasicLayer::init()) return false;
    engine::ui::Widget* root = initf("TeachFinishLayerUI_1.json");
    if (!root) return false;
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    // Full alpha hides whatever lies behind the dialog.
    addChild(engine::ColorLayer::create({0, 0, 0, 255}, visible.width, visible.height), 0, TagDimmer);
    addEventForChildren(root, "Button_");
    root->setAnchorPoint({0.5f, 0.5f});
    root->setPosition(visible.width / 2, visible.height / 2);
    addChild(root, 1);
    return true;
}

void TeachFinish::onEnter() {
    BasicLayer::onEnter();
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onBegan = [this](engine::Touch* touch) { return onTouchBegan(touch); };
    engine::Director::instance().getTouchDispatcher().addListener(listener, this);
    CommonUseAction::windowTrembleActionForever(layoutRoot.get(), false);
    reload();
}

void TeachFinish::onExit() {
    engine::Director::instance().getTouchDispatcher().removeListenersFor(this);
    BasicLayer::onExit();
}

bool TeachFinish::onTouchBegan(engine::Touch*) { return true; }

void TeachFinish::reload() {
    engine::Node* root = layoutRoot.get();
    if (!root) return;
    for (int tag : {TagRaisedA, TagRaisedB}) {
        // Order 5 lifts these two children over the figure, which goes in at 4, while the glow at
        // 1 stays behind both. A child that the layout lacks is skipped.
        if (engine::Node* child = root->getChildByTag(tag)) root->reorderChild(child, 5);
    }
    if (engine::Armature* figure = engine::Armature::create("xiaozhidaiji")) {
        figure->getAnimation()->play("xiaozhidaiji");
        figure->setAnchorPoint({0, 0});
        figure->setPosition(350, 300);
        figure->setScale(0.5f);
        root->addChild(figure, 4, TagFigure);
    }
    if (engine::Armature* glow = engine::Armature::create("Alive")) {
        glow->getAnimation()->play("Animation1");
        glow->setPosition(408, 335);
        glow->setScale(1.4f);
        root->addChild(glow, 1, TagGlow);
    }
}

void TeachFinish::menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) {
    // The pressed scale 0.55 against the resting 0.5 makes a held button a tenth larger.
    scaleButtonOnTouch(sender, type, kPressedScale, kNormalScale);
}

void TeachFinish::buttonEvent(engine::ui::Widget*, const std::string& name, bool) {
    // Played before the leaving check, so a tap during the slide still clicks although it changes
    // nothing.
    GameSound::getInstance()->PlayEffect("ui_clickbutton.mp3");
    // A second tap while the first slides away would start a second way out.
    if (leaving) return;
    if (startsWith(name, "Button_Again")) {
        leaving = true;
        CommonUseAction::closeWindowTopAction(layoutRoot.get(), this, [this] { nexscene(1); });
    }
    if (startsWith(name, "Button_Finish")) {
        leaving = true;
        CommonUseAction::closeWindowTopAction(layoutRoot.get(), this, [this] { nexscene(2); });
    }
}

void TeachFinish::nexscene(int how) {
    // Both ways out can release the dialog, by replacing the scene or by removing it from the hub,
    // so this reference keeps it alive until the method returns.
    engine::RefPtr<TeachFinish> keep(this);
    if (how == 1) {
        // The run is created before the current scene is touched, so a failure leaves the dialog's
        // scene in place.
        GameScene* run = GameScene::createTutorial();
        if (!run) {
            engine::log("TeachFinish: the tutorial run could not be created");
            return;
        }
        engine::Director::instance().replaceSceneWithFade(run, kRunFade);
    } else if (how == 2) {
        HubScene* hub = GamedataUI::getInstance()->hubScene;
        if (!hub) {
            engine::log("TeachFinish: no hub to show the level map");
            return;
        }
        engine::RefPtr<HubScene> keepHub(hub);
        // The level map is brought up first and the dialog is taken off the hub last, by its tag
        // there.
        hub->ShowView(ViewLevelMap);
        hub->removeChildByTag(TagInHub, true);
    }
}
