#include "online/MRGetLayer.h"

#include "app/GameSound.h"
#include "engine/core/Log.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"

std::function<void(engine::Node*)> MRGetLayer::nextStep;

MRGetLayer* MRGetLayer::createLayer(int kind) { return BasicLayer::createLayer<MRGetLayer>(kind); }

bool MRGetLayer::init(int kind) {
    kind_ = kind;
    if (!engine::Layer::init()) return false;
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    addChild(engine::ColorLayer::create(engine::Color4B{0, 0, 0, kShadeOpacity}, visible.width, visible.height), 0, 1);
    engine::ui::Button* got = engine::ui::Button::create("yellowanniu.png");
    if (!got) return false;
    got->setName("Button_GOT");
    got->setPosition(visible.width / 2, visible.height / 2);
    addChild(got, 1);
    addEventForChildren(this, "Button_");
    return true;
}

void MRGetLayer::onEnter() {
    BasicLayer::onEnter();
    if (!swallow_) {
        swallow_ = engine::TouchListener::create();
        swallow_->setSwallowTouches(true);
        swallow_->onBegan = [](engine::Touch*) { return true; };
        engine::Director::instance().getTouchDispatcher().addListener(swallow_.get(), this);
    }
}

void MRGetLayer::onExit() {
    if (swallow_) {
        engine::Director::instance().getTouchDispatcher().removeListener(swallow_.get());
        swallow_.reset();
    }
    BasicLayer::onExit();
}

void MRGetLayer::menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    auto* widget = dynamic_cast<engine::ui::Widget*>(sender);
    if (!widget) return;
    GameSound::getInstance()->PlayEffect("ui_clickbutton.mp3");
    buttonEvent(widget, widget->getName(), false);
}

void MRGetLayer::buttonEvent(engine::ui::Widget*, const std::string& name, bool) {
    if (name.rfind("Button_GOT", 0) == 0) removeSelf();
}

void MRGetLayer::removeSelf() {
    if (!holdsOwnReference()) return;
    engine::RefPtr<MRGetLayer> keep(this);
    // Before the dialog leaves: the next step goes to the same parent.
    nexscene();
    BasicLayer::removeSelf();
}

void MRGetLayer::nexscene() {
    if (nextStep) nextStep(getParent());
    else engine::log("MRGetLayer: nothing follows the competition reward");
}
