/*
 * Shows a modal yes-or-no question over a dark shade and acts on the first answer. Entering the
 * scene adds the touch swallower, starts the window's animation and picks the pictures that fit
 * the tag the opener gave. Button releases go from menuCall_func by widget name to buttonEvent,
 * where no closes the dialog with an animation and yes calls the registered way back to the menus.
 * Both answers share one flag, so only the first counts.
 */
#include "menus/ExitLayer.h"

#include "app/CommonUseAction.h"
#include "app/GameSound.h"
#include "engine/core/Log.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/ui/UiHelper.h"
#include "run/GameScene.h"

namespace {

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Shows one picture of a pair below the holder with that tag.
void showPair(engine::Node* root, int holder, int shown, int hidden) {
    // A missing holder or picture is skipped, so the rest of the dialog still works with a layout
    // that lacks one.
    engine::Node* parent = engine::ui::UiHelper::findWidgetByTag(root, holder);
    if (!parent) return;
    if (engine::Node* picture = parent->getChildByTag(shown)) picture->setVisible(true);
    if (engine::Node* picture = parent->getChildByTag(hidden)) picture->setVisible(false);
}

} // namespace

ExitLayer* ExitLayer::createLayer() { return BasicLayer::createLayer<ExitLayer>(); }

bool ExitLayer::init() {
    if (!BasicLayer::init()) return false;
    engine::ui::Widget* root = initf("ExitLayerUI_1.json");
    if (!root) return false;
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    addChild(engine::ColorLayer::create({0, 0, 0, 150}, visible.width, visible.height), 0, TagDimmer);
    addEventForChildren(root, "Button_");
    root->setAnchorPoint({0.5f, 0.5f});
    root->setPosition(visible.width / 2, visible.height / 2);
    addChild(root, 1);
    return true;
}

void ExitLayer::onEnter() {
    BasicLayer::onEnter();
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onBegan = [this](engine::Touch* touch) { return onTouchBegan(touch); };
    engine::Director::instance().getTouchDispatcher().addListener(listener, this);
    CommonUseAction::windowTrembleActionForever(layoutRoot.get(), false);
    // The tag is set when the opener adds the dialog, after init has run, so this is the first
    // place where reload can rely on it.
    reload();
}

void ExitLayer::onExit() {
    engine::Director::instance().getTouchDispatcher().removeListenersFor(this);
    BasicLayer::onExit();
}

bool ExitLayer::onTouchBegan(engine::Touch*) { return true; }

void ExitLayer::reload() {
    engine::Node* root = layoutRoot.get();
    if (!root || getTag() != TagFromPause) return;
    // Under the holder tagged 7, picture 10 is shown and 11 hidden. With any other dialog tag the
    // layout's own pictures stay.
    showPair(root, 7, 10, 11);
    showPair(root, 9, 12, 13);
    showPair(root, 6, 17, 16);
}

void ExitLayer::menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    auto* widget = dynamic_cast<engine::ui::Widget*>(sender);
    if (!widget) return;
    GameSound::getInstance()->PlayEffect("ui_clickbutton.mp3");
    buttonEvent(widget, widget->getName(), false);
}

void ExitLayer::buttonEvent(engine::ui::Widget*, const std::string& name, bool) {
    // Either answer is a way out that runs once.
    if (answered) return;
    if (startsWith(name, "Button_NO")) {
        // Set before the animation starts, because the buttons can still be pressed while it
        // plays.
        answered = true;
        CommonUseAction::closeWindowTrembleAction(layoutRoot.get(), this, &BasicLayer::removeSelf);
    } else if (startsWith(name, "Button_OK")) {
        answered = true;
        // Going back to the menus may release the scene that holds this dialog, and removeSelf is
        // still to be called afterwards.
        engine::RefPtr<ExitLayer> keep(this);
        // Straight to the loading scene, without the fade of a finished run.
        const GameScene::RunScreens& screens = GameScene::getRunScreens();
        // The way back is a hook that may be unset; then the choice is only logged and the
        // question still closes.
        if (screens.returnToMenus) {
            screens.returnToMenus(0);
        } else {
            engine::log("ExitLayer: no way back to the menus is registered");
        }
        removeSelf();
    }
}
