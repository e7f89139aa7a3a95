/*
 * Runs the pause dialog from layout to dismissal. init loads the layout and sets it over a dark
 * layer, onEnter takes the touches and onExit gives them back. A released button goes through
 * menuCall_func to buttonEvent, which acts on the name's prefix: home and the gift put a further
 * layer on top, while continue sets leaving, slides the layout and lets the run go on once the
 * dialog is removed. GiftButtonEffects decorates the gift button with looping actions.
 */
#include "runui/PauseLayer.h"

#include "app/CommonUseAction.h"
#include "app/GameSound.h"
#include "app/GamedataUI.h"
#include "app/Global.h"
#include "collection/PackageLayer.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/FadeIn.h"
#include "engine/action/FadeOut.h"
#include "engine/action/FadeTo.h"
#include "engine/action/MoveBy.h"
#include "engine/action/MoveTo.h"
#include "engine/action/Place.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "menus/ExitLayer.h"
#include "run/GameScene.h"

namespace {

// rfind starting at 0 can match at index 0 alone, so the rest of the name is not searched:
// Button_home2 passes for Button_home, MyButton_home does not.
bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

} // namespace

PauseLayer* PauseLayer::createLayer() { return BasicLayer::createLayer<PauseLayer>(); }

bool PauseLayer::init() {
    if (!BasicLayer::init()) return false;
    engine::ui::Widget* root = initf("Pause_1.json");
    if (!root) return false;
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    // An alpha of 150 out of 255 lets about 41 percent of the picture below show through.
    addChild(engine::ColorLayer::create({0, 0, 0, 150}, visible.width, visible.height), 0, TagDimmer);
    addEventForChildren(root, "Button_");
    root->setScale(0.8f);
    root->setAnchorPoint({0.5f, 0.5f});
    addChild(root, 1);
    GiftButtonEffects();
    return true;
}

void PauseLayer::onEnter() {
    BasicLayer::onEnter();
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onBegan = [this](engine::Touch* touch) { return onTouchBegan(touch); };
    engine::Director::instance().getTouchDispatcher().addListener(listener, this);
    // A run left from here goes back to the level map.
    GamedataUI::getInstance()->setreturnformfailorwin(false);
    CommonUseAction::showWindowTopAction(layoutRoot.get());
}

void PauseLayer::onExit() {
    // The listener's callback holds a raw this, so it has to leave the dispatcher before the
    // dialog can be destroyed.
    engine::Director::instance().getTouchDispatcher().removeListenersFor(this);
    BasicLayer::onExit();
}

bool PauseLayer::onTouchBegan(engine::Touch*) { return true; }

void PauseLayer::menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    auto* widget = dynamic_cast<engine::ui::Widget*>(sender);
    if (!widget) return;
    GameSound::getInstance()->PlayEffect("ui_clickbutton.mp3");
    buttonEvent(widget, widget->getName(), false);
}

void PauseLayer::buttonEvent(engine::ui::Widget*, const std::string& name, bool) {
    // Once Continue has started the way out, the other buttons are done too.
    if (leaving) return;
    if (startsWith(name, "Button_home")) {
        // Set as soon as home is tapped, before the confirmation is answered. The tag check keeps
        // repeated taps from stacking a second confirmation.
        GamedataUI::getInstance()->quitFromPause = true;
        if (!getChildByTag(TagExit)) {
            if (ExitLayer* exit = ExitLayer::createLayer()) addChild(exit, 100, TagExit);
        }
    }
    if (startsWith(name, "Button_continue")) {
        leaving = true;
        const engine::Size visible = engine::Director::instance().getVisibleSize();
        if (engine::Node* root = layoutRoot.get()) root->runAction(engine::MoveTo::create(0.25f, {visible.width / 2, 800}));
        engine::WeakRef<PauseLayer> self(this);
        // The wait runs on the dialog, not on the layout, and its 0.3 s outlasts the 0.25 s slide
        // by 0.05 s, so the removal comes after the movement has ended. Through the weak reference
        // the callback does nothing if the dialog is already gone.
        runAction(engine::Sequence::create(engine::DelayTime::create(0.3f), engine::CallFunc::create([self] {
                                               PauseLayer* dialog = self.get();
                                               if (!dialog) return;
                                               // removeSelf may drop the last other reference while
                                               // the callback is still part of the dialog's own
                                               // action, so keep holds the dialog until the
                                               // callback returns.
                                               engine::RefPtr<PauseLayer> keep(dialog);
                                               dialog->removeSelf();
                                               if (GameScene* scene = Global::getInstance()->gameScene) {
                                                   scene->setGamePause(false);
                                               }
                                           })));
    }
    if (startsWith(name, "Button_gift01") && !getChildByTag(TagPackage)) {
        if (PackageLayer* offer = PackageLayer::createLayer(1)) addChild(offer, 100, TagPackage);
    }
}

