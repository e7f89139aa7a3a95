/*
 * Shows one message dialog over a dimmed screen and runs what follows when it closes. The kind is
 * stored by init, and onEnter starts the window animation and has reload fill the panels from it.
 * A button tap goes from menuCall_func to buttonEvent, and the closing buttons end in removeSelf,
 * which runs nexscene while the parent is still reachable and then detaches the layer. kind_
 * steers text, buttons and follow-up alike, and closing_ blocks further taps once a close has
 * begun.
 */
#include "menus/NoConnectLayer.h"

#include "app/CommonUseAction.h"
#include "app/GameSound.h"
#include "app/GamedataUI.h"
#include "engine/armature/Armature.h"
#include "engine/core/Log.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiHelper.h"
#include "menus/MenuHooks.h"
#include "online/HTTPManager.h"
#include "online/android/JavaJNI.h"

#include <cctype>
#include <string>

using engine::ui::UiHelper;

namespace {

constexpr int kShadeOpacity = 150;
constexpr int kShadeTag = 1;
constexpr int kVipPetTag = 103;
constexpr int kRecommendZ = 5;
constexpr int kRecommendTag = 1087;
// The recommendation that follows the notice of the opened characters and mounts.
constexpr int kRecommendOfRoleRide = 3;
// Longest upgrade link handed to the activity.
constexpr size_t kMaxLinkBytes = 2048;

struct KindText {
    int kind;
    const char* text;
};

// The two VIP kinds have no row because reload hides the message panel for them and shows the VIP
// panel.
constexpr KindText kTexts[] = {
    {NoConnectLayer::NoMatchRunning, "没有进行中的争霸赛活动!"},
    {NoConnectLayer::JoinMatch, "请返回参加争霸赛!"},
    {NoConnectLayer::PetScreenLocked, "玩过第1关才能解锁宠物界面哦!"},
    {NoConnectLayer::RoleRideOpened, "角色和坐骑系统已开启\n快去看看吧!"},
    {NoConnectLayer::RoleRideLocked, "玩过第3关才能解锁角色和宠物系统哦!"},
    {NoConnectLayer::NewVersion, "有新版本啦!是否更新呢？"},
    {NoConnectLayer::MatchLocked, "通过冒险模式第4关才能开启哦!"},
    {NoConnectLayer::MatchFreeOfLives, "争霸赛不需要消耗体力哦!尽情奔跑吧!"},
    {NoConnectLayer::MatchOpened, "全国争霸赛已开启,争霸赛不消耗体力哦!"},
};

const char* textOf(int kind) {
    for (const KindText& k : kTexts) {
        if (k.kind == kind) return k.text;
    }
    return nullptr;
}

// rfind with position 0 can match only at the very start, so the rest of the string is not
// searched. Matching a prefix lets a button carry a suffix: "Button_OK2" still counts as
// "Button_OK".
bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The server's upgrade link goes to the activity only as a plain http(s)
// address: no other scheme, no control characters or spaces, bounded.
bool isWebLink(const std::string& url) {
    if (url.size() > kMaxLinkBytes) return false;
    std::string head;
    for (size_t i = 0; i < url.size() && i < 8; ++i) head += static_cast<char>(std::tolower(static_cast<unsigned char>(url[i])));
    size_t host = 0;
    if (startsWith(head, "http://")) host = 7;
    else if (startsWith(head, "https://")) host = 8;
    else return false;
    if (host >= url.size() || url[host] == '/') return false;
    for (unsigned char c : url) {
        // Bytes from 0x7f up are refused as well, so an address with non-ASCII characters must
        // arrive already encoded.
        if (c <= 0x20 || c >= 0x7f) return false;
    }
    return true;
}

} // namespace

NoConnectLayer* NoConnectLayer::createLayer(int kind) { return BasicLayer::createLayer<NoConnectLayer>(kind); }

