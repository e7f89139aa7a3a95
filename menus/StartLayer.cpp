/*
 * Builds the screen before a run: it sells items, runs a lucky draw, displays the chosen
 * character, mount and pets, and hands the choices to the run scene. Presses go from menuCall_func
 * to buttonEvent and on to a purchase, a draw or startRun. Lasting data sits in GamedataUI;
 * Datatransmission copies what one run needs into Global and uses up items and trials. startRun
 * takes a life in adventure mode, and replaceTOFight makes the hand-off before creating the scene.
 * The guide state, guideBubble and teachGuide, runs through building, buying, drawing and
 * starting.
 */
#include "menus/StartLayer.h"

#include "menus/TopLight.h"

#include "app/CommonUseAction.h"
#include "app/GameSound.h"
#include "app/GamedataUI.h"
#include "app/Global.h"
#include "app/HubScene.h"
#include "collection/GameFailRecommend.h"
#include "collection/PackageLayer.h"
#include "engine/action/BezierTo.h"
#include "engine/action/Blink.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/FadeIn.h"
#include "engine/action/FadeOut.h"
#include "engine/action/FadeTo.h"
#include "engine/action/MoveBy.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/RotateBy.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/action/TintTo.h"
#include "engine/armature/Armature.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/Director.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiHelper.h"
#include "engine/ui/Widget.h"
#include "menus/NoConnectLayer.h"
#include "menus/RoPeRiUI.h"
#include "online/HTTPManager.h"
#include "run/GameScene.h"

#include <cstdio>
#include <iterator>
#include <vector>

// One row per item: button, item, price, whether the price is in diamonds, the tags that lead to
// its widgets, its count label and its toast. The toast is an index into kToasts, whose sentences
// quote the price as fixed text, so a changed price needs a changed sentence too.
const StartLayer::PropItem StartLayer::kPropItems[5] = {
    {"Button_Buy2", PropLifeRelay, 3000, false, 250, 252, 640, 738, "AtlasLabel_130", 2},
    {"Button_Buy3", PropPetHelpers, 10, true, 262, 264, 644, 740, "AtlasLabel_133", 3},
    {"Button_Buy4", PropQuickSprint, 500, false, 268, 270, 646, 743, "AtlasLabel_135", 4},
    {"Button_Buy6", PropUltimateSprint, 300, false, 274, 276, 650, 749, "AtlasLabel_141", 6},
    {"Button_Buy5", PropShield, 500, false, 280, 282, 648, 747, "AtlasLabel_139", 5},
};

namespace {

constexpr const char* kLayoutFile = "StartUI_1.json";
constexpr int kLayoutZ = 1;
constexpr int kTopBarZ = 3;
constexpr int kEntryStripZ = 2;
constexpr int kStartAnimationZ = 100;
constexpr int kBlessingZ = 1000;
constexpr int kGuideZ = 10000;
constexpr int kOfferZ = 5;
constexpr int kShopOfferZ = 100;
constexpr int kTeachAlpha = 200;
// The stage's armatures: character, mount and pets, each from the start-up set.
constexpr const char* kHeroArmature = "xiaozhidaiji";
constexpr const char* kMountArmature = "zuoji1daiji";
constexpr const char* kPetArmature = "pikaqiudaiji";

// Indexed by the kind passed to UITip. Entry 0 only fills the place, since kinds start at 1; new
// texts belong at the end, or the numbers in kPropItems and in the UITip calls shift.
const char* const kToasts[] = {
    "",
    "花费100金币购买幸运祝福成功",
    "花费3000金币购买生命接力成功",
    "花费10钻石购买宠物外援成功",
    "花费500金币购买开局冲刺成功",
    "花费500金币购买护盾成功",
    "花费300金币购买终极冲刺成功",
    "体力不足！",
    "冒险模式不能使用开局冲刺哦！",
};

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

engine::Size visibleSize() { return engine::Director::instance().getVisibleSize(); }

// The extra window height above 480, split in two.
float extraHalf() { return (visibleSize().height - 480) / 2; }

} // namespace

// Gives null for an item without a row. buttonEvent dereferences the result at once, so each item
// it asks for must stay in the table.
const StartLayer::PropItem* StartLayer::findPropItem(PropId prop) {
    for (const PropItem& item : kPropItems) {
        if (item.prop == prop) return &item;
    }
    return nullptr;
}

StartLayer* StartLayer::createLayer() { return BasicLayer::createLayer<StartLayer>(); }

bool StartLayer::init() {
    if (!BasicLayer::init()) return false;
    // The bar and the strip must exist before initf: startheart reads a position from the bar, and
    // TeachReload disables buttons in both. If either cannot be created, the screen works without
    // it.
    if (TopLight* bar = TopLight::createLayer()) addChild(bar, kTopBarZ, TagTopBar);
    if (RoPeRiUI* strip = RoPeRiUI::createLayer(1)) addChild(strip, kEntryStripZ, TagEntryStrip);
    return initf();
}

engine::ui::Widget* StartLayer::getLayout() const { return dynamic_cast<engine::ui::Widget*>(layoutRoot.get()); }

// Follows the tags downwards, each one a direct child of the node before. A missing step, or a
// last node that is not a widget, gives null, so callers need a single test for the whole path.
engine::ui::Widget* StartLayer::widgetAt(std::initializer_list<int> tags) const {
    engine::Node* node = layoutRoot.get();
    for (int tag : tags) {
        if (!node) return nullptr;
        node = node->getChildByTag(tag);
    }
    return dynamic_cast<engine::ui::Widget*>(node);
}

// The same walk, starting at the top bar. It returns a plain node, since some callers need only a
// position or a parent for an effect.
engine::Node* StartLayer::topBarNode(std::initializer_list<int> tags) const {
    engine::Node* node = getChildByTag(TagTopBar);
    for (int tag : tags) {
        if (!node) return nullptr;
        node = node->getChildByTag(tag);
    }
    return node;
}

bool StartLayer::initf() {
    engine::ui::Widget* root = BasicLayer::initf(kLayoutFile);
    if (!root) return false;
    addEventForChildren(root, "Button_");
    // Read before the anchor changes. In a window 640 high, extraHalf adds (640 - 480) / 2 = 80 to
    // the layout's y.
    const engine::Size size = root->getContentSize();
    root->setAnchorPoint({0.5f, 0.5f});
    // Anchoring at the middle must not move it: half its size back, plus half
    // the height above 480 so the layout sits in the middle of a taller window.
    root->setPosition(root->getPositionX() + size.width / 2, root->getPositionY() + size.height / 2 + extraHalf());
    addChild(root, kLayoutZ, TagLayout);

    // Effects comes before TeachReload because it finds listScroll, which the guide then locks.
    Effects(engine::ui::UiHelper::findWidgetByName(root, "Image_Start"));
    AnReload();
    TeachReload();
    return true;
}

