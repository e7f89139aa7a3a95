/*
 * Runs the chest lottery after a cleared level: one of four chests is opened free, and the other
 * three are then offered for diamonds. init records the clear and builds the view, and onEnter
 * posts the score and slides the panel in. A tap on a chest starts a timed sequence that ends in
 * Reward, which grants the free prize and has SetUI_rewardno draw the goods for the other chests.
 * From then on chestKind, chestPrice and chestPos, indexed by chest number minus one, drive the
 * purchases. Closing slides the panel out and hands over to the hub's win view.
 */
#include "runui/PassReward.h"

#include "app/CommonUseAction.h"
#include "app/GameSound.h"
#include "app/GameTypes.h"
#include "app/GamedataUI.h"
#include "app/Global.h"
#include "app/HubScene.h"
#include "collection/PackageLayer.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/MoveTo.h"
#include "engine/action/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiHelper.h"
#include "online/HTTPManager.h"

#include <cstdio>

namespace {

// Closed chests 1..4, opened chests 1..4 and the parts inside an opened chest.
constexpr int kClosedTags[4] = {7, 9, 10, 11};
// The four tables here share one index, the chest number minus one, so their orders have to stay
// in step.
constexpr int kOpenedTags[4] = {13, 17, 19, 21};
// Shown on the chest the player opens free, while the matching entry of kBuyPartTags is hidden
// there.
constexpr int kFreeMarkTags[4] = {14, 18, 20, 22};
constexpr int kBuyPartTags[4] = {24, 25, 26, 27};
const char* const kPriceLabels[4] = {"AtlasLabel_26", "AtlasLabel_28", "AtlasLabel_29", "AtlasLabel_30"};
// The third is spelled "but" in the layout.
const char* const kBuyButtons[4] = {"Button_buydiamond1", "Button_buydiamond2", "Button_butdiamond3",
                                    "Button_buydiamond4"};

// Tags of picture widgets in the chest panel. Each picture is a single widget that placePicture
// moves onto a chest, so one tag can stand on only one chest at a time; all coin amounts share tag
// 35.
constexpr int kPictureCoins = 35;
constexpr int kPictureDiamonds = 36;
constexpr int kPictureShield = 45;
constexpr int kPictureLifeRelay = 46;
constexpr int kPictureQuickSprint = 47;
constexpr int kPictureUltimateSprint = 48;
constexpr int kPicturePet0 = 87;

// The height the panel waits at before onEnter slides it in, and the one ExitLayer slides it back
// to.
constexpr float kHiddenHeight = 800;
// How far above an opened chest's position its prize picture stands.
constexpr float kPictureRaise = 35;

// The pets a trial or a sale can be about, in the order they are listed.
constexpr int kCandidatePets[6] = {Pet2, Pet4, Pet6, Pet7, Pet8, Pet9};

std::string number(const char* format, int value) {
    char text[32];
    // Longer text is cut to 31 characters; the names and numbers built here are far shorter.
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The price is left at 0 for prizes that are won and not sold.
PassReward::Prize prize(int kind, int amount, int picture, int price = 0) {
    PassReward::Prize p;
    p.kind = kind;
    p.amount = amount;
    p.picture = picture;
    p.price = price;
    return p;
}

// The item prizes by kind: 1 or 2 of an item, its picture and its price.
PassReward::Prize itemOf(int kind) {
    switch (kind) {
    case 6: return prize(6, 1, kPictureShield, 5);
    case 7: return prize(7, 2, kPictureShield, 10);
    case 8: return prize(8, 1, kPictureQuickSprint, 5);
    case 9: return prize(9, 2, kPictureQuickSprint, 10);
    case 10: return prize(10, 1, kPictureUltimateSprint, 5);
    case 11: return prize(11, 2, kPictureUltimateSprint, 10);
    case 12: return prize(12, 1, kPictureLifeRelay, 10);
    case 13: return prize(13, 2, kPictureLifeRelay, 18);
    default: return PassReward::Prize();
    }
}

bool oneOf(int value, int a, int b) { return value == a || value == b; }

// A null root gives null, so lookups can be chained and tested once at the end.
engine::Node* byTag(engine::Node* root, int tag) { return root ? engine::ui::UiHelper::findWidgetByTag(root, tag) : nullptr; }

} // namespace

PassReward* PassReward::createLayer() { return BasicLayer::createLayer<PassReward>(); }

PassReward::PassReward() = default;

bool PassReward::init() {
    if (!BasicLayer::init()) return false;
    engine::ui::Widget* root = initf("PassRewardUI_1.json");
    if (!root) return false;
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    addChild(engine::ColorLayer::create({0, 0, 0, 200}, visible.width, visible.height), 0, TagDimmer);
    addEventForChildren(root, "Button_");
    root->setAnchorPoint({0.5f, 0.5f});
    // The panel starts out at the hidden height; onEnter moves it to the centre.
    root->setPosition(visible.width / 2, kHiddenHeight);
    addChild(root, 1);
    GiftButtonEffects();
    clearLock();
    addAN_MNF();
    scheduleUpdate();
    return true;
}

void PassReward::update(float) {}

engine::Node* PassReward::getChestPanel() const { return layoutRoot ? layoutRoot->getChildByTag(TagChestPanel) : nullptr; }

// Called from init, so the unlock and the best score are entered in the profile even if the player
// leaves without opening a chest. Clearing level 3 sets index 3, which makes level 4 playable. The
// stored score is only ever raised.
void PassReward::clearLock() {
    GamedataUI* profile = GamedataUI::getInstance();
    Global* global = Global::getInstance();
    const int level = global->getLevelId();
    // Index n open means level n + 1 is playable; the profile refuses an index past the map.
    profile->setLv_lock(level, true);
    if (global->getResultScore() > profile->getLvScore(level)) profile->setLvScore(level, global->getResultScore());
}

// Puts an idle animation on every closed chest. The tag matters: playchest finds the same armature
// through it and switches it to the opening animation.
void PassReward::GiftButtonEffects() {
    engine::Node* panel = getChestPanel();
    for (int tag : kClosedTags) {
        engine::Node* chest = byTag(panel, tag);
        engine::Armature* effect = chest ? engine::Armature::create("tongguanchoujiang") : nullptr;
        if (!effect) continue;
        effect->getAnimation()->play("xiangzidaiji");
        effect->setPosition(100, 100);
        effect->setScale(1.5f);
        chest->addChild(effect, 2, TagChestAnimation);
    }
}

void PassReward::addAN_MNF() {
    engine::Node* top = layoutRoot ? engine::ui::UiHelper::findWidgetByName(layoutRoot.get(), "Image_texttop") : nullptr;
    engine::Armature* mascot = top ? engine::Armature::create("pikaqiudaiji") : nullptr;
    if (!mascot) return;
    mascot->getAnimation()->play("mnf");
    mascot->setScale(0.9f);
    mascot->setPosition(570, 80);
    top->addChild(mascot, 1, TagMascot);
}

void PassReward::onEnter() {
    BasicLayer::onEnter();
    // The layer can enter more than once; the flag keeps the score from being posted and the slide
    // from being started again.
    if (entered) return;
    entered = true;
    GamedataUI::getInstance()->chapter = Global::getInstance()->getLevelId();
    HTTPManager::getInstance()->PostScore();
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    if (layoutRoot) layoutRoot->runAction(engine::MoveTo::create(0.25f, {visible.width / 2, visible.height / 2}));
}

void PassReward::menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* widget = dynamic_cast<engine::ui::Widget*>(sender);
    if (!widget) return;
    switch (type) {
    case engine::ui::TouchEventType::Began:
        widget->setScale(1.05f);
        break;
    case engine::ui::TouchEventType::Cancelled:
        widget->setScale(1.0f);
        break;
    case engine::ui::TouchEventType::Ended: {
        // The button is still scaled back after buttonEvent returns, so it has to outlive whatever
        // the handler does.
        engine::RefPtr<engine::ui::Widget> keep(widget);
        GameSound::getInstance()->PlayEffect("ui_clickbutton.mp3", false);
        buttonEvent(widget, widget->getName(), false);
        widget->setScale(1.0f);
        break;
    }
    case engine::ui::TouchEventType::Moved:
        break;
    }
}

