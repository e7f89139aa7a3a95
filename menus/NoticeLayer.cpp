#include "menus/NoticeLayer.h"

#include "app/GameSound.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "menus/TitleChain.h"

NoticeLayer* NoticeLayer::createLayer(int page) { return BasicLayer::createLayer<NoticeLayer>(page); }

bool NoticeLayer::init(int page) {
    page_ = page;
    if (!engine::Layer::init()) return false;
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    addChild(engine::ColorLayer::create(engine::Color4B{0, 0, 0, kShadeOpacity}, visible.width, visible.height), 0, 1);
    engine::ui::Button* close = engine::ui::Button::create("chachatuichu.png");
    if (!close) return false;
    close->setName("Button_NO");
    close->setPosition(visible.width / 2, visible.height / 2);
    addChild(close, 1);
    addEventForChildren(this, "Button_");
    return true;
}

void NoticeLayer::onEnter() {
    BasicLayer::onEnter();
    if (!swallow_) {
        swallow_ = engine::TouchListener::create();
        swallow_->setSwallowTouches(true);
        swallow_->onBegan = [](engine::Touch*) { return true; };
        engine::Director::instance().getTouchDispatcher().addListener(swallow_.get(), this);
    }
}

void NoticeLayer::onExit() {
    if (swallow_) {
        engine::Director::instance().getTouchDispatcher().removeListener(swallow_.get());
        swallow_.reset();
    }
    BasicLayer::onExit();
}

void NoticeLayer::menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    auto* widget = dynamic_cast<engine::ui::Widget*>(sender);
    if (!widget) return;
    GameSound::getInstance()->PlayEffect("ui_clickbutton.mp3");
    buttonEvent(widget, widget->getName(), false);
}

void NoticeLayer::buttonEvent(engine::ui::Widget*, const std::string& name, bool) {
    if (name.rfind("Button_NO", 0) == 0 && holdsOwnReference()) nexscene(page_);
}

void NoticeLayer::nexscene(int page) {
    engine::RefPtr<NoticeLayer> keep(this);
    engine::Node* parent = getParent();
    if (page == 1) TitleChain::toAnnouncementPage2(parent);
    else TitleChain::fromDailyReward(parent);
    removeSelf();
}