// Finds the item list, decorates the start button and the background, and starts the per-frame
// update. Each picture that cannot be created is left out without stopping the rest.
void StartLayer::Effects(engine::ui::Widget* startImage) {
    listScroll = dynamic_cast<engine::ui::ScrollView*>(widgetAt({TagListPanel, TagListScroll}));
    if (listScroll) {
        listScroll->setClippingEnabled(true);
        // The resting position of the list's content. update subtracts it to learn how far the
        // player has scrolled.
        listInnerY = listScroll->getInnerContainerPosition().y;
    }
    if (engine::Node* button = widgetAt({TagStartButton})) {
        const engine::Size s = button->getContentSize();
        // Two lights circle the button's edge. The second starts near the opposite corner and gets
        // the same three distances negated, so both run the same path half a round apart.
        if (engine::Sprite* light = engine::Sprite::create("LittleLight.png")) {
            light->setPosition(20, 10);
            light->setScale(0.45f, 0.3f);
            button->addChild(light);
            MyPathFun(light, 25, s.height - 75, s.width - 70);
        }
        if (engine::Sprite* light = engine::Sprite::create("LittleLight.png")) {
            light->setPosition(367, 100);
            light->setScale(0.45f, 0.3f);
            button->addChild(light);
            MyPathFun(light, -25, 75 - s.height, 70 - s.width);
        }
    }
    if (startImage) {
        const engine::Vec2 snow[] = {{960, 1000}, {0, 1000}, {480, 1000}, {1340, 1000}};
        // Four snow sources, at the top of the picture. The one at index 1 lets its flakes grow
        // from 25 to 30; the others keep their size.
        for (size_t i = 0; i < std::size(snow); ++i) {
            engine::ParticleSystem* particles = engine::ParticleSystem::create("Snow_bg.plist");
            if (!particles) continue;
            particles->setStartSize(25);
            particles->setEndSize(i == 1 ? 30 : 25);
            particles->setPosition(snow[i]);
            startImage->addChild(particles, 1);
        }
    }
    scheduleUpdate();
    startheart();
    effect_Startbutton();
    pteffect();
}

// One endless round: b upwards, a diagonal step of a, c sideways, then the same three in reverse.
// The moves must add up to zero or the light would drift with each repeat. For a = 25, b = 125, c
// = 330, x gives 25 + 330 - 25 - 330 and y gives 125 + 25 - 125 - 25. The turns add up to 360
// degrees, and a round takes 3.73 seconds.
void StartLayer::MyPathFun(engine::Node* light, float a, float b, float c) {
    if (!light) return;
    light->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::RotateBy::create(0.01f, 90), engine::MoveBy::create(0.45f, {0, b}), engine::RotateBy::create(0, 45),
        engine::TintTo::create(0.01f, {255, 255, 180}), engine::MoveBy::create(0.1f, {a, a}),
        engine::RotateBy::create(0, 45), engine::MoveBy::create(1.3f, {c, 0}), engine::RotateBy::create(0, 90),
        engine::TintTo::create(0.01f, {255, 255, 255}), engine::MoveBy::create(0.45f, {0, -b}),
        engine::RotateBy::create(0, 45), engine::MoveBy::create(0.1f, {-a, -a}), engine::RotateBy::create(0, 45),
        engine::MoveBy::create(1.3f, {-c, 0}))));
}

// Prepares the two hidden animations, the life that flies to the start button and the blessing,
// then works out the bonuses and writes them into their labels.
void StartLayer::startheart() {
    const float height = visibleSize().height;
    // The top bar's panel gives the height of the life icon the animation starts at.
    engine::Node* barPanel = topBarNode({101, 6});
    // Without the bar the height falls back to 0; the animation then starts lower, but the screen
    // still opens.
    const float barY = barPanel ? barPanel->getPositionY() : 0;
    if (engine::Armature* start = engine::Armature::create("Game start")) {
        start->setPosition(38, barY + height - 470);
        start->setVisible(false);
        addChild(start, kStartAnimationZ, TagStartAnimation);
    }
    blessing = engine::Armature::create("Zhufu");
    if (blessing) {
        // The same formula as in update, which takes over the position from the next frame on.
        blessing->setPosition(90, height - 245 + scrollOffset);
        blessing->setScale(1.0f);
        blessing->setVisible(false);
        addChild(blessing, kBlessingZ, TagBlessing);
    }
    // Must run first: it sets the game mode that recommend tests and stores the total bonus that
    // is read back just below.
    jiacheng();
    recommend();
    const BuffTime total = GamedataUI::getInstance()->gettotalbufftime();
    char text[32];
    if (auto* label = dynamic_cast<engine::ui::AtlasLabel*>(
            engine::ui::UiHelper::findWidgetByName(widgetAt({TagStage, TagBonusPanel}), "AtlasLabel_defenjiacheng"))) {
        // The cast drops the fraction, so 12.9 is shown as 12.
        std::snprintf(text, sizeof text, "%d", static_cast<int>(total.scorePercent));
        label->setString(text);
    }
    if (auto* label = dynamic_cast<engine::ui::AtlasLabel*>(
            engine::ui::UiHelper::findWidgetByName(widgetAt({TagStage, TagBonusPanel}), "AtlasLabel_jibijicheng"))) {
        std::snprintf(text, sizeof text, "%d", static_cast<int>(total.coinPercent));
        label->setString(text);
    }
}

// Three overlaid light effects on the button, each repeating for ever. The white flash and the
// sweeping light both take 3.47 seconds a round and so stay in step; the highlight takes 3.61 and
// slowly shifts against them.
void StartLayer::effect_Startbutton() {
    engine::Node* button = widgetAt({TagStartButton});
    if (!button) return;
    const engine::Size s = button->getContentSize();
    if (engine::Sprite* white = engine::Sprite::create("White_bg.png")) {
        white->setAnchorPoint({0, 0});
        white->setPosition(10, 4);
        white->setScale(0.9f, 0.8f);
        white->setOpacity(100);
        white->setVisible(false);
        button->addChild(white);
        white->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::DelayTime::create(0.02f), engine::Blink::create(0.2f, 1), engine::DelayTime::create(3.25f))));
    }
    if (engine::Sprite* high = engine::Sprite::create("HighLight.png")) {
        high->setPosition(s.width / 2 - 3, s.height / 2 - 13);
        high->setScale(0.92f, 0.95f);
        button->addChild(high);
        // Growing takes 0.65 seconds and fading 0.8, and the pair lasts as long as the longer one.
        // The size jumps back while the picture is fully transparent, so the jump cannot be seen.
        high->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::FadeIn::create(0.01f),
            engine::Spawn::create(engine::ScaleTo::create(0.65f, 0.97f, 1.0f), engine::FadeOut::create(0.8f)),
            engine::ScaleTo::create(0, 0.92f, 0.95f), engine::DelayTime::create(2.8f))));
    }
    if (engine::Sprite* big = engine::Sprite::create("BigLight.png")) {
        big->setAnchorPoint({0, 0});
        big->setPosition(152, 15);
        // The negative x scale mirrors the picture.
        big->setScale(-1, 0.7f);
        big->setOpacity(0);
        button->addChild(big);
        // The way back uses an absolute MoveTo, so each round starts from exactly the same place.
        // The light is transparent during the pause.
        big->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::FadeTo::create(0.01f, 200), engine::MoveBy::create(0.3f, {240, 0}),
            engine::MoveTo::create(0.35f, {152, 15}), engine::FadeTo::create(0.01f, 0), engine::DelayTime::create(2.8f))));
    }
}