// Dispatches by widget name: the chests first, then the single purchases, the purchase of all and
// the way out. Renaming a button in the layout breaks its link here.
void PassReward::buttonEvent(engine::ui::Widget* sender, const std::string& name, bool) {
    engine::RefPtr<PassReward> keep(this);
    for (int n = 1; n <= 4; ++n) {
        if (name != "Button_chest" + std::to_string(n)) continue;
        // One free chest per lottery: a tap while the first one opens does nothing.
        if (openedChest != 0 || closing) return;
        // Set at once and not when the prize is drawn, so that a second tap during the animation
        // is already refused.
        openedChest = n;
        engine::Scene* hub = GamedataUI::getInstance()->hubScene;
        if (!hub) hub = engine::Director::instance().getRunningScene();
        if (hub) SetTouchEvent(hub);
        addeffectstar(n);
        const int closedTag = kClosedTags[n - 1];
        // The opened chests appear at 0.2 s, and the closed ones vanish and the prize is drawn at
        // 0.5 s. ExitLayer takes 0.55 s before it hands over, so closing right after the tap still
        // leaves time for the draw; keep that order when changing either delay.
        runAction(engine::Sequence::create(engine::CallFunc::create([this, closedTag] { playchest(closedTag); }),
                                           engine::DelayTime::create(0.2f),
                                           engine::CallFunc::create([this] { openreward(); }),
                                           engine::DelayTime::create(0.3f),
                                           engine::CallFunc::create([this] { closechest(); }),
                                           engine::CallFunc::create([this, n] { Reward(n); })));
        // Prepared now, before openreward shows the opened chests, so the free chest appears with
        // its mark and without its purchase part.
        engine::Node* opened = byTag(getChestPanel(), kOpenedTags[n - 1]);
        if (opened) {
            if (engine::Node* mark = opened->getChildByTag(kFreeMarkTags[n - 1])) mark->setVisible(true);
            if (engine::Node* buy = opened->getChildByTag(kBuyPartTags[n - 1])) buy->setVisible(false);
        }
        return;
    }
    for (int j = 1; j <= 4; ++j) {
        if (name == kBuyButtons[j - 1]) buyChest(sender, j);
    }
    if (name == "Button_ALL") buyAll();
    if (name == "Button_passclose" && !closing) {
        // The way out starts once, whatever state the lottery is in.
        closing = true;
        ExitLayer();
    }
}

