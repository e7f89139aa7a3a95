/*
 * Builds one gift-pack panel out of a shared layout and turns a button press into either a grant
 * through the profile or a way back chosen by the kind. Control runs from init through initf to
 * reload, which picks the panel; later menuCall_func passes the pressed widget's name to
 * buttonEvent, which calls accept, one of the declines or removeSelf. An accepted pack with a
 * follow-up starts a one-shot timer whose handler calls the hooks and then removes the offer.
 * answered_ stops further presses, followUp_ a second timer and followUpDone_ a second run of a
 * handler.
 */
#include "collection/PackageLayer.h"

#include "app/CommonUseAction.h"
#include "app/GameSound.h"
#include "app/GameTypes.h"
#include "app/GamedataUI.h"
#include "app/Global.h"
#include "app/HubScene.h"
#include "collection/PackageHooks.h"
#include "collection/ShopLayer.h"
#include "engine/armature/Armature.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/UiHelper.h"
#include "engine/ui/Widget.h"
#include "online/HTTPManager.h"

#include <cstdint>
#include <iterator>
#include <string>

namespace {

constexpr const char* kLayoutFile = "NewUI_1.json";
constexpr const char* kPanels[] = {"bg_1", "bg2", "bg_3", "bg_4"};
constexpr float kFollowUpDelay = 0.1f;
constexpr int kGoodsSlots = 6;
// The goods of the chaozhi (pack 7) and haohua (pack 8) panels by content
// slot: life relays, shields, pet helpers, coins, diamonds, lives. They are
// what GamedataUI::Gift grants for the two packs.
constexpr int kChaozhiGoods[kGoodsSlots] = {2, 2, 1, 2500, 100, 5};
constexpr int kHaohuaGoods[kGoodsSlots] = {5, 10, 5, 8888, 300, 10};
// Diamonds of one VIP daily reward.
constexpr int64_t kVipDailyDiamonds = 50;

// The pack numbers of GamedataUI::Gift.
constexpr int kPackYouya = 5;
constexpr int kPackVip = 6;
constexpr int kPackChaozhi = 7;
constexpr int kPackHaohua = 8;

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
bool inRange(int kind, int low, int high) { return kind >= low && kind <= high; }

// A widget of the layout by name under a node; a layout without it logs one
// line and that part of the panel is left as it is.
engine::ui::Widget* widgetNamed(engine::Node* under, const std::string& name) {
    // A null parent returns without a log line, so a missing panel is reported once, when it is
    // looked up itself, and not again for each widget sought under it.
    if (!under) return nullptr;
    engine::ui::Widget* widget = engine::ui::UiHelper::findWidgetByName(under, name);
    if (!widget) engine::log("PackageLayer: %s has no widget %s under %s", kLayoutFile, name.c_str(), under->getName().c_str());
    return widget;
}

void showWidget(engine::Node* under, const std::string& name, bool visible) {
    if (engine::ui::Widget* widget = widgetNamed(under, name)) widget->setVisible(visible);
}

void setNumber(engine::Node* under, const std::string& name, int64_t value) {
    auto* label = dynamic_cast<engine::ui::AtlasLabel*>(widgetNamed(under, name));
    if (label) label->setString(std::to_string(value));
}

// A skeletal animation playing one movement, added to the panel; a missing
// animation logs one line and the panel shows without it.
void addAnimation(engine::Node* panel, const char* name, const char* movement, int z, int tag, float scale,
                  engine::Vec2 position) {
    if (!panel) return;
    engine::Armature* armature = engine::Armature::create(name);
    if (!armature) {
        engine::log("PackageLayer: the animation %s is not loaded", name);
        return;
    }
    armature->getAnimation()->play(movement);
    armature->setScale(scale);
    armature->setPosition(position);
    panel->addChild(armature, z, tag);
}

bool isOnline() { return HTTPManager::getInstance()->online; }

} // namespace

PackageLayer* PackageLayer::createLayer(int kind) { return BasicLayer::createLayer<PackageLayer>(kind); }

// The registration happens before init, so an offer whose layout fails to load is registered too;
// the destructor withdraws it in both cases.
PackageLayer::PackageLayer() { HTTPManager::getInstance()->packageLayer = this; }

