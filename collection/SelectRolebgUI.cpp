/*
 * Shows the selected character's figure, bars, prices and buttons, and carries out the purchases.
 * Each frame update redraws from currentrole and the profile, so the actions mainly write the
 * profile and leave the drawing to the next frame. A press reaches buttonEvent, which picks one
 * action: equip, one level for coins, the top level for diamonds, or unlock. When the balance is
 * too small, a purchase charges nothing and opens the gift-pack offer over the parent screen
 * instead. The selection less one is both the index into kRoles and the character's profile index.
 */
#include "collection/SelectRolebgUI.h"

#include "app/CommonUseAction.h"
#include "app/GameSound.h"
#include "app/GamedataUI.h"
#include "collection/PackageLayer.h"
#include "collection/RideLayer.h"
#include "collection/RoleLayer.h"
#include "engine/armature/Armature.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/UiHelper.h"

#include <algorithm>
#include <cstdio>

using engine::ui::UiHelper;

namespace {

struct Role {
    int price; // diamonds; 0 for the first, which is free
    // The badge shows this text while SetRoleLock charges the number above, so the two must be
    // changed together.
    const char* priceText;
    const char* movement;
    engine::Vec2 at;
    int animationTag;
    int pictureTag;
    // The bar factors: magnet, drop chance, giant, sprint, ladder, level.
    float factors[6];
};

// Each factor is about 100 divided by the value that fills the bar: in the last column 2.5 fills
// the first character's level bar at 40, and 1.6668 the second's at 60.
constexpr Role kRoles[3] = {
    {0, "", "xiaozhidaiji", {730, 288}, 100, 136, {20, 2.6316f, 20, 55.5556f, 22.2223f, 2.5f}},
    {50, "50", "xiaoxiadaiji", {700, 288}, 101, 71, {12.5f, 1.9231f, 12.5f, 32.2581f, 13.3334f, 1.6668f}},
    {200, "200", "meiniangdaiji", {730, 263}, 102, 137, {9.091f, 1.5152f, 9.091f, 22.2223f, 9.524f, 1.25f}},
};

// The holders of "ProgressBar_1" to "ProgressBar_6" in the bar group.
constexpr int kBarHolders[6] = {112, 122, 124, 126, 128, 130};
// Shown with the cost label below the top level.
constexpr int kCostCompanions[2] = {147, 181};
// Above the parent's own children: RoleLayer puts its list at 1, this panel at 2 and the top bar
// at 3.
constexpr int kOfferZ = 5;
constexpr float kPressedScale = 1.05f;

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The selection as an index into the tables, whatever the shared value holds.
int selected() { return std::clamp(currentrole, 1, 3); }

std::string number(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

void setText(engine::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<engine::ui::AtlasLabel*>(node)) label->setString(text);
}

void show(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

} // namespace

SelectRolebgUI::~SelectRolebgUI() {
    unscheduleAllCallbacks();
    unscheduleUpdate();
    removeAllChildren();
}

SelectRolebgUI* SelectRolebgUI::createLayer() { return BasicLayer::createLayer<SelectRolebgUI>(); }

bool SelectRolebgUI::init() {
    if (!engine::Layer::init()) return false;
    return initf(0);
}

bool SelectRolebgUI::initf(float) {
    layout = BasicLayer::initf("Select_bgUI_1.json");
    if (!layout) return false;
    addEventForChildren(layout, "Button_");
    const engine::Vec2 p = layout->getPosition();
    const engine::Size s = layout->getContentSize();
    const float height = engine::Director::instance().getVisibleSize().height;
    layout->setAnchorPoint({0.5f, 0.5f});
    layout->setPosition(p.x + s.width / 2, p.y + s.height / 2 + (height - 480) / 2);
    addChild(layout, 1, TagLayout);
    scheduleUpdate();
    layout->setTouchEnabled(false);

    engine::Node* box = layout->getChildByName("Image_case");
    if (box) {
        // Draw order inside the case: the particles at 0, child 134 at 2, the shadow at 3, the
        // figures and these buttons at 4, the bars and level labels at 5.
        for (int tag : {TagGo, TagLevelUp, TagFullLevel, TagUnlock}) {
            if (engine::Node* child = box->getChildByTag(tag)) child->setLocalZOrder(4);
        }
        for (int tag : {71, TagBars, TagLevel, TagMaxLevel}) {
            if (engine::Node* child = box->getChildByTag(tag)) child->setLocalZOrder(5);
        }
        // getCase finds the box by this tag, so it must be set before the three effect calls
        // below, which would otherwise add nothing. RoleLayer::goYes takes the same path.
        box->setTag(TagCase);
        if (engine::Node* child = box->getChildByTag(134)) child->setLocalZOrder(2);
    }
    Effects();
    rotateeffect();
    Uplevel_effect();
    return true;
}

engine::Node* SelectRolebgUI::getCase() const { return layout ? layout->getChildByTag(TagCase) : nullptr; }

engine::Node* SelectRolebgUI::caseChild(int tag) const {
    engine::Node* box = getCase();
    return box ? box->getChildByTag(tag) : nullptr;
}

void SelectRolebgUI::Effects() { RideLayer::decorateUpgradeButtons(getCase()); }

void SelectRolebgUI::rotateeffect() {
    engine::Node* box = getCase();
    if (!box) return;
    if (engine::ParticleSystem* particles = engine::ParticleSystem::create("ROTATELIGHT1.plist")) {
        particles->setPosition(890, 483);
        particles->setScale(1.2f);
        box->addChild(particles, 0);
    }
    for (const Role& r : kRoles) {
        // The three figures share one armature and differ in the movement they play. They are
        // built once, and update then shows just the selected one.
        engine::Armature* role = engine::Armature::create("xiaozhidaiji");
        if (!role) continue;
        role->setAnchorPoint({0, 0});
        role->setScale(1.6f);
        role->getAnimation()->play(r.movement);
        role->setPosition(r.at);
        box->addChild(role, 4, r.animationTag);
    }
    if (engine::Sprite* shadow = engine::Sprite::create("bg_Shadow.png")) {
        shadow->setPosition(900, 288);
        shadow->setOpacity(150);
        shadow->setScale(0.9f, 0.8f);
        box->addChild(shadow, 3);
    }
}

// Only places the effect; costCoin plays it after a paid level-up and copes with a null pointer if
// the creation failed.
void SelectRolebgUI::Uplevel_effect() {
    engine::Node* box = getCase();
    levelUpEffect = box ? engine::Armature::create("shengjitexiao") : nullptr;
    if (!levelUpEffect) return;
    levelUpEffect->setPosition(900, 375);
    box->addChild(levelUpEffect, 4, TagLevelUpEffect);
}

void SelectRolebgUI::onEnter() {
    BasicLayer::onEnter();
    CommonUseAction::showWindowRadeAction(layout);
}

void SelectRolebgUI::menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* widget = dynamic_cast<engine::ui::Widget*>(sender);
    if (!widget) return;
    const int tag = widget->getTag();
    scaleButtonOnTouch(sender, type, kPressedScale, 1.0f, tag == TagLevelUp || tag == TagFullLevel || tag == TagUnlock);
}