// Purely decorative: if a widget or the armature is missing, the effect is left out and the draw
// goes on.
void PassReward::addeffectstar(int n) {
    engine::Node* root = layoutRoot.get();
    engine::Node* blue = root ? engine::ui::UiHelper::findWidgetByName(root, number("Image_bluecase%d", n)) : nullptr;
    engine::Node* yellow = blue ? engine::ui::UiHelper::findWidgetByName(blue, number("Image_yellowcase%d", n)) : nullptr;
    engine::Armature* effect = yellow ? engine::Armature::create("tongguanchoujiang") : nullptr;
    if (!effect) return;
    const engine::Size size = yellow->getContentSize();
    effect->setPosition(size.width / 2, size.height / 2);
    effect->setScale(1.5f);
    effect->getAnimation()->play("tongguanchoujiang");
    yellow->addChild(effect);
}

// Takes the tag of a closed chest, not the chest's number.
void PassReward::playchest(int tag) {
    engine::Node* chest = byTag(getChestPanel(), tag);
    if (!chest) return;
    // Brings the chest in front of its siblings so that they do not cover its opening animation.
    if (chest->getParent()) chest->getParent()->reorderChild(chest, 1000);
    if (auto* effect = dynamic_cast<engine::Armature*>(chest->getChildByTag(TagChestAnimation))) {
        // The idle animation ran at 1.5; the same armature goes back to its natural size for the
        // opening one.
        effect->setScale(1.0f);
        effect->getAnimation()->play("xiangzidianji");
    }
}

// Shows all four opened chests, not just the tapped one. The closed chests stay visible until
// closechest runs 0.3 s later, so the two overlap for that time.
void PassReward::openreward() {
    engine::Scene* hub = GamedataUI::getInstance()->hubScene;
    if (!hub) hub = engine::Director::instance().getRunningScene();
    if (hub) SetTouchEnable(false, hub);
    engine::Node* panel = getChestPanel();
    if (engine::Node* n = byTag(panel, TagClosedHidden)) n->setVisible(false);
    for (int tag : kOpenedTags) {
        if (engine::Node* n = byTag(panel, tag)) n->setVisible(true);
    }
    if (engine::Node* n = byTag(panel, TagAllBuy)) n->setVisible(true);
}