PackageLayer::~PackageLayer() { HTTPManager::getInstance()->clearPackageLayer(this); }

bool PackageLayer::init(int kind) {
    if (!BasicLayer::init()) return false;
    if (!initf(kind)) return false;
    // The kind is kept only once the view stands; reload gets it as an argument, while the buttons
    // read kind_.
    kind_ = kind;
    return true;
}

bool PackageLayer::initf(int kind) {
    engine::ui::Widget* root = BasicLayer::initf(kLayoutFile);
    if (!root) return false;
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    const engine::Vec2 origin = engine::Director::instance().getVisibleOrigin();
    // The backdrop lies at -1 and the layout at 1, so the dark sheet stays behind the panels.
    addChild(engine::ColorLayer::create({0, 0, 0, 200}, visible.width, visible.height), -1, TagBackdrop);
    addEventForChildren(root, "Button_");
    root->setAnchorPoint({0.5f, 0.5f});
    root->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    addChild(root, 1);
    reload(kind);
    return true;
}

// Hides and shows panels relative to the state the layout loads with: a kind outside the ranges,
// and 40 to 49 while offline, changes no visibility at all. Meant for one call per layer, since
// each animated branch adds another armature and none shows bg_1 again.
void PackageLayer::reload(int kind) {
    engine::Node* root = layoutRoot.get();
    engine::ui::Widget* chaozhi = widgetNamed(root, "bg_1");
    engine::ui::Widget* haohua = widgetNamed(root, "bg2");
    for (int i = 0; i < kGoodsSlots; ++i) {
        // Index i fills the widget Image_24_i of each panel, so both arrays keep the layout's slot
        // order: index 3 puts 2500 coins on chaozhi and 8888 on haohua.
        const std::string slot = "Image_24_" + std::to_string(i);
        setNumber(widgetNamed(chaozhi, slot), "AtlasLabel_26", kChaozhiGoods[i]);
        setNumber(widgetNamed(haohua, slot), "AtlasLabel_26", kHaohuaGoods[i]);
    }
    if (inRange(kind, 10, 19)) {
        Haohua_UI();
    } else if (inRange(kind, 20, 29)) {
        engine::ui::Widget* youya = widgetNamed(root, "bg_3");
        if (chaozhi) chaozhi->setVisible(false);
        if (youya) youya->setVisible(true);
        addAnimation(youya, "pikaqiudaiji", "yezi", 1, TagPet, 2.0f, {700, 100});
    } else if (inRange(kind, 50, 59)) {
        engine::ui::Widget* vip = widgetNamed(root, "bg_4");
        if (chaozhi) chaozhi->setVisible(false);
        if (vip) vip->setVisible(true);
        addAnimation(vip, "pikaqiudaiji", "piakqiu", 1, TagPet, 1.5f, {800, 100});
        GamedataUI* profile = GamedataUI::getInstance();
        if (profile->vipDaysLeft > 0) {
            engine::ui::Widget* days = widgetNamed(vip, "Image_vipshengyu");
            if (days) days->setVisible(true);
            // Wide sums: the days left come from the server.
            const int64_t taken = profile->getvipdaynum();
            const int64_t left = profile->vipDaysLeft;
            // With 3 days taken and 27 left, the four labels read 3, 150, 27 and 1350; the int64_t
            // operands make both products 64-bit.
            setNumber(days, "AtlasLabel_1", taken);
            setNumber(days, "AtlasLabel_2", taken * kVipDailyDiamonds);
            setNumber(days, "AtlasLabel_3", left);
            setNumber(days, "AtlasLabel_4", left * kVipDailyDiamonds);
        }
    } else if (inRange(kind, 40, 49)) {
        // The connection is looked at once, here. A later change does not swap the panel, and the
        // grant still matches what is shown because it follows the name of the pressed button, not
        // the kind.
        if (isOnline()) Haohua_UI();
    }
}

