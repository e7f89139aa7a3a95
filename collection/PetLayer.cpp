/*
 * Runs the pet screen: a press selects a pet or acts on the selected one, and a per-frame pass
 * redraws the state from the profile. buttonEvent sets currentPet and hands the Go button to
 * goAction, which offers, buys, sends out or takes back; setGo finds a slot or opens one of the
 * three swap dialogs. These methods change the profile and leave locks and slot pictures alone,
 * because update reads them anew each frame. A pet's slot, the counter of its list and its go flag
 * have to change together. While teachGuide is set, a three-step guide leads the presses.
 */
#include "collection/PetLayer.h"

#include "app/CommonUseAction.h"
#include "app/GameSound.h"
#include "app/GameTypes.h"
#include "app/GamedataUI.h"
#include "collection/CollectionHooks.h"
#include "collection/PackageLayer.h"
#include "collection/PetChangeBossLayer.h"
#include "collection/PetChangeFlyLayer.h"
#include "collection/PetChangeRunLayer.h"
#include "engine/armature/Armature.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiHelper.h"

#include <cstdio>

using engine::ui::UiHelper;

namespace {

// One row per pet, indexed by pet id, so the order of the rows is fixed. listButton is the prefix
// that buttonEvent compares, movement, at and scale set up the animation in loadingAN, and the
// four texts go into the labels of SetAN.
struct Pet {
    const char* listButton;
    const char* kind;
    const char* movement;
    engine::Vec2 at;
    float scale;
    const char* name;
    const char* introduction;
    const char* ability;
};

const Pet kPets[PetMaxNum] = {
    {"Button_BOTTOMrun1", "跑", "pd", {240, 210}, 2, "胖布丁", "超级喜欢唱歌的胖布丁立志要成为一名歌手。", "得分加10%"},
    {"Button_BOTTOMrun2", "跑", "miaowazhongzi", {240, 240}, 2, "奇异种子", "虽然长得像青蛙，但其实是恐龙兽的后裔。",
     "每局金币加30%"},
    {"Button_BOTTOMrun3", "跑", "yibu", {240, 220}, 2, "伊贝儿", "性情温顺的伊贝尔会根据环境改变形态。",
     "对Boss的攻击力翻倍"},
    {"Button_BOTTOMrun4", "跑", "piakqiu", {240, 190}, 2, "皮卡皮卡", "超萌超可爱的皮卡皮卡，小心别被他电到哦。",
     "每局免费使用1次快捷冲刺"},
    {"Button_BOTTOMfly1", "飞", "mnf", {240, 240}, 2, "娜菲儿", "娜菲儿可以与其他宠物进行心灵沟通。", "终极冲刺加100米"},
    {"Button_BOTTOMfly2", "飞", "yezi", {260, 220}, 2, "优雅花仙", "她是最美丽最优雅的宠物宝贝。", "替死，得分加10%"},
    {"Button_BOTTOMboss1", "跑+飞", "boss1chong", {240, 210}, 2, "小呆", "呆呆的小河马，尾巴被大嘴贝咬住了。",
     "所有钱币变成高分HMB"},
    {"Button_BOTTOMboss2", "跑+飞", "boss2chong", {240, 190}, 2, "翼石龙", "拥有控制岩石的恐怖能力。",
     "全程磁铁，得分加20%"},
    {"Button_BOTTOMboss3", "跑+飞", "boss3chong", {200, 210}, 2, "梦妖", "她的哭声可以让人们产生幻觉。",
     "开局冲刺200米，每局金币加30%"},
    {"Button_BOTTOMboss4", "跑+飞", "boss4chong", {240, 220}, 1.5f, "暗法师", "强力的暗系魔法可以让人们陷入噩梦。",
     "开局冲刺400米,终极冲刺加300米"},
};

constexpr const char* kRunSlotButtons[RunPetSlotNum] = {"Button_TopRun1", "Button_TopRun2", "Button_TopRun3",
                                                        "Button_TopRun4"};
constexpr const char* kFlySlotButtons[FlyPetSlotNum] = {"Button_TopFly1", "Button_TopFly2"};

constexpr int kSlotDialogZ = 5;
constexpr int kOfferZ = 100;
constexpr int kYouyaOfferZ = 5;
constexpr int kTeachAlpha = 200;
constexpr int kGuideZ = 10000;
constexpr const char* kGuideArmature = "xiaozhidaiji";

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

bool isPet(int pet) { return pet >= 0 && pet < PetMaxNum; }

// A null node is accepted, as in setLabel and setTouch, so a layout without some widget loses that
// one detail and the per-frame pass goes on.
void show(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

void setLabel(engine::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<engine::ui::Label*>(node)) label->setString(text);
}

void setTouch(engine::Node* node, bool enabled) {
    if (auto* widget = dynamic_cast<engine::ui::Widget*>(node)) widget->setTouchEnabled(enabled);
}

// The lowest slot of a list that holds -1, or -1 when none does.
int freeSlot(bool fly) {
    GamedataUI* profile = GamedataUI::getInstance();
    const int count = fly ? FlyPetSlotNum : RunPetSlotNum;
    for (int slot = 0; slot < count; ++slot) {
        if ((fly ? profile->getPetFlyCase(slot) : profile->getPetRunCase(slot)) == -1) return slot;
    }
    return -1;
}

// Puts the pet into the lowest free slot of the list and counts it; a list
// whose counter says there is room but whose slots are all taken (a damaged
// save) is left alone.
bool place(int pet, bool fly) {
    GamedataUI* profile = GamedataUI::getInstance();
    const int slot = freeSlot(fly);
    if (slot < 0) {
        engine::log("PetLayer: no free %s slot for pet %d although the count is %d", fly ? "fly" : "run", pet,
                    fly ? profile->getFlyPetNum() : profile->getRunPetNum());
        return false;
    }
    if (fly) {
        profile->setPetFlyCase(slot, pet);
        profile->setFlyPetNum(profile->getFlyPetNum() + 1);
    } else {
        profile->setPetRunCase(slot, pet);
        profile->setRunPetNum(profile->getRunPetNum() + 1);
    }
    // Slot, counter and go flag are written together: setGo relies on the counter, freeSlot on the
    // slots and SetCasePhoto on the flag, so a change to one alone would make them disagree.
    profile->setIsPetGo(pet, true);
    return true;
}

} // namespace