void SelectRolebgUI::buttonEvent(engine::ui::Widget*, const std::string& name, bool) {
    GameSound::getInstance()->PlayEffect("ui_clickbutton.mp3");
    GamedataUI* profile = GamedataUI::getInstance();
    const int id = selected() - 1;
    // A locked character cannot be equipped: the press then makes its sound and changes nothing.
    if (startsWith(name, "Button_Go") && !profile->Is_Role_Ride_Lock(id)) SetGoButton();
    if (startsWith(name, "Button_levelup")) {
        // Stored before levelUp spends, so shownCoins holds the balance from before the charge.
        profile->shownCoins = profile->getCoinNum();
        levelUp();
    }
    if (startsWith(name, "Button_full_level")) {
        const int diamonds = profile->getDiamondNum();
        // An exact balance is enough. The price is the same from whatever level the character
        // jumps to its top one.
        if (diamonds >= FullLevelPrice) {
            profile->setDiamondNum(diamonds - FullLevelPrice);
            profile->setRole_Ride_LV(id, profile->roleRideMaxLv[id]);
        } else {
            openOffer();
        }
    }
    if (startsWith(name, "Button_unlock")) {
        profile->shownDiamonds = profile->getDiamondNum();
        SetRoleLock();
    }
}

void SelectRolebgUI::openOffer() {
    engine::Node* frame = getParent();
    if (!frame) return;
    PackageLayer* offer = PackageLayer::createLayer(OfferKind);
    if (!offer) {
        engine::log("SelectRolebgUI: the gift-pack offer could not be created");
        return;
    }
    // Added to the parent rather than to this panel, so that its order counts against the list and
    // the top bar too.
    frame->addChild(offer, kOfferZ, TagOffer);
}

