/*
 * Asks whether to play the tutorial and leads to the tutorial run or the pre-run screen. onEnter
 * registers the touch listener and has reload put an animated figure into a holder node of the
 * layout. buttonEvent accepts one answer, guarded by leaving, and starts the closing slide, whose
 * callback calls nexscene with 1 for OK or 2 for NO. NO also writes the level choice before the
 * slide begins.
 */
#include "runui/TeachTip.h"

#include "app/CommonUseAction.h"
#include "app/GameSound.h"
#include "app/GamedataUI.h"
#include "app/Global.h"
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

TeachTip* TeachTip::createLayer() { return BasicLayer::createLayer<TeachTip>(); }

bool TeachTip::init() {
    if (!BasicLayer::init()) return false;
    engine::ui::Widget* root = initf("TeachTip_1.json");
    if (!root) return false;
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    addChild(engine::ColorLayer::create({0, 0, 0, 150}, visible.width, visible.height), 0, TagDimmer);
    addEventForChildren(root, "Button_");
    root->setAnchorPoint({0.5f, 0.5f});
    root->setPosition(visible.width / 2, visible.height / 2);
    addChild(root, 1);
    return true;
}

void TeachTip::onEnter() {
    BasicLayer::onEnter();
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onBegan = [this](engine::Touch* touch) { return onTouchBegan(touch); };
    engine::Director::instance().getTouchDispatcher().addListener(listener, this);
    CommonUseAction::windowTrembleActionForever(layoutRoot.get(), false);
    reload();
}

void TeachTip::onExit() {
    engine::Director::instance().getTouchDispatcher().removeListenersFor(this);
    BasicLayer::onExit();
}

bool TeachTip::onTouchBegan(engine::Touch*) { return true; }

void TeachTip::reload() {
    engine::Node* root = layoutRoot.get();
    // The figure hangs on this child instead of the root, so its position (325, -65) counts from
    // the holder. Without the holder the dialog still works, just with no figure.
    engine::Node* holder = root ? root->getChildByTag(TagFigureHolder) : nullptr;
    if (!holder) {
        engine::log("TeachTip: the layout has no child with tag %d", TagFigureHolder);
        return;
    }
    engine::Armature* figure = engine::Armature::create("xiaozhidaiji");
    if (!figure) return;
    figure->getAnimation()->play("xiaoxiadaiji");
    figure->setAnchorPoint({0, 0});
    figure->setPosition(325, -65);
    figure->setScale(1.6f);
    holder->addChild(figure, 4, TagFigure);
}

void TeachTip::menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) {
    // Buttons rest at kNormalScale, so that value has to agree with the scale the layout gives
    // them, or they would change size after the first touch.
    scaleButtonOnTouch(sender, type, kPressedScale, kNormalScale);
}

void TeachTip::buttonEvent(engine::ui::Widget*, const std::string& name, bool) {
    GameSound::getInstance()->PlayEffect("ui_clickbutton.mp3");
    // A second tap while the first slides away would start a second way out.
    if (leaving) return;
    if (startsWith(name, "Button_OK")) {
        leaving = true;
        CommonUseAction::closeWindowTopAction(layoutRoot.get(), this, [this] { nexscene(1); });
    }
    if (startsWith(name, "Button_NO")) {
        leaving = true;
        GamedataUI* profile = GamedataUI::getInstance();
        // Level 1 is written to the profile in either case, but the global level id changes to 1
        // only when getLv_lock(0) is true; otherwise it keeps its former value. Both happen before
        // the slide, so they are in place when nexscene(2) shows the pre-run screen.
        profile->setlevel(1);
        if (profile->getLv_lock(0)) Global::getInstance()->setLevelId(1);
        CommonUseAction::closeWindowTopAction(layoutRoot.get(), this, [this] { nexscene(2); });
    }
}

void TeachTip::nexscene(int how) {
    // Removing the level map below, or replacing the scene, can drop the last reference to the
    // dialog while this method is still running.
    engine::RefPtr<TeachTip> keep(this);
    if (how == 1) {
        GameScene* run = GameScene::createTutorial();
        if (!run) {
            engine::log("TeachTip: the tutorial run could not be created");
            return;
        }
        engine::Director::instance().replaceSceneWithFade(run, kRunFade);
    } else if (how == 2) {
        HubScene* hub = GamedataUI::getInstance()->hubScene;
        if (!hub) {
            engine::log("TeachTip: no hub to show the pre-run screen");
            return;
        }
        // Holds the hub through both calls, since the view change and the removal work on the same
        // object.
        engine::RefPtr<HubScene> keepHub(hub);
        // The new view is shown before the old one is removed.
        hub->ShowView(ViewStart);
        // The level map takes the dialog with it.
        hub->removeChildByTag(ViewLevelMap, true);
    }
}