PetLayer::~PetLayer() {
    unscheduleUpdate();
    removeAllChildren();
}

PetLayer* PetLayer::createLayer() { return BasicLayer::createLayer<PetLayer>(); }

bool PetLayer::init() {
    // The engine layer's own initialisation: this screen takes no key events.
    if (!engine::Layer::init()) return false;
    // The bar has to be in place before initf: the guide that initf may start looks up the return
    // button inside it. Its order 3 puts it above the layout at 1.
    if (engine::Node* bar = CollectionHooks::topLight("PetLayer")) addChild(bar, 3, TagTopLight);
    if (!initf(0)) return false;
    // Frame updates begin only after the layout has loaded, so a failed initf leaves nothing
    // scheduled.
    scheduleUpdate();
    return true;
}

bool PetLayer::initf(float) {
    layout = BasicLayer::initf("PetLayerUI_1.json");
    if (!layout) return false;
    addEventForChildren(layout, "Button_");
    // Anchored at its centre without moving, then raised into the middle of a taller window.
    const engine::Vec2 p = layout->getPosition();
    const engine::Size s = layout->getContentSize();
    const float height = engine::Director::instance().getVisibleSize().height;
    layout->setAnchorPoint({0.5f, 0.5f});
    // The centre anchor alone would shift the picture by half its size, which the added halves
    // make up for. The last term lifts it: in a window 640 high, (640 - 480) / 2 raises it by 80.
    layout->setPosition(p.x + s.width / 2, p.y + s.height / 2 + (height - 480) / 2);
    layout->setTouchEnabled(false);
    petList = dynamic_cast<engine::ui::ScrollView*>(UiHelper::findWidgetByName(layout, "ScrollView_pet"));
    if (petList) petList->setClippingEnabled(true);
    CommonUseAction::jiantoueffect(child(TagArrowLeft), child(TagArrowRight));
    addChild(layout, 1, TagLayout);
    loadingAN();
    if (GamedataUI::getInstance()->teachGuide) guideStart();
    return true;
}

engine::Node* PetLayer::child(int tag) const { return layout ? layout->getChildByTag(tag) : nullptr; }

