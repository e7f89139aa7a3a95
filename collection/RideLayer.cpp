/*
 * Runs a screen with three mounts in a list and a panel for the selected one, where it can be
 * unlocked, equipped and levelled up. init builds the layout, attaches the effects and selects an
 * equipped mount if there is one. After that, update redraws prices, buttons, bars and labels from
 * the profile every frame, so the button handlers mainly change currentRide or write the profile.
 * The equipped tick and the list highlight are the parts that handlers also switch directly.
 * Mounts count from 1 to 3 here, while the profile's equipped flags use that number plus 2.
 */
#include "collection/RideLayer.h"

#include "app/CommonUseAction.h"
#include "app/GameSound.h"
#include "app/GameTypes.h"
#include "app/GamedataUI.h"
#include "collection/CollectionHooks.h"
#include "collection/PackageLayer.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/FadeIn.h"
#include "engine/action/FadeOut.h"
#include "engine/action/MoveBy.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/RotateBy.h"
#include "engine/action/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiHelper.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

using engine::ui::UiHelper;

namespace {

// Holds what differs between the mounts, so the code picks row n - 1 for mount n instead of
// branching. The names and the list tags must match the layout file.
struct Mount {
    const char* button;
    const char* gray;
    const char* picture;
    // The list entry, its child that holds the cover and takes the light.
    int entryTag;
    int coverHolderTag;
    int lightTag;
    int price;
    // Decides both which balance SetRideLock charges and which currency icon update shows.
    bool priceInCoins;
    // The label shows this text while the purchase charges price, so the two have to be changed
    // together.
    const char* priceText;
    const char* movement;
    engine::Vec2 at;
    // This animation and the picture below are shown together, for the selected mount only.
    int animationTag;
    int pictureTag;
    // The bar factors: magnet, drop chance, giant, sprint, ladder, level.
    float factors[6];
};

// A factor is the percentage of the bar per unit, so 100 divided by it is the value that fills the
// bar. For the first mount 14.286 means full at about 7, and its level factor 1.6668 means full at
// level 60; the other two fill the level bar at 80 and 100.
constexpr Mount kMounts[3] = {
    {"Button_ride1", "Image_gray1", "Image_ride1", 30, 31, 90, 8888, true, "8888", "zuoji2", {730, 105}, 100, 104,
     {14.286f, 2.381f, 14.286f, 45.455f, 15.385f, 1.6668f}},
    {"Button_ride2", "Image_gray2", "Image_ride2", 36, 37, 91, 50, false, "50", "zuoji3", {730, 155}, 101, 105,
     {9.091f, 1.786f, 9.091f, 22.223f, 9.524f, 1.25f}},
    {"Button_ride3", "Image_gray3", "Image_ride3", 39, 40, 92, 200, false, "200", "zuoji1", {730, 250}, 102, 106,
     {6.667f, 1.4286f, 6.667f, 14.493f, 6.897f, 1.0f}},
};

// The holders of "ProgressBar_1" to "ProgressBar_6" in the bar group.
constexpr int kBarHolders[6] = {14, 18, 20, 22, 24, 26};
// Shown with the cost label below the top level.
constexpr int kCostCompanions[2] = {87, 162};
// Both offer levels lie above the layout at z 1 and the top light at z 2.
constexpr int kOfferZ = 5;
constexpr int kFullLevelOfferZ = 100;
constexpr float kPressedScale = 1.05f;

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The longest int, -2147483648, takes 11 characters and the terminator, so 16 are enough.
std::string number(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

// The cast gives null for a missing node or one of another type, and nothing happens. Callers can
// therefore pass lookup results unchecked, as they can with show below.
void setText(engine::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<engine::ui::AtlasLabel*>(node)) label->setString(text);
}

void show(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

} // namespace

RideLayer::~RideLayer() {
    // Stops the frame updates before the children they draw on are removed.
    unscheduleUpdate();
    removeAllChildren();
}

RideLayer* RideLayer::createLayer() { return BasicLayer::createLayer<RideLayer>(); }

bool RideLayer::init() {
    if (!BasicLayer::init()) return false;
    // The bar is optional: without one the screen is still built.
    if (engine::Node* bar = CollectionHooks::topLight("RideLayer")) addChild(bar, 2, TagTopLight);
    return initf(0);
}

bool RideLayer::initf(float) {
    layout = BasicLayer::initf("RideLayerUI_1.json");
    if (!layout) return false;
    addEventForChildren(layout, "Button_");
    const engine::Vec2 p = layout->getPosition();
    const engine::Size s = layout->getContentSize();
    const float height = engine::Director::instance().getVisibleSize().height;
    layout->setAnchorPoint({0.5f, 0.5f});
    // Adding half the size makes up for an anchor moved from the lower left corner to the middle.
    // The last term shifts the layout with the screen height: nothing at 480, 80 units up at 640.
    layout->setPosition(p.x + s.width / 2, p.y + s.height / 2 + (height - 480) / 2);
    layout->setTouchEnabled(false);

    engine::Node* scrow = UiHelper::findWidgetByName(layout, "Image_scrow");
    rideList = scrow ? dynamic_cast<engine::ui::ScrollView*>(UiHelper::findWidgetByName(scrow, "ScrollView_Role")) : nullptr;
    if (rideList) rideList->setClippingEnabled(true);

    // Needs rideList, which is set just above, because the lights are hung into its entries.
    Roleeffect();
    addChild(layout, 1, TagLayout);
    // These levels fit what is added to the panel later: the particles go in at 0, below the bars,
    // the shadow at 3 and the mount animations at 4.
    for (int tag : {TagBars, 43, TagMaxLevel}) {
        if (engine::Node* child = panelChild(tag)) child->setLocalZOrder(2);
    }
    for (int tag : {TagGo, TagUnlock, TagLevelUp, TagFullLevel}) {
        if (engine::Node* child = panelChild(tag)) child->setLocalZOrder(3);
    }
    scheduleUpdate();
    rotateeffect();
    Effects();
    // Has to follow Roleeffect, since it switches the lights created there.
    setLoadFile();
    Uplevel_effect();
    return true;
}

engine::Node* RideLayer::getPanel() const { return layout ? layout->getChildByTag(TagPanel) : nullptr; }

// Gives null when the layout, the panel or the child is missing, which show and setText accept.
engine::Node* RideLayer::panelChild(int tag) const {
    engine::Node* panel = getPanel();
    return panel ? panel->getChildByTag(tag) : nullptr;
}

// The range test guards the table index, so a number outside 1 to 3 gives null instead of reading
// past the rows.
engine::Node* RideLayer::grayCover(int mount) const {
    if (!rideList || mount < 1 || mount > 3) return nullptr;
    engine::Node* entry = rideList->getChildByTag(kMounts[mount - 1].entryTag);
    engine::Node* holder = entry ? entry->getChildByTag(kMounts[mount - 1].coverHolderTag) : nullptr;
    return holder ? UiHelper::findWidgetByName(holder, kMounts[mount - 1].gray) : nullptr;
}

// Null until Roleeffect has added the light, and afterwards too if the light could not be created.
engine::Node* RideLayer::listLight(int mount) const {
    if (!rideList || mount < 1 || mount > 3) return nullptr;
    engine::Node* entry = rideList->getChildByTag(kMounts[mount - 1].entryTag);
    engine::Node* holder = entry ? entry->getChildByTag(kMounts[mount - 1].coverHolderTag) : nullptr;
    return holder ? holder->getChildByTag(kMounts[mount - 1].lightTag) : nullptr;
}

void RideLayer::Roleeffect() {
    for (int n = 1; n <= 3; ++n) {
        if (!rideList) break;
        engine::Node* entry = rideList->getChildByTag(kMounts[n - 1].entryTag);
        engine::Node* holder = entry ? entry->getChildByTag(kMounts[n - 1].coverHolderTag) : nullptr;
        engine::Armature* light = holder ? engine::Armature::create("guangtiao") : nullptr;
        if (!light) continue;
        light->setAnchorPoint({0, 0});
        light->setPosition(-10, -10);
        // Starts with the first entry lit; setLoadFile moves the light if another mount is
        // equipped.
        light->setVisible(n == 1);
        light->setOpacity(255);
        holder->addChild(light, 1, kMounts[n - 1].lightTag);
    }
    // The call comes before the delay, so the lights play as soon as the action starts and then
    // again every 3 seconds.
    runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::CallFunc::create(CommonUseAction::bind(this, &RideLayer::playAN)), engine::DelayTime::create(3.0f))));
}