void StartLayer::pteffect() {
    engine::Node* button = widgetAt({TagStartButton});
    if (!button) return;
    engine::Sprite* star = engine::Sprite::create("Star_startbutton.png");
    if (!star) return;
    star->setAnchorPoint({0.5f, 0.5f});
    star->setPosition(367, button->getContentSize().height - 30);
    star->setScale(0.2f);
    star->setOpacity(150);
    button->addChild(star);
    // The turn of 0.8 seconds covers the visible part, 0.81 seconds of growing and fading. The
    // rest of the 3.21-second round is waiting.
    star->runAction(engine::RepeatForever::create(engine::Spawn::create(
        engine::Sequence::create(engine::FadeTo::create(0.01f, 150), engine::ScaleTo::create(0.5f, 0.5f),
                                 engine::FadeOut::create(0.3f), engine::DelayTime::create(2.4f)),
        engine::RotateBy::create(0.8f, 130))));
}

// Puts the player's current choice on the stage: one character, one mount and the pets from the
// fly and run slots. A slot that is empty, or holds a pet without a fitting movement, shows
// nothing.
void StartLayer::AnReload() {
    engine::Node* stage = widgetAt({TagStage});
    if (!stage) return;
    GamedataUI* profile = GamedataUI::getInstance();
    auto add = [stage](const char* armature, const char* movement, engine::Vec2 at, float scale, bool origin, int z,
                       int tag) {
        engine::Armature* a = engine::Armature::create(armature);
        if (!a) return;
        a->getAnimation()->play(movement);
        // Characters and mounts are placed by their lower left corner; pets keep the armature's
        // own anchor.
        if (origin) a->setAnchorPoint({0, 0});
        a->setPosition(at);
        a->setScale(scale);
        stage->addChild(a, z, tag);
    };
    struct Pose {
        const char* movement;
        engine::Vec2 at;
    };
    static const Pose kHeroes[3] = {{"xiaozhidaiji", {76, 40}}, {"xiaoxiadaiji", {60, 30}}, {"meiniangdaiji", {110, 30}}};
    static const Pose kMounts[3] = {{"zuoji2", {-50, -120}}, {"zuoji3", {-60, -65}}, {"zuoji1", {-90, 5}}};
    // The first character in use is shown and the search ends there, as in chooseRoleRide, so the
    // stage agrees with what the run gets. The mounts follow the same rule.
    for (int i = 0; i < 3; ++i) {
        if (!profile->Is_Role_Ride_Go(Role1 + i)) continue;
        add(kHeroArmature, kHeroes[i].movement, kHeroes[i].at, 1.6f, true, 4, 100 + i);
        break;
    }
    for (int i = 0; i < 3; ++i) {
        if (!profile->Is_Role_Ride_Go(Ride1 + i)) continue;
        add(kMountArmature, kMounts[i].movement, kMounts[i].at, 1.0f, true, 3, 100 + i);
        break;
    }
    // Indexed by pet. Pets 0 to 3 have no flying movement, and 4 and 5 have no running one in the
    // table further down. Both tables hold ten entries, so PetMaxNum must not grow beyond that
    // without new ones.
    static const char* const kFlyMovements[10] = {nullptr, nullptr, nullptr, nullptr, "mnf",
                                                  "yezi", "boss1chong", "boss2chong", "boss3chong", "boss4chong"};
    for (int i = 0; i < FlyPetSlotNum; ++i) {
        const int pet = profile->getPetFlyCase(i);
        if (pet < 0 || pet >= PetMaxNum || !kFlyMovements[pet]) continue;
        if (pet == Pet4) {
            // Slots go from right to left: slot 0 stands at x 400, slot 1 at 300. Pet4 is placed
            // 10 higher than the others.
            add(kPetArmature, kFlyMovements[pet], {400.0f - 100 * i, 465}, 0.7f, false, 4, 2000 + i);
        } else {
            add(kPetArmature, kFlyMovements[pet], {400.0f - 100 * i, 455}, 0.7f, false, 4, 1000 + i);
        }
    }
    static const char* const kRunMovements[10] = {"pd", "miaowazhongzi", "yibu", "piakqiu", nullptr,
                                                  nullptr, "boss1chong", "boss2chong", "boss3chong", "boss4chong"};
    for (int j = 0; j < RunPetSlotNum; ++j) {
        const int pet = profile->getPetRunCase(j);
        if (pet < 0 || pet >= PetMaxNum || !kRunMovements[pet]) continue;
        // Pet0 is spaced 120 apart instead of 100, so in slot 1 it stands at 280 where another pet
        // stands at 300. Pet3 is placed 20 lower.
        const float x = pet == Pet0 ? 400.0f - 120 * j : 400.0f - 100 * j;
        const float y = pet == Pet3 ? 45.0f : 65.0f;
        add(kPetArmature, kRunMovements[pet], {x, y}, 0.7f, false, 4, 1000 + j);
    }
}

// Needs guideBubble to be set. The first call creates the label under tag 500; later ones find it
// there and change its text, so the bubble holds a single label.
void StartLayer::startGuideText(const std::string& text) {
    if (!guideBubble) return;
    if (auto* label = dynamic_cast<engine::TextLabel*>(guideBubble->getChildByTag(500))) {
        label->setString(text);
        return;
    }
    engine::TextLabel* label = engine::TextLabel::create(text, "", 36);
    if (!label) return;
    label->setPosition(275, 180);
    guideBubble->addChild(label, 5, 500);
}