engine::Node* PetLayer::child(int tag, int childTag) const {
    engine::Node* parent = child(tag);
    return parent ? parent->getChildByTag(childTag) : nullptr;
}

engine::ui::Widget* PetLayer::named(const char* name) const {
    return layout ? UiHelper::findWidgetByName(layout, name) : nullptr;
}

engine::ui::Widget* PetLayer::slotButton(bool fly, int slot) const {
    engine::Node* slots = child(TagSlots);
    if (!slots || slot < 0 || slot >= (fly ? FlyPetSlotNum : RunPetSlotNum)) return nullptr;
    return UiHelper::findWidgetByName(slots, fly ? kFlySlotButtons[slot] : kRunSlotButtons[slot]);
}

engine::ui::Widget* PetLayer::listButton(int pet) const {
    if (!petList || !isPet(pet)) return nullptr;
    return dynamic_cast<engine::ui::Widget*>(petList->getChildByTag(TagListButton + pet));
}

engine::ui::Widget* PetLayer::returnButton() const {
    // The button sits inside the top bar, three tags deep: 101, then 6, then 7. A gap at any
    // level, or no bar at all, gives null, which setTouch accepts.
    engine::Node* bar = getChildByTag(TagTopLight);
    engine::Node* root = bar ? bar->getChildByTag(101) : nullptr;
    engine::Node* panel = root ? root->getChildByTag(6) : nullptr;
    return panel ? dynamic_cast<engine::ui::Widget*>(panel->getChildByTag(7)) : nullptr;
}

void PetLayer::loadingAN() {
    engine::Node* detail = child(TagDetail);
    if (engine::Node* cover = child(TagDetail, TagLockCover)) cover->setLocalZOrder(2);
    // One animation per pet is created up front, stacked in the same panel under tag
    // TagPetAnimation + pet; SetAN then only flips visibility. At order 1 they stand above the
    // effect at 0 and below the lock cover at 2.
    for (int pet = 0; pet < PetMaxNum && detail; ++pet) {
        engine::Armature* animation = engine::Armature::create("pikaqiudaiji");
        if (!animation) continue;
        animation->getAnimation()->play(kPets[pet].movement);
        animation->setPosition(kPets[pet].at);
        animation->setScale(kPets[pet].scale);
        detail->addChild(animation, 1, TagPetAnimation + pet);
    }
    struct Frame {
        int holder;
        float scale;
        int tag;
    };
    for (const Frame& f : {Frame{TagList, 0.7f, TagListFrame}, Frame{TagSlots, 1.4f, TagSlotFrame}}) {
        engine::Node* holder = child(f.holder);
        engine::Armature* frame = holder ? engine::Armature::create("PetBox") : nullptr;
        if (!frame) continue;
        frame->getAnimation()->play("Animation1");
        frame->setScale(f.scale);
        frame->setVisible(false);
        holder->addChild(frame, -1, f.tag);
    }
    if (engine::Armature* effect = detail ? engine::Armature::create("Chongwutexiao") : nullptr) {
        effect->getAnimation()->play("Animation1");
        effect->setPosition(240, 280);
        effect->setScale(2);
        detail->addChild(effect, 0, TagDetailEffect);
    }
}

void PetLayer::onEnter() {
    BasicLayer::onEnter();
    CommonUseAction::showWindowRadeAction(child(TagGoPanel), child(TagDetail), nullptr, child(TagSlots));
    for (int tag : {TagList, TagArrowLeft, TagArrowRight}) CommonUseAction::ShowNodeBottom(child(tag));
}

void PetLayer::onExit() { BasicLayer::onExit(); }

bool PetLayer::onTouchBegan(engine::Touch*) { return true; }

void PetLayer::menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* widget = dynamic_cast<engine::ui::Widget*>(sender);
    if (!widget) return;
    const int tag = widget->getTag();
    // The list buttons are laid out at half size.
    if (tag > 199 || tag <= 6) {
        scaleButtonOnTouch(sender, type, 0.52f, 0.5f);
    } else {
        scaleButtonOnTouch(sender, type, 1.05f, 1.0f);
    }
}