// Restarts the hidden lights as well, so a newly selected entry shows one that is in step with the
// others.
void RideLayer::playAN() {
    for (int n = 1; n <= 3; ++n) {
        if (auto* light = dynamic_cast<engine::Armature*>(listLight(n))) light->getAnimation()->play("Animation1");
    }
}

void RideLayer::rotateeffect() {
    engine::Node* panel = getPanel();
    if (!panel) return;
    if (engine::ParticleSystem* particles = engine::ParticleSystem::create("ROTATELIGHT1.plist")) {
        particles->setPosition(890, 483);
        particles->setScale(1.2f);
        panel->addChild(particles, 0);
    }
    // All three animations are created now and keep playing at their own positions. update only
    // switches which one is visible, so selecting a mount loads nothing.
    for (const Mount& m : kMounts) {
        engine::Armature* mount = engine::Armature::create("zuoji1daiji");
        if (!mount) continue;
        mount->setAnchorPoint({0, 0});
        mount->getAnimation()->play(m.movement);
        mount->setPosition(m.at);
        panel->addChild(mount, 4, m.animationTag);
    }
    if (engine::Sprite* shadow = engine::Sprite::create("bg_Shadow.png")) {
        shadow->setPosition(900, 285);
        shadow->setOpacity(150);
        shadow->setScale(0.9f, 0.8f);
        panel->addChild(shadow, 3);
    }
}

