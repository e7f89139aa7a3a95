/*
 * Builds a modal dialog from a layout file, with a dark shade the size of the visible window
 * behind it. Creation loads the layout; entering the scene adds a touch listener that claims every
 * touch and starts the drop-in, and leaving the scene removes that listener again. A press on the
 * OK button starts the closing slide, which is handed removeSelf as its callback.
 */
#include "menus/AboutLayer.h"

#include "app/CommonUseAction.h"
#include "app/GameSound.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/ColorLayer.h"
#include "engine/scene/Director.h"

AboutLayer* AboutLayer::createLayer() { return BasicLayer::createLayer<AboutLayer>(); }

bool AboutLayer::init() {
    if (!engine::Layer::init()) return false;
    // The 0 picks the float overload declared in this class, which hides the base's initf that
    // takes a file name.
    if (!initf(0)) return false;
    scheduleUpdate();
    return true;
}

bool AboutLayer::initf(float) {
    engine::ui::Widget* root = BasicLayer::initf("AboutLayerUI_1.json");
    if (!root) return false;
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    addChild(engine::ColorLayer::create(engine::Color4B{0, 0, 0, kShadeOpacity}, visible.width, visible.height), 0,
             kShadeTag);
    addEventForChildren(root, "Button_");
    root->setAnchorPoint({0.5f, 0.5f});
    addChild(root, 1);
    return true;
}

engine::ui::Widget* AboutLayer::getLayout() const { return dynamic_cast<engine::ui::Widget*>(layoutRoot.get()); }

void AboutLayer::onEnter() {
    BasicLayer::onEnter();
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onBegan = [this](engine::Touch* touch) { return onTouchBegan(touch); };
    engine::Director::instance().getTouchDispatcher().addListener(listener, this);
    CommonUseAction::showWindowTopAction(layoutRoot.get());
}

void AboutLayer::onExit() {
    engine::Director::instance().getTouchDispatcher().removeListenersFor(this);
    BasicLayer::onExit();
}

bool AboutLayer::onTouchBegan(engine::Touch*) { return true; }

void AboutLayer::update(float) {}

void AboutLayer::menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) {
    // Handling a press may release the dialog, so this reference keeps it alive until the call
    // returns.
    engine::RefPtr<AboutLayer> keep(this);
    // No press scaling here.
    scaleButtonOnTouch(sender, type, 1.0f, 1.0f, false);
}

void AboutLayer::buttonEvent(engine::ui::Widget*, const std::string& name, bool) {
    GameSound::getInstance()->PlayEffect("ui_clickbutton.mp3");
    // The name only has to begin with "Button_OK". The flag is set before the slide starts, so
    // further presses click but do not start a second close.
    if (leaving_ || name.rfind("Button_OK", 0) != 0) return;
    leaving_ = true;
    CommonUseAction::closeWindowTopAction(layoutRoot.get(), this, CommonUseAction::bind(this, &BasicLayer::removeSelf));
}
