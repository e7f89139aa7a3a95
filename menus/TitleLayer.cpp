/*
 * Builds the title screen and, on the first build of a process, prepares and schedules the
 * start-up chain. init settles the login state and the touch shield before initf loads the layout,
 * adds the side menu and the decoration, and ends with Reload. Reload schedules nextScene(4),
 * which starts the chain, and the chain takes the shield down. The profile's firstTitleOfLaunch
 * ties these together: init reads it and Reload clears it, so that order must hold. Button touches
 * go from menuCall_func to buttonEvent, which picks the action by the widget's name.
 */
#include "menus/TitleLayer.h"

#include "app/CommonUseAction.h"
#include "app/GameSound.h"
#include "app/GameTypes.h"
#include "app/GamedataUI.h"
#include "app/HubScene.h"
#include "collection/PackageLayer.h"
#include "engine/action/Actions.h"
#include "engine/armature/Armature.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/ui/UiHelper.h"
#include "menus/MenuHooks.h"
#include "menus/NoConnectLayer.h"
#include "menus/TitleChain.h"
#include "menus/Title_case.h"
#include "online/HTTPManager.h"
#include "online/android/JavaJNI.h"

using engine::ui::UiHelper;

namespace {

// shieldIsUp finds the shield by this number alone, so it has to equal the tag the shield is added
// with.
constexpr int kShieldTag = 1000;
// Clears of level 4 open the competition.
constexpr int kMatchLevel = 4;
constexpr float kChainDelay = 1.0f;
// Seconds the logo's entry movement gets before logodonghua switches to the next one.
constexpr float kLogoLoopDelay = 0.5f;

struct Snow {
    float x, y;
    float startSize, endSize;
};

constexpr Snow kSnow[] = {
    {960, 1000, 25, 25},
    {0, 1000, 25, 30},
    {480, 1000, 25, 25},
    {1340, 1000, 25, 25},
};

// Searching backwards from position 0 can match only at the very start, so "Button_Match" fits
// "Button_Match2" but not "My_Button_Match".
bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The profile's today date until the server's date has come.
constexpr int kPlaceholderYear = 2015;
constexpr int kPlaceholderMonth = 8;
constexpr int kPlaceholderDay = 20;

bool hasServerDate(const GamedataUI* profile) {
    // One differing part is enough for the date to count as the server's.
    return !(profile->todayYear == kPlaceholderYear && profile->todayMonth == kPlaceholderMonth &&
             profile->todayDay == kPlaceholderDay);
}

} // namespace

TitleLayer* TitleLayer::createLayer() { return BasicLayer::createLayer<TitleLayer>(); }

bool TitleLayer::init() {
    GamedataUI* profile = GamedataUI::getInstance();
    HTTPManager* server = HTTPManager::getInstance();
    profile->screenContext = 0;
    // Set before willShow, the side menu and the competition lock read it during this same build.
    server->online = true;
    if (server->registered) {
        server->getRank();
        server->getLevelRank();
    }
    TitleChain::registerHooks();
    bool shield = false;
    // Still set if an earlier title failed before Reload, so the next title does this work again.
    if (profile->firstTitleOfLaunch) {
        // Without the server's date the comparison would be with a placeholder:
        // storing it would break the streak at the next online launch.
        if (hasServerDate(profile)) {
            profile->judgecontinuenum();
            // Has to come before willShow, which reads firstLoginToday. The flag is only raised
            // here; the chain lowers it when it reaches the daily reward.
            if (profile->isFirstLoginPerDay()) profile->firstLoginToday = true;
        }
        if (TitleChain::willShow()) {
            SetTouchEvent(profile->hubScene);
            shield = true;
        }
    }
    // The base comes first, and initf is not tried when it fails.
    if (!BasicLayer::init() || !initf(0)) {
        // No title, no chain: the shield would swallow every touch for good.
        if (shield) SetTouchEnable(false, profile->hubScene);
        return false;
    }
    return true;
}

bool TitleLayer::initf(float) {
    engine::ui::Widget* root = BasicLayer::initf("TitleLayerUI_1.json");
    if (!root) return false;
    // A missing side menu is logged, and the title goes on without it.
    if (Title_case* menu = Title_case::createLayer()) addChild(menu, kSideMenuZ, kSideMenuTag);
    else engine::log("TitleLayer: the side menu could not be created");
    addEventForChildren(root, "Button_");
    const engine::Size size = root->getContentSize();
    const float windowHeight = engine::Director::instance().getVisibleSize().height;
    root->setAnchorPoint({0.5f, 0.5f});
    // With the anchor moved to the centre, adding half the size keeps a layout placed by its lower
    // left corner where it was. The last term centres the 480 high design in the window: at a
    // height of 854 it adds 187, at 480 nothing.
    root->setPosition(root->getPositionX() + size.width / 2,
                      root->getPositionY() + size.height / 2 + (windowHeight - 480) / 2);
    addChild(root, 1, kRootTag);
    effect();

    // The dispatcher drops the listener with the title.
    auto* keys = engine::KeypadListener::create();
    keys->onKeyReleased = [this](engine::KeyCode key) { keyHandling(key); };
    engine::Director::instance().getKeypadDispatcher().addListener(keys, this);
    // Comes last because the lock and the logo are looked up in the finished layout, and because a
    // failed layout must not use up the first-title flag.
    Reload();
    return true;
}