// The effect is kept in a member so that costCoinUpRide can replay it. If it cannot be created the
// member is null and levelling up works without it.
void RideLayer::Uplevel_effect() {
    engine::Node* panel = getPanel();
    levelUpEffect = panel ? engine::Armature::create("shengjitexiao") : nullptr;
    if (!levelUpEffect) return;
    levelUpEffect->setPosition(900, 375);
    panel->addChild(levelUpEffect, 4, TagLevelUpEffect);
}

void RideLayer::Effects() { decorateUpgradeButtons(getPanel()); }

void RideLayer::decorateUpgradeButtons(engine::Node* panel) {
    if (!panel) return;
    // One row per button: start points of its two sparkles, the four path values for MyPathFun,
    // and the start, height scale and stroke of its light.
    struct Decoration {
        const char* button;
        engine::Vec2 sparkles[2];
        float path[4];
        engine::Vec2 lightAt;
        float lightScaleY;
        // Taken off the button's width to get the length of the sweep: 150 on a button 400 wide
        // leaves a stroke of 250.
        float strokeLess;
    };
    static const Decoration kDecorations[2] = {
        {"Button_full_level", {{3, 13}, {282, 109}}, {28, 65, 215, 20}, {40, 13}, 0.8f, 150},
        {"Button_unlock", {{25, 13}, {308, 112}}, {30, 70, 240, 20}, {40, 10}, 1.0f, 125},
    };
    for (const Decoration& d : kDecorations) {
        engine::Node* button = UiHelper::findWidgetByName(panel, d.button);
        if (!button) continue;
        for (int i = 0; i < 2; ++i) {
            engine::Sprite* sparkle = engine::Sprite::create("LittleLight.png");
            if (!sparkle) continue;
            sparkle->setScale(0.4f, 0.3f);
            sparkle->setPosition(d.sparkles[i]);
            button->addChild(sparkle);
            // The second sparkle runs the same path with all signs turned, from the opposite
            // corner. On the first button one goes from (3, 13) over (23, 78) and (51, 106) to
            // (266, 106), the other from (282, 109) over (262, 44) and (234, 16) to (19, 16).
            const float sign = i == 0 ? 1.0f : -1.0f;
            MyPathFun(sparkle, sign * d.path[0], sign * d.path[1], sign * d.path[2], sign * d.path[3]);
        }
        if (engine::Sprite* light = engine::Sprite::create("light_up.png")) {
            light->setAnchorPoint({0, 0});
            light->setOpacity(0);
            light->setPosition(d.lightAt);
            light->setScale(1.0f, d.lightScaleY);
            button->addChild(light);
            lightSweep(light, button->getContentSize().width - d.strokeLess, d.lightAt);
        }
    }
}