void PassReward::closechest() {
    engine::Node* panel = getChestPanel();
    if (engine::Node* n = byTag(panel, TagOpenedShown)) n->setVisible(true);
    for (int tag : kClosedTags) {
        if (engine::Node* n = byTag(panel, tag)) n->setVisible(false);
    }
}

// ---- Prize tables ----

PassReward::Prize PassReward::freePrizeFor(int r, bool costMoney, int levelId) {
    // Without costMoney a draw up to 90 gives 100 coins. From 91 up, levels 1 to 3 give 300 coins,
    // while later levels give them up to 95 and a pet trial from 96.
    if (!costMoney) {
        if (r <= 90) return prize(1, 100, kPictureCoins);
        if (levelId <= 3 || r <= 95) return prize(2, 300, kPictureCoins);
        return prize(kKindPetTrial, 0, 0);
    }
    struct Row {
        int last;
        Prize prize;
    };
    // Each row holds the last draw it covers and the first match wins, so the rows must stay in
    // rising order. A draw of 36 passes the row ending at 35 and takes the one ending at 38, 5
    // diamonds, which is 3 draws in 100. Draws above 90 fall through to a pet trial.
    static const Row kRows[] = {
        {10, prize(1, 100, kPictureCoins)},       {20, prize(2, 300, kPictureCoins)},
        {30, prize(3, 500, kPictureCoins)},       {35, prize(4, 2, kPictureDiamonds)},
        {38, prize(5, 5, kPictureDiamonds)},      {53, prize(6, 1, kPictureShield)},
        {63, prize(8, 1, kPictureQuickSprint)},   {73, prize(10, 1, kPictureUltimateSprint)},
        {76, prize(12, 1, kPictureLifeRelay)},    {79, prize(14, 1, kPictureCoins)},
        {85, prize(7, 2, kPictureShield)},        {90, prize(11, 2, kPictureUltimateSprint)},
    };
    for (const Row& row : kRows) {
        if (r <= row.last) return row.prize;
    }
    return prize(kKindPetTrial, 0, 0);
}

PassReward::Prize PassReward::itemPrizeFor(int s, int f) {
    // s is a draw from 1 to 8 and f the kind of the free prize, which can turn the draw to another
    // item. For s = 1 that is one quick sprint (kind 8), but one shield (kind 6) when quick
    // sprints of kind 8 or 9 were won free.
    switch (s) {
    case 1: return itemOf(oneOf(f, 8, 9) ? 6 : 8);
    case 2: return itemOf(oneOf(f, 6, 7) ? 8 : 6);
    case 3: return itemOf(oneOf(f, 12, 13) ? 6 : 12);
    case 4: return itemOf(oneOf(f, 10, 11) ? 6 : 10);
    case 5: return itemOf(oneOf(f, 6, 7) ? 6 : 7);
    case 6: return itemOf(oneOf(f, 8, 9) ? 6 : 9);
    case 7: return itemOf(oneOf(f, 12, 13) ? 6 : 13);
    case 8: return itemOf(oneOf(f, 10, 11) ? 6 : 11);
    default: return Prize();
    }
}

// Chooses between 2 diamonds for 2 and 300 coins for 3. Whatever t is, free coins of kinds 1 to 3
// lead to diamonds and free diamonds of kinds 4 and 5 lead to coins; for other free kinds t can
// decide.
PassReward::Prize PassReward::coinPrizeFor(int t, int f) {
    const Prize diamonds = prize(4, 2, kPictureDiamonds, 2);
    const Prize coins = prize(2, 300, kPictureCoins, 3);
    if (t == 1) return (f == 1 || f == 2 || f == 3) ? diamonds : coins;
    return (f == 4 || f == 5) ? coins : diamonds;
}

// The kind returned is what grantGoods later turns back into the pet: Pet6 is sold as kind 20 for
// 120 diamonds.
PassReward::Prize PassReward::petPrizeFor(int pet) {
    switch (pet) {
    case Pet2: return prize(16, 1, 89, 60);
    case Pet4: return prize(18, 1, 85, 50);
    case Pet6: return prize(20, 1, 93, 120);
    case Pet7: return prize(21, 1, 97, 120);
    case Pet8: return prize(22, 1, 99, 140);
    case Pet9: return prize(23, 1, 101, 150);
    default: return Prize();
    }
}

