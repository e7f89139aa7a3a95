/*
 * Runs the menu's resource bar: it builds the bar from its layout, redraws the balances each frame
 * and moves the hub between screens. The bar's own tag is the key to both route tables, so the
 * host has to set it before Return or an add button can lead anywhere. A Return press or the Back
 * key goes through buttonreturn, usually a closing animation, and then NextScene; an add button
 * goes straight to Toshop. Spending is noticed in update by comparing each balance with a baseline
 * held in the profile, which schulecoin later brings level. Labels and decorations missing from
 * the layout stay null and are skipped.
 */
#include "menus/TopLight.h"

#include "app/CommonUseAction.h"
#include "app/GameSound.h"
#include "app/GameTypes.h"
#include "app/GamedataUI.h"
#include "app/HubScene.h"
#include "collection/ShopLayer.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/FadeIn.h"
#include "engine/action/FadeOut.h"
#include "engine/action/MoveBy.h"
#include "engine/action/Place.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/armature/Armature.h"
#include "engine/core/Log.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/Director.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiHelper.h"

#include <cstdio>
#include <string>

using engine::ui::UiHelper;

namespace {

// Looked up on both the running scene and the hub; see shieldIsUp.
constexpr int kShieldTag = 1000;
constexpr int kShopZ = 5;
// The life clock's panel child, and the two spend labels' panels and tags.
constexpr int kClockHolderTag = 138;
constexpr int kCoinSpendHolderTag = 140;
constexpr int kCoinSpendTag = 143;
constexpr int kDiamondSpendHolderTag = 141;
constexpr int kDiamondSpendTag = 145;
// The spend figure holds this long before the baseline follows the balance.
constexpr float kSpendHold = 0.5f;
// Lives above this stop the clock.
constexpr int kClockMaxLives = 4;
constexpr float kPressedScale = 1.05f;

// The host panels the closing step is handed: a child by tag and some of its children.
struct HostPanel {
    // Tag of a direct child of the host; 0 marks an unused entry.
    int child;
    // Unused places are 0. When the first is 0, the child itself is handed over instead of its
    // children.
    int grandchildren[4];
};

// Where Return leads from each bar. A view of 0 takes the screen from
// returnScreen (pre-run screen, level map, competition).
struct Route {
    // The lookup key. routeFor stops at the first match, so each tag should appear once.
    int barTag;
    HostPanel panels[2];
    // A view id, or one of the three special values below, which NextScene resolves from the
    // profile when Return is used.
    int view;
    // The view id doubles as the child's tag on the hub, which is how NextScene finds the screen
    // to remove.
    int removedView;
    // False skips the closing animation and changes the screen at once.
    bool closingStep;
};

// These three share the view field with real view ids, so they must stay different from every id
// used in the table.
constexpr int kByReturnScreen = 0;
constexpr int kByMatchMode = -1;
constexpr int kPetReturn = -2;

// For example, with kRideTag and returnScreen 2, Return animates children 28 and 6 of host child
// 449, shows ViewLevelMap and removes ViewRide.
constexpr Route kRoutes[] = {
    {TopLight::kStartTag, {{222, {11, 61, 171}}, {111, {}}}, kByMatchMode, ViewStart, true},
    {TopLight::kRoleTag, {{200, {11}}, {112, {130}}}, kByReturnScreen, ViewRole, true},
    {TopLight::kShopFromStartTag, {{201, {14, 32}}, {}}, ViewStart, ViewShop, true},
    {TopLight::kShopFromMapTag, {{201, {14, 32}}, {}}, ViewLevelMap, ViewShop, true},
    {TopLight::kShopFromPetTag, {{201, {14, 32}}, {}}, ViewPet, ViewShop, true},
    {TopLight::kShopFromRideTag, {{201, {14, 32}}, {}}, ViewRide, ViewShop, true},
    {TopLight::kShopFromRoleTag, {{201, {14, 32}}, {}}, ViewRole, ViewShop, true},
    {TopLight::kShopFromMatchTag, {{201, {14, 32}}, {}}, ViewMatch, ViewShop, true},
    {TopLight::kMatchTag, {{446, {5, 7, 8}}, {}}, ViewTitle, ViewMatch, true},
    {TopLight::kPetTag, {{115, {10, 19, 5, 6}}, {}}, kPetReturn, ViewPet, true},
    {TopLight::kMapTag, {{}, {}}, ViewTitle, ViewLevelMap, false},
    {TopLight::kRideTag, {{449, {28, 6}}, {}}, kByReturnScreen, ViewRide, true},
};

// Null for a tag without a route; callers then do nothing. The pointer refers to the constant
// table, so it stays valid.
const Route* routeFor(int barTag) {
    for (const Route& r : kRoutes) {
        if (r.barTag == barTag) return &r;
    }
    return nullptr;
}

// The shop kind the add buttons open on each host; the shop's own bars open none.
struct ShopRoute {
    int barTag;
    int shopFrom;
};
// The second number is passed to ShopLayer::createLayer unchanged; the pet bar, for instance,
// opens the shop with 8.
constexpr ShopRoute kShopRoutes[] = {
    {TopLight::kStartTag, 6}, {TopLight::kMapTag, 7},  {TopLight::kPetTag, 8},
    {TopLight::kRideTag, 9},  {TopLight::kRoleTag, 10}, {TopLight::kMatchTag, 11},
};

// Searching backwards from position 0 can match only at the start, so the rest of the string is
// not scanned.
bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

std::string format(const char* f, int a) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, f, a);
    return buffer;
}