void TitleLayer::effect() {
    // Everything below is decoration: a picture or node that is missing is skipped and the title
    // still works.
    engine::Node* backdrop = layoutRoot ? layoutRoot->getChildByTag(kBackdropTag) : nullptr;
    if (!backdrop) return;
    if (engine::Armature* cover = engine::Armature::create("fengmian")) {
        cover->getAnimation()->play("Animation1");
        const engine::Size s = backdrop->getContentSize();
        cover->setPosition(s.width / 2, s.height / 2);
        backdrop->addChild(cover);
    }
    engine::Node* adventure = backdrop->getChildByTag(kAdventureLabelTag);
    engine::Node* match = backdrop->getChildByTag(kMatchLabelTag);
    // The cover was added after the layout's own children, so both labels need a higher order to
    // stay in front of it.
    if (adventure) adventure->setLocalZOrder(1);
    if (match) match->setLocalZOrder(1);
    if (engine::Node* vip = backdrop->getChildByTag(kVipButtonTag)) {
        CommonUseAction::buttonTrembleActionForever(vip, true);
        if (engine::Armature* caption = engine::Armature::create("bangzhuanniu")) {
            caption->getAnimation()->play("VIP");
            caption->setAnchorPoint({0.5f, 0.5f});
            caption->setScale(1.0f);
            caption->setPosition(250, 210);
            vip->addChild(caption, 1, kVipCaptionTag);
        }
    }
    const struct {
        engine::Node* holder;
        const char* movement;
    } modes[] = {{adventure, "maoxian"}, {match, "zhengbasai"}};
    for (const auto& mode : modes) {
        // Either holder may be null when the layout lacks that label.
        if (!mode.holder) continue;
        if (engine::Armature* label = engine::Armature::create("maoxianmoshi")) {
            label->setScale(2.0f);
            label->setPosition(235, 85);
            label->getAnimation()->play(mode.movement);
            mode.holder->addChild(label);
        }
    }
    for (const Snow& snow : kSnow) {
        engine::ParticleSystem* flakes = engine::ParticleSystem::create("Snow_bg.plist");
        if (!flakes) continue;
        flakes->setPosition(snow.x, snow.y);
        // These sizes replace the ones from the particle file; the second emitter goes from 25 to
        // 30, so its flakes grow as they fall.
        flakes->setStartSize(snow.startSize);
        flakes->setEndSize(snow.endSize);
        backdrop->addChild(flakes, 6);
    }
}

void TitleLayer::Reload() {
    GamedataUI* profile = GamedataUI::getInstance();
    if (profile->firstTitleOfLaunch) {
        // Once per process; the delayed call goes with the title if it leaves first.
        runAction(engine::Sequence::create(engine::DelayTime::create(kChainDelay),
                                           engine::CallFunc::create([this] { nextScene(4); })));
        TitleChain::noteScheduled();
        // Cleared when the chain is scheduled, not when it runs, so a title built within that
        // second does not schedule a second one.
        profile->firstTitleOfLaunch = false;
    }
    // The competition is open only with a connection, a running match and at least one clear of
    // level 4.
    const bool open = HTTPManager::getInstance()->online && profile->matchOpen &&
                      profile->getLevelTime(kMatchLevel) != 0;
    if (engine::Node* lock = matchLock()) {
        // The lock is only ever shown here; when the competition is open, the picture keeps the
        // state the layout gave it.
        if (!open) {
            lock->setVisible(true);
            lock->setLocalZOrder(5);
        }
    }
    engine::Node* background = layoutRoot ? UiHelper::findWidgetByName(layoutRoot.get(), "Image_BG") : nullptr;
    if (!background) return;
    if (engine::Armature* logo = engine::Armature::create("logo")) {
        logo->getAnimation()->play("chuchang");
        logo->setScale(1.2f);
        const float windowHeight = engine::Director::instance().getVisibleSize().height;
        // The height follows the window: 830 at 480, 1204 at 854.
        logo->setPosition(345, windowHeight - 480 + 830);
        background->addChild(logo, 5, kLogoTag);
        scheduleOnce([this](float dt) { logodonghua(dt); }, kLogoLoopDelay, "logodonghua");
    }
}