// Leads the player through one prescribed press. The life button, the list, the start button and
// the pet entry are switched off first; teachBoughtPetHelpers or freeZhufu gives the start button
// back.
void StartLayer::TeachReload() {
    GamedataUI* profile = GamedataUI::getInstance();
    if (!profile->teachGuide) return;
    const engine::Size visible = visibleSize();
    const float b = extraHalf();
    if (engine::Node* lifeButton = topBarNode({101, 6, 7})) {
        if (auto* w = dynamic_cast<engine::ui::Widget*>(lifeButton)) w->setTouchEnabled(false);
    }
    if (listScroll) {
        // The list scrolls vertically, so a horizontal one without bounce stands still.
        listScroll->setDirection(engine::ui::ScrollDirection::Horizontal);
        listScroll->setBounceEnabled(false);
    }
    if (engine::ui::Widget* start = widgetAt({TagStartButton})) start->setTouchEnabled(false);
    if (engine::Node* strip = getChildByTag(TagEntryStrip)) {
        if (auto* pet = engine::ui::UiHelper::findWidgetByName(strip->getChildByTag(102), "Button_Pet")) {
            pet->setTouchEnabled(false);
        }
    }
    engine::Sprite* bubble = engine::Sprite::create("dialog.png");
    if (!bubble) return;
    bubble->setScale(0.6f);
    if (engine::Armature* hero = engine::Armature::create(kHeroArmature)) {
        hero->getAnimation()->play("xiaoxiadaiji");
        hero->setAnchorPoint({0, 0});
        hero->setScale(1.1f);
        hero->setPosition(0, -300);
        bubble->addChild(hero, 5, 501);
    }
    // Set before startGuideText, which writes into this pointer and would otherwise return at
    // once.
    guideBubble = bubble;
    engine::ui::Widget* root = getLayout();
    const int level = Global::getInstance()->getLevelId();
    // Button_Buy1 is switched off, because this lesson wants the pet helpers of Button_Buy3. Level
    // 3 does it the other way round, and only while its play count is still 0.
    if (level == 2) {
        Teach(this, kTeachAlpha, {265, b - 135}, {360, b + 200}, {365, b + 65}, 8.5f, 5, TagTeachLevel2);
        if (auto* buy1 = engine::ui::UiHelper::findWidgetByName(root, "Button_Buy1")) buy1->setTouchEnabled(false);
        startGuideText("试用宠物外援\n可获得三个临时宠物！");
        bubble->setPosition(visible.width / 2 - 100, visible.height / 2 + 100);
        addChild(bubble, kGuideZ, TagGuideBubble);
    } else if (level == 3 && profile->getLevelPlayTime(3) == 0) {
        Teach(this, kTeachAlpha, {265, b + 15}, {360, b + 350}, {365, b + 215}, 8.5f, 5, TagTeachLevel3);
        if (auto* buy3 = engine::ui::UiHelper::findWidgetByName(root, "Button_Buy3")) buy3->setTouchEnabled(false);
        startGuideText("送你一个幸运祝福\n赶快试试手气吧！");
        bubble->setPosition(visible.width / 2 - 130, visible.height / 2 + 120);
        addChild(bubble, kGuideZ, TagGuideBubble);
    } else {
        // Not shown: nothing holds it, so it goes with this frame's pool.
        guideBubble = nullptr;
    }
}

void StartLayer::recommend() {
    const int level = Global::getInstance()->getLevelId();
    // Shown on adventure levels 5, 8, 11 and so on: level 8 gives 3 % 3 = 0, level 9 gives 1. The
    // lower limit is needed as well, since for level 2 the remainder of -3 is also 0.
    if (Global::getInstance()->getGameMode() != Adventure || level < 5 || (level - 5) % 3 != 0) return;
    if (GameFailRecommend* offer = GameFailRecommend::createLayer(kRecommendKind)) {
        addChild(offer, kOfferZ, TagRecommend);
    }
}

// Kinds 1 to 8 set the text. Any other kind leaves the label as it is and still plays the toast.
void StartLayer::UITip(int kind) {
    engine::ui::Widget* tip = engine::ui::UiHelper::findWidgetByName(getLayout(), "Image_Tip");
    if (!tip) return;
    if (kind >= 1 && kind < static_cast<int>(std::size(kToasts))) {
        if (auto* label = dynamic_cast<engine::ui::Label*>(engine::ui::UiHelper::findWidgetByName(tip, "Label_Tip"))) {
            label->setString(kToasts[kind]);
        }
    }
    CommonUseAction::UITishi(tip);
}

void StartLayer::onEnter() {
    BasicLayer::onEnter();
    CommonUseAction::showWindowRadeAction(widgetAt({TagStartButton}), widgetAt({TagStage}), nullptr,
                                          widgetAt({TagListPanel}));
}

void StartLayer::onExit() {
    // Left in the middle of a draw: its end never comes, so the shield must not stay.
    if (blessingDrawing) {
        blessingDrawing = false;
        // Undoes the SetTouchEvent from playAN_zhufuA, which setsp_zhufu would have done at the
        // end of the draw.
        SetTouchEnable(false, GamedataUI::getInstance()->hubScene);
    }
    BasicLayer::onExit();
}

void StartLayer::update(float /*dt*/) {
    // Half of the distance scrolled: content moved by 40 gives an offset of 20.
    if (listScroll) scrollOffset = (listScroll->getInnerContainerPosition().y - listInnerY) / 2;
    // Skipped while a draw is running, or this line would overwrite the flight's position on every
    // frame.
    if (blessing && blessingFollowsList) blessing->setPosition(90, visibleSize().height - 245 + scrollOffset);
    GamedataUI* profile = GamedataUI::getInstance();
    char text[16];
    // The counts are read from the profile on each frame, so purchases and draws change only the
    // profile and need not touch a label.
    for (const PropItem& item : kPropItems) {
        auto* label = dynamic_cast<engine::ui::AtlasLabel*>(engine::ui::UiHelper::findWidgetByName(
            widgetAt({TagListPanel, TagListScroll, item.row, item.inner, item.labelHolder}), item.label));
        if (!label) continue;
        std::snprintf(text, sizeof text, "%d", profile->getPropNum(item.prop));
        label->setString(text);
    }
}

void StartLayer::menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* widget = dynamic_cast<engine::ui::Widget*>(sender);
    if (!widget) return;
    const bool start = widget->getTag() == TagStartButton;
    // The start button rests at half size and the others at full size. A wrong value here would
    // leave the button at another size after its first press.
    const float normal = start ? 0.5f : 1.0f;
    switch (type) {
    case engine::ui::TouchEventType::Began:
        widget->setScale(start ? 0.52f : 1.05f);
        break;
    case engine::ui::TouchEventType::Moved:
        break;
    case engine::ui::TouchEventType::Ended: {
        // The handler may remove the button's parent, and setScale still needs the widget
        // afterwards.
        engine::RefPtr<engine::ui::Widget> keep(widget);
        buttonEvent(widget, widget->getName(), false);
        widget->setScale(normal);
        break;
    }
    case engine::ui::TouchEventType::Cancelled:
        widget->setScale(normal);
        break;
    }
}

void StartLayer::buttonEvent(engine::ui::Widget* /*sender*/, const std::string& name, bool /*flag*/) {
    GameSound::getInstance()->PlayEffect("ui_clickbutton.mp3", false);
    if (startsWith(name, "Button_Start")) startRun();
    if (startsWith(name, "Button_Shop")) openOffer(kOfferNoLife, kOfferZ, TagOffer);
    if (startsWith(name, "Button_Buy0")) openOffer(kOfferOffline, kShopOfferZ, TagShopOffer);
    if (startsWith(name, "Button_Buy1")) {
        // Level 3's guide gives one free draw for as long as level 3 was never started.
        if (Global::getInstance()->getLevelId() == 3 && GamedataUI::getInstance()->getLevelPlayTime(3) == 0) {
            freeZhufu();
        } else {
            zhufu();
        }
    }
    if (startsWith(name, "Button_Buy2")) buyProp(*findPropItem(PropLifeRelay));
    if (startsWith(name, "Button_Buy6")) buyProp(*findPropItem(PropUltimateSprint));
    if (startsWith(name, "Button_Buy4")) {
        // The quick sprint is sold for competition runs alone, matching carries, which does not
        // let it into an adventure run. Elsewhere toast 8 says so.
        if (GamedataUI::getInstance()->matchMode) {
            buyProp(*findPropItem(PropQuickSprint));
        } else {
            UITip(8);
        }
    }
    if (startsWith(name, "Button_Buy3")) {
        // During the guide the press shows the purchase without making it: no diamonds are taken
        // and no item is added.
        if (GamedataUI::getInstance()->teachGuide) {
            teachBoughtPetHelpers();
        } else {
            buyProp(*findPropItem(PropPetHelpers));
        }
    }
    if (startsWith(name, "Button_Buy5")) buyProp(*findPropItem(PropShield));
}