// The zero before the minutes is part of the format, which therefore suits times under ten
// minutes. 125 seconds gives 2 and 5, shown as 02:05; 130 gives 02:10.
std::string clockText(int seconds) {
    char buffer[32];
    const int minutes = seconds / 60;
    const int rest = seconds % 60;
    std::snprintf(buffer, sizeof buffer, rest > 9 ? "0%d:%d" : "0%d:0%d", minutes, rest);
    return buffer;
}

// A repeating sequence on a node, if there is one.
void repeat(engine::Node* node, engine::Sequence* steps) {
    if (node) node->runAction(engine::RepeatForever::create(steps));
}

} // namespace

TopLight* TopLight::createLayer() { return BasicLayer::createLayer<TopLight>(); }

// The per-frame update starts only after initf has set up the labels and the clock that it writes
// to.
bool TopLight::init() {
    if (!engine::Layer::init()) return false;
    if (!initf(0)) return false;
    scheduleUpdate();
    return true;
}

bool TopLight::initf(float) {
    engine::ui::Widget* root = BasicLayer::initf("Start_TopUI_1.json");
    if (!root) return false;
    addEventForChildren(root, "Button_");
    const engine::Vec2 p = root->getPosition();
    const engine::Size s = root->getContentSize();
    const float windowHeight = engine::Director::instance().getVisibleSize().height;
    root->setAnchorPoint({0.5f, 0.5f});
    // The anchor is now the centre, so half the size is added to the position. The last term lifts
    // the bar by the window's height beyond 472: a height of 500 raises it by 28, which keeps its
    // distance from the top edge.
    root->setPosition(p.x + s.width / 2, p.y + s.height / 2 + windowHeight - 472);
    addChild(root, 1, kRootTag);

    engine::Node* bar = panel();
    // Gives null when the panel or the child is missing or the child is of another type; later
    // uses of these labels test for that.
    auto label = [bar](const char* name) {
        return bar ? dynamic_cast<engine::ui::AtlasLabel*>(bar->getChildByName(name)) : nullptr;
    };
    life_ = label("AtlasLabel_life");
    coin_ = label("AtlasLabel_coin");
    diamond_ = label("AtlasLabel_diam");
    coinSpend_ = dynamic_cast<engine::ui::Label*>(panelChild(kCoinSpendHolderTag, kCoinSpendTag));
    diamondSpend_ = dynamic_cast<engine::ui::Label*>(panelChild(kDiamondSpendHolderTag, kDiamondSpendTag));
    if (life_) life_->setString(format("%d", GamedataUI::getInstance()->getLifeNum()));
    root->setTouchEnabled(false);

    effects_Add();
    effects_topstar();
    coinAnimation();
    effect_return();

    // The dispatcher drops the listener with the bar.
    auto* keys = engine::KeypadListener::create();
    keys->onKeyReleased = [this](engine::KeyCode key) { onKeyReleased(key); };
    engine::Director::instance().getKeypadDispatcher().addListener(keys, this);
    return true;
}

engine::Node* TopLight::panel() const { return layoutRoot ? layoutRoot->getChildByTag(kPanelTag) : nullptr; }

// Either level may be missing from the layout; the result is then null.
engine::Node* TopLight::panelChild(int tag, int childTag) const {
    engine::Node* bar = panel();
    engine::Node* holder = bar ? bar->getChildByTag(tag) : nullptr;
    return holder ? holder->getChildByTag(childTag) : nullptr;
}

