/*
 * Shows the death screen with either a free revive or one priced in diamonds. init raises the
 * revive counter, and Rotate_AN then sets up the labels and the button to suit. Once the free
 * revives are used up, update runs a countdown in Loading that ends in a gift-pack offer.
 * buttonEvent revives the run through GameScene or, when diamonds are short, opens another offer.
 * Closing goes through removeSelf, which adds one to the level's fail count.
 */
#include "runui/FailLayer.h"

#include "app/CommonUseAction.h"
#include "app/GameSound.h"
#include "app/GamedataUI.h"
#include "app/Global.h"
#include "collection/PackageLayer.h"
#include "engine/armature/Armature.h"
#include "engine/core/RefPtr.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/UiHelper.h"
#include "online/HTTPManager.h"
#include "run/GameLayer.h"
#include "run/GameScene.h"

#include <algorithm>
#include <iterator>

namespace {

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

engine::Node* childByTag(engine::Node* parent, int tag) { return parent ? parent->getChildByTag(tag) : nullptr; }

void setLabel(engine::Node* node, int value) {
    if (auto* label = dynamic_cast<engine::ui::AtlasLabel*>(node)) label->setString(std::to_string(value));
}

void setShown(engine::Node* parent, const char* name, bool shown) {
    if (engine::Node* node = parent ? parent->getChildByName(name) : nullptr) node->setVisible(shown);
}

} // namespace

FailLayer* FailLayer::createLayer() { return BasicLayer::createLayer<FailLayer>(); }

bool FailLayer::init() {
    if (!BasicLayer::init()) return false;
    engine::ui::Widget* root = initf("FailLayerUI_1.json");
    if (!root) return false;
    GamedataUI* profile = GamedataUI::getInstance();
    // Must come before Rotate_AN, which prints the price. Free revives raise this counter too, and
    // so does the competition tally, which shares the price rule.
    profile->setfuhuo(profile->getfuhuo() + 1);
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    addChild(engine::ColorLayer::create({0, 0, 0, 200}, visible.width, visible.height), 0, TagDimmer);
    addEventForChildren(root, "Button_");
    root->setScale(0.8f);
    root->setAnchorPoint({0.5f, 0.5f});
    root->setPosition(visible.width / 2, 800);
    addChild(root, 2);
    Rotate_AN();
    scheduleUpdate();
    return true;
}

void FailLayer::onEnter() {
    BasicLayer::onEnter();
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onBegan = [this](engine::Touch* touch) { return onTouchBegan(touch); };
    engine::Director::instance().getTouchDispatcher().addListener(listener, this);
    CommonUseAction::showWindowTopTrembleAction(layoutRoot.get());
    // The armature was placed at y 800 like the layout, so it gets the same action; it is missing
    // if it could not be created.
    if (engine::Node* alive = getChildByTag(TagAlive)) CommonUseAction::showWindowTopTrembleAction(alive);
}

void FailLayer::onExit() {
    engine::Director::instance().getTouchDispatcher().removeListenersFor(this);
    BasicLayer::onExit();
}

bool FailLayer::onTouchBegan(engine::Touch*) { return true; }

// The price grows by 20 with each count and stops at 80: counts 1, 2, 3 and 4 give 20, 40, 60 and
// 80, and 5 still gives 80. A count below 1 costs 20 as well.
int FailLayer::eachFuhuocost() {
    const int fuhuo = GamedataUI::getInstance()->getfuhuo();
    if (fuhuo <= 1) return 20;
    return std::min(20 + 20 * (fuhuo - 1), 80);
}

// Free while FailNUM is 0 or 1, so two free revives starting from 0; buttonEvent adds one for
// each.
bool FailLayer::isFreeRevive() {
    const int taken = GamedataUI::getInstance()->FailNUM();
    return taken == 0 || taken == 1;
}

void FailLayer::Rotate_AN() {
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    if (engine::Armature* alive = engine::Armature::create("Alive")) {
        alive->getAnimation()->play("Animation1");
        alive->setPosition(visible.width / 2, 800);
        alive->setScale(1.4f);
        addChild(alive, 1, TagAlive);
    }
    engine::Node* root = layoutRoot.get();
    if (GameLayer* layer = Global::getInstance()->gameLayer) {
        // The distance still to run: a level of 1000 with 640 covered shows 360.
        setLabel(childByTag(childByTag(root, 9), 14), layer->getLevelDistance() - layer->getMapDistance());
    }
    if (isFreeRevive()) {
        engine::Node* button = engine::ui::UiHelper::findWidgetByName(root, "Button_FailContinue");
        setShown(button, "Image_mianfeifuhuo", true);
        // A free revive hides the button's price parts, so the button can't show a cost that
        // buttonEvent won't charge.
        for (const char* priced : {"Image_diamond", "AtlasLabel_Diamond", "Image_jixu", "Image_caokuang"}) {
            setShown(button, priced, false);
        }
    }
    setLabel(childByTag(childByTag(root, 7), 16), eachFuhuocost());
}

