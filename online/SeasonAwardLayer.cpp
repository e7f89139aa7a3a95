/*
 * Shows four profile texts stacked in a scroll view over a dimmed screen, with a marker that moves
 * as the player scrolls. Initialisation loads the layout, notes where the marker and the scrolled
 * content rest, then fills in the texts; update later measures against those two resting
 * positions. Between onEnter and onExit a listener swallows touches. A button release goes through
 * menuCall_func to buttonEvent, which starts the closing action and hands it removeSelf as its
 * callback.
 */
#include "online/SeasonAwardLayer.h"

#include "app/CommonUseAction.h"
#include "app/GameSound.h"
#include "app/GamedataUI.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/Director.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiHelper.h"

using engine::ui::UiHelper;

SeasonAwardLayer* SeasonAwardLayer::createLayer() { return BasicLayer::createLayer<SeasonAwardLayer>(); }

bool SeasonAwardLayer::init() {
    if (!engine::Layer::init()) return false;
    return initf(0);
}

// The unused float only tells this overload from the BasicLayer one that loads a layout by file
// name.
bool SeasonAwardLayer::initf(float) {
    engine::ui::Widget* root = BasicLayer::initf("SeasonAwardLayerUI_1.json");
    if (!root) return false;
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    addChild(engine::ColorLayer::create(engine::Color4B{0, 0, 0, kShadeOpacity}, visible.width, visible.height), 0, 1);
    addEventForChildren(root, "Button_");
    root->setAnchorPoint({0.5f, 0.5f});
    // Either lookup may come back null. Without the scroll view the dialog still opens, but reload
    // and update return at once.
    if (engine::Node* holder = root->getChildByTag(kHolderTag)) {
        if (engine::Node* marker = holder->getChildByTag(kMarkerTag)) markerStart_ = marker->getPositionY();
        scroll_ = dynamic_cast<engine::ui::ScrollView*>(holder->getChildByTag(kScrollTag));
    }
    if (scroll_) {
        scroll_->setClippingEnabled(true);
        // Must be read before the first update, because it is the zero point from which the scroll
        // offset is measured.
        innerStart_ = scroll_->getInnerContainerPosition().y;
    }
    addChild(root, 1);
    scheduleUpdate();
    reload();
    return true;
}

void SeasonAwardLayer::reload() {
    if (!scroll_) return;
    const GamedataUI* profile = GamedataUI::getInstance();
    for (int i = 0; i < kTextCount; ++i) {
        engine::TextLabel* label = engine::TextLabel::create(profile->eventTexts[i], "", 30);
        if (!label) continue;
        label->setHorizontalAlignment(engine::TextAlignment::Left);
        label->setVerticalAlignment(engine::TextVerticalAlignment::Top);
        scroll_->addChild(label);
        // With the anchor at the lower left corner, y is the bottom of a text: 1395, 1095, 795 and
        // 495 for the four.
        label->setAnchorPoint({0, 0});
        label->setPosition(100, 1395 - 300 * i);
        texts_[i] = label;
    }
    // The title is larger.
    if (texts_[0]) texts_[0]->setFontSize(50);
}

engine::Node* SeasonAwardLayer::getMarker() const {
    engine::Node* holder = layoutRoot ? layoutRoot->getChildByTag(kHolderTag) : nullptr;
    return holder ? holder->getChildByTag(kMarkerTag) : nullptr;
}

engine::TextLabel* SeasonAwardLayer::getText(int i) const {
    return i >= 0 && i < kTextCount ? texts_[i].get() : nullptr;
}

void SeasonAwardLayer::update(float /*dt*/) {
    if (!scroll_) return;
    // The marker is placed from its start and not from its last position, so rounding never adds
    // up. Content moved up by 31 puts it 31 / 3.1 = 10 below the start.
    const float offset = scroll_->getInnerContainerPosition().y - innerStart_;
    // applied_ is empty until the first pass, so the marker is set once even when the offset is 0.
    if (applied_ && *applied_ == offset) return;
    if (engine::Node* marker = getMarker()) {
        marker->setPositionY(static_cast<float>(markerStart_ - static_cast<double>(offset) / kMarkerRatio));
    }
    applied_ = offset;
}

void SeasonAwardLayer::onEnter() {
    BasicLayer::onEnter();
    // onExit resets the pointer, so each new entry registers one listener and a repeated onEnter
    // adds no second one.
    if (!swallow_) {
        swallow_ = engine::TouchListener::create();
        swallow_->setSwallowTouches(true);
        swallow_->onBegan = [](engine::Touch*) { return true; };
        engine::Director::instance().getTouchDispatcher().addListener(swallow_.get(), this);
    }
    if (layoutRoot) CommonUseAction::showWindowTopAction(layoutRoot.get());
}

void SeasonAwardLayer::onExit() {
    if (swallow_) {
        engine::Director::instance().getTouchDispatcher().removeListener(swallow_.get());
        swallow_.reset();
    }
    BasicLayer::onExit();
}

void SeasonAwardLayer::menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    auto* widget = dynamic_cast<engine::ui::Widget*>(sender);
    if (!widget) return;
    GameSound::getInstance()->PlayEffect("ui_clickbutton.mp3");
    buttonEvent(widget, widget->getName(), false);
}

// Matches by prefix, so a name such as "Button_OK_1" closes the dialog too.
void SeasonAwardLayer::buttonEvent(engine::ui::Widget*, const std::string& name, bool) {
    // One close: a second press while the dialog slides away does nothing.
    if (name.rfind("Button_OK", 0) != 0 || closing_) return;
    closing_ = true;
    CommonUseAction::closeWindowTopAction(layoutRoot.get(), this, [this] { removeSelf(); });
}

void SeasonAwardLayer::removeSelf() { BasicLayer::removeSelf(); }