// The balances are read once per frame and used for both the labels and the spend check, so the
// two agree within a frame.
void TopLight::update(float) {
    GamedataUI* profile = GamedataUI::getInstance();
    const int lives = profile->getLifeNum();
    const int coins = profile->getCoinNum();
    const int diamonds = profile->getDiamondNum();
    if (clock_) {
        if (lives > kClockMaxLives) {
            clock_->setVisible(false);
        } else {
            clock_->setVisible(true);
            clock_->setString(clockText(profile->_getSS()));
        }
    }
    if (coin_) coin_->setString(format("%d", coins));
    if (diamond_) diamond_->setString(format("%d", diamonds));
    if (life_) life_->setString(format("%d", lives));
    showSpend(coinSpend_, coins, profile->shownCoins);
    showSpend(diamondSpend_, diamonds, profile->shownDiamonds);
}

// Called every frame for each balance. While the balance is below the baseline the label is
// rewritten, and the gap closes when schulecoin runs; an equal or higher balance leaves the label
// alone.
void TopLight::showSpend(engine::ui::Label* label, int balance, int baseline) {
    if (balance >= baseline) return;
    if (label) {
        // Wide, so a damaged balance far below the baseline cannot overflow.
        const long long spent = static_cast<long long>(baseline) - balance;
        char text[32];
        std::snprintf(text, sizeof text, "-%lld", spent);
        label->setString(text);
        // The gap lasts for many frames, so the previous run is stopped first; otherwise a new
        // animation would pile up on the label each frame.
        label->stopAllActions();
        CommonUseAction::downAction(label);
    }
    // Asked again while pending, it keeps its first time.
    if (!isScheduled("schulecoin")) scheduleOnce([this](float dt) { schulecoin(dt); }, kSpendHold, "schulecoin");
}

// One timer serves both balances, so coins and diamonds are brought level together, whichever of
// them started it.
void TopLight::schulecoin(float) {
    GamedataUI* profile = GamedataUI::getInstance();
    profile->shownCoins = profile->getCoinNum();
    profile->shownDiamonds = profile->getDiamondNum();
}

// Only a touch that ends on the button acts; a cancelled one just undoes the enlargement.
void TopLight::menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* widget = dynamic_cast<engine::ui::Widget*>(sender);
    if (!widget) return;
    switch (type) {
    case engine::ui::TouchEventType::Began:
        widget->setScale(kPressedScale);
        break;
    case engine::ui::TouchEventType::Ended:
        GameSound::getInstance()->PlayEffect("ui_clickbutton.mp3");
        buttonEvent(widget, widget->getName(), false);
        widget->setScale(1.0f);
        break;
    case engine::ui::TouchEventType::Cancelled:
        widget->setScale(1.0f);
        break;
    case engine::ui::TouchEventType::Moved:
        break;
    }
}

// Names are matched by prefix, so a suffix in the layout does no harm. The three add buttons lead
// to the same shop, chosen by the bar's tag.
void TopLight::buttonEvent(engine::ui::Widget*, const std::string& name, bool) {
    if (startsWith(name, "Button_Return")) buttonreturn();
    if (startsWith(name, "Button_Addl") || startsWith(name, "Button_Addc") || startsWith(name, "Button_Addd")) {
        Toshop(getTag());
    }
}

void TopLight::buttonreturn() {
    const Route* route = routeFor(getTag());
    if (!route) return;
    const int tag = getTag();
    if (!route->closingStep) {
        NextScene(tag);
        return;
    }
    engine::Node* host = getParent();
    // Slots left null mean that there is nothing more to animate. On the start screen, child 222
    // fills three slots with its children 11, 61 and 171, and child 111 goes into the fourth
    // itself.
    engine::Node* handed[6] = {};
    int n = 0;
    for (const HostPanel& p : route->panels) {
        engine::Node* child = host && p.child ? host->getChildByTag(p.child) : nullptr;
        if (!child) continue;
        for (int g : p.grandchildren) {
            // A missing grandchild still takes its slot, as null, while a missing child above
            // takes none.
            if (g && n < 6) handed[n++] = child->getChildByTag(g);
        }
        if (p.grandchildren[0] == 0 && n < 6) handed[n++] = child;
    }
    // The callback runs later, when the bar may already be gone; the weak reference then turns it
    // into nothing.
    engine::WeakRef<TopLight> self(this);
    CommonUseAction::closeWindowRadeAction(handed[0], handed[1], handed[2], handed[3], handed[4], handed[5], this,
                                           [self, tag] {
                                               if (TopLight* bar = self.get()) bar->NextScene(tag);
                                           });
}