// These are other widgets than the sale pictures in petPrizeFor, so a pet can be the free trial
// and be on sale in the same lottery: Pet2 shows 136 for the trial and 89 for the sale.
int PassReward::trialPictureFor(int pet) {
    switch (pet) {
    case Pet2: return 136;
    case Pet4: return 141;
    case Pet6: return 115;
    case Pet7: return 120;
    case Pet8: return 125;
    case Pet9: return 130;
    default: return 0;
    }
}

// Covers the kinds that itemPrizeFor, coinPrizeFor and petPrizeFor can put on sale. A new kind for
// sale needs an entry here and in grantGoods, or it shows an empty message and grants nothing.
const char* PassReward::boughtMessageFor(int kind) {
    switch (kind) {
    case 2: return "购买300金币成功";
    case 4: return "购买2个钻石成功";
    case 6: return "购买1个护盾成功";
    case 7: return "购买2个护盾成功";
    case 8: return "购买1个快捷冲刺成功";
    case 9: return "购买2个快捷冲刺成功";
    case 10: return "购买1个终极冲刺成功";
    case 11: return "购买2个终极冲刺成功";
    case 12: return "购买1个生命接力成功";
    case 13: return "购买2个生命接力成功";
    case 16: return "购买伊贝儿成功";
    case 18: return "购买娜菲儿成功";
    case 20: return "购买小呆成功";
    case 21: return "购买翼石龙成功";
    case 22: return "购买梦妖成功";
    case 23: return "购买暗法师成功";
    default: return "";
    }
}

// The one place where a prize kind becomes goods, for free prizes and purchases alike. Amounts are
// fixed here and not read from the Prize, so they have to match the tables: kind 7 is listed as 2
// shields and adds 2. Pet trials do not pass through here; they are counted in petTrial.
void PassReward::grantGoods(int kind) {
    GamedataUI* profile = GamedataUI::getInstance();
    auto addProp = [profile](int prop, int count) { profile->setPropNum(prop, profile->getPropNum(prop) + count); };
    switch (kind) {
    case 0: profile->setPetLock(Pet0, false); break;
    case 1: profile->setCoinNum(profile->getCoinNum() + 100); break;
    case 2: profile->setCoinNum(profile->getCoinNum() + 300); break;
    case 3: profile->setCoinNum(profile->getCoinNum() + 500); break;
    case 4: profile->setDiamondNum(profile->getDiamondNum() + 2); break;
    case 5: profile->setDiamondNum(profile->getDiamondNum() + 5); break;
    case 6: addProp(PropShield, 1); break;
    case 7: addProp(PropShield, 2); break;
    case 8: addProp(PropQuickSprint, 1); break;
    case 9: addProp(PropQuickSprint, 2); break;
    case 10: addProp(PropUltimateSprint, 1); break;
    case 11: addProp(PropUltimateSprint, 2); break;
    case 12: addProp(PropLifeRelay, 1); break;
    case 13: addProp(PropLifeRelay, 2); break;
    case 14: addProp(PropPetHelpers, 1); break;
    case 16: profile->setPetLock(Pet2, false); break;
    case 18: profile->setPetLock(Pet4, false); break;
    case 20: profile->setPetLock(Pet6, false); break;
    case 21: profile->setPetLock(Pet7, false); break;
    case 22: profile->setPetLock(Pet8, false); break;
    case 23: profile->setPetLock(Pet9, false); break;
    default: break;
    }
}

// ---- The draw ----