void PetLayer::buttonEvent(engine::ui::Widget* sender, const std::string& name, bool) {
    GamedataUI* profile = GamedataUI::getInstance();
    const int tag = sender ? sender->getTag() : -1;
    engine::Node* listFrame = child(TagList, TagListFrame);
    engine::Node* slotFrame = child(TagSlots, TagSlotFrame);
    // Tags 200 to 210 move the list frame and 82 to 139 the slot frame. Each branch hides the
    // other frame first, so the two do not mark a button at the same time. The offset depends on
    // the button's group: tag 204 puts the frame 9 right of and 5 below the button's position.
    if (sender && tag >= 200 && tag <= 210) {
        show(slotFrame, false);
        const engine::Vec2 offset = tag <= 203 ? engine::Vec2{6, -3} : tag <= 205 ? engine::Vec2{9, -5} : engine::Vec2{4, -3};
        if (listFrame) {
            listFrame->setPosition(sender->getPosition().x + offset.x, sender->getPosition().y + offset.y);
            listFrame->setVisible(true);
        }
    } else if (sender && tag >= 82 && tag <= 139) {
        show(listFrame, false);
        const engine::Vec2 offset = tag <= 99 ? engine::Vec2{18, -10} : engine::Vec2{12, -6};
        if (slotFrame) {
            slotFrame->setPosition(sender->getPosition().x + offset.x, sender->getPosition().y + offset.y);
            slotFrame->setVisible(true);
        }
    }
    GameSound::getInstance()->PlayEffect("ui_clickbutton.mp3");

    if (startsWith(name, "Button_LEFT") && petList) petList->scrollToLeft(0.1f, true);
    if (startsWith(name, "Button_RIGHT") && petList) petList->scrollToRight(0.1f, true);
    if (startsWith(name, "Button_Go")) {
        if (profile->teachGuide) guideStep3();
        goAction();
    }
    if (startsWith(name, "Button_BOTTOMrun1") && profile->teachGuide) guideStep2();
    for (int pet = 0; pet < PetMaxNum; ++pet) {
        if (!startsWith(name, kPets[pet].listButton)) continue;
        currentPet = pet;
        if (pet == Pet3) GameSound::getInstance()->PlayEffect("ui_pikaqiu.ogg");
    }
    // One loop covers both lists: 0 to 3 are run slots, 4 and 5 the fly slots, so slot 5 becomes
    // fly index 1 and Button_TopFly2.
    for (int slot = 0; slot < RunPetSlotNum + FlyPetSlotNum; ++slot) {
        const bool fly = slot >= RunPetSlotNum;
        const int index = fly ? slot - RunPetSlotNum : slot;
        if (!startsWith(name, fly ? kFlySlotButtons[index] : kRunSlotButtons[index])) continue;
        const int pet = fly ? profile->getPetFlyCase(index) : profile->getPetRunCase(index);
        // A damaged save may hold anything in a slot; only a pet id selects.
        if (isPet(pet)) {
            currentPet = pet;
        } else {
            engine::log("PetLayer: %s slot %d holds %d, no pet", fly ? "fly" : "run", index, pet);
        }
    }
}

bool PetLayer::inFlyList(int pet) {
    if (pet <= Pet3) return false;
    if (pet <= Pet5) return true;
    // Pets 6 to 9 fit either list, and a flag stored when they are placed tells which one holds
    // them; pet - 5 maps pet 6 to flag 1 and pet 9 to flag 4.
    return GamedataUI::getInstance()->getBossType(pet - 5);
}

void PetLayer::goAction() {
    GamedataUI* profile = GamedataUI::getInstance();
    // Both are copied before any spending, so after this press they hold the balances from before
    // a purchase.
    profile->shownCoins = profile->getCoinNum();
    profile->shownDiamonds = profile->getDiamondNum();
    const int pet = currentPet;
    if (!isPet(pet)) return;
    // Pets 3 and 5 are not sold here: while locked they open a pack offer whatever the balance,
    // and the method ends there.
    if (profile->getPetLock(pet)) {
        if (pet == Pet3) {
            openOffer(VipOfferKind, kOfferZ, TagOffer);
            return;
        }
        if (pet == Pet5) {
            openOffer(YouyaOfferKind, kYouyaOfferZ, TagYouyaOffer);
            return;
        }
        // Pets 0 and 1 cost coins, the others diamonds; SetAN picks the price icon by the same
        // split, so the two must change together.
        const bool coins = pet <= Pet1;
        const int balance = coins ? profile->getCoinNum() : profile->getDiamondNum();
        if (balance < kPrices[pet]) {
            openOffer(OfferKind, kOfferZ, TagOffer);
            return;
        }
        GameSound::getInstance()->PlayEffect("ui_unlocked.ogg");
        profile->setPetLock(pet, false);
        if (coins) {
            profile->setCoinNum(balance - kPrices[pet]);
        } else {
            profile->setDiamondNum(balance - kPrices[pet]);
        }
        // The pet is already unlocked and paid for when setGo looks for a slot, so with full slots
        // the swap dialog opens on a pet that is owned.
        setGo();
        return;
    }
    if (!profile->IsPetGo(pet)) {
        setGo();
        return;
    }
    takeOut(pet);
}