// Moves the sparkle by {d, b}, {a, a} and {c, 0}, then by the same steps negated, so each round
// ends where it began and the endless loop does not drift. The turns add up to 180 degrees per
// half, a full circle per round. A changed step needs its counterpart changed too.
void RideLayer::MyPathFun(engine::Node* sparkle, float a, float b, float c, float d) {
    if (!sparkle) return;
    using namespace engine;
    sparkle->runAction(RepeatForever::create(Sequence::create(
        RotateBy::create(0.01f, 105), MoveBy::create(0.45f, {d, b}), RotateBy::create(0.01f, 30),
        MoveBy::create(0.1f, {a, a}), RotateBy::create(0.01f, 45), MoveBy::create(1.3f, {c, 0}),
        RotateBy::create(0.01f, 105), MoveBy::create(0.45f, {-d, -b}), RotateBy::create(0.01f, 30),
        MoveBy::create(0.1f, {-a, -a}), RotateBy::create(0.01f, 45), MoveBy::create(1.3f, {-c, 0}))));
}

// The light is visible for about 0.65 of each 3.5 seconds. It returns with an absolute move, so
// back must be the position it was placed at, and small errors cannot add up over the rounds.
void RideLayer::lightSweep(engine::Node* light, float stroke, engine::Vec2 back) {
    if (!light) return;
    using namespace engine;
    light->runAction(RepeatForever::create(Sequence::create(FadeIn::create(0.01f), MoveBy::create(0.3f, {stroke, 0}),
                                                            MoveTo::create(0.35f, back), FadeOut::create(0.01f),
                                                            DelayTime::create(2.8f))));
}

void RideLayer::setLoadFile() {
    // These are the pictureTag values of kMounts; at z 100 the pictures lie over the panel's other
    // children placed here.
    for (int tag : {104, 105, 106}) {
        if (engine::Node* picture = panelChild(tag)) picture->setLocalZOrder(100);
    }
    GamedataUI* profile = GamedataUI::getInstance();
    engine::Node* go = panelChild(TagGo);
    engine::Node* yes = go ? go->getChildByTag(TagYes) : nullptr;
    bool anyEquipped = false;
    for (int n = 1; n <= 3; ++n) anyEquipped = anyEquipped || profile->Is_Role_Ride_Go(n + 2);
    show(yes, anyEquipped);
    // The first equipped mount becomes the selection. With none equipped, currentRide and the list
    // highlight stay as they were set up.
    for (int n = 1; n <= 3; ++n) {
        if (!profile->Is_Role_Ride_Go(n + 2)) continue;
        currentRide = n;
        highlight(n);
        break;
    }
}

// Lights the given entry and uncovers it while the other two go dark and gray, so exactly one
// entry looks selected.
void RideLayer::highlight(int mount) {
    for (int n = 1; n <= 3; ++n) {
        show(listLight(n), n == mount);
        show(grayCover(n), n != mount);
    }
}

void RideLayer::onEnter() {
    BasicLayer::onEnter();
    CommonUseAction::showWindowRadeAction(getPanel(), nullptr, nullptr, layout ? layout->getChildByTag(TagListSide) : nullptr);
}

void RideLayer::onExit() { BasicLayer::onExit(); }

void RideLayer::menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* widget = dynamic_cast<engine::ui::Widget*>(sender);
    if (!widget) return;
    const int tag = widget->getTag();
    scaleButtonOnTouch(sender, type, kPressedScale, 1.0f, tag == TagUnlock || tag == TagLevelUp || tag == TagFullLevel);
}