// Adds an offer to this screen; one that cannot be created is skipped.
void StartLayer::openOffer(int kind, int z, int tag) {
    if (PackageLayer* offer = PackageLayer::createLayer(kind)) addChild(offer, z, tag);
}

// Checks the balance, then charges and adds one item. A refusal plays the failure sound and opens
// an offer, leaving balance and stock as they were. Having exactly the price is enough. The life
// relay with 3200 coins leaves 200 and keeps 3200 in shownCoins.
void StartLayer::buyProp(const PropItem& item) {
    GamedataUI* profile = GamedataUI::getInstance();
    if (!item.diamonds) profile->shownCoins = profile->getCoinNum();
    const int balance = item.diamonds ? profile->getDiamondNum() : profile->getCoinNum();
    if (balance < item.price) {
        GameSound::getInstance()->PlayEffect("ui_buy_faile.ogg", false);
        openOffer(HTTPManager::getInstance()->online ? kOfferOnline : kOfferOffline, kOfferZ, TagOffer);
        return;
    }
    UITip(item.toast);
    GameSound::getInstance()->PlayEffect("ui_buy_success.mp3", false);
    CommonUseAction::PropaddAction(widgetAt({TagListPanel, TagListScroll, item.row, item.inner, item.icon}));
    if (item.diamonds) {
        // shownDiamonds and shownCoins keep the balance from before the purchase, so they must be
        // set from the value read earlier and not after the charge.
        profile->shownDiamonds = balance;
        profile->setDiamondNum(balance - item.price);
    } else {
        profile->setCoinNum(balance - item.price);
    }
    profile->setPropNum(item.prop, profile->getPropNum(item.prop) + 1);
}

// The second step of the level 2 guide: it moves the highlight from the item to the start button,
// enables that button and disables the item, so the step cannot be repeated.
void StartLayer::teachBoughtPetHelpers() {
    const engine::Size visible = visibleSize();
    const float b = extraHalf();
    removeTeach(this, TagTeachLevel2);
    Teach(this, kTeachAlpha, {525, b + 29}, {625, b + 210}, {625, b + 228}, 30, 40, TagTeachBought);
    engine::ui::Widget* root = getLayout();
    if (auto* buy3 = engine::ui::UiHelper::findWidgetByName(root, "Button_Buy3")) buy3->setTouchEnabled(false);
    if (engine::ui::Widget* start = widgetAt({TagStartButton})) start->setTouchEnabled(true);
    if (guideBubble) {
        guideBubble->setPositionX(visible.width / 2 - 150);
        startGuideText("宠物外援已经购买\n快来试玩一次吧!");
    }
    engine::Node* stage = widgetAt({TagStage});
    if (!stage) return;
    struct Helper {
        const char* movement;
        engine::Vec2 at;
        int tag;
    };
    // The fixed pets the hand-off gives level 2.
    static const Helper kHelpers[3] = {{"yezi", {400, 455}, 10000}, {"yibu", {200, 65}, 10001}, {"piakqiu", {100, 45}, 10002}};
    // These are pictures only; the run gets its pets from Datatransmission, which must name the
    // same three for level 2. The places at x 200 and 100 are the ones AnReload gives run slots 2
    // and 3.
    for (const Helper& h : kHelpers) {
        engine::Armature* pet = engine::Armature::create(kPetArmature);
        if (!pet) continue;
        pet->getAnimation()->play(h.movement);
        pet->setScale(0.7f);
        pet->setPosition(h.at);
        stage->addChild(pet, 4, h.tag);
    }
}

// Listeners belong to single nodes, so the whole tree below has to be walked, including the top
// bar, the entry strip and any open dialog.
void StartLayer::silenceKeys(engine::Node* node) {
    if (!node) return;
    engine::Director::instance().getKeypadDispatcher().removeListenersFor(node);
    for (engine::Node* child : node->getChildren()) silenceKeys(child);
}

// Ends any guide first, then splits by mode. A competition start counts itself and costs no life.
// An adventure start needs a life, charges it at once and switches to the run after a short
// animation.
void StartLayer::startRun() {
    GamedataUI* profile = GamedataUI::getInstance();
    Global* global = Global::getInstance();
    if (global->getLevelId() == 2) removeTeach(this, TagTeachBought);
    removeTeach(this, TagTeachBlessed);
    removeChildByTag(TagGuideBubble, true);
    guideBubble = nullptr;
    profile->teachGuide = false;

    // A second press during the animation ends here; otherwise it would charge another life and
    // queue a second switch.
    if (startPending) return;
    if (global->getGameMode() == Match) {
        const int starts = profile->getmatchNum();
        profile->setmatchNum(starts + 1);
        // The count from before the increase decides: 0 makes the hand-off and opens a dialog,
        // anything higher goes straight to the run.
        if (starts != 0) {
            replaceTOFight();
            return;
        }
        Datatransmission();
        if (NoConnectLayer* dialog = NoConnectLayer::createLayer(kMatchFreeOfLives)) {
            addChild(dialog, kOfferZ, TagMatchDialog);
        }
        return;
    }
    const int lives = profile->getLifeNum();
    // A count below 0 is treated like 0. Nothing has been blocked or charged yet, so the screen
    // stays usable behind the offer.
    if (lives <= 0) {
        openOffer(kOfferNoLife, kOfferZ, TagOffer);
        UITip(7);
        return;
    }
    // Flag and touch block come before the charge, so no further press can get in between.
    startPending = true;
    SetTouchEvent(profile->hubScene);
    // Nothing on the screen may answer a key until the run replaces it: a way
    // back now would take the charged life with it.
    silenceKeys(this);
    profile->setLifeNum(lives - 1);
    // The label belongs to the top bar and is written directly, so the new count shows while the
    // animation plays.
    if (auto* life = dynamic_cast<engine::ui::AtlasLabel*>(
            engine::ui::UiHelper::findWidgetByName(topBarNode({101, 6}), "AtlasLabel_life"))) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", lives - 1);
        life->setString(text);
    }
    // The animation starts at once and the switch follows after kStartDelay. Both run on this
    // node, so they end with it.
    runAction(engine::Sequence::create(engine::CallFunc::create([this] { pathlife(); }),
                                       engine::DelayTime::create(kStartDelay),
                                       engine::CallFunc::create([this] { replaceTOFight(); })));
}