void PassReward::Reward(int n) {
    // n indexes the chest tables as n - 1, so anything outside 1 to 4 is turned away first.
    if (n < 1 || n > 4) return;
    GamedataUI* profile = GamedataUI::getInstance();
    const int level = Global::getInstance()->getLevelId();
    // The clear screen counts the clear only later, so a count of 0 is the first clear.
    if (level == 1 && profile->getLevelTime(1) == 0) {
        // The first clear of level 1 skips the draw and unlocks Pet0; the other three chests are
        // still filled.
        grantGoods(0);
        prizeAmount = 1;
        SetUI_rewardyes(n, kPicturePet0, 0);
        SetUI_rewardno(n, 0);
        return;
    }
    // The first clear of level 4 has a fixed prize as well: one trial of Pet6.
    if (level == 4 && profile->getLevelTime(4) == 0) {
        profile->petTrial[Pet6] += 1;
        prizeAmount = 1;
        SetUI_rewardyes(n, trialPictureFor(Pet6), kKindPetTrial);
        SetUI_rewardno(n, kKindPetTrial);
        return;
    }
    const bool costMoney = profile->isCostMoney();
    // With no locked pet left the trial rows are left out of the draw: there is nothing to try.
    int top = 100;
    // The limits are the last draws before the trial rows in freePrizeFor: 90 with costMoney and
    // 95 without. Levels 1 to 3 without costMoney cannot draw a trial, so they keep the full 100.
    if (!hasLockedCandidate() && (costMoney || level >= 4)) top = costMoney ? 90 : 95;
    const int r = getRandom(1, top);
    const Prize free = freePrizeFor(r, costMoney, level);
    if (free.kind == kKindPetTrial) {
        PetTryUse(n);
        return;
    }
    grantGoods(free.kind);
    // Set before the two display calls, because SetUI_rewardno writes it on the free chest.
    prizeAmount = free.amount;
    SetUI_rewardyes(n, free.picture, free.kind);
    SetUI_rewardno(n, free.kind);
}

void PassReward::PetTryUse(int n) {
    const int count = judgePetLock();
    // Reward narrows its draw when no candidate is locked, so it does not come here with nothing
    // to try.
    if (count == 0) return;
    const int pet = trialCandidates[static_cast<size_t>(getRandom(0, count - 1))];
    GamedataUI::getInstance()->petTrial[pet] += 1;
    SetUI_rewardyes(n, trialPictureFor(pet), kKindPetTrial);
    SetUI_rewardno(n, kKindPetTrial);
}

// Answers without touching trialCandidates, so Reward can ask before it knows whether a trial is
// drawn.
bool PassReward::hasLockedCandidate() {
    GamedataUI* profile = GamedataUI::getInstance();
    for (int pet : kCandidatePets) {
        if (profile->getPetLock(pet)) return true;
    }
    return false;
}

int PassReward::judgePetLock() {
    GamedataUI* profile = GamedataUI::getInstance();
    for (int pet : kCandidatePets) {
        if (profile->getPetLock(pet)) trialCandidates.push_back(pet);
    }
    return static_cast<int>(trialCandidates.size());
}

// Draws the goods for one of the three chests left: k = 1 is a locked pet, 2 an item, and 3 coins
// or diamonds. Kind, price and amount go to index k - 1 and the picture's tag is returned, with 0
// for no picture. freeKind steers only the last two.
int PassReward::Reward_no(int k, int freeKind) {
    if (k < 1 || k > 3) return 0;
    Prize drawn;
    if (k == 1) {
        const int count = judgePetLock();
        // Nothing locked is left to sell: this chest stays empty.
        if (count == 0) {
            // A negative kind marks the chest as empty for SetUI_rewardno, and the price of 0
            // keeps it out of the total and out of both kinds of purchase.
            otherKind[0] = -1;
            otherPrice[0] = 0;
            otherAmount[0] = 0;
            return 0;
        }
        drawn = petPrizeFor(trialCandidates[static_cast<size_t>(getRandom(0, count - 1))]);
    } else if (k == 2) {
        drawn = itemPrizeFor(getRandom(1, 8), freeKind);
    } else {
        drawn = coinPrizeFor(getRandom(1, 2), freeKind);
    }
    otherKind[k - 1] = drawn.kind;
    otherPrice[k - 1] = drawn.price;
    otherAmount[k - 1] = drawn.amount;
    return drawn.picture;
}

void PassReward::setLabel(const std::string& name, const std::string& text) {
    engine::Node* panel = getChestPanel();
    auto* label = panel ? dynamic_cast<engine::ui::AtlasLabel*>(engine::ui::UiHelper::findWidgetByName(panel, name)) : nullptr;
    if (label) label->setString(text);
}

void PassReward::placePicture(int pictureTag, engine::Vec2 at) {
    // Tag 0 stands for no picture, which is what an empty chest passes.
    engine::Node* picture = pictureTag > 0 ? byTag(getChestPanel(), pictureTag) : nullptr;
    if (!picture) return;
    picture->setVisible(true);
    picture->setPosition(at);
}

