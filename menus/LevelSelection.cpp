/*
 * Runs the level map: it shows which levels are open and how many stars each has, and starts the
 * chosen one. Creation adds the top bar and entry strip, loads the map layout, fills it from the
 * profile in levellayerLoad and then adds the guide, notices and recommendations that the
 * profile's flags ask for. A released button goes from menuCall_func to buttonEvent, which turns
 * its name into a level number, and levelSelect stores that number before nextScene has the hub
 * swap the map for the pre-run screen. Level numbers start at 1, while the profile's lock and star
 * lookups start at 0.
 */
#include "menus/LevelSelection.h"

#include "app/CommonUseAction.h"
#include "app/GameSound.h"
#include "app/GameTypes.h"
#include "app/GamedataUI.h"
#include "app/Global.h"
#include "app/HubScene.h"
#include "collection/PackageLayer.h"
#include "engine/armature/Armature.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiHelper.h"
#include "menus/MenuHooks.h"
#include "menus/NoConnectLayer.h"
#include "menus/TopLight.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

using engine::ui::UiHelper;

namespace {

constexpr int kDialogZ = 5;
constexpr int kRecommendOfMap = 3;
constexpr int kRecommendAfterFail = 1;
constexpr int kRecommendOfMapTag = 1087;
constexpr int kRecommendAfterFailTag = 1089;
constexpr int kVipOfferKind = 50;
constexpr int kVipOfferTag = 8808;
constexpr float kBossRise = 29;
constexpr float kVipPressed = 0.16f;
constexpr float kVipNormal = 0.15f;
constexpr float kLevelPressed = 0.53f;
constexpr float kLevelNormal = 0.5f;

// One animated figure on the map: the movement to play, its place in the map's own coordinates,
// and the z-order and tag it is added with.
struct Decoration {
    const char* movement;
    float x, y;
    int z;
    int tag;
};

// Z-order 5 puts a figure above the level 27 button, which levellayerLoad moves to 4; "yu" at 3
// stays below that button.
constexpr Decoration kDecorations[] = {
    {"hema", 141, 194, 5, 8000},     {"xieyanjing", 405, 57, 5, 8001}, {"pika1", 440, 95, 5, 8002},
    {"pika2", 850, 292, 5, 8003},    {"qiu1", 442, 315, 5, 8004},      {"miaowa", 1490, 205, 5, 8005},
    {"ya", 1535, 305, 5, 8006},      {"qiu2", 1716, 95, 5, 8007},      {"e", 2089, 243, 5, 8008},
    {"yu", 1945, 360, 3, 8009},      {"feng", 1044, 208, 5, 8010},
};

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// "Button_level07" is level 7; 0 for any other name.
int levelOfButton(const std::string& name) {
    static const std::string prefix = "Button_level";
    // Exactly two characters must follow the prefix, so "Button_level7" and "Button_level007" both
    // give 0.
    if (name.size() != prefix.size() + 2 || !startsWith(name, prefix.c_str())) return 0;
    const char a = name[prefix.size()];
    const char b = name[prefix.size() + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9') return 0;
    const int level = (a - '0') * 10 + (b - '0');
    // Rejecting 00 and numbers past the last level lets callers use level - 1 as an index.
    return level >= 1 && level <= MapLevelMaxNum ? level : 0;
}

// Levels 5, 8, ..., 29 draw a new recommendation.
bool drawsNewRecommend(int level) { return level >= 5 && (level - 5) % 3 == 0; }

} // namespace

LevelSelection* LevelSelection::createLayer() { return BasicLayer::createLayer<LevelSelection>(); }

bool LevelSelection::init() {
    if (!BasicLayer::init()) return false;
    // The map works without its top bar, so a failure here is only logged; a missing map layout
    // makes init fail.
    if (TopLight* bar = TopLight::createLayer()) addChild(bar, kTopBarZ, kTopBarTag);
    else engine::log("LevelSelection: the top bar could not be created");
    MenuHooks::addTo(this, MenuHooks::createEntryStrip ? MenuHooks::createEntryStrip(kStripMode) : nullptr, kStripZ,
                     kTopBarTag, "entry strip");
    return initf();
}

bool LevelSelection::initf() {
    engine::ui::Widget* root = BasicLayer::initf("BigMapUI_1.json");
    if (!root) return false;
    GamedataUI* profile = GamedataUI::getInstance();
    profile->SetIsFirstGame(false);
    addEventForChildren(root, "Button_");
    const engine::Size size = root->getContentSize();
    const float windowHeight = engine::Director::instance().getVisibleSize().height;
    root->setAnchorPoint({0.5f, 0.5f});
    // Moving the anchor to the centre would shift the layout, so half its size is added back, plus
    // half of the height beyond 480. A 480 high layout at y 0 in a 640 high window lands at 240 +
    // 80 = 320, the middle.
    root->setPosition(root->getPositionX() + size.width / 2,
                      root->getPositionY() + size.height / 2 + (windowHeight - 480) / 2);
    addChild(root, 1, kRootTag);

    // Has to follow the loading of the layout, since it finds the map and its pictures through
    // layoutRoot.
    levellayerLoad();

    if (profile->teachGuide) {
        // The bar's background stops taking touches, so only the spotlight's hole leads on.
        if (engine::Node* bar = getChildByTag(kTopBarTag)) {
            engine::Node* barRoot = bar->getChildByTag(TopLight::kRootTag);
            engine::Node* panel = barRoot ? barRoot->getChildByTag(TopLight::kPanelTag) : nullptr;
            if (auto* back = dynamic_cast<engine::ui::Widget*>(panel ? panel->getChildByTag(7) : nullptr)) {
                back->setTouchEnabled(false);
            }
        }
        Teach(this, 200, {200, -170}, {300, 170}, {300, 28}, 12, 7, kSpotlightTag);
        if (auto* map = dynamic_cast<engine::ui::ScrollView*>(UiHelper::findWidgetByName(root, "ScrollView_1"))) {
            // The map is moved sideways elsewhere, so a vertical direction keeps it from being
            // dragged away under the spotlight.
            map->setDirection(engine::ui::ScrollDirection::Vertical);
        }
    }
    if (profile->getLevelTime(3) == 1) {
        MenuHooks::addTo(this, NoConnectLayer::createLayer(NoConnectLayer::RoleRideOpened), kDialogZ, kNoticeTag,
                         "notice of the characters and mounts");
        // 1 means the notice is due and 2 that it was shown. The value must stay above 0, because
        // the after-fail recommendation below tests for that.
        profile->setLevelTime(3, 2);
    }
    if (profile->showMapRecommend) {
        MenuHooks::addTo(this, MenuHooks::createRecommend ? MenuHooks::createRecommend(kRecommendOfMap) : nullptr,
                         kDialogZ, kRecommendOfMapTag, "recommendation");
    }
    if (profile->getisfail() && profile->getLevelTime(3) > 0) {
        MenuHooks::addTo(this,
                         MenuHooks::createRecommend ? MenuHooks::createRecommend(kRecommendAfterFail) : nullptr,
                         kDialogZ, kRecommendAfterFailTag, "after-fail recommendation");
    }
    // These checks do not exclude each other, so one visit can add several dialogs.
    if (profile->getLevelTime(4) == 1) {
        MenuHooks::addTo(this, NoConnectLayer::createLayer(NoConnectLayer::MatchOpened), kDialogZ, kNoticeTag,
                         "notice of the competition");
        profile->setLevelTime(4, 2);
    }
    // Nothing to do each frame; the map keeps the update it always had.
    scheduleUpdate();
    return true;
}

engine::ui::ScrollView* LevelSelection::scrollView() const {
    return layoutRoot ? dynamic_cast<engine::ui::ScrollView*>(layoutRoot->getChildByTag(kScrollTag)) : nullptr;
}

// Each level owns five numbered pictures: for index i, 5i + 1 is the locked mark, 5i + 2 the open
// mark, and 5i + 3 to 5i + 5 are for one to three stars. Level 4 (index 3) has 16 to 20. Gives
// null when the map or the picture is missing.
engine::Node* LevelSelection::markImage(int n) const {
    engine::ui::ScrollView* map = scrollView();
    char name[24];
    std::snprintf(name, sizeof name, "Image_%d", n);
    return map ? UiHelper::findWidgetByName(map->getInnerContainer(), name) : nullptr;
}

void LevelSelection::raiseBoss(const char* name, int levelIndex) {
    engine::ui::ScrollView* map = scrollView();
    engine::Node* boss = map ? UiHelper::findWidgetByName(map->getInnerContainer(), name) : nullptr;
    if (!boss) return;
    // The rise is relative, so calling this twice for one boss would lift it by 58.
    boss->setPositionY(boss->getPositionY() + kBossRise);
    // The floating motion is for a boss whose level has no stars yet, and it starts after the rise
    // so that it begins from the raised place.
    if (GamedataUI::getInstance()->getMapLvStarNum(levelIndex) == 0) CommonUseAction::bossfudong(boss);
}

void LevelSelection::levellayerLoad() {
    GamedataUI* profile = GamedataUI::getInstance();
    engine::ui::ScrollView* map = scrollView();
    // Locks and stars are read once here and reused by the steps below. The highest index used
    // later is 29, so MapLevelMaxNum must be at least 30.
    bool open[MapLevelMaxNum];
    int stars[MapLevelMaxNum];
    for (int i = 0; i < MapLevelMaxNum; ++i) {
        open[i] = profile->getLv_lock(i);
        stars[i] = profile->getMapLvStarNum(i);
        if (open[i]) {
            if (engine::Node* mark = markImage(5 * i + 2)) mark->setVisible(true);
            // Only 1 to 3 stars have a picture.
            if (stars[i] >= 1 && stars[i] <= 3) {
                // Index 3 with 2 stars shows picture 5 * 3 + 2 + 2 = 19, next to the open mark 17.
                if (engine::Node* star = markImage(5 * i + 2 + stars[i])) star->setVisible(true);
            }
        } else if (engine::Node* mark = markImage(5 * i + 1)) {
            mark->setVisible(true);
        }
    }
    // Summed wide: a damaged save's huge counts must not overflow the total.
    long long total = 0;
    for (int i = 0; i < MapLevelMaxNum; ++i) total += stars[i];
    totalStars_ = static_cast<int>(std::clamp<long long>(total, INT_MIN, INT_MAX));

    engine::Node* cloud1 = map ? map->getChildByName("Image_Cloud1") : nullptr;
    engine::Node* cloud2 = map ? map->getChildByName("Image_Cloud2") : nullptr;
    // The first cloud is hidden on every call, the second only when both is true.
    auto hideClouds = [&](bool both) {
        if (cloud1) cloud1->setVisible(false);
        if (both && cloud2) cloud2->setVisible(false);
    };
    if (open[3]) raiseBoss("Image_boss1", 3);
    // Index 10 is level 11, and it takes at least 20 stars as well. The blocks run from the nearer
    // part of the map to the farther, so a later jump replaces an earlier one.
    if (open[10] && totalStars_ > 19) {
        hideClouds(false);
        if (map) map->jumpToPercentHorizontal(52);
    }
    if (open[20] && totalStars_ > 49) {
        hideClouds(true);
        if (map) map->jumpToPercentHorizontal(100);
    }
    if (open[9]) raiseBoss("Image_boss2", 9);
    // With level 20 open both clouds go and the map jumps to its end, whatever the star total.
    if (open[19]) {
        hideClouds(true);
        if (map) map->jumpToPercentHorizontal(100);
        raiseBoss("Image_boss3", 19);
    }
    if (open[29]) raiseBoss("Image_boss4", 29);

    // The steps above cope with a missing map one by one; everything below uses it directly, and
    // the badge at the end is skipped too.
    if (!map) return;
    for (int i = 0; i < MapLevelMaxNum; ++i) {
        // Every open level without stars gets a glow, not just the first one found.
        if (!open[i] || stars[i] != 0) continue;
        // Level nodes carry tags in steps of six: index 2, which is level 3, has tag 6 * 2 + 2 =
        // 14.
        engine::Node* level = map->getChildByTag(6 * i + 2);
        if (!level) continue;
        // The level goes to z-order 2 and its glow to 1, so the glow shows from behind it. Both
        // are children of the map, so the level's position can be used as it is.
        map->reorderChild(level, 2);
        if (engine::Armature* glow = engine::Armature::create("dadituxuanguantexiao")) {
            glow->getAnimation()->play("dadituxuanguantexiao");
            glow->setScale(1.0f);
            glow->setPosition(level->getPositionX(), level->getPositionY() + 5);
            map->addChild(glow, 1, kPlayMeTag);
        }
    }
    // 1000 keeps clouds that are still visible above the levels, glows and figures, which stay at
    // 5 or below here.
    if (cloud1) map->reorderChild(cloud1, 1000);
    if (cloud2) map->reorderChild(cloud2, 1000);
    if (engine::Node* level27 = map->getChildByName("Button_level27")) map->reorderChild(level27, 4);
    for (const Decoration& d : kDecorations) {
        engine::Armature* decor = engine::Armature::create("daditudonghua");
        if (!decor) continue;
        decor->getAnimation()->play(d.movement);
        decor->setPosition(d.x, d.y);
        map->addChild(decor, d.z, d.tag);
    }
    engine::Node* vip = layoutRoot ? layoutRoot->getChildByName("Button_VIP") : nullptr;
    if (engine::Armature* badge = vip ? engine::Armature::create("bangzhuanniu") : nullptr) {
        badge->getAnimation()->play("VIP");
        // The badge is a child of the button and shrinks with it: on a button scaled to 0.15, 2.4
        // comes out as 0.36. Its position is in the button's coordinates too.
        badge->setScale(2.4f);
        badge->setPosition(250, 210);
        vip->addChild(badge);
    }
}

void LevelSelection::menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* widget = dynamic_cast<engine::ui::Widget*>(sender);
    if (!widget) return;
    const bool vip = widget->getTag() == kVipButtonTag;
    const float normal = vip ? kVipNormal : kLevelNormal;
    switch (type) {
    case engine::ui::TouchEventType::Began:
        widget->setScale(vip ? kVipPressed : kLevelPressed);
        break;
    case engine::ui::TouchEventType::Ended: {
        // buttonEvent can remove the map along with its buttons, yet the widget's scale is still
        // set afterwards. The code after the call uses only locals, not members of the map.
        engine::RefPtr<engine::ui::Widget> keep(widget);
        buttonEvent(widget, widget->getName(), false);
        widget->setScale(normal);
        break;
    }
    case engine::ui::TouchEventType::Cancelled:
        widget->setScale(normal);
        break;
    case engine::ui::TouchEventType::Moved:
        break;
    }
}