void SelectRolebgUI::equipOnly() {
    GamedataUI* profile = GamedataUI::getInstance();
    // Writes all three flags, so the previous character is cleared in the same pass: with 2
    // selected they become false, true, false. The mounts' profile indices start at 3 and stay
    // untouched.
    for (int n = 1; n <= 3; ++n) profile->Is_Role_Ride_Go(n - 1, n == selected());
}

void SelectRolebgUI::SetGoButton() {
    engine::Node* go = caseChild(TagGo);
    show(go ? go->getChildByName("Image_GoYes") : nullptr, true);
    equipOnly();
}

void SelectRolebgUI::SetRoleLock() {
    GamedataUI* profile = GamedataUI::getInstance();
    const int n = selected();
    // The first character is free: its lock is cleared with no charge, no unlock sound and no
    // change of equipment.
    if (n == 1) {
        profile->Is_Role_Ride_Lock(0, false);
        return;
    }
    const int diamonds = profile->getDiamondNum();
    if (diamonds < kRoles[n - 1].price) {
        openOffer();
        return;
    }
    // A paid unlock also equips. With 60 diamonds the second character, at 50, leaves 10; with 49
    // the check above has already opened the offer and nothing is written.
    profile->setDiamondNum(diamonds - kRoles[n - 1].price);
    GameSound::getInstance()->PlayEffect("ui_unlocked.ogg");
    profile->Is_Role_Ride_Lock(n - 1, false);
    equipOnly();
}

void SelectRolebgUI::levelUp() { costCoin(); }

void SelectRolebgUI::costCoin() {
    GamedataUI* profile = GamedataUI::getInstance();
    const int n = selected();
    const int level = profile->getRole_Ride_LV(n - 1);
    // Tested before the price, so a character at its top level is neither charged nor raised past
    // it.
    if (level >= profile->roleRideMaxLv[n - 1]) return;
    const int cost = eachLevelcost(n, level);
    const int coins = profile->getCoinNum();
    if (coins < cost) {
        openOffer();
        return;
    }
    profile->setCoinNum(coins - cost);
    GameSound::getInstance()->PlayEffect("ui_levelup.mp3");
    if (levelUpEffect) levelUpEffect->getAnimation()->play("Animation1");
    profile->setRole_Ride_LV(n - 1, level + 1);
}

// Takes the character's number 1 to 3, not its profile index, because the mount screen prices by
// list position.
int SelectRolebgUI::eachLevelcost(int role, int level) { return RideLayer::getcostEachLevel(role, level); }