// Has to run before SetUI_rewardno, which puts the picture remembered here on the free chest and
// may hide the amount labels that are shown here.
void PassReward::SetUI_rewardyes(int n, int pictureTag, int freeKind) {
    engine::Node* panel = getChestPanel();
    if (!panel) return;
    for (int j = 1; j <= 4; ++j) {
        engine::Node* label = engine::ui::UiHelper::findWidgetByName(panel, number("AtlasLabel_chest%d", j));
        if (!label) continue;
        label->setVisible(true);
        // A trial has no amount to show, so the label of the won chest goes behind its siblings.
        if (j == n && freeKind == kKindPetTrial && label->getParent()) label->getParent()->reorderChild(label, -1);
    }
    freePicture = pictureTag;
    if (engine::Node* picture = byTag(panel, pictureTag)) picture->setVisible(true);
}

void PassReward::SetUI_rewardno(int n, int freeKind) {
    engine::Node* panel = getChestPanel();
    if (!panel) return;
    int pictures[3];
    // All three are drawn before any chest is filled, as the loop below reads their results by
    // position.
    for (int k = 1; k <= 3; ++k) pictures[k - 1] = Reward_no(k, freeKind);
    for (int j = 0; j < 4; ++j) {
        engine::Node* opened = byTag(panel, kOpenedTags[j]);
        chestPos[j] = opened ? engine::Vec2{opened->getPosition().x, opened->getPosition().y + kPictureRaise} : engine::Vec2{};
    }
    int k = 0;
    // Hands the three goods to the chests in order and skips the free one. With n = 2, chest 1
    // gets the pet, chest 3 the item and chest 4 the coins or diamonds.
    for (int j = 1; j <= 4; ++j) {
        if (j == n) continue;
        const int i = k++;
        engine::Node* opened = byTag(panel, kOpenedTags[j - 1]);
        // Copied from draw order to chest order, so that the purchase code needs only the chest
        // number.
        chestPrice[j - 1] = otherPrice[i];
        chestKind[j - 1] = otherKind[i];
        if (otherKind[i] < 0) {
            // An empty chest sells nothing: its purchase part and amount go away.
            if (opened) {
                if (engine::Node* buy = opened->getChildByTag(kBuyPartTags[j - 1])) buy->setVisible(false);
            }
            if (engine::Node* label = engine::ui::UiHelper::findWidgetByName(panel, number("AtlasLabel_chest%d", j))) {
                label->setVisible(false);
            }
            continue;
        }
        if (opened) {
            if (auto* price = dynamic_cast<engine::ui::AtlasLabel*>(
                    engine::ui::UiHelper::findWidgetByName(opened, kPriceLabels[j - 1]))) {
                price->setString(number("%d", otherPrice[i]));
            }
        }
        setLabel(number("AtlasLabel_chest%d", j), number(":%d", otherAmount[i]));
        placePicture(pictures[i], chestPos[j - 1]);
    }
    // Comes after the loop because it adds up the prices set there.
    ALLcost();
    // The free prize's picture last, so it stands on the free chest.
    placePicture(freePicture, chestPos[n - 1]);
    setLabel(number("AtlasLabel_chest%d", n), number(":%d", prizeAmount));
}

// ---- Purchases ----

void PassReward::ALLcost() {
    // Rebuilt from chestPrice each time, so a sold chest, whose price is 0, drops out by itself.
    allTotal = 0;
    for (int price : chestPrice) allTotal += price;
    // Ten percent off with the fraction cut: 60 + 10 + 3 = 73 gives 65.7 and shows 65. buyAll
    // repeats this formula, and the two must stay the same for the charge to match the label.
    setLabel("AtlasLabel_dazhejiage", number("%d", static_cast<int>(allTotal * 0.9)));
    setLabel("AtlasLabel_yuanjia", number("%d", allTotal));
}

void PassReward::openOffer() {
    // The tag lets only one offer be open at a time, however often a purchase fails.
    if (getChildByTag(TagOffer)) return;
    if (PackageLayer* offer = PackageLayer::createLayer(1)) addChild(offer, 100, TagOffer);
}

