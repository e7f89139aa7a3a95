/*
 * Runs a dialog that sends the reward claim while it is being built and stays until its button
 * settles the matter. The reply doesn't come here directly: HTTPManager parses it into the
 * GamedataUI profile, and a button press reads the reward amount and texts from there. A press
 * therefore either takes a reward already in the profile, closes without one once the claim is
 * settled, or does nothing. Both closing paths go through removeSelf, which starts the next step
 * of the chain before the dialog is removed.
 */
#include "online/MRGetLayer.h"

#include "app/CommonUseAction.h"
#include "app/GameSound.h"
#include "app/GamedataUI.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/core/Log.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/Director.h"
#include "engine/ui/UiHelper.h"
#include "online/HTTPManager.h"

#include <climits>

using engine::ui::UiHelper;

// Shared by all instances and not cleared after use, so it stays in force for later dialogs until
// it is set again.
std::function<void(engine::Node*)> MRGetLayer::nextStep;

MRGetLayer* MRGetLayer::createLayer(int kind) { return BasicLayer::createLayer<MRGetLayer>(kind); }

bool MRGetLayer::init(int kind) {
    kind_ = kind;
    if (!engine::Layer::init()) return false;
    if (!initf(0)) return false;
    scheduleUpdate();
    return true;
}

bool MRGetLayer::initf(float) {
    engine::ui::Widget* root = BasicLayer::initf("MatchReward_1.json");
    if (!root) return false;
    HTTPManager* client = HTTPManager::getInstance();
    // Read before the claim is sent, so a reply to it raises the counter above this value.
    claimRepliesAtOpen_ = client->matchRewardReplies;
    client->getMR();
    // A claim that never comes back must not keep the player here.
    scheduleOnce([this](float) { claimTimedOut_ = true; }, kClaimWaitSeconds, "claimWait");

    const engine::Size visible = engine::Director::instance().getVisibleSize();
    addChild(engine::ColorLayer::create(engine::Color4B{0, 0, 0, kShadeOpacity}, visible.width, visible.height), 0, 1);
    addEventForChildren(root, "Button_");
    const engine::Vec2 origin = engine::Director::instance().getVisibleOrigin();
    root->setAnchorPoint({0.5f, 0.5f});
    root->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    addChild(root, 1);
    return true;
}

// Runs on each entry and shows the profile as it stands then. If both texts are set, vdesc wins;
// if both are empty, the label stays blank.
void MRGetLayer::reload() {
    engine::Node* bg = layoutRoot ? UiHelper::findWidgetByName(layoutRoot.get(), "Image_BG") : nullptr;
    if (!bg) return;
    // Entering the scene again shows the reward afresh, not twice.
    bg->removeChildByTag(kFigureTag);
    bg->removeChildByTag(kTextTag);
    if (engine::Armature* figure = engine::Armature::create("xiaozhidaiji")) {
        figure->getAnimation()->play("xiaoxiadaiji");
        figure->setAnchorPoint({0, 0});
        figure->setPosition(0, 18);
        figure->setScale(1.3f);
        bg->addChild(figure, 4, kFigureTag);
    }
    engine::TextLabel* text = engine::TextLabel::create("", "", 35);
    if (!text) return;
    text->setPosition(550, 130);
    text->setColor({255, 255, 0});
    bg->addChild(text, 100, kTextTag);
    const GamedataUI* profile = GamedataUI::getInstance();
    if (!profile->vdesc.empty()) {
        text->setString(profile->vdesc);
    } else if (!profile->rdesc.empty()) {
        text->setString(profile->rdesc);
        if (engine::Node* diamonds = UiHelper::findWidgetByName(bg, "Image_zuanshi")) diamonds->setVisible(false);
        if (engine::Node* card = UiHelper::findWidgetByName(bg, "Image_chongzhika")) card->setVisible(true);
    }
}

void MRGetLayer::onEnter() {
    BasicLayer::onEnter();
    // onExit drops the listener, so each entry registers a new one. Accepting every touch while
    // swallowing keeps touches from reaching what lies beneath.
    if (!swallow_) {
        swallow_ = engine::TouchListener::create();
        swallow_->setSwallowTouches(true);
        swallow_->onBegan = [](engine::Touch*) { return true; };
        engine::Director::instance().getTouchDispatcher().addListener(swallow_.get(), this);
    }
    if (layoutRoot) CommonUseAction::windowTrembleActionForever(layoutRoot.get(), false);
    reload();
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

bool MRGetLayer::claimSettled() const {
    // With 2 replies counted at opening, a count of 3 settles the claim. The online flag is
    // shared, so another request's failure settles it too.
    const HTTPManager* client = HTTPManager::getInstance();
    // Offline or failed (the client clears online), answered without a reward, or unanswered too long.
    return !client->online || client->matchRewardReplies > claimRepliesAtOpen_ || claimTimedOut_;
}

void MRGetLayer::buttonEvent(engine::ui::Widget*, const std::string& name, bool) {
    // This is a prefix test, so a name such as "Button_GOT_2" also passes.
    if (name.rfind("Button_GOT", 0) != 0 || !holdsOwnReference()) return;
    GamedataUI* profile = GamedataUI::getInstance();
    if (profile->rewardNum >= 1) {
        if (!profile->vdesc.empty()) {
            const int diamonds = profile->getDiamondNum();
            const int reward = profile->rewardNum;
            // The sum is capped: with INT_MAX - 10 diamonds and a reward of 25, the balance
            // becomes INT_MAX. Since reward is at least 1, the subtraction can't overflow.
            profile->setDiamondNum(diamonds > INT_MAX - reward ? INT_MAX : diamonds + reward);
        }
        // Taken: the same reply never pays twice.
        profile->rewardNum = 0;
        removeSelf();
        return;
    }
    // Until the claim settles a press changes nothing, and the player can press again.
    if (claimSettled()) {
        engine::log("MRGetLayer: no reward came with the claim; closed without one");
        removeSelf();
    }
}

void MRGetLayer::removeSelf() {
    if (!holdsOwnReference()) return;
    // Holds the dialog alive to the end of this method, even if the next step or the removal
    // releases the last other reference.
    engine::RefPtr<MRGetLayer> keep(this);
    // Before the dialog leaves: the next step goes to the same parent.
    nexscene();
    BasicLayer::removeSelf();
}

void MRGetLayer::nexscene() {
    if (nextStep) nextStep(getParent());
    else engine::log("MRGetLayer: nothing follows the competition reward");
}
