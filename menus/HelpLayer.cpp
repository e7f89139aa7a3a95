/*
 * Shows the help text in a scroll view, with a bar that follows the scrolling. Loading the layout
 * records where the bar and the scrolled content rest, and update compares against those values
 * each frame to place the bar. Entering the scene adds the touch swallower and the drop-in
 * animation. The buttons either slide the dialog out or fade to a new tutorial run, and one shared
 * flag lets just one of the two happen.
 */
#include "menus/HelpLayer.h"

#include "app/CommonUseAction.h"
#include "app/GameSound.h"
#include "app/GameTypes.h"
#include "engine/core/Log.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/ui/ScrollView.h"
#include "run/GameScene.h"

#include <iterator>

namespace {

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The tutorial level.

} // namespace

HelpLayer* HelpLayer::createLayer() { return BasicLayer::createLayer<HelpLayer>(); }

bool HelpLayer::init() {
    if (!engine::Layer::init()) return false;
    if (!initf(0)) return false;
    scheduleUpdate();
    return true;
}

bool HelpLayer::initf(float) {
    engine::ui::Widget* root = BasicLayer::initf("HelpLayerUI_1.json");
    if (!root) return false;
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    addChild(engine::ColorLayer::create(engine::Color4B{0, 0, 0, kShadeOpacity}, visible.width, visible.height), 0,
             kShadeTag);
    addEventForChildren(root, "Button_");
    root->setAnchorPoint({0.5f, 0.5f});
    addChild(root, 1);
    // The rest positions are taken before any scrolling, because update measures from them. If a
    // node is missing its value stays 0, and update then does nothing at all.
    if (engine::Node* bar = getBar()) barStartY_ = bar->getPositionY();
    if (engine::ui::ScrollView* scroll = getScrollView()) {
        scroll->setClippingEnabled(true);
        innerStartY_ = scroll->getInnerContainerPosition().y;
    }
    return true;
}

engine::ui::Widget* HelpLayer::getLayout() const { return dynamic_cast<engine::ui::Widget*>(layoutRoot.get()); }

// Walks from the root through the panel to the scroll view on each call and gives null when a step
// is missing or the node has another type.
engine::ui::ScrollView* HelpLayer::getScrollView() const {
    engine::Node* panel = layoutRoot ? layoutRoot->getChildByTag(kPanelTag) : nullptr;
    return panel ? dynamic_cast<engine::ui::ScrollView*>(panel->getChildByTag(kScrollTag)) : nullptr;
}

engine::Node* HelpLayer::getBar() const {
    engine::Node* panel = layoutRoot ? layoutRoot->getChildByTag(kPanelTag) : nullptr;
    return panel ? panel->getChildByTag(kBarTag) : nullptr;
}

void HelpLayer::onEnter() {
    BasicLayer::onEnter();
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onBegan = [this](engine::Touch* touch) { return onTouchBegan(touch); };
    engine::Director::instance().getTouchDispatcher().addListener(listener, this);
    CommonUseAction::showWindowTopAction(layoutRoot.get());
}

void HelpLayer::onExit() {
    engine::Director::instance().getTouchDispatcher().removeListenersFor(this);
    BasicLayer::onExit();
}

bool HelpLayer::onTouchBegan(engine::Touch*) { return true; }

void HelpLayer::update(float) {
    engine::ui::ScrollView* scroll = getScrollView();
    engine::Node* bar = getBar();
    if (!scroll || !bar) return;
    const float offset = scroll->getInnerContainerPosition().y - innerStartY_;
    // offset_ is the last distance applied and starts at 0, so the bar is left alone until the
    // content first moves, and again whenever scrolling rests.
    if (offset == offset_) return;
    // The bar moves against the content and by less: if the content rises by 100 from its rest
    // position, a bar that started at 250 goes to 250 - 100 / 2.5 = 210. Working from the start
    // position keeps rounding errors from adding up.
    bar->setPositionY(static_cast<float>(static_cast<double>(barStartY_) - static_cast<double>(offset) / kBarRatio));
    offset_ = offset;
}

void HelpLayer::menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) {
    const bool wide = sender && dynamic_cast<engine::ui::Widget*>(sender) &&
                      static_cast<engine::ui::Widget*>(sender)->getTag() == kWideButtonTag;
    // A press can close the dialog or replace the scene, so the dialog is held until the button
    // handling is done.
    engine::RefPtr<HelpLayer> keep(this);
    scaleButtonOnTouch(sender, type, wide ? 0.52f : 0.45f, wide ? 0.5f : 0.4f);
}

void HelpLayer::buttonEvent(engine::ui::Widget*, const std::string& name, bool) {
    GameSound::getInstance()->PlayEffect("ui_clickbutton.mp3");
    if (leaving_) return;
    if (startsWith(name, "Button_OK")) {
        leaving_ = true;
        CommonUseAction::closeWindowTopAction(layoutRoot.get(), this, CommonUseAction::bind(this, &BasicLayer::removeSelf));
    }
    if (startsWith(name, "Button_Teach")) {
        // The run scene strips the last run's items from a tutorial.
        GameScene* run = GameScene::createTutorial();
        // leaving_ is still false here, so after a failure the player can try again or close the
        // dialog.
        if (!run) {
            engine::log("HelpLayer: the tutorial run could not be created");
            return;
        }
        // Set only once there is a run to show; from here on OK is ignored during the fade.
        leaving_ = true;
        engine::Director::instance().replaceSceneWithFade(run, kTeachFade);
    }
}