// Flies the life animation to the start button in 0.7 seconds and lets ANlife play the burst on
// arrival. Meanwhile a light turns on the life icon for one second. Either half is skipped if its
// node is missing, and the start of the run does not depend on them.
void StartLayer::pathlife() {
    auto* start = dynamic_cast<engine::Armature*>(getChildByTag(TagStartAnimation));
    if (start) {
        start->getAnimation()->play("life&star");
        start->setVisible(true);
        engine::Node* button = widgetAt({TagStartButton});
        const float y = button ? button->getPositionY() : 0;
        // The end height uses the same shift as startheart, the window height less 470, so the
        // flight meets the button in windows of different heights.
        const engine::BezierConfig path{{400, 400}, {400, 300}, {620, y + visibleSize().height - 470}};
        start->runAction(engine::Sequence::create(engine::BezierTo::create(0.7f, path),
                                                  engine::CallFunc::create([this] { ANlife(); })));
    }
    engine::Node* lifeIcon = topBarNode({101, 6, 72});
    if (!lifeIcon) return;
    engine::Sprite* light = engine::Sprite::create("light_life.png");
    if (!light) return;
    light->setPosition(80, 45);
    light->setOpacity(0);
    lifeIcon->addChild(light);
    light->runAction(engine::Sequence::create(engine::FadeIn::create(0.1f), engine::RotateBy::create(0.8f, 120),
                                              engine::FadeOut::create(0.1f)));
}

void StartLayer::ANlife() {
    if (auto* start = dynamic_cast<engine::Armature*>(getChildByTag(TagStartAnimation))) {
        start->getAnimation()->play("blew");
    }
}

// Copies the character and mount in use, with their levels, into Global. The mount is cleared
// first, because riding none is a valid choice and the last run's mount would otherwise remain.
// The character is not cleared, so with none in use the earlier one stays.
void StartLayer::chooseRoleRide() {
    GamedataUI* profile = GamedataUI::getInstance();
    Global* global = Global::getInstance();
    global->setHeroMountsID(MountNone);
    global->setMountsLevel(0);
    for (int i = 0; i < 3; ++i) {
        if (!profile->Is_Role_Ride_Go(Ride1 + i)) continue;
        // Relies on Mount1 and the two mounts after it having consecutive values, in the order of
        // Ride1 onwards. The character pictures go through a table and do not need that.
        global->setHeroMountsID(static_cast<HeroMountsID>(Mount1 + i));
        global->setMountsLevel(profile->getRole_Ride_LV(Ride1 + i));
        break;
    }
    static const HeroImageID kHeroImages[3] = {HeroImage1, HeroImage2, HeroImage3};
    for (int i = 0; i < 3; ++i) {
        if (!profile->Is_Role_Ride_Go(Role1 + i)) continue;
        global->setHeroImageID(kHeroImages[i]);
        global->setHeroLevel(profile->getRole_Ride_LV(Role1 + i));
        break;
    }
}

// Adds up to three different pets to the free slots; run slots come first in the array, then fly
// slots, and -1 means empty. Pets already placed are not candidates, so no pet appears twice.
void StartLayer::drawPetHelpers(int* petSlot) {
    auto placed = [petSlot](int pet) {
        for (int i = 0; i < RunPetSlotNum + FlyPetSlotNum; ++i) {
            if (petSlot[i] == pet) return true;
        }
        return false;
    };
    int candidates[8];
    int count = 0;
    for (int pet = Pet0; pet <= Pet7; ++pet) {
        if (!placed(pet)) candidates[count++] = pet;
    }
    if (count == 0) return;
    int drawn[3] = {-1, -1, -1};
    // With fewer than three candidates there are fewer draws; with none the method has already
    // returned.
    const int draws = count < 3 ? count : 3;
    random(candidates, count, drawn, draws);
    for (int d = 0; d < draws; ++d) {
        const int pet = drawn[d];
        // Pets 0 to 3 run, 4 and 5 fly, the others do either.
        const bool mayRun = pet <= Pet3 || pet >= Pet6;
        const bool mayFly = pet >= Pet4;
        // Takes the first free slot of a kind the pet can use. Pet6 and Pet7 can use both and so
        // fill a run slot before a fly slot. A pet that finds no slot is left out.
        for (int slot = 0; slot < RunPetSlotNum + FlyPetSlotNum; ++slot) {
            const bool runSlot = slot < RunPetSlotNum;
            if (petSlot[slot] != -1 || (runSlot ? !mayRun : !mayFly)) continue;
            petSlot[slot] = pet;
            break;
        }
    }
}

void StartLayer::placeTrialPet(int* petSlot, int pet) {
    for (int i = 0; i < RunPetSlotNum + FlyPetSlotNum; ++i) {
        // Already running with the player: a second copy would make no sense.
        if (petSlot[i] == pet) return;
    }
    // The last slot of the pet's kind gives way for this run, full or not: Pet3 goes to the last
    // run slot, Pet5 to the last fly slot. Only the run's copy changes; the player's own line-up
    // in the profile stays.
    petSlot[pet <= Pet3 ? RunPetSlotNum - 1 : RunPetSlotNum + FlyPetSlotNum - 1] = pet;
}

// Works out the bonus for display and sets the game mode from matchMode. Datatransmission repeats
// the bonus part later, as trials and level rules can still change character and mount.
void StartLayer::jiacheng() {
    GamedataUI* profile = GamedataUI::getInstance();
    Global* global = Global::getInstance();
    profile->CountPetBuff();
    chooseRoleRide();
    profile->settotalbufftime(profile->AddBuff(profile->getbuffTimeForRoleingame(), profile->getbuffTimeForRideingame()));
    if (profile->matchMode) {
        global->setGameMode(Match);
    } else {
        global->setGameMode(Adventure);
        // The marker lies under tag 268, in the quick sprint's row, and appears in the mode in
        // which that item cannot be bought.
        if (engine::ui::Widget* marker = widgetAt({TagListPanel, TagListScroll, 268, 269, 852})) marker->setVisible(true);
    }
}

// Decides whether an item goes into the run, without changing the stock. With one pet helper held,
// adventure level 3 gives true and level 2 gives false; in a competition run the level does not
// matter.
bool StartLayer::carries(PropId prop) {
    GamedataUI* profile = GamedataUI::getInstance();
    Global* global = Global::getInstance();
    const int count = profile->getPropNum(prop);
    // The tutorial run carries no items, so its hand-off spends none either.
    if (global->getGameMode() != Match && global->getLevelId() == 0) return false;
    switch (prop) {
    // Only what the player holds is carried: a count below 0 (a damaged
    // save) would otherwise carry an item and spend it further below 0.
    case PropQuickSprint:
        return profile->matchMode && count > 0;
    case PropPetHelpers:
        return count > 0 && (global->getGameMode() == Match || global->getLevelId() != 2);
    default:
        return count > 0;
    }
}

