#include "menus/FirstLandLayer.h"

#include "app/GameSound.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "menus/TitleChain.h"

FirstLandLayer* FirstLandLayer::createLayer() { return BasicLayer::createLayer<FirstLandLayer>(); }

bool FirstLandLayer::init() {
    if (!engine::Layer::init()) return false;
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    addChild(engine::ColorLayer::create(engine::Color4B{0, 0, 0, kShadeOpacity}, visible.width, visible.height), 0, 1);
    engine::ui::Button* ok = engine::ui::Button::create("yellowanniu.png");
    if (!ok) return false;
    ok->setName("Button_OK");
    ok->setPosition(visible.width / 2, visible.height / 2);
    addChild(ok, 1);
    addEventForChildren(this, "Button_");
    return true;
}

void FirstLandLayer::onEnter() {
    BasicLayer::onEnter();
    if (!swallow_) {
        swallow_ = engine::TouchListener::create();
        swallow_->setSwallowTouches(true);
        swallow_->onBegan = [](engine::Touch*) { return true; };
        engine::Director::instance().getTouchDispatcher().addListener(swallow_.get(), this);
    }
}

void FirstLandLayer::onExit() {
    if (swallow_) {
        engine::Director::instance().getTouchDispatcher().removeListener(swallow_.get());
        swallow_.reset();
    }
    BasicLayer::onExit();
}

void FirstLandLayer::menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    auto* widget = dynamic_cast<engine::ui::Widget*>(sender);
    if (!widget) return;
    GameSound::getInstance()->PlayEffect("ui_clickbutton.mp3");
    buttonEvent(widget, widget->getName(), false);
}

void FirstLandLayer::buttonEvent(engine::ui::Widget*, const std::string& name, bool) {
    if (name.rfind("Button_OK", 0) == 0) removeSelf();
}

void FirstLandLayer::removeSelf() {
    if (!holdsOwnReference()) return;
    engine::RefPtr<FirstLandLayer> keep(this);
    // Before the dialog leaves: the next step goes to the same parent.
    nexscene();
    BasicLayer::removeSelf();
}

void FirstLandLayer::nexscene() { TitleChain::afterDailyReward(getParent()); }
