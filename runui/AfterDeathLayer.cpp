/*
 * Offers the carried revive items for a short time, then either resumes the run or passes on to
 * the death screen. loadfile decides which options are visible, and update drains both bars and
 * calls Slider to draw them and watch for the end. buttonEvent spends the chosen item and resumes
 * the run through GameScene, while timeOut opens the screen for the mode. Both set done, so only
 * one of these outcomes can happen.
 */
#include "runui/AfterDeathLayer.h"

#include "app/GameSound.h"
#include "app/GamedataUI.h"
#include "app/Global.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/ui/LoadingBar.h"
#include "run/GameScene.h"
#include "runui/AccountLayer.h"
#include "runui/FailLayer.h"

#include <algorithm>

namespace {

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

engine::Node* childByTag(engine::Node* parent, int tag) { return parent ? parent->getChildByTag(tag) : nullptr; }

// Clamped because the value can drop below 0 on the last frame.
void setBar(engine::Node* node, float percent) {
    if (auto* bar = dynamic_cast<engine::ui::LoadingBar*>(node)) bar->setPercent(std::clamp(percent, 0.0f, 100.0f));
}

} // namespace

AfterDeathLayer* AfterDeathLayer::createLayer() { return BasicLayer::createLayer<AfterDeathLayer>(); }

bool AfterDeathLayer::init() {
    if (!BasicLayer::init()) return false;
    engine::ui::Widget* root = initf("AfterDeathUI_1.json");
    if (!root) return false;
    addEventForChildren(root, "Button_");
    addChild(root, 2);
    loadfile();
    scheduleUpdate();
    return true;
}

void AfterDeathLayer::onEnter() {
    BasicLayer::onEnter();
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onBegan = [this](engine::Touch* touch) { return onTouchBegan(touch); };
    engine::Director::instance().getTouchDispatcher().addListener(listener, this);
}

void AfterDeathLayer::onExit() {
    // The listener's callback holds a plain this, so it must not outlive the layer's time in the
    // scene.
    engine::Director::instance().getTouchDispatcher().removeListenersFor(this);
    BasicLayer::onExit();
}

bool AfterDeathLayer::onTouchBegan(engine::Touch*) { return true; }

void AfterDeathLayer::loadfile() {
    // An item the run carries but the profile no longer holds is not offered.
    lifeOffered = GameScene::carriesLifeRelay();
    sprintOffered = GameScene::carriesUltimateSprint();
    engine::Node* root = layoutRoot.get();
    // An option and its icon are separate children of the root, so they are shown or hidden
    // together.
    for (int tag : {TagLifeOption, TagLifeIcon}) {
        if (engine::Node* node = childByTag(root, tag)) node->setVisible(lifeOffered);
    }
    for (int tag : {TagSprintOption, TagSprintIcon}) {
        if (engine::Node* node = childByTag(root, tag)) node->setVisible(sprintOffered);
    }
}

void AfterDeathLayer::update(float dt) {
    // Both bars start at 100 and lose 25 a second, so they stay equal and run out after 4 s.
    lifeBarValue -= dt * 25;
    sprintBarValue -= dt * 25;
    Slider();
}

void AfterDeathLayer::Slider() {
    engine::Node* root = layoutRoot.get();
    setBar(childByTag(childByTag(root, TagLifeOption), TagLifeBar), lifeBarValue);
    setBar(childByTag(childByTag(root, TagSprintOption), TagSprintBar), sprintBarValue);
    // The life relay's bar times the whole offer, even when only the sprint is shown.
    if (lifeBarValue < 0.01f) timeOut();
}

void AfterDeathLayer::timeOut() {
    if (done) return;
    done = true;
    unscheduleUpdate();
    engine::RefPtr<AfterDeathLayer> keep(this);
    // Fetched before the layer removes itself; the death screen becomes a child of the scene, not
    // of this layer.
    engine::Node* scene = Global::getInstance()->gameScene;
    removeSelf();
    if (!scene) return;
    engine::Node* screen = Global::getInstance()->getGameMode() == Match ? static_cast<engine::Node*>(AccountLayer::createLayer())
                                                                         : static_cast<engine::Node*>(FailLayer::createLayer());
    if (screen) {
        // The same constant serves as z-order and tag.
        scene->addChild(screen, GameScene::TagFailView, GameScene::TagFailView);
    } else if (GameScene* run = Global::getInstance()->gameScene) {
        engine::log("AfterDeathLayer: the death screen could not be shown; the run ends");
        run->overScene();
    }
}

void AfterDeathLayer::menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* widget = dynamic_cast<engine::ui::Widget*>(sender);
    if (!widget) return;
    if (type == engine::ui::TouchEventType::Began) {
        // Buttons rest at scale 0.7 and grow to 0.72 while pressed; Ended and Cancelled both
        // restore them.
        widget->setScale(0.72f);
        return;
    }
    if (type == engine::ui::TouchEventType::Cancelled) widget->setScale(0.7f);
    if (type != engine::ui::TouchEventType::Ended) return;
    widget->setScale(0.7f);
    GameSound::getInstance()->PlayEffect("ui_clickbutton.mp3");
    buttonEvent(widget, widget->getName(), false);
}

void AfterDeathLayer::spend(int prop, int slot) {
    GamedataUI* profile = GamedataUI::getInstance();
    // A count of 1 becomes 0, and 0 stays 0.
    profile->setPropNum(prop, std::max(profile->getPropNum(prop) - 1, 0));
    Global::getInstance()->propSlot[slot] = -1;
}

void AfterDeathLayer::buttonEvent(engine::ui::Widget*, const std::string& name, bool) {
    if (done) return;
    GameScene* scene = Global::getInstance()->gameScene;
    const bool sprint = startsWith(name, "Button_Endchongci") && sprintOffered;
    const bool life = startsWith(name, "Button_Life") && lifeOffered;
    // Return before done is set, so a press that matches no offered item leaves the countdown
    // running.
    if (!sprint && !life) return;
    done = true;
    unscheduleUpdate();
    engine::RefPtr<AfterDeathLayer> keep(this);
    if (sprint) {
        // Spent before the run resumes, so the resumed run already finds the slot at -1.
        spend(PropUltimateSprint, SlotUltimateSprint);
        if (scene) scene->deadFlyGame();
    } else {
        spend(PropLifeRelay, SlotLifeRelay);
        if (scene) scene->relayLifeGame();
    }
    removeSelf();
}