void TitleLayer::logodonghua(float) {
    engine::Node* background = layoutRoot ? UiHelper::findWidgetByName(layoutRoot.get(), "Image_BG") : nullptr;
    // The logo is looked up again by tag instead of being kept as a pointer, so nothing happens if
    // it is gone.
    auto* logo = background ? dynamic_cast<engine::Armature*>(background->getChildByTag(kLogoTag)) : nullptr;
    if (logo) logo->getAnimation()->play("xunhuan");
}

engine::Node* TitleLayer::matchLock() const {
    // The search narrows from background to button to picture, so a lock elsewhere in the layout
    // is not taken by mistake. Null when one of them is missing.
    engine::Node* background = layoutRoot ? UiHelper::findWidgetByName(layoutRoot.get(), "Image_BG") : nullptr;
    engine::Node* match = background ? UiHelper::findWidgetByName(background, "Button_Match") : nullptr;
    return match ? UiHelper::findWidgetByName(match, "Image_suo") : nullptr;
}

void TitleLayer::nextScene(int way) {
    HubScene* hub = GamedataUI::getInstance()->hubScene;
    // Removing the title from the hub can drop its last reference while this method still runs.
    engine::RefPtr<TitleLayer> keep(this);
    switch (way) {
    case 1:
    case 2:
        if (!hub) return;
        // The new view is shown before the title is removed.
        hub->ShowView(way == 1 ? ViewLevelMap : ViewMatch);
        hub->removeChildByTag(ViewTitle, true);
        break;
    case 4:
        TitleChain::start(this);
        break;
    default:
        break;
    }
}

void TitleLayer::menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* widget = dynamic_cast<engine::ui::Widget*>(sender);
    if (!widget) return;
    const bool vip = widget->getTag() == kVipButtonTag;
    switch (type) {
    case engine::ui::TouchEventType::Began:
        // A press enlarges the button slightly from its resting scale: 1.0 to 1.02 for VIP, 0.8 to
        // 0.83 for the others.
        widget->setScale(vip ? 1.02f : 0.83f);
        break;
    case engine::ui::TouchEventType::Ended: {
        // The event can remove the title with its buttons, and the scale is still set on this
        // widget afterwards.
        engine::RefPtr<engine::ui::Widget> keepWidget(widget);
        GameSound::getInstance()->PlayEffect("ui_clickbutton.mp3");
        buttonEvent(widget, widget->getName(), false);
        widget->setScale(vip ? 1.0f : 0.8f);
        break;
    }
    case engine::ui::TouchEventType::Cancelled:
        widget->setScale(vip ? 1.0f : 0.8f);
        break;
    default:
        break;
    }
}

void TitleLayer::buttonEvent(engine::ui::Widget*, const std::string& name, bool) {
    // nextScene may take the title off the hub, and the checks after it still run on this object.
    engine::RefPtr<TitleLayer> keep(this);
    GamedataUI* profile = GamedataUI::getInstance();
    if (startsWith(name, "Button_maoxian")) nextScene(1);
    if (startsWith(name, "Button_Match")) {
        // Zero means no message. The checks run in order of precedence: with level 4 uncleared and
        // no connection, the player gets the locked message, not the network one. When the match
        // opens, kind stays 0, so nothing is added to a title that has just left.
        int kind = 0;
        int tag = kMatchNoticeTag;
        if (profile->getLevelTime(kMatchLevel) < 1) {
            kind = NoConnectLayer::MatchLocked;
        } else if (!HTTPManager::getInstance()->online) {
            kind = NoConnectLayer::NoNetwork;
        } else if (profile->matchOpen) {
            nextScene(2);
        } else {
            kind = NoConnectLayer::NoMatchRunning;
            tag = kNoMatchTag;
        }
        if (kind) MenuHooks::addTo(this, NoConnectLayer::createLayer(kind), kDialogZ, tag, "message dialog");
    }
    if (startsWith(name, "Button_package")) {
        MenuHooks::addTo(this, PackageLayer::createLayer(kVipOfferKind), kDialogZ, kVipOfferTag, "VIP pack offer");
    }
}

void TitleLayer::onKeyPressed(engine::KeyCode key) { keyHandling(key); }

bool TitleLayer::shieldIsUp() const {
    engine::Scene* running = engine::Director::instance().getRunningScene();
    HubScene* hub = GamedataUI::getInstance()->hubScene;
    // The shield may hang on the running scene or on the hub, and either of them may be null.
    return (running && running->getChildByTag(kShieldTag)) || (hub && hub->getChildByTag(kShieldTag));
}

void TitleLayer::keyHandling(engine::KeyCode key) {
    // Under the shield the chain is about to show its first dialog.
    if (shieldIsUp()) return;
    if (key == engine::KeyCode::Back) {
        if (JavaJNI* bridge = JavaJNI::shareJavaJNI()) bridge->exitGame();
    }
}