bool NoConnectLayer::init(int kind) {
    kind_ = kind;
    if (!engine::Layer::init()) return false;
    if (!initf(0)) return false;
    // Nothing to do each frame; the dialog keeps the update it always had.
    scheduleUpdate();
    return true;
}

bool NoConnectLayer::initf(float) {
    // The class name is needed in front: initf(float) hides the base's initf, which takes a layout
    // name.
    engine::ui::Widget* root = BasicLayer::initf("NoConnect_1.json");
    if (!root) return false;
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    addChild(engine::ColorLayer::create(engine::Color4B{0, 0, 0, kShadeOpacity}, visible.width, visible.height), 0,
             kShadeTag);
    addEventForChildren(root, "Button_");
    // The middle anchor makes the position below centre the window and lets scaling spread evenly
    // from its centre.
    root->setAnchorPoint({0.5f, 0.5f});
    root->setPosition(visible.width / 2, visible.height / 2);
    addChild(root, 1);
    return true;
}

void NoConnectLayer::onEnter() {
    BasicLayer::onEnter();
    // swallow_ is null on the first entry and again after onExit, so each stay in the scene
    // registers one listener.
    if (!swallow_) {
        swallow_ = engine::TouchListener::create();
        swallow_->setSwallowTouches(true);
        // Returning true claims the touch, and with swallowing on it goes no further, so the menu
        // behind the dialog does not react.
        swallow_->onBegan = [](engine::Touch*) { return true; };
        engine::Director::instance().getTouchDispatcher().addListener(swallow_.get(), this);
    }
    CommonUseAction::windowTrembleActionForever(layoutRoot.get(), false);
    reload();
}

void NoConnectLayer::onExit() {
    if (swallow_) {
        // The dispatcher finds the listener by its pointer, so the removal has to come before
        // reset drops this reference.
        engine::Director::instance().getTouchDispatcher().removeListener(swallow_.get());
        swallow_.reset();
    }
    BasicLayer::onExit();
}

// Runs at every entry, so each step here must be repeatable. A missing widget skips its own step
// and leaves the others working.
void NoConnectLayer::reload() {
    engine::Node* root = layoutRoot.get();
    if (!root) return;
    engine::Node* message = root->getChildByTag(kMessagePanelTag);
    auto* text = message ? dynamic_cast<engine::ui::Label*>(message->getChildByTag(kTextTag)) : nullptr;
    switch (kind_) {
    case VipDaily:
    // Both VIP kinds look the same; they differ only in nexscene.
    case VipDailyHub: {
        if (message) message->setVisible(false);
        engine::Node* vip = UiHelper::findWidgetByName(root, "Image_BG2");
        if (!vip) break;
        vip->setVisible(true);
        if (auto* days = dynamic_cast<engine::ui::AtlasLabel*>(UiHelper::findWidgetByName(vip, "AtlasLabel_DAY"))) {
            days->setString(std::to_string(GamedataUI::getInstance()->vipDaysLeft));
        }
        // Entering again (a re-added dialog) keeps one pet.
        if (!vip->getChildByTag(kVipPetTag)) {
            if (engine::Armature* pet = engine::Armature::create("pikaqiudaiji")) {
                pet->getAnimation()->play("piakqiu");
                pet->setScale(2.0f);
                pet->setPosition(180, 90);
                vip->addChild(pet, 1, kVipPetTag);
            }
        }
        break;
    }
    default:
        if (const char* own = textOf(kind_)) {
            if (text) text->setString(own);
        }
        if (kind_ == NewVersion && message) {
            if (engine::Node* question = message->getChildByTag(kQuestionTag)) question->setVisible(true);
        }
        // Kinds 1 and 5, and any other, keep the layout's own text.
        break;
    }
}

// Reads the label and not kTexts, so it also returns the layout's wording for kinds without a row.
// The result is empty when the panel or label is missing.
std::string NoConnectLayer::messageText() const {
    engine::Node* message = layoutRoot ? layoutRoot->getChildByTag(kMessagePanelTag) : nullptr;
    auto* text = message ? dynamic_cast<engine::ui::Label*>(message->getChildByTag(kTextTag)) : nullptr;
    return text ? text->getString() : std::string();
}