void PetLayer::takeOut(int pet) {
    GamedataUI* profile = GamedataUI::getInstance();
    const bool fly = inFlyList(pet);
    const int count = fly ? FlyPetSlotNum : RunPetSlotNum;
    // The loop has no early exit: if a damaged save holds the pet twice in this list, both slots
    // are emptied and the counter falls by 2, one for each slot freed.
    for (int slot = 0; slot < count; ++slot) {
        if ((fly ? profile->getPetFlyCase(slot) : profile->getPetRunCase(slot)) != pet) continue;
        if (fly) {
            profile->setPetFlyCase(slot, -1);
            profile->setFlyPetNum(profile->getFlyPetNum() - 1);
        } else {
            profile->setPetRunCase(slot, -1);
            profile->setRunPetNum(profile->getRunPetNum() - 1);
        }
    }
    // Cleared even when no slot held the pet, so a flag left over without a slot does not keep the
    // pet marked as out.
    profile->setIsPetGo(pet, false);
}

void PetLayer::setGo() {
    GamedataUI* profile = GamedataUI::getInstance();
    const int pet = currentPet;
    if (!isPet(pet)) return;
    const bool runFull = profile->getRunPetNum() == RunPetSlotNum;
    const bool flyFull = profile->getFlyPetNum() == FlyPetSlotNum;
    BasicLayer* dialog = nullptr;
    // The order of the branches matters: the three full cases come first and only pick a dialog,
    // so the later ones start from counters that show room in a list the pet may use. A pet from 6
    // up gets a dialog only when both lists are full.
    if (pet <= Pet3 && runFull) {
        dialog = PetChangeRunLayer::createLayer(pet);
    } else if (pet >= Pet4 && pet <= Pet5 && flyFull) {
        dialog = PetChangeFlyLayer::createLayer(pet);
    } else if (pet >= Pet6 && runFull && flyFull) {
        dialog = PetChangeBossLayer::createLayer(pet);
    } else if (pet <= Pet3) {
        place(pet, false);
        return;
    } else if (pet <= Pet5) {
        place(pet, true);
        return;
    } else {
        // Run slots come first.
        if (profile->getRunPetNum() <= 3) {
            if (place(pet, false)) profile->setBossType(pet - 5, false);
        } else if (profile->getFlyPetNum() <= 1) {
            if (place(pet, true)) profile->setBossType(pet - 5, true);
        }
        return;
    }
    if (!dialog) {
        engine::log("PetLayer: the slot dialog for pet %d could not be created", pet);
        return;
    }
    addChild(dialog, kSlotDialogZ, TagSlotDialog);
}

void PetLayer::openOffer(int kind, int z, int tag) {
    PackageLayer* offer = PackageLayer::createLayer(kind);
    if (!offer) {
        engine::log("PetLayer: the gift-pack offer could not be created");
        return;
    }
    addChild(offer, z, tag);
}

// Polling replaces notification: whatever changes the profile, be it a purchase here, a swap
// dialog or a pack offer, shows up with the next frame. SetlockUI also runs for an invalid
// currentPet because its slot and list loops do not depend on the selection.
void PetLayer::update(float) {
    SetGoButton();
    Setstar();
    SetlockUI(currentPet);
    SetCasePhoto();
    if (isPet(currentPet)) SetAN(currentPet);
}