void TopLight::NextScene(int tag) {
    const Route* route = routeFor(tag);
    HubScene* hub = GamedataUI::getInstance()->hubScene;
    if (!route || !hub) return;
    GamedataUI* profile = GamedataUI::getInstance();
    int view = route->view;
    if (view == kByMatchMode) {
        // From the pre-run screen, Return goes to the competition in match mode and to the level
        // map otherwise.
        view = profile->matchMode ? ViewMatch : ViewLevelMap;
    } else if (view == kPetReturn) {
        view = profile->returnScreen == 1 ? ViewStart : ViewLevelMap;
    } else if (view == kByReturnScreen) {
        switch (profile->returnScreen) {
        case 1: view = ViewStart; break;
        case 2: view = ViewLevelMap; break;
        case 3: view = ViewMatch; break;
        default:
            // No screen to go back to: the level map, rather than an empty hub.
            engine::log("TopLight: returnScreen %d names no screen; back to the level map", profile->returnScreen);
            view = ViewLevelMap;
            break;
        }
    }
    // The bar sits inside the view removed below. Without these references that removal could
    // destroy the bar, or the hub, while this method is still running.
    engine::RefPtr<TopLight> keep(this);
    engine::RefPtr<HubScene> keepHub(hub);
    hub->ShowView(view);
    hub->removeChildByTag(route->removedView, true);
}

// A tag without an entry, such as those of the shop's own bars, runs through the loop and does
// nothing.
void TopLight::Toshop(int tag) {
    HubScene* hub = GamedataUI::getInstance()->hubScene;
    engine::Node* host = getParent();
    if (!hub || !host) return;
    for (const ShopRoute& r : kShopRoutes) {
        if (r.barTag != tag) continue;
        ShopLayer* shop = ShopLayer::createLayer(r.shopFrom);
        // Checked before the host is touched, so a failure leaves the current screen in place.
        if (!shop) {
            engine::log("TopLight: the shop could not be created");
            return;
        }
        engine::RefPtr<TopLight> keep(this);
        engine::RefPtr<HubScene> keepHub(hub);
        // The shop is given the tag ViewShop because Return from the shop removes it by that tag.
        hub->addChild(shop, kShopZ, ViewShop);
        hub->removeChildByTag(host->getTag(), true);
        return;
    }
}

bool TopLight::shieldIsUp() const {
    engine::Scene* running = engine::Director::instance().getRunningScene();
    HubScene* hub = GamedataUI::getInstance()->hubScene;
    return (running && running->getChildByTag(kShieldTag)) || (hub && hub->getChildByTag(kShieldTag));
}

void TopLight::onKeyReleased(engine::KeyCode key) {
    // Under the shield an animation must finish first (an adventure start has
    // just charged its life); a key now would leave every touch swallowed.
    if (shieldIsUp()) return;
    if (key == engine::KeyCode::Back) buttonreturn();
    // The menu key would pause the engine with nothing to resume it, so it does nothing here.
}

void TopLight::effects_Add() {
    using namespace engine;
    Node* top = layoutRoot ? UiHelper::findWidgetByName(layoutRoot.get(), "Image_Top") : nullptr;
    if (!top) return;
    if (Node* lifeImage = UiHelper::findWidgetByName(top, "Image_Life")) {
        if (Sprite* glow = Sprite::create("sprite_life.png")) {
            glow->setPosition(57, 47);
            glow->setOpacity(200);
            lifeImage->addChild(glow);
            repeat(glow, Sequence::create(FadeIn::create(0.01f), ScaleTo::create(0.2f, 1.05f),
                                          ScaleTo::create(0.2f, 1.0f), FadeOut::create(0.1f),
                                          DelayTime::create(1.1f)));
        }
    }
    Node* first = UiHelper::findWidgetByName(top, "Button_Addl");
    // All three rings are placed by the first add button's size. If that button is missing the
    // size is zero and only the offsets -3 and 2 remain.
    const Size firstSize = first ? first->getContentSize() : Size{};
    for (const char* name : {"Button_Addl", "Button_Addc", "Button_Addd"}) {
        Node* button = UiHelper::findWidgetByName(top, name);
        if (!button) continue;
        if (Sprite* ring = Sprite::create("Add_effect.png")) {
            ring->setPosition(firstSize.width / 2 - 3, firstSize.height / 2 + 2);
            button->addChild(ring);
            // The spawn lasts as long as its longer part, 0.8 seconds. The scale returns to 1 in
            // no time while the ring is faded out, so the jump is not seen.
            repeat(ring, Sequence::create(FadeIn::create(0.01f),
                                          Spawn::create(ScaleTo::create(0.65f, 1.3f), FadeOut::create(0.8f)),
                                          ScaleTo::create(0, 1.0f), DelayTime::create(1.0f)));
        }
        repeat(button, Sequence::create(ScaleTo::create(0.2f, 1.07f), ScaleTo::create(0.6f, 1.0f),
                                        DelayTime::create(1.0f)));
    }
}