void PassReward::buyChest(engine::ui::Widget* button, int chest) {
    GamedataUI* profile = GamedataUI::getInstance();
    profile->shownDiamonds = profile->getDiamondNum();
    const int price = chestPrice[chest - 1];
    // The free chest and a chest already sold are not sold again.
    if (price == 0) return;
    const int diamonds = profile->getDiamondNum();
    // With too few diamonds nothing is charged or granted; the player gets the offer instead.
    if (diamonds < price) {
        openOffer();
        return;
    }
    // Charged before the goods are granted, because the goods can be diamonds. With 10 diamonds,
    // buying 2 for 2 goes to 8 and back to 10; granting first would let this line overwrite the
    // gain.
    profile->setDiamondNum(diamonds - price);
    Buything(chestKind[chest - 1]);
    if (button) button->setTouchEnabled(false);
    // A price of 0 is the mark of a sold chest: it stops a second sale here and in buyAll, and
    // ALLcost then lowers the total.
    chestPrice[chest - 1] = 0;
    ALLcost();
}

// Sells every chest that still has a price for one reduced sum. Chests bought singly before are
// already out of allTotal, and once all are sold the cost is 0 and the loop grants nothing.
void PassReward::buyAll() {
    GamedataUI* profile = GamedataUI::getInstance();
    const int cost = static_cast<int>(allTotal * 0.9);
    const int diamonds = profile->getDiamondNum();
    if (diamonds < cost) {
        openOffer();
        return;
    }
    // Makes Buything show the message for the whole purchase instead of one for each item.
    allBuying = true;
    // As in buyChest, the charge comes before the grants, so that diamonds among the goods are
    // added to the reduced balance.
    profile->setDiamondNum(diamonds - cost);
    for (int j = 0; j < 4; ++j) {
        if (chestPrice[j] == 0) continue;
        Buything(chestKind[j]);
        chestPrice[j] = 0;
    }
    allBuying = false;
    ALLcost();
}

// Grants the goods first; the message, the tip and the stamp follow only where their widgets
// exist, so a gap in the layout does not cost the player the purchase. Payment is the caller's
// job.
void PassReward::Buything(int kind) {
    grantGoods(kind);
    engine::Node* root = layoutRoot.get();
    if (!root) return;
    if (auto* message = dynamic_cast<engine::ui::Label*>(engine::ui::UiHelper::findWidgetByName(root, "Label_99"))) {
        message->setString(allBuying ? "全部购买成功" : boughtMessageFor(kind));
    }
    if (engine::Node* tip = engine::ui::UiHelper::findWidgetByName(root, "Image_TIP")) CommonUseAction::UITishi(tip);
    engine::Node* panel = getChestPanel();
    if (!panel) return;
    for (int j = 0; j < 4; ++j) {
        // The kind is enough to find the chest, since the three goods on sale come from separate
        // ranges: pets from 16 up, items 6 to 13, and coins or diamonds 2 or 4.
        if (chestKind[j] != kind) continue;
        if (engine::Sprite* stamp = engine::Sprite::create("yiyongyou.png")) {
            stamp->setScale(0.5f);
            // The same raised spot as the prize picture, filled in by SetUI_rewardno.
            stamp->setPosition(chestPos[j]);
            panel->addChild(stamp, 1000, TagOwnedStamp);
        }
        break;
    }
}

// ---- Leaving ----

void PassReward::ExitLayer() {
    if (!layoutRoot) return;
    // The slide acts on the panel alone; the dimmer stays until the whole layer is removed.
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    // The slide out, a short rest, then the clear screen.
    layoutRoot->runAction(engine::Sequence::create(engine::MoveTo::create(0.25f, {visible.width / 2, kHiddenHeight}),
                                                   engine::DelayTime::create(0.3f),
                                                   engine::CallFunc::create([this] { NextScene(2); })));
}

void PassReward::NextScene(int type) {
    if (type != 1 && type != 2) return;
    // Without a hub the layer stays where it is, as there is nothing to hand over to.
    HubScene* hub = GamedataUI::getInstance()->hubScene;
    if (!hub) {
        engine::log("PassReward: no hub to show the clear screen on");
        return;
    }
    // Removing the layer from the hub may drop its last reference while this method is still
    // running.
    engine::RefPtr<PassReward> keep(this);
    hub->ShowView(ViewWin);
    // Finds the layer by its tag, so it must have been added to the hub under TagLottery. The win
    // view is put up first, which leaves no gap between the two.
    hub->removeChildByTag(TagLottery, true);
}