void PackageLayer::Haohua_UI() {
    engine::Node* root = layoutRoot.get();
    engine::ui::Widget* haohua = widgetNamed(root, "bg2");
    showWidget(root, "bg_1", false);
    if (!haohua) return;
    haohua->setVisible(true);
    // The character the next haohua pack unlocks.
    struct Look {
        engine::Vec2 position;
        float scale;
        const char* movement;
        const char* picture;
    };
    static constexpr Look kSecond{{800, -70}, 1.5f, "xiaoxiadaiji", "Image_zengsongxiaoxia"};
    static constexpr Look kThird{{830, -60}, 1.3f, "meiniangdaiji", "Image_zengsongxiaowu"};
    static constexpr Look kNone{{800, -70}, 1.5f, "xiaoxiadaiji", nullptr};
    // The grant count picks the look: 0 gives kSecond, 1 gives kThird, and from 2 on kNone plays
    // the same animation as kSecond with no gift picture.
    const int granted = GamedataUI::getInstance()->getGiftNum(2);
    const Look& look = granted <= 0 ? kSecond : granted == 1 ? kThird : kNone;
    addAnimation(haohua, "xiaozhidaiji", look.movement, 5, TagCharacter, look.scale, look.position);
    if (look.picture) showWidget(haohua, look.picture, true);
}

void PackageLayer::onEnter() {
    BasicLayer::onEnter();
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    // The callback captures the bare this pointer, so the listener must not outlive the layer's
    // time on stage; onExit removes it by owner before the base class leaves.
    listener->onBegan = [this](engine::Touch* touch) { return onTouchBegan(touch); };
    engine::Director::instance().getTouchDispatcher().addListener(listener, this);
    CommonUseAction::windowTrembleActionForever(layoutRoot.get(), false);
}

void PackageLayer::onExit() {
    engine::Director::instance().getTouchDispatcher().removeListenersFor(this);
    BasicLayer::onExit();
}

// Whatever is under the offer gets no touch while it is shown.
bool PackageLayer::onTouchBegan(engine::Touch*) { return true; }

void PackageLayer::menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    auto* widget = dynamic_cast<engine::ui::Widget*>(sender);
    if (!widget) return;
    GameSound::getInstance()->PlayEffect("ui_clickbutton.mp3", false);
    buttonEvent(widget, widget->getName(), false);
}

void PackageLayer::buttonEvent(engine::ui::Widget*, const std::string& name, bool) {
    // A pack is granted once: the offer stays 0.1 s for its follow-up, and a
    // second tap then must neither grant it again nor start a second follow-up.
    if (answered_) return;
    // A decline or a hook may drop the last reference to the offer while this method still has
    // name tests to run, so a local reference holds it until the return.
    engine::RefPtr<PackageLayer> keep(this);
    const int kind = kind_;
    // The tests stand in a row without returns, which works because no button prefix begins
    // another: one name matches at most one of them. Kinds 3 and 6 revive from the fail screen, 7
    // resumes with the sprint, 8 revives from the tally.
    if (startsWith(name, "Button_OKchaozhi")) {
        accept(kPackChaozhi, kind == 3 || kind == 6 ? FollowUp::ReliveFromFail
                             : kind == 7            ? FollowUp::Fly
                             : kind == 8            ? FollowUp::ReliveFromTally
                                                    : FollowUp::None);
    }
    if (startsWith(name, "Button_NOchaozhi")) {
        answered_ = true;
        // Kinds 41 to 46 appear in both decline tables because the same kind shows haohua online
        // and chaozhi offline. The shop number is listed case by case, as it does not simply
        // follow the kind: 41 gives 2, 44 gives 5, but 45 gives 1.
        switch (kind) {
        case 3: declineAndEndRun(); break;
        case 6:
        case 8: declineToHolderCountdown(); break;
        case 7: declineToRun(); break;
        case 41: declineToShop(2); break;
        case 42: declineToShop(3); break;
        case 43: declineToShop(4); break;
        case 44: declineToShop(5); break;
        case 45: declineToShop(1); break;
        case 46: declineToShopView(); break;
        default: removeSelf(); break;
        }
    }
    if (startsWith(name, "Button_NOhaohua")) {
        answered_ = true;
        // The run kinds here are those of the chaozhi table plus 10: 13, 16, 17 and 18 do what 3,
        // 6, 7 and 8 do there.
        switch (kind) {
        case 13: declineAndEndRun(); break;
        case 16:
        case 18: declineToHolderCountdown(); break;
        case 17: declineToRun(); break;
        case 41: declineToShop(2); break;
        case 42: declineToShop(3); break;
        case 43: declineToShop(4); break;
        case 44: declineToShop(5); break;
        case 45: declineToShop(1); break;
        case 46: declineToShopView(); break;
        default: removeSelf(); break;
        }
    }
    if (startsWith(name, "Button_OKhaohua")) {
        accept(kPackHaohua, kind == 13 || kind == 16 ? FollowUp::ReliveFromFail
                            : kind == 17             ? FollowUp::Fly
                            : kind == 18             ? FollowUp::ReliveFromTally
                                                     : FollowUp::None);
    }
    if (startsWith(name, "Button_youyaNO") && kind == 21) {
        answered_ = true;
        removeSelf();
    }
    if (startsWith(name, "Button_OKvip")) accept(kPackVip, FollowUp::None);
    if (startsWith(name, "Button_NOvip")) {
        answered_ = true;
        removeSelf();
    }
    if (startsWith(name, "Button_youyaOK") && kind == 21) accept(kPackYouya, FollowUp::None);
}