void FailLayer::update(float dt) {
    // No countdown runs while the revive is free, so the player has no time limit and gets no
    // offer.
    if (GamedataUI::getInstance()->FailNUM() > 1) Loading(dt);
}

// Picks between two package kinds. With (3, 13) on level 5, entry 4 is read: if it is not 0 and
// the game is online the result is 13, otherwise 3.
int FailLayer::offerKind(int first, int again) {
    GamedataUI* profile = GamedataUI::getInstance();
    const int index = Global::getInstance()->getLevelId() - 1;
    // The tutorial (level 0) has no entry: its offer is always the first kind.
    const bool declined = index >= 0 && index < static_cast<int>(std::size(profile->levelOfferShown)) &&
                          profile->levelOfferShown[index] != 0;
    if (!declined) return first;
    return HTTPManager::getInstance()->online ? again : first;
}

// Drains 25 a second, so 100 lasts 4 s. A value below 0 is set to exactly 0 by the next call, and
// that opens the offer.
void FailLayer::Loading(float dt) {
    if (barValue > 0 && barValue <= 100) {
        barValue -= dt * 25;
    } else if (barValue < 0) {
        barValue = 0;
    }
    engine::Node* holder = childByTag(childByTag(layoutRoot.get(), 7), 5);
    if (auto* bar = dynamic_cast<engine::ui::LoadingBar*>(engine::ui::UiHelper::findWidgetByName(holder, "ProgressBar_3"))) {
        bar->setPercent(std::clamp(barValue, 0.0f, 100.0f));
    }
    if (barValue == 0) {
        // 200 is outside both ranges above, so the offer opens once per screen.
        barValue = 200;
        if (PackageLayer* offer = PackageLayer::createLayer(offerKind(3, 13))) addChild(offer, 100, TagCountdownOffer);
    }
}

void FailLayer::menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* widget = dynamic_cast<engine::ui::Widget*>(sender);
    if (!widget) return;
    if (type == engine::ui::TouchEventType::Began) {
        // The button rests at 0.5 and grows to 0.55 while pressed; Ended and Cancelled both put it
        // back.
        widget->setScale(0.55f);
        return;
    }
    if (type != engine::ui::TouchEventType::Ended) {
        if (type == engine::ui::TouchEventType::Cancelled) widget->setScale(0.5f);
        return;
    }
    widget->setScale(0.5f);
    GameSound::getInstance()->PlayEffect("ui_clickbutton.mp3");
    buttonEvent(widget, widget->getName(), false);
}

void FailLayer::buttonEvent(engine::ui::Widget*, const std::string& name, bool) {
    if (!startsWith(name, "Button_FailContinue") || !holdsOwnReference()) return;
    GamedataUI* profile = GamedataUI::getInstance();
    GameScene* scene = Global::getInstance()->gameScene;
    // removeSelf may drop the last reference to this layer, so keep holds it to the end of the
    // method.
    engine::RefPtr<FailLayer> keep(this);
    if (isFreeRevive()) {
        // Uses up one free revive. This counter is separate from the one behind the price and from
        // the level's fail count.
        profile->SetFailNUM(profile->FailNUM() + 1);
        if (scene) scene->reliveContinueGame();
        removeSelf();
        return;
    }
    // Stops the countdown, so its offer can't open on top of the one below. The screen stays open
    // when diamonds are short, and a later press checks the balance again.
    unscheduleUpdate();
    const int price = eachFuhuocost();
    if (profile->getDiamondNum() >= price) {
        profile->setDiamondNum(profile->getDiamondNum() - price);
        if (scene) scene->reliveContinueGame();
        removeSelf();
        return;
    }
    // Repeated presses don't stack offers. The countdown's offer has its own tag and doesn't block
    // this one.
    if (getChildByTag(TagShortageOffer)) return;
    if (PackageLayer* offer = PackageLayer::createLayer(offerKind(6, 16))) addChild(offer, 100, TagShortageOffer);
}

// Replaces the base version to count the failure against the level. The base call comes last,
// after the reference check and the count.
void FailLayer::removeSelf() {
    // Counted once, however many ways close the screen.
    if (!holdsOwnReference()) return;
    GamedataUI* profile = GamedataUI::getInstance();
    const int level = Global::getInstance()->getLevelId();
    profile->setfailnum(level, profile->getfailnum(level) + 1);
    BasicLayer::removeSelf();
}
