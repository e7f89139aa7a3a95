/*
 * Grants the login reward of the current day and shows it on a seven-day calendar. The work
 * happens on entering the scene: reload reads the day from the profile, places the marker, stamps
 * the earlier days and adds the reward. The OK button then starts the closing animation, whose
 * callback is removeSelf; that opens the next step of the title chain before it takes the dialog
 * away. The stored day guards the grant and a closing flag guards the button, so neither runs
 * twice.
 */
#include "menus/FirstLandLayer.h"

#include "app/CommonUseAction.h"
#include "app/GameSound.h"
#include "app/GameTypes.h"
#include "app/GamedataUI.h"
#include "engine/core/Log.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/ui/UiHelper.h"
#include "menus/TitleChain.h"

#include <climits>
#include <cstdio>

using engine::ui::UiHelper;

namespace {

// One calendar row. A 0 in coins or diamonds means none of them, and props counts only when prop
// is not -1. Day 2 is the second row: two of PropShield and nothing else.
struct DayReward {
    int coins;
    int diamonds;
    int prop; // -1 for none
    int props;
};

// Days 1 to 7.
constexpr DayReward kRewards[FirstLandLayer::kDays] = {
    {1000, 0, -1, 0}, {0, 0, PropShield, 2},     {0, 20, -1, 0}, {0, 0, PropQuickSprint, 2},
    {3000, 0, -1, 0}, {0, 0, PropPetHelpers, 2}, {0, 30, -1, 0},
};

// A damaged balance near the top must not wrap to a negative one.
int plus(int a, int b) { return a > INT_MAX - b ? INT_MAX : a + b; }

// Appends the number without padding: "Image_xiaocase" and 3 give "Image_xiaocase3". The result is
// cut at 47 characters, so stems must stay short.
std::string numbered(const char* stem, int n) {
    char name[48];
    std::snprintf(name, sizeof name, "%s%d", stem, n);
    return name;
}

} // namespace

FirstLandLayer* FirstLandLayer::createLayer() { return BasicLayer::createLayer<FirstLandLayer>(); }

bool FirstLandLayer::init() {
    if (!engine::Layer::init()) return false;
    if (!initf(0)) return false;
    scheduleUpdate();
    return true;
}

bool FirstLandLayer::initf(float) {
    engine::ui::Widget* root = BasicLayer::initf("FirstLayerUI_1.json");
    if (!root) return false;
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    addChild(engine::ColorLayer::create(engine::Color4B{0, 0, 0, kShadeOpacity}, visible.width, visible.height), 0,
             kShadeTag);
    addEventForChildren(root, "Button_");
    root->setAnchorPoint({0.5f, 0.5f});
    root->setPosition(visible.width / 2, visible.height / 2);
    addChild(root, 1);
    return true;
}

engine::ui::Widget* FirstLandLayer::getLayout() const {
    return dynamic_cast<engine::ui::Widget*>(layoutRoot.get());
}

void FirstLandLayer::onEnter() {
    BasicLayer::onEnter();
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onBegan = [this](engine::Touch* touch) { return onTouchBegan(touch); };
    engine::Director::instance().getTouchDispatcher().addListener(listener, this);
    CommonUseAction::windowTrembleActionForever(layoutRoot.get(), false);
    reload();
}

void FirstLandLayer::onExit() {
    engine::Director::instance().getTouchDispatcher().removeListenersFor(this);
    // Cleared on leaving the scene, whichever way the dialog goes, and not only after a press of
    // OK.
    GamedataUI::getInstance()->SetIsFirstGame(false);
    BasicLayer::onExit();
}

bool FirstLandLayer::onTouchBegan(engine::Touch*) { return true; }

void FirstLandLayer::update(float) {}

void FirstLandLayer::reload() {
    // One grant per dialog, even if it enters the scene again.
    if (day_ != -1) return;
    GamedataUI* profile = GamedataUI::getInstance();
    // Stored before the range check, so a day such as 9 also counts as handled and is not looked
    // at again on a later entry.
    day_ = profile->getLandCount();
    if (day_ < 1 || day_ > kDays) {
        engine::log("FirstLandLayer: login day %d is outside 1 to 7; nothing is granted", day_);
        return;
    }
    engine::Node* root = layoutRoot.get();
    if (root) {
        engine::Node* box = UiHelper::findWidgetByName(root, numbered("Image_xiaocase", day_));
        engine::Node* marker = root->getChildByTag(kMarkerTag);
        // Positions can be copied directly only between children of one parent. Otherwise the
        // box's position goes through world space into the coordinates of the marker's parent.
        if (box && marker && box->getParent() == marker->getParent()) {
            marker->setPosition(box->getPosition());
        } else if (box && marker && box->getParent() && marker->getParent()) {
            const engine::Vec2 world = box->getParent()->convertToWorldSpace(box->getPosition());
            marker->setPosition(marker->getParent()->convertToNodeSpace(world));
        }
        // Stops before today: on day 4 the stamps 1, 2 and 3 appear, and today's box has only the
        // marker.
        for (int c = 1; c < day_ && c < kDays; ++c) {
            if (engine::Node* stamp = UiHelper::findWidgetByName(root, numbered("Image_yilingqu", c))) {
                stamp->setVisible(true);
            }
        }
    }
    // Days count from 1 and rows from 0. The grant stands outside the layout block, so a missing
    // picture does not cost the player the reward.
    const DayReward& reward = kRewards[day_ - 1];
    // The sum is capped: with 500 coins left below INT_MAX, a reward of 1000 gives exactly
    // INT_MAX.
    if (reward.coins) profile->setCoinNum(plus(profile->getCoinNum(), reward.coins));
    if (reward.diamonds) profile->setDiamondNum(plus(profile->getDiamondNum(), reward.diamonds));
    if (reward.prop >= 0) {
        const PropId prop = static_cast<PropId>(reward.prop);
        profile->setPropNum(prop, plus(profile->getPropNum(prop), reward.props));
    }
}

void FirstLandLayer::menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    auto* widget = dynamic_cast<engine::ui::Widget*>(sender);
    if (!widget) return;
    engine::RefPtr<FirstLandLayer> keep(this);
    GameSound::getInstance()->PlayEffect("ui_clickbutton.mp3");
    buttonEvent(widget, widget->getName(), false);
}

void FirstLandLayer::buttonEvent(engine::ui::Widget*, const std::string& name, bool) {
    // The close runs once: a second press while it plays would open the next step twice.
    if (name.rfind("Button_OK", 0) != 0 || closing_ || !holdsOwnReference()) return;
    closing_ = true;
    // This class's removeSelf is passed, not the base's, because it is the one that moves the
    // chain on.
    CommonUseAction::closeWindowTrembleAction(layoutRoot.get(), this, &FirstLandLayer::removeSelf);
}

void FirstLandLayer::removeSelf() {
    if (!holdsOwnReference()) return;
    // Opening the next step runs code outside this class, and the base's removeSelf still needs a
    // live dialog after it.
    engine::RefPtr<FirstLandLayer> keep(this);
    // Before the dialog leaves: the next step goes to the same parent.
    nexscene();
    BasicLayer::removeSelf();
}

// Needs the dialog to be still attached, since the parent is what the next step is given.
void FirstLandLayer::nexscene() { TitleChain::afterDailyReward(getParent()); }