// Writes the whole choice for one run into Global. Later steps override earlier ones, so their
// order matters: the player's own choice, trials of characters and mounts, own pets, drawn
// helpers, trial pets, and last the fixed rules of levels 2 and 0.
void StartLayer::Datatransmission() {
    GamedataUI* profile = GamedataUI::getInstance();
    Global* global = Global::getInstance();
    int* propSlot = global->propSlot;
    int* petSlot = global->petSlot;
    // The level-specific rules belong to the adventure level; a competition
    // run ignores whichever level the map chose last.
    const bool adventure = global->getGameMode() != Match;
    const int level = global->getLevelId();

    // A carried item stores its own slot number and one that is not carried stores -1. The quick
    // sprint, the shield and the pet helpers are taken off the stock here; the life relay and the
    // ultimate sprint are only marked.
    propSlot[SlotLifeRelay] = carries(PropLifeRelay) ? SlotLifeRelay : -1;
    if (carries(PropQuickSprint)) {
        propSlot[SlotQuickSprint] = SlotQuickSprint;
        profile->setPropNum(PropQuickSprint, profile->getPropNum(PropQuickSprint) - 1);
    } else {
        propSlot[SlotQuickSprint] = -1;
    }
    propSlot[SlotUltimateSprint] = carries(PropUltimateSprint) ? SlotUltimateSprint : -1;
    if (carries(PropShield)) {
        propSlot[SlotShield] = SlotShield;
        profile->setPropNum(PropShield, profile->getPropNum(PropShield) - 1);
    } else {
        propSlot[SlotShield] = -1;
    }

    profile->CountPetBuff();
    chooseRoleRide();

    // Applied after chooseRoleRide, so a trial replaces the player's own choice for this run.
    // Index 0 is Mount2 at level 30, 1 is Mount3 at 60, 2 is HeroImage2 at 30 and 3 is HeroImage3
    // at 60. In each pair the level 60 trial is tested last and so wins.
    int* trial = profile->roleRideTrial;
    if (trial[2] > 0) {
        --trial[2];
        global->setHeroImageID(HeroImage2);
        global->setHeroLevel(30);
    }
    if (trial[3] > 0) {
        --trial[3];
        global->setHeroImageID(HeroImage3);
        global->setHeroLevel(60);
    }
    if (trial[0] > 0) {
        --trial[0];
        global->setHeroMountsID(Mount2);
        global->setMountsLevel(30);
    }
    if (trial[1] > 0) {
        --trial[1];
        global->setHeroMountsID(Mount3);
        global->setMountsLevel(60);
    }

    // Joins the two groups into one array, run slots first. -1 passes the check as an empty slot;
    // -2 or PetMaxNum is logged and becomes -1.
    for (int i = 0; i < RunPetSlotNum + FlyPetSlotNum; ++i) {
        const int pet = i < RunPetSlotNum ? profile->getPetRunCase(i) : profile->getPetFlyCase(i - RunPetSlotNum);
        // A damaged save must not hand the run a pet that does not exist.
        if (pet < -1 || pet >= PetMaxNum) {
            engine::log("StartLayer: pet slot %d holds no pet (%d); the run leaves it empty", i, pet);
            petSlot[i] = -1;
        } else {
            petSlot[i] = pet;
        }
    }

    // Level 2 teaches the pet helpers with fixed pets: the item stays as it is.
    if (!adventure || level != 2) {
        if (carries(PropPetHelpers)) {
            propSlot[SlotPetHelpers] = SlotPetHelpers;
            profile->setPropNum(PropPetHelpers, profile->getPropNum(PropPetHelpers) - 1);
            // Comes after the player's own pets are copied, since it fills empty slots and avoids
            // pets already there.
            drawPetHelpers(petSlot);
        } else {
            propSlot[SlotPetHelpers] = -1;
        }
    }

    // Runs after the draw, so a trial pet gets its slot even when the helpers have filled them
    // all.
    for (int pet = 0; pet < PetMaxNum; ++pet) {
        if (profile->petTrial[pet] <= 0) continue;
        --profile->petTrial[pet];
        placeTrialPet(petSlot, pet);
    }

    // Last word on the pets for the lesson, matching the pictures teachBoughtPetHelpers put on the
    // stage.
    if (adventure && level == 2) {
        petSlot[4] = Pet5;
        petSlot[3] = Pet3;
        petSlot[2] = Pet2;
    }
    // The tutorial is run with the first character at level 1 and no mount, whatever was chosen or
    // on trial.
    if (adventure && level == 0) {
        global->setHeroImageID(HeroImage1);
        global->setHeroLevel(1);
        global->setHeroMountsID(MountNone);
    }
    // Calculated anew because character, mount or pets may differ from what jiacheng saw.
    profile->settotalbufftime(profile->AddBuff(profile->getbuffTimeForRoleingame(), profile->getbuffTimeForRideingame()));
    // Counted at the hand-off, not at the end of the run. For level 3 this also ends the guide and
    // the free draw, which both ask for a count of 0.
    if (adventure) profile->setLevelPlayTime(level, profile->getLevelPlayTime(level) + 1);
}

void StartLayer::replaceTOFight() {
    // Removing the ViewStart screen from the hub below can release this object while the method is
    // still running.
    engine::RefPtr<StartLayer> keep(this);
    stopAllActions();
    // Before the scene is created, so that the choices are already in Global when it is built.
    Datatransmission();
    engine::Director& director = engine::Director::instance();
    // Frees cached data before the run loads its own, so both need not be in memory together.
    director.purgeCachedData();
    GameScene* scene = GameScene::create();
    GamedataUI* profile = GamedataUI::getInstance();
    if (!scene) {
        // The hub stays usable; the choices already handed off stay with the profile.
        engine::log("StartLayer: the run scene could not be created");
        SetTouchEnable(false, profile->hubScene);
        startPending = false;
        return;
    }
    if (HubScene* hub = profile->hubScene) hub->removeChildByTag(ViewStart, true);
    director.replaceScene(scene);
}

// ---- Lucky blessing ----

namespace {

// The rows must rise by last, because zhufuOutcome takes the first one that reaches r. The
// distance to the row before is the chance in percent: r from 26 to 35 gives k 5, ten in a
// hundred. The final row must end at 99.
struct BlessingRow {
    int last; // the highest r of the row
    int k;
};

// r from 0 to 99, by the highest r of each outcome.
constexpr BlessingRow kBlessingTable[StartLayer::kBlessingOutcomes] = {
    {2, 1},   {5, 2},   {15, 3},  {25, 4},  {35, 5},  {43, 6},  {51, 7},  {59, 8},
    {65, 9},  {69, 10}, {74, 11}, {79, 12}, {84, 13}, {89, 14}, {94, 15}, {99, 16},
};

constexpr float kBlessingMultiplier = 3.0f;
// Tags the flight, so that a new draw can stop it without ending other actions on the same node.
constexpr int kBlessingFlight = 506;
constexpr float kBlessingFlightTime = 0.6f;
constexpr float kBlessingHold = 1.0f;

std::string propImageName(int k) {
    // Room for the ten letters, any 32-bit number with its sign, and the terminator.
    char name[24];
    std::snprintf(name, sizeof name, "Image_Prop%d", k);
    return name;
}

} // namespace