void PetLayer::SetGoButton() {
    GamedataUI* profile = GamedataUI::getInstance();
    if (!isPet(currentPet)) return;
    const bool locked = profile->getPetLock(currentPet);
    const bool go = profile->IsPetGo(currentPet);
    // The three conditions exclude one another, so at most one picture is visible: locked, free to
    // go, or already out.
    show(child(TagGoPanel, TagGoLocked), locked);
    show(child(TagGoPanel, TagGoOut), !locked && !go);
    show(child(TagGoPanel, TagGoIn), !locked && go);
}

void PetLayer::Setstar() {
    if (!isPet(currentPet)) return;
    for (int i = 1; i <= 5; ++i) show(child(TagDetail, TagFirstStar - 1 + i), petStars[currentPet] >= i);
}

void PetLayer::SetlockUI(int pet) {
    GamedataUI* profile = GamedataUI::getInstance();
    if (isPet(pet)) show(child(TagDetail, TagLockCover), profile->getPetLock(pet));
    for (int slot = 0; slot < RunPetSlotNum + FlyPetSlotNum; ++slot) {
        const bool fly = slot >= RunPetSlotNum;
        const int index = fly ? slot - RunPetSlotNum : slot;
        const int held = fly ? profile->getPetFlyCase(index) : profile->getPetRunCase(index);
        // An empty slot, or one with a value that is no pet id, takes no touch, so buttonEvent
        // normally sees only slots that can select something.
        setTouch(slotButton(fly, index), isPet(held));
    }
    for (int p = 0; p < PetMaxNum; ++p) {
        // The list's lock pictures are only taken away here, not put back, which fits goAction: it
        // unlocks a pet and does not lock one again.
        if (profile->getPetLock(p)) continue;
        engine::ui::Widget* button = listButton(p);
        show(button ? UiHelper::findWidgetByName(button, "Image_lock") : nullptr, false);
    }
}

void PetLayer::SetCasePhoto() {
    GamedataUI* profile = GamedataUI::getInstance();
    for (int p = 0; p < PetMaxNum; ++p) {
        engine::ui::Widget* button = listButton(p);
        show(button ? UiHelper::findWidgetByName(button, "Image_duihao") : nullptr, profile->IsPetGo(p));
    }
    for (int slot = 0; slot < RunPetSlotNum + FlyPetSlotNum; ++slot) {
        const bool fly = slot >= RunPetSlotNum;
        const int index = fly ? slot - RunPetSlotNum : slot;
        engine::ui::Widget* button = slotButton(fly, index);
        if (!button) continue;
        const int held = fly ? profile->getPetFlyCase(index) : profile->getPetRunCase(index);
        const std::string portrait = "Image_" + std::to_string(held);
        // The portrait is the child named after the held pet, so pet 7 shows Image_7. With -1 in
        // the slot isPet fails and all the children are hidden.
        for (engine::Node* c : button->getChildren()) c->setVisible(isPet(held) && c->getName() == portrait);
    }
}

void PetLayer::SetAN(int pet) {
    if (!isPet(pet)) return;
    engine::Node* detail = child(TagDetail);
    engine::ui::Widget* rightCase = named("Image_RightCase");
    for (int i = 0; i < PetMaxNum; ++i) {
        show(detail ? detail->getChildByTag(TagPetAnimation + i) : nullptr, i == pet);
        show(rightCase ? UiHelper::findWidgetByName(rightCase, "Image_name" + std::to_string(i)) : nullptr, i == pet);
    }
    if (detail) {
        setLabel(UiHelper::findWidgetByName(detail, "Label_Petname"), kPets[pet].name);
        setLabel(UiHelper::findWidgetByName(detail, "Label_Jianjie"), kPets[pet].introduction);
        setLabel(UiHelper::findWidgetByName(detail, "Label_buff"), kPets[pet].ability);
        setLabel(UiHelper::findWidgetByName(detail, "Label_pettype"), kPets[pet].kind);
    }
    engine::ui::Widget* price = rightCase ? UiHelper::findWidgetByName(rightCase, "Image_lock") : nullptr;
    if (!price) return;
    engine::Node* coin = UiHelper::findWidgetByName(price, "Image_coin");
    engine::Node* diamond = UiHelper::findWidgetByName(price, "Image_diamond");
    engine::Node* cost = UiHelper::findWidgetByName(price, "AtlasLabel_cost");
    // Pets 3 and 5 open a pack offer in goAction, so icons and cost are hidden and the price text
    // is not written for them.
    const bool offerOnly = pet == Pet3 || pet == Pet5;
    show(coin, !offerOnly && pet <= Pet1);
    show(diamond, !offerOnly && pet >= Pet2);
    show(cost, !offerOnly);
    if (offerOnly) return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", kPrices[pet]);
    if (auto* label = dynamic_cast<engine::ui::AtlasLabel*>(cost)) label->setString(text);
}