void SelectRolebgUI::update(float) {
    GamedataUI* profile = GamedataUI::getInstance();
    const int n = selected();
    const int id = n - 1;
    reload();
    const int level = profile->getRole_Ride_LV(id);
    setText(caseChild(TagCost), number(eachLevelcost(n, level)));

    engine::Node* box = getCase();
    engine::Node* badge = box ? UiHelper::findWidgetByName(box, "Image_CoinCostLock") : nullptr;
    engine::Node* priceLabel = box ? UiHelper::findWidgetByName(box, "AtlasLabel_lockcost") : nullptr;
    // The first character never shows a price, even while it is locked.
    const bool priced = n != 1 && profile->Is_Role_Ride_Lock(id);
    show(badge, priced);
    show(priceLabel, priced);
    if (priced) setText(priceLabel, kRoles[n - 1].priceText);
    for (int k = 1; k <= 3; ++k) {
        show(caseChild(kRoles[k - 1].animationTag), k == n);
        show(caseChild(kRoles[k - 1].pictureTag), k == n);
    }
    SetButtonVisable();

    const BuffTime b = profile->getbuffTime(id);
    // One index ties together these values, the factors, kBarHolders and the names "ProgressBar_1"
    // to "ProgressBar_6", so all four must keep the same order.
    const float values[6] = {b.magnetTime, b.dropChance, b.giantTime, b.sprintTime, b.ladderTime,
                             static_cast<float>(level)};
    engine::Node* bars = caseChild(TagBars);
    for (int i = 0; i < 6; ++i) {
        engine::Node* holder = bars ? bars->getChildByTag(kBarHolders[i]) : nullptr;
        auto* bar = holder ? dynamic_cast<engine::ui::LoadingBar*>(
                                 UiHelper::findWidgetByName(holder, "ProgressBar_" + std::to_string(i + 1)))
                           : nullptr;
        // Level 10 of the first character gives 10 * 2.5 = 25 percent. The cap absorbs the rounded
        // factors, as 60 * 1.6668 is 100.008, and any value beyond the full bar.
        if (bar) bar->setPercent(std::min(values[i] * kRoles[n - 1].factors[i], 100.0f));
    }
    setText(caseChild(TagLevel), number(level));
    setText(caseChild(TagMaxLevel), number(profile->roleRideMaxLv[id]));
    setProperty();
}

// Only switches the mark on; RoleLayer's list handler switches it off when an unequipped character
// is selected.
void SelectRolebgUI::reload() {
    if (!GamedataUI::getInstance()->Is_Role_Ride_Go(selected() - 1)) return;
    engine::Node* go = caseChild(TagGo);
    show(go ? go->getChildByName("Image_GoYes") : nullptr, true);
}

// A locked character gets the unlock button alone. An unlocked one gets the equip button, and
// below its top level also both upgrade buttons with the coin cost.
void SelectRolebgUI::SetButtonVisable() {
    GamedataUI* profile = GamedataUI::getInstance();
    const int id = selected() - 1;
    const bool locked = profile->Is_Role_Ride_Lock(id);
    const bool atMax = profile->getRole_Ride_LV(id) >= profile->roleRideMaxLv[id];
    const bool upgrades = !locked && !atMax;
    show(caseChild(TagGo), !locked);
    show(caseChild(TagUnlock), locked);
    show(caseChild(TagLevelUp), upgrades);
    show(caseChild(TagFullLevel), upgrades);
    show(caseChild(TagCost), upgrades);
    for (int tag : kCostCompanions) show(caseChild(tag), upgrades);
    if (!locked) show(caseChild(TagAtMax), atMax);
}

void SelectRolebgUI::setProperty() {
    const BuffTime b = GamedataUI::getInstance()->getbuffTime(selected() - 1);
    engine::Node* box = getCase();
    if (!box) return;
    setText(UiHelper::findWidgetByName(box, "AtlasLabel_citie"), RideLayer::tenths(b.magnetTime));
    setText(UiHelper::findWidgetByName(box, "AtlasLabel_wudu"), RideLayer::tenths(b.giantTime));
    setText(UiHelper::findWidgetByName(box, "AtlasLabel_chongci"), RideLayer::tenths(b.sprintTime));
    setText(UiHelper::findWidgetByName(box, "AtlasLabel_futi"), RideLayer::tenths(b.ladderTime));
    // The cast drops the fraction, so 52.6 reads 52, while the labels above keep a tenth.
    setText(caseChild(TagDropChance), number(static_cast<int>(b.dropChance)));
}