// Names are matched by prefix. The selection is handled first, and the other buttons then act on
// the mount in currentRide.
void RideLayer::buttonEvent(engine::ui::Widget*, const std::string& name, bool) {
    GameSound::getInstance()->PlayEffect("ui_clickbutton.mp3");
    GamedataUI* profile = GamedataUI::getInstance();
    engine::Node* go = panelChild(TagGo);
    engine::Node* yes = go ? go->getChildByTag(TagYes) : nullptr;
    for (int n = 1; n <= 3; ++n) {
        if (!startsWith(name, kMounts[n - 1].button)) continue;
        currentRide = n;
        // rideId() must follow the new currentRide here. The tick has to be set in both directions
        // at this point, because reload only ever turns it on.
        show(yes, profile->Is_Role_Ride_Go(rideId()));
        engine::Node* cover = grayCover(n);
        // A visible cover means the entry is not the highlighted one; pressing the selected entry
        // again changes nothing in the list.
        if (cover && cover->isVisible()) highlight(n);
    }
    if (startsWith(name, "Button_Go") && !profile->Is_Role_Ride_Lock(rideId())) SetGoButton(yes);
    if (startsWith(name, "Button_levelup")) {
        // Recorded before levelUp spends anything, so it holds the balance from before the
        // purchase.
        profile->shownCoins = profile->getCoinNum();
        levelUp();
    }
    // Charges one fixed price and jumps to the top level whatever the present level is.
    // SetButtonVisable shows this button only for an unlocked mount below its top level.
    if (startsWith(name, "Button_full_level")) {
        const int diamonds = profile->getDiamondNum();
        if (diamonds >= FullLevelPrice) {
            profile->setDiamondNum(diamonds - FullLevelPrice);
            profile->setRole_Ride_LV(rideId(), profile->roleRideMaxLv[rideId()]);
        } else {
            openOffer(kFullLevelOfferZ);
        }
    }
    if (startsWith(name, "Button_unlock")) {
        // Both balances are recorded, as the mount's row decides which of them SetRideLock
        // charges.
        profile->shownCoins = profile->getCoinNum();
        profile->shownDiamonds = profile->getDiamondNum();
        SetRideLock();
    }
}

void RideLayer::openOffer(int z) {
    PackageLayer* offer = PackageLayer::createLayer(OfferKind);
    if (!offer) {
        engine::log("RideLayer: the gift-pack offer could not be created");
        return;
    }
    addChild(offer, z, TagOffer);
}

// With a second argument Is_Role_Ride_Go writes the flag instead of reading it. Writing all three
// flags in one go leaves exactly one mount equipped; selecting mount 2 sets id 4 and clears 3 and
// 5.
void RideLayer::equipOnly() {
    GamedataUI* profile = GamedataUI::getInstance();
    for (int n = 1; n <= 3; ++n) profile->Is_Role_Ride_Go(n + 2, n == currentRide);
}

void RideLayer::SetRideLock() {
    GamedataUI* profile = GamedataUI::getInstance();
    const Mount& m = kMounts[currentRide - 1];
    const int balance = m.priceInCoins ? profile->getCoinNum() : profile->getDiamondNum();
    // An exact balance is enough: 8888 coins buy the first mount and leave 0. One coin less opens
    // the offer and changes nothing in the profile.
    if (balance < m.price) {
        openOffer(kOfferZ);
        return;
    }
    if (m.priceInCoins) {
        profile->setCoinNum(balance - m.price);
    } else {
        profile->setDiamondNum(balance - m.price);
    }
    GameSound::getInstance()->PlayEffect("ui_unlocked.ogg");
    // Writing false removes the lock. The new mount is equipped at once, and the next update shows
    // its tick through reload.
    profile->Is_Role_Ride_Lock(rideId(), false);
    equipOnly();
}

// The tick's visibility is the state being toggled: hidden means equip the selected mount and drop
// the others, visible means take it off. Tick and flag must change together, because reload shows
// the tick again on the next frame while the flag is set.
void RideLayer::SetGoButton(engine::Node* yes) {
    if (!yes) return;
    GamedataUI* profile = GamedataUI::getInstance();
    if (!yes->isVisible()) {
        yes->setVisible(true);
        equipOnly();
        return;
    }
    yes->setVisible(false);
    if (profile->Is_Role_Ride_Go(rideId())) profile->Is_Role_Ride_Go(rideId(), false);
}