void PackageLayer::accept(int pack, FollowUp followUp) {
    // Set before the grant, so a press that arrives while Gift or the follow-up is under way finds
    // the offer already answered.
    answered_ = true;
    GamedataUI::getInstance()->Gift(pack);
    if (followUp == FollowUp::None) {
        removeSelf();
        return;
    }
    // The offer stays until its follow-up removes it.
    startFollowUp(followUp);
}

void PackageLayer::startFollowUp(FollowUp followUp) {
    switch (followUp) {
    case FollowUp::ReliveFromFail: fuhuo(1); break;
    case FollowUp::ReliveFromTally: fuhuo(2); break;
    case FollowUp::Fly: fly(); break;
    case FollowUp::None: break;
    }
}

void PackageLayer::fly() {
    // The first follow-up wins: with one recorded, neither fly nor fuhuo schedules another timer.
    if (followUp_ != FollowUp::None) return;
    followUp_ = FollowUp::Fly;
    scheduleOnce([this](float) { fly_1(); }, kFollowUpDelay, "fly_1");
}

void PackageLayer::fuhuo(int which) {
    if (followUp_ != FollowUp::None) return;
    followUp_ = which == 1 ? FollowUp::ReliveFromFail : FollowUp::ReliveFromTally;
    if (which == 1) {
        scheduleOnce([this](float) { fuhuo_1(); }, kFollowUpDelay, "fuhuo_1");
    } else {
        scheduleOnce([this](float) { fuhuo_2(); }, kFollowUpDelay, "fuhuo_2");
    }
}

void PackageLayer::fly_1() {
    if (followUpDone_) return;
    followUpDone_ = true;
    engine::RefPtr<PackageLayer> keep(this);
    // The HUD charges the sprint's price and starts it after the resume
    // countdown; the offer itself charges nothing.
    const PackageHooks& hooks = PackageHooks::get();
    if (hooks.buySuccess) {
        hooks.buySuccess(true);
    } else {
        engine::log("PackageLayer: no HUD to resume the run with the sprint");
    }
    removeSelf();
}

void PackageLayer::fuhuo_1() {
    if (followUpDone_) return;
    followUpDone_ = true;
    // Closing the holder can release the offer, a child of it, and removeSelf still runs at the
    // end; this reference keeps the object alive until then.
    engine::RefPtr<PackageLayer> keep(this);
    const PackageHooks& hooks = PackageHooks::get();
    // The fail screen goes, and the offer with it.
    if (hooks.removeFailLayer) {
        // The parent is read while the offer still hangs in the tree. The holder closes before the
        // run revives, so the run does not restart under it.
        hooks.removeFailLayer(getParent());
    } else {
        engine::log("PackageLayer: no fail screen to close");
    }
    if (hooks.reliveContinueGame) {
        hooks.reliveContinueGame();
    } else {
        engine::log("PackageLayer: no run to revive");
    }
    removeSelf();
}