void LevelSelection::buttonEvent(engine::ui::Widget*, const std::string& name, bool) {
    GameSound::getInstance()->PlayEffect("ui_clickbutton.mp3");
    // Choosing a level makes the hub drop this map while the function is still running.
    engine::RefPtr<LevelSelection> keep(this);
    GamedataUI* profile = GamedataUI::getInstance();
    if (startsWith(name, "Button_VIP")) {
        MenuHooks::addTo(this, PackageLayer::createLayer(kVipOfferKind), kDialogZ, kVipOfferTag, "VIP offer");
    }
    const int level = levelOfButton(name);
    if (level == 1) {
        // The first press asks the tutorial question instead of starting the level. The flag is
        // cleared right after, so the next press goes on to level 1.
        if (profile->isTeach()) {
            MenuHooks::addTo(this, MenuHooks::createTeachTip ? MenuHooks::createTeachTip() : nullptr, kDialogZ, -1,
                             "tutorial question");
            profile->Setisteach(false);
        } else {
            levelSelect(1);
        }
    } else if (level == 2) {
        // The argument is an index, so 1 asks about level 2, and true means open. teachGuide is
        // set before levelSelect because that call already brings up the next screen.
        if (profile->getLv_lock(1)) {
            profile->teachGuide = true;
            levelSelect(2);
        }
    } else if (level == 3) {
        if (profile->getLv_lock(2)) {
            // The guide is asked for only while level 3 has a play count of 0; later visits go
            // straight on.
            if (profile->getLevelPlayTime(3) == 0) profile->teachGuide = true;
            levelSelect(3);
        }
    } else if (level > 0) {
        // Level 8 qualifies, as (8 - 5) % 3 is 0; level 9 leaves 1 and does not.
        if (drawsNewRecommend(level)) profile->newRecommend = true;
        levelSelect(level);
    }
}