void RideLayer::levelUp() { costCoinUpRide(); }

void RideLayer::costCoinUpRide() {
    GamedataUI* profile = GamedataUI::getInstance();
    const int level = profile->getRole_Ride_LV(rideId());
    // A mount at or above its top level returns before anything is charged.
    if (level >= profile->roleRideMaxLv[rideId()]) return;
    // The price is that of the level being left: the first mount at level 5 pays 100 * 5 + 80 =
    // 580 coins to reach level 6.
    const int cost = getcostEachLevel(currentRide, level);
    const int coins = profile->getCoinNum();
    if (coins < cost) {
        openOffer(kOfferZ);
        return;
    }
    profile->setCoinNum(coins - cost);
    GameSound::getInstance()->PlayEffect("ui_levelup.mp3");
    if (levelUpEffect) levelUpEffect->getAnimation()->play("Animation1");
    profile->setRole_Ride_LV(rideId(), level + 1);
}

// Takes the mount number 1 to 3, not the profile's id: id 3 belongs to the first mount but would
// be priced as the third. At level 3 the mounts cost 380, 440 and 600; any other position costs 0.
int RideLayer::getcostEachLevel(int position, int level) {
    // Wide, so a damaged level cannot overflow; a level below 1 costs what level 1 does.
    const long long l = std::max(level, 1);
    long long cost = 0;
    switch (position) {
    case 1: cost = 100 * l + 80; break;
    case 2: cost = 200 + 120 * (l - 1); break;
    case 3: cost = 300 + 150 * (l - 1); break;
    default: return 0;
    }
    // Capped before the narrowing, so a huge level gives the largest int instead of a wrapped,
    // possibly negative price.
    return static_cast<int>(std::min<long long>(cost, INT_MAX));
}

// Writes one decimal with a colon in place of the point: 1.8 becomes 18 and then "1:8", and 7
// becomes "7:0".
std::string RideLayer::tenths(float value) {
    // The stored floats sit just off their tenths (1.8 is 1.79999...): round, then split.
    const long long t = std::llround(static_cast<double>(value) * 10);
    char text[48];
    // The remainder of a negative number is negative too; llabs keeps a second minus sign out, so
    // -1.8 gives "-1:8".
    std::snprintf(text, sizeof text, "%lld:%lld", t / 10, std::llabs(t % 10));
    return text;
}

void RideLayer::update(float) {
    GamedataUI* profile = GamedataUI::getInstance();
    reload();
    const int level = profile->getRole_Ride_LV(rideId());
    setText(panelChild(TagCost), number(getcostEachLevel(currentRide, level)));

    // The row index relies on currentRide staying within 1 to 3.
    const Mount& m = kMounts[currentRide - 1];
    const bool locked = profile->Is_Role_Ride_Lock(rideId());
    engine::Node* panel = getPanel();
    engine::Node* badge = panel ? UiHelper::findWidgetByName(panel, "Image_cost") : nullptr;
    engine::Node* priceLabel = panel ? UiHelper::findWidgetByName(panel, "AtlasLabel_costlock") : nullptr;
    show(badge, locked);
    show(priceLabel, locked);
    // Icon and price text are set only while the mount is locked; otherwise the badge and label
    // around them are hidden.
    if (locked) {
        show(badge ? UiHelper::findWidgetByName(badge, "Image_coin") : nullptr, m.priceInCoins);
        show(badge ? UiHelper::findWidgetByName(badge, "Image_diamond") : nullptr, !m.priceInCoins);
        setText(priceLabel, m.priceText);
    }
    for (int n = 1; n <= 3; ++n) {
        show(panelChild(kMounts[n - 1].animationTag), n == currentRide);
        show(panelChild(kMounts[n - 1].pictureTag), n == currentRide);
    }
    SetButtonVisable();

    const BuffTime b = profile->getbuffTime(rideId());
    // The order must match Mount::factors and kBarHolders, since one index runs through all three
    // and also gives the bar's number.
    const float values[6] = {b.magnetTime, b.dropChance, b.giantTime, b.sprintTime, b.ladderTime,
                             static_cast<float>(level)};
    engine::Node* bars = panelChild(TagBars);
    for (int i = 0; i < 6; ++i) {
        engine::Node* holder = bars ? bars->getChildByTag(kBarHolders[i]) : nullptr;
        auto* bar = holder ? dynamic_cast<engine::ui::LoadingBar*>(
                                 UiHelper::findWidgetByName(holder, "ProgressBar_" + std::to_string(i + 1)))
                           : nullptr;
        // Values beyond a full bar are capped. For the first mount a magnetTime of 3.5 gives about
        // 50 percent, and 8 would give 114 and shows 100.
        if (bar) bar->setPercent(std::min(values[i] * m.factors[i], 100.0f));
    }
    setText(panelChild(TagLevel), number(level));
    setText(panelChild(TagMaxLevel), number(profile->roleRideMaxLv[rideId()]));
    setProperty();
}