void TopLight::effects_topstar() {
    using namespace engine;
    if (Node* holder = panel() ? panel()->getChildByTag(kClockHolderTag) : nullptr) {
        clock_ = TextLabel::create("", "", 30);
        if (clock_) {
            clock_->setColor(Color3B{255, 255, 255});
            clock_->setPosition(80, -5);
            // Hidden until the first update decides by the number of lives.
            clock_->setVisible(false);
            holder->addChild(clock_, 5, kClockTag);
        }
    }
    Node* top = layoutRoot ? UiHelper::findWidgetByName(layoutRoot.get(), "Image_Top") : nullptr;
    if (!top) return;
    struct Star {
        const char* image;
        // Points at the member to fill; a star that cannot be made leaves its member null, and
        // repeat and starPSchange skip it.
        Node** slot;
    } stars[] = {{"Image_Coin", &coinStar_}, {"Image_Diamond", &diamondStar_}, {"Image_Life", &lifeStar_}};
    for (Star& s : stars) {
        Node* holder = UiHelper::findWidgetByName(top, s.image);
        Sprite* star = holder ? Sprite::create("Star_Start.png") : nullptr;
        if (!star) continue;
        star->setScale(0.3f);
        holder->addChild(star, 200);
        *s.slot = star;
    }
    // The stars run in step, and each one's callback moves all three. From the second round on,
    // the move comes when they have shrunk to scale 0, so they seem to vanish and reappear
    // elsewhere.
    for (Node* star : {coinStar_, diamondStar_, lifeStar_}) {
        repeat(star, Sequence::create(CallFunc::create(CommonUseAction::bind(this, &TopLight::starPSchange)),
                                      ScaleTo::create(0.2f, 0.5f), ScaleTo::create(0.2f, 0), DelayTime::create(0.4f)));
    }
}

// The ranges differ per star, and each is relative to the picture that holds it.
void TopLight::starPSchange() {
    if (coinStar_) coinStar_->setPosition(getRandom(10, 90), getRandom(10, 80));
    if (diamondStar_) diamondStar_->setPosition(getRandom(10, 90), getRandom(10, 74));
    if (lifeStar_) lifeStar_->setPosition(getRandom(20, 90), getRandom(10, 94));
}

void TopLight::coinAnimation() {
    engine::Node* image = layoutRoot ? UiHelper::findWidgetByName(layoutRoot.get(), "Image_Coin") : nullptr;
    engine::Armature* coin = image ? engine::Armature::create("CoinAn") : nullptr;
    if (!coin) return;
    coin->getAnimation()->play("Animation1");
    coin->setAnchorPoint({0, 0});
    coin->setPosition(0, 0);
    // Order 1 keeps the coin beneath its star, which is added at 200.
    image->addChild(coin, 1);
}

void TopLight::effect_return() {
    using namespace engine;
    Node* button = layoutRoot ? UiHelper::findWidgetByName(layoutRoot.get(), "Button_Return") : nullptr;
    Sprite* sweep = button ? Sprite::create("Return_effect.png") : nullptr;
    if (!sweep) return;
    sweep->setOpacity(160);
    sweep->setAnchorPoint({0, 0});
    sweep->setPosition(0, -8);
    button->addChild(sweep);
    // The move is relative, so Place has to put the picture back while it is faded out; without it
    // each round would start 70 further right. One round takes 3 seconds.
    repeat(sweep, Sequence::create(FadeIn::create(0.01f), MoveBy::create(0.18f, Vec2(70, 0)), FadeOut::create(0.01f),
                                   Place::create(Vec2(0, -8)), DelayTime::create(2.8f)));
}