void LevelSelection::levelSelect(int levelId) {
    // A locked level is ignored here without a message, which is the only lock check for levels 4
    // and up.
    if (!GamedataUI::getInstance()->getLv_lock(levelId - 1)) return;
    // Stored before the screen changes, so the choice is already in place when the pre-run screen
    // is shown.
    Global::getInstance()->setLevelId(levelId);
    nextScene();
}

void LevelSelection::nextScene() {
    HubScene* hub = GamedataUI::getInstance()->hubScene;
    if (!hub) {
        engine::log("LevelSelection: no hub to show the pre-run screen");
        return;
    }
    // Removing the map from the hub may drop its last reference, so both objects are held until
    // the end of the function.
    engine::RefPtr<LevelSelection> keep(this);
    engine::RefPtr<HubScene> keepHub(hub);
    // The new screen is shown before the map is removed, so the hub is not left without a view in
    // between.
    hub->ShowView(ViewStart);
    hub->removeChildByTag(ViewLevelMap, true);
}

void LevelSelection::onEnter() {
    BasicLayer::onEnter();
    GamedataUI::getInstance()->screenContext = 1;
}

void LevelSelection::onExit() {
    GamedataUI::getInstance()->firstTitleOfLaunch = false;
    BasicLayer::onExit();
}