void PauseLayer::GiftButtonEffects() {
    engine::Node* root = layoutRoot.get();
    engine::Node* button = root ? root->getChildByName("Button_gift01") : nullptr;
    if (!button) return;

    if (engine::Sprite* star = engine::Sprite::create("giftbutton_star.png")) {
        star->setScale(0.1f);
        star->setColor({255, 255, 0});
        button->addChild(star, 2);
        engine::WeakRef<PauseLayer> self(this);
        // One round takes 0.71 s: fade in, jump, grow to 2.5, shrink and fade, pause. The jump
        // comes while the star is still at scale 0 from the round before (0.1 in the first), so it
        // is not seen to move. The star pointer can be raw because the star itself runs this
        // action.
        star->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::FadeIn::create(0.01f), engine::CallFunc::create([self, star] {
                if (PauseLayer* dialog = self.get()) dialog->starPSchange(star);
            }),
            engine::ScaleTo::create(0.3f, 2.5f),
            engine::Spawn::create(engine::ScaleTo::create(0.2f, 0.0f), engine::FadeOut::create(0.2f)),
            engine::DelayTime::create(0.2f))));
    }
    if (engine::Sprite* light = engine::Sprite::create("giftbutton_light.png")) {
        const engine::Vec2 start{75, 55};
        light->setOpacity(255);
        light->setAnchorPoint({0, 0});
        light->setPosition(start);
        light->setScale(1.0f, 0.8f);
        button->addChild(light, 2);
        // The light sweeps from x 75 to 425 in 0.4 s. MoveBy is relative, so Place must bring it
        // back, or each round would begin 350 further right; it does so after the fade out,
        // unseen.
        light->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::FadeIn::create(0.01f), engine::MoveBy::create(0.4f, {350, 0}), engine::FadeOut::create(0.01f),
            engine::Place::create(start), engine::DelayTime::create(3.0f))));
    }
    if (engine::Sprite* glow = engine::Sprite::create("giftbutton_bg.png")) {
        const engine::Size size = button->getContentSize();
        glow->setOpacity(255);
        glow->setAnchorPoint({0.5f, 0.5f});
        glow->setPosition(size.width / 2 - 8, size.height / 2);
        button->addChild(glow, 1);
        // The glow swells to 1.15 while it fades, then a zero-length ScaleTo resets the size while
        // it is invisible. The next round restores the opacity after the 3 s pause.
        glow->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::FadeTo::create(0.01f, 255),
            engine::Spawn::create(engine::ScaleTo::create(0.35f, 1.15f), engine::FadeOut::create(0.45f)),
            engine::ScaleTo::create(0.0f, 1.0f), engine::DelayTime::create(3.0f))));
    }
}

void PauseLayer::starPSchange(engine::Sprite* star) {
    if (!star) return;
    const int x = getRandom(200, 500);
    const int y = getRandom(45, 205);
    star->setPosition(static_cast<float>(x), static_cast<float>(y));
}