void PetLayer::setGuideText(const char* text) {
    engine::Node* picture = getChildByTag(TagGuidePicture);
    setLabel(picture ? picture->getChildByTag(TagGuideLabel) : nullptr, text);
}

void PetLayer::guideStart() {
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    // The same lift as the layout gets in initf, so the guide's points move along with it: 80 in a
    // window 640 high, 0 at 480.
    const float y = (visible.height - 480) / 2;
    guideStep = 1;
    Teach(this, kTeachAlpha, {15, y - 145}, {110, y + 255}, {115, y + 55}, 8.5f, 8.5f, TagTeach1);
    setTouch(returnButton(), false);
    if (petList) {
        // The list cannot be dragged sideways while the guide points into it.
        petList->setDirection(engine::ui::ScrollDirection::Vertical);
        petList->setBounceEnabled(false);
    }
    // Go is off from here until step 2 enables it, so the guide cannot reach step 3 before the
    // first pet has been pressed.
    setTouch(named("Button_Go"), false);
    engine::Sprite* picture = engine::Sprite::create("dialog.png");
    // Without the picture the guide still goes on: steps 2 and 3 look it up by tag and skip its
    // position and text.
    if (!picture) return;
    picture->setScale(1);
    picture->setPosition(visible.width / 2 + 100, visible.height / 2 + 100);
    engine::ui::Label* label = engine::ui::Label::create("这是胖丁，点一下看看他！", 40);
    label->setPosition(275, 180);
    picture->addChild(label, 5, TagGuideLabel);
    if (engine::Armature* guide = engine::Armature::create(kGuideArmature)) {
        guide->getAnimation()->play("xiaoxiadaiji");
        guide->setAnchorPoint({0, 0});
        guide->setPosition(0, -300);
        guide->setScale(1.1f);
        picture->addChild(guide, 5, 501);
    }
    // The label and the figure were placed in the picture's own unscaled coordinates; halving the
    // picture halves their offsets and sizes with it, so the label's x of 275 lies 137.5 from the
    // picture's corner.
    picture->setScale(0.5f);
    addChild(picture, kGuideZ, TagGuidePicture);
}

void PetLayer::guideStep2() {
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    const float y = (visible.height - 480) / 2;
    guideStep = 2;
    removeTeach(this, TagTeach1);
    Teach(this, kTeachAlpha, {455, y - 77}, {545, y + 275}, {556, y + 123}, 22, 5, TagTeach2);
    setTouch(named("Button_BOTTOMrun1"), false);
    setTouch(named("Button_Go"), true);
    if (engine::Node* picture = getChildByTag(TagGuidePicture)) {
        picture->setPosition(visible.width / 2 - 50, picture->getPosition().y);
    }
    setGuideText("胖丁已经解锁，让他出击吧!");
}

void PetLayer::guideStep3() {
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    const float h = visible.height;
    guideStep = 3;
    removeTeach(this, TagTeach2);
    Teach(this, kTeachAlpha, {645, h - 229}, {750, h - 122}, {745, h - 29}, 11, 5, TagTeach3);
    // The arrow turns to point up at the return button.
    if (engine::Node* arrow = getChildByTag(TagTeach3 + 10000)) arrow->setScale(-0.8f);
    setTouch(returnButton(), true);
    setTouch(named("Button_BOTTOMrun1"), false);
    setTouch(named("Button_Go"), false);
    if (engine::Node* picture = getChildByTag(TagGuidePicture)) {
        picture->setPosition(visible.width / 2, picture->getPosition().y);
    }
    setGuideText("返回大地图,继续挑战吧!");
    // Cleared last, once all of step 3 is set up. From here on a press on Go skips the guide, and
    // a pet screen built later does not start it unless the flag is set again.
    GamedataUI::getInstance()->teachGuide = false;
}