void PackageLayer::fuhuo_2() {
    if (followUpDone_) return;
    followUpDone_ = true;
    engine::RefPtr<PackageLayer> keep(this);
    const PackageHooks& hooks = PackageHooks::get();
    if (hooks.removeAccountLayer) {
        hooks.removeAccountLayer(getParent());
    } else {
        engine::log("PackageLayer: no competition tally to close");
    }
    if (hooks.reliveContinueGame) {
        hooks.reliveContinueGame();
    } else {
        engine::log("PackageLayer: no run to revive");
    }
    removeSelf();
}

void PackageLayer::declineAndEndRun() {
    GamedataUI* profile = GamedataUI::getInstance();
    if (profile->getLevelTime(3) > 0) {
        profile->setisfail(true);
        profile->newRecommend = true;
    }
    // The level id is shifted down by one to index the array, so id 1 counts in element 0. The
    // bounds test keeps id 0 and ids past the array's end from writing outside it.
    const int level = Global::getInstance()->getLevelId() - 1;
    if (level >= 0 && level < static_cast<int>(std::size(profile->levelOfferShown))) {
        profile->levelOfferShown[level] += 1;
    }
    const PackageHooks& hooks = PackageHooks::get();
    // The fail screen counts the level's fail as it goes, and the offer goes with it.
    if (hooks.removeFailLayer) {
        hooks.removeFailLayer(getParent());
    } else {
        engine::log("PackageLayer: no fail screen to close");
    }
    if (hooks.overScene) {
        hooks.overScene();
    } else {
        engine::log("PackageLayer: no run to end");
    }
    removeSelf();
}

void PackageLayer::declineToHolderCountdown() {
    // The fail screen's or the tally's countdown goes on.
    if (engine::Node* holder = getParent()) holder->scheduleUpdate();
    removeSelf();
}

void PackageLayer::declineToRun() {
    const PackageHooks& hooks = PackageHooks::get();
    if (hooks.buySuccess) {
        hooks.buySuccess(false);
    } else {
        engine::log("PackageLayer: no HUD to resume the run");
    }
    removeSelf();
}

void PackageLayer::declineToShop(int shopKind) {
    HubScene* hub = GamedataUI::getInstance()->hubScene;
    // Without a hub there is no stage for the shop; the offer still closes, so the player is not
    // left under a layer that swallows touches.
    if (!hub) {
        engine::log("PackageLayer: no hub to open the shop on");
        removeSelf();
        return;
    }
    if (ShopLayer* shop = ShopLayer::createLayer(shopKind)) hub->addChild(shop, 2, ViewShop);
    // The holder is found through getParent, so it must go before removeSelf detaches the offer.
    removeHolderFromHub();
    // The screen that asked went, and the offer with it; should the offer sit
    // elsewhere, it must not stay over the shop.
    removeSelf();
}

void PackageLayer::declineToShopView() {
    HubScene* hub = GamedataUI::getInstance()->hubScene;
    if (!hub) {
        engine::log("PackageLayer: no hub to open the shop on");
        removeSelf();
        return;
    }
    hub->ShowView(ViewShop);
    removeHolderFromHub();
    removeSelf();
}

void PackageLayer::removeHolderFromHub() {
    HubScene* hub = GamedataUI::getInstance()->hubScene;
    engine::Node* holder = getParent();
    // The hub looks the holder up by its tag among its own children, so an offer whose parent sits
    // elsewhere can survive this call; both callers finish with removeSelf for that case.
    if (hub && holder) hub->removeChildByTag(holder->getTag(), true);
}

std::string PackageLayer::getPanelShown() const {
    engine::Node* root = layoutRoot.get();
    for (const char* panel : kPanels) {
        // The search calls UiHelper directly, since widgetNamed would log each absent panel on
        // what is a plain query. The first visible panel in the order of kPanels is the answer,
        // and an empty string means none is visible.
        engine::ui::Widget* widget = root ? engine::ui::UiHelper::findWidgetByName(root, panel) : nullptr;
        if (widget && widget->isVisible()) return panel;
    }
    return std::string();
}