void RideLayer::reload() {
    GamedataUI* profile = GamedataUI::getInstance();
    engine::Node* go = panelChild(TagGo);
    // Only turns the tick on; hiding it is left to setLoadFile, buttonEvent and SetGoButton.
    if (profile->Is_Role_Ride_Go(rideId())) show(go ? go->getChildByTag(TagYes) : nullptr, true);
    engine::Node* check = rideList ? UiHelper::findWidgetByName(rideList, "Image_duihao") : nullptr;
    if (!check) return;
    check->setAnchorPoint({1, 1});
    for (int n = 1; n <= 3; ++n) {
        if (!profile->Is_Role_Ride_Go(n + 2)) continue;
        engine::Node* picture = UiHelper::findWidgetByName(rideList, kMounts[n - 1].picture);
        if (!picture) break;
        const engine::Vec2 p = picture->getPosition();
        const engine::Size s = picture->getContentSize();
        // With its anchor at the upper right, the check mark sits in that corner of a picture
        // anchored at its middle, 6 units inwards. A picture of 120 by 90 at (100, 80) puts it at
        // (154, 125).
        check->setPosition(p.x + s.width / 2 - 6, p.y + s.height / 2);
        check->setVisible(true);
        return;
    }
    // Reached when no mount is equipped or the equipped one's picture is not found.
    check->setVisible(false);
}

// A locked mount offers only the unlock button. An unlocked one gets the equip button, plus both
// upgrade buttons and the cost while it is below its top level.
void RideLayer::SetButtonVisable() {
    GamedataUI* profile = GamedataUI::getInstance();
    const bool locked = profile->Is_Role_Ride_Lock(rideId());
    // A stored level above the top also counts as reached, so no upgrade is offered for it.
    const bool atMax = profile->getRole_Ride_LV(rideId()) >= profile->roleRideMaxLv[rideId()];
    const bool upgrades = !locked && !atMax;
    show(panelChild(TagUnlock), locked);
    show(panelChild(TagGo), !locked);
    show(panelChild(TagLevelUp), upgrades);
    show(panelChild(TagFullLevel), upgrades);
    show(panelChild(TagCost), upgrades);
    for (int tag : kCostCompanions) show(panelChild(tag), upgrades);
    if (!locked) show(panelChild(TagAtMax), atMax);
}

void RideLayer::setProperty() {
    const BuffTime b = GamedataUI::getInstance()->getbuffTime(rideId());
    engine::Node* panel = getPanel();
    if (!panel) return;
    setText(UiHelper::findWidgetByName(panel, "AtlasLabel_citie"), tenths(b.magnetTime));
    setText(UiHelper::findWidgetByName(panel, "AtlasLabel_wudu"), tenths(b.giantTime));
    setText(UiHelper::findWidgetByName(panel, "AtlasLabel_chongci"), tenths(b.sprintTime));
    setText(panelChild(TagLadder), tenths(b.ladderTime));
    // The cast drops the fraction instead of rounding: 42.9 is shown as 42.
    setText(panelChild(TagDropChance), number(static_cast<int>(b.dropChance)));
}