// Turns a number from 0 to 99 into an outcome from 1 to 16, or 0 for a number outside. A negative
// r would match the first row, hence the separate test; one above 99 matches none.
int StartLayer::zhufuOutcome(int r) {
    int k = 0;
    for (const BlessingRow& row : kBlessingTable) {
        if (r <= row.last) {
            k = row.k;
            break;
        }
    }
    if (r < 0 || k == 0) return 0;
    GamedataUI* profile = GamedataUI::getInstance();
    // Trials 11 and 12 turn into score bonus 10 when getPetLock is false for their pet. With r =
    // 72 the table says 11, and the result is then 10. This raises the chance of outcome 10 from 4
    // percent to 9, or to 14 if both apply.
    if (k == 11 && !profile->getPetLock(Pet5)) return 10;
    if (k == 12 && !profile->getPetLock(Pet3)) return 10;
    return k;
}

// Charges first and draws afterwards. With too few coins an offer opens and no number is drawn.
void StartLayer::zhufu() {
    GamedataUI* profile = GamedataUI::getInstance();
    const int coins = profile->getCoinNum();
    profile->shownCoins = coins;
    if (coins < kBlessingPrice) {
        GameSound::getInstance()->PlayEffect("ui_buy_faile.ogg", false);
        openOffer(HTTPManager::getInstance()->online ? kOfferOnline : kOfferOffline, kOfferZ, TagOffer);
        return;
    }
    UITip(1);
    GameSound::getInstance()->PlayEffect("ui_buy_success.mp3", false);
    profile->setCoinNum(coins - kBlessingPrice);
    zhufuDraw(getRandom(0, 99));
}

void StartLayer::zhufuDraw(int r) {
    const int k = zhufuOutcome(r);
    if (k == 0) {
        engine::log("StartLayer: blessing draw %d is outside 0 to 99", r);
        return;
    }
    // The reward is booked right after the animation starts, not at its end, so leaving the screen
    // in the middle of it does not lose what was paid for.
    playAN_zhufuA(k);
    applyZhufu(k);
}

// Items and trials add one to what is there. An outcome outside 1 to 16 changes nothing.
void StartLayer::applyZhufu(int k) {
    GamedataUI* profile = GamedataUI::getInstance();
    auto addProp = [profile](PropId prop) { profile->setPropNum(prop, profile->getPropNum(prop) + 1); };
    switch (k) {
    case 1: addProp(PropLifeRelay); break;
    case 2: addProp(PropPetHelpers); break;
    case 3: addProp(PropUltimateSprint); break;
    case 4: addProp(PropQuickSprint); break;
    case 5: addProp(PropShield); break;
    // The score bonus and the multipliers replace the value; they last until
    // the hub starts again after the next run.
    case 6: profile->setcaiguaibeishu(kBlessingMultiplier); break;
    case 7: profile->setbonusbeishu(kBlessingMultiplier); break;
    case 8: profile->setscoreadd(5); break;
    case 9: profile->setscoreadd(10); break;
    case 10: profile->setscoreadd(20); break;
    case 11: ++profile->petTrial[Pet5]; break;
    case 12: ++profile->petTrial[Pet3]; break;
    case 13: ++profile->roleRideTrial[0]; break;
    case 14: ++profile->roleRideTrial[1]; break;
    case 15: ++profile->roleRideTrial[2]; break;
    case 16: ++profile->roleRideTrial[3]; break;
    default: break;
    }
}

// The guide's draw: a fixed outcome, no price and no random number. The button is switched off
// afterwards and the start button enabled, which leaves starting the run as the next step.
void StartLayer::freeZhufu() {
    removeTeach(this, TagTeachLevel3);
    // Out of the way while the animation plays; setsp_zhufu shows it again with a new text.
    if (guideBubble) guideBubble->setVisible(false);
    playAN_zhufuA(kFreeBlessing);
    applyZhufu(kFreeBlessing);
    engine::ui::Widget* root = getLayout();
    if (auto* buy1 = engine::ui::UiHelper::findWidgetByName(root, "Button_Buy1")) buy1->setTouchEnabled(false);
    if (engine::ui::Widget* start = widgetAt({TagStartButton})) start->setTouchEnabled(true);
}

// Blocks touches and starts the flight, which takes 0.6 seconds, then holds for one second before
// the result appears. What is set here is undone in setsp_zhufu, or in onExit if the screen goes
// first.
void StartLayer::playAN_zhufuA(int k) {
    blessingFollowsList = false;
    blessingDrawing = true;
    SetTouchEvent(GamedataUI::getInstance()->hubScene);
    // Without the animation the result is shown at once. This also lifts the block, which would
    // otherwise stay, as no flight would end it.
    if (!blessing) {
        setsp_zhufu(k);
        return;
    }
    blessing->getAnimation()->play("star");
    blessing->setVisible(true);
    const engine::BezierConfig path{{300, 300}, {300, 300}, {625, visibleSize().height - 370}};
    // A leftover flight would call setsp_zhufu in the middle of the new one and lift the block too
    // early.
    blessing->stopActionByTag(kBlessingFlight);
    engine::Action* flight = engine::Sequence::create(
        engine::BezierTo::create(kBlessingFlightTime, path), engine::CallFunc::create([this] { playAN_zhufu(); }),
        engine::DelayTime::create(kBlessingHold), engine::CallFunc::create([this, k] { setsp_zhufu(k); }));
    flight->setTag(kBlessingFlight);
    blessing->runAction(flight);
}

void StartLayer::playAN_zhufu() {
    if (!blessing) return;
    blessing->setVisible(true);
    blessing->getAnimation()->play("blew");
}

// Ends the draw: the animation follows the list again, touches are allowed and the result's
// picture appears. During the guide it also points to the start button.
void StartLayer::setsp_zhufu(int k) {
    blessingFollowsList = true;
    blessingDrawing = false;
    GamedataUI* profile = GamedataUI::getInstance();
    SetTouchEnable(false, profile->hubScene);
    setZhuFucase(k);
    if (!profile->teachGuide) return;
    const float b = extraHalf();
    Teach(this, kTeachAlpha, {525, b - 121}, {625, b + 250}, {625, b + 78}, 25, 9, TagTeachBlessed);
    if (guideBubble) {
        guideBubble->setVisible(true);
        guideBubble->setPositionX(guideBubble->getPositionX() + 50);
        startGuideText("恭喜你抽到30级圣剑士试用\n快来爽一把!");
    }
}

// Hides the pictures of all outcomes before presenting the one drawn, so an earlier result does
// not stay beside it. The pictures are named by outcome number, Image_Prop1 to Image_Prop16.
void StartLayer::setZhuFucase(int k) {
    engine::Node* stage = widgetAt({TagStage});
    if (!stage) return;
    for (int i = 1; i <= kBlessingOutcomes; ++i) {
        if (engine::Node* image = engine::ui::UiHelper::findWidgetByName(stage, propImageName(i))) {
            image->setVisible(false);
        }
    }
    CommonUseAction::Scale(engine::ui::UiHelper::findWidgetByName(stage, propImageName(k)));
}