void NoConnectLayer::menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    auto* widget = dynamic_cast<engine::ui::Widget*>(sender);
    if (!widget) return;
    GameSound::getInstance()->PlayEffect("ui_clickbutton.mp3");
    buttonEvent(widget, widget->getName(), false);
}

void NoConnectLayer::buttonEvent(engine::ui::Widget*, const std::string& name, bool) {
    if (closing_) return;
    // removeSelf may drop the last outside reference while this function still runs; keep holds
    // the layer until it returns.
    engine::RefPtr<NoConnectLayer> keep(this);
    if (startsWith(name, "Button_OK")) {
        // Set before the animation, because the buttons stay on screen until it ends.
        closing_ = true;
        if (kind_ == NewVersion) {
            HTTPManager::getInstance()->up();
            const std::string& link = GamedataUI::getInstance()->upLevelUrl;
            if (isWebLink(link)) {
                if (JavaJNI* bridge = JavaJNI::shareJavaJNI()) bridge->openURL(link.c_str());
            } else {
                engine::log("NoConnectLayer: the upgrade link is not an http(s) address; nothing is opened");
            }
        }
        // removeSelf is handed over as the callback, so the follow-up waits for the closing
        // animation.
        CommonUseAction::closeWindowTrembleAction(layoutRoot.get(), this, &NoConnectLayer::removeSelf);
    }
    if (startsWith(name, "Button_got")) {
        GamedataUI* profile = GamedataUI::getInstance();
        profile->setvipdaynum(profile->getvipdaynum() + 1);
        HTTPManager::getInstance()->getVIP();
        // A balance of 120 becomes 170. removeSelf follows in the same call with no animation, so
        // no second tap comes in between.
        profile->setDiamondNum(profile->getDiamondNum() + kVipDailyDiamonds);
        removeSelf();
    }
    // Declining skips the animation but not the follow-up: a refused new version still carries on
    // the start-up chain.
    if (startsWith(name, "Button_NO")) removeSelf();
}

void NoConnectLayer::removeSelf() {
    // closing_ cannot be the guard here, since Button_OK has already set it by the time the
    // animation calls this method.
    if (!holdsOwnReference()) return;
    closing_ = true;
    engine::RefPtr<NoConnectLayer> keep(this);
    // Before the dialog leaves: what the follow-up adds goes to the same parent.
    nexscene();
    BasicLayer::removeSelf();
}

// Must run while the dialog is still attached, as getParent gives null afterwards. Kinds without a
// case simply close.
void NoConnectLayer::nexscene() {
    GamedataUI* profile = GamedataUI::getInstance();
    engine::Node* parent = getParent();
    switch (kind_) {
    case OfflineAtStart:
    case NewVersion:
        if (MenuHooks::chainFromAnnouncement) MenuHooks::chainFromAnnouncement(parent);
        else engine::log("NoConnectLayer: no start-up chain to go on with");
        break;
    case VipDaily:
        if (MenuHooks::chainFromCompetitionReward) MenuHooks::chainFromCompetitionReward(parent);
        else engine::log("NoConnectLayer: no start-up chain to go on with");
        break;
    case RoleRideOpened:
        // Both flags are set before the recommendation is made, and they stay set even if none can
        // be opened.
        profile->showMapRecommend = true;
        profile->newRecommend = true;
        MenuHooks::addTo(parent, MenuHooks::createRecommend ? MenuHooks::createRecommend(kRecommendOfRoleRide) : nullptr,
                         kRecommendZ, kRecommendTag, "after-fail recommendation");
        break;
    case MatchFreeOfLives:
        // The result is not needed: without a run scene startRun logs, and the dialog closes over
        // the current scene.
        MenuHooks::startRun();
        break;
    case VipDailyHub:
        profile->vipGot = 0;
        break;
    default:
        break;
    }
}
