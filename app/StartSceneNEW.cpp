/*
 * Runs the hub scene: it registers itself in the profile, picks the first view from the profile's
 * flags and later adds views by number. Requests come in through ShowView, which passes each to a
 * small add method; these create the layer and hand it to addView, the one place that checks for
 * null and attaches it. A view's tag is its view number, so other code can find or remove it by
 * that number. The profile's matchMode flag ties the steps together: the competition screen sets
 * it, the level map clears it, and the next hub reads it in init.
 */
#include "app/StartSceneNEW.h"

#include "app/GameSound.h"
#include "app/GameTypes.h"
#include "app/GamedataUI.h"
#include "collection/PetLayer.h"
#include "collection/RideLayer.h"
#include "collection/RoleLayer.h"
#include "collection/ShopLayer.h"
#include "engine/core/Log.h"
#include "menus/LevelSelection.h"
#include "menus/NoConnectLayer.h"
#include "menus/StartLayer.h"
#include "menus/TitleLayer.h"
#include "online/MatchLayer.h"
#include "online/RankingLayer.h"
#include "runui/AccountLayer.h"
#include "runui/AddRankLayer.h"
#include "runui/PassReward.h"
#include "runui/TeachFinish.h"
#include "runui/WinLayer.h"

namespace {

// The message kind of the VIP daily panel.
constexpr int kVipDailyKind = 12;
// Above the ranking board at 100 and the other views at 1, so the panel is drawn over whatever is
// open.
constexpr int kVipDailyZ = 1000;
constexpr int kVipDailyTag = 8088;
constexpr int kRankingZ = 100;
constexpr int kTeachFinishTag = 15;
constexpr int kPassRewardTag = 10;
constexpr int kAccountTag = 8;

} // namespace

// Registered before init runs, so that a view built during init already finds this hub in the
// profile.
StartSceneNEW::StartSceneNEW() { GamedataUI::getInstance()->hubScene = this; }

// The children go while the profile still names this hub, and the pointer is cleared after that.
StartSceneNEW::~StartSceneNEW() {
    unscheduleUpdate();
    removeAllChildren();
    // A newer hub may already have taken the pointer over.
    GamedataUI* profile = GamedataUI::getInstance();
    if (profile->hubScene == this) profile->hubScene = nullptr;
}

StartSceneNEW* StartSceneNEW::create() {
    auto* hub = new StartSceneNEW();
    if (!hub->init()) {
        delete hub;
        return nullptr;
    }
    hub->autorelease();
    return hub;
}

StartSceneNEW* StartSceneNEW::CreatScene() { return create(); }

bool StartSceneNEW::init() {
    GameSound::getInstance()->PlayBGMusic("bg_zhucaidan.ogg", true);
    GamedataUI* profile = GamedataUI::getInstance();
    profile->setFirst_Min();
    scheduleUpdate();
    profile->setcaiguaibeishu(1.0f);
    profile->setbonusbeishu(1.0f);
    profile->setscoreadd(0);
    // A failure here comes after the music and the profile values were already changed; create
    // then deletes the hub, and the destructor takes the pointer back.
    if (!engine::Scene::init()) return false;

    // The first branch that fits wins, so the order matters: matchMode is tested before the return
    // flag and beats it. With firstTitleOfLaunch and matchMode false and the return flag set,
    // showTeachFinish decides between the tutorial dialog and the chest lottery.
    if (profile->firstTitleOfLaunch && !profile->matchMode && !profile->quitFromPause) {
        addTitleLayer();
    } else if (profile->matchMode) {
        addMatchLayer();
    } else if (!profile->firstTitleOfLaunch && !profile->getreturnformfailorwin()) {
        addLevelLayer();
    } else if (!profile->firstTitleOfLaunch && profile->showTeachFinish) {
        addView(TeachFinish::createLayer(), 1, kTeachFinishTag, "tutorial-finish dialog");
        // Used up here, so that the next hub built in the same state goes on to the chest lottery.
        profile->showTeachFinish = false;
    } else if (!profile->firstTitleOfLaunch) {
        addView(PassReward::createLayer(), 1, kPassRewardTag, "chest lottery");
    }
    return true;
}

// Called every frame through scheduleUpdate; the elapsed time is not passed on to updateLife.
void StartSceneNEW::update(float /*dt*/) { GamedataUI::getInstance()->updateLife(); }

// Accepts null, so the callers can pass a create result straight on; the text in what serves the
// log line alone.
void StartSceneNEW::addView(engine::Node* layer, int z, int tag, const char* what) {
    if (!layer) {
        engine::log("StartSceneNEW: the %s could not be created", what);
        return;
    }
    addChild(layer, z, tag);
}

void StartSceneNEW::ShowView(int view) {
    switch (view) {
    case ViewStart:
        addStartLayer();
        break;
    case ViewRole: {
        RoleLayer* role = RoleLayer::createLayer();
        // Shown at once here, whereas addRoleLayer adds the same screen hidden under the same tag.
        if (role) role->setVisible(true);
        addView(role, 1, ViewRole, "character screen");
        break;
    }
    case ViewShop:
        addShopLayer();
        break;
    case ViewRankingFromMap:
        addRankLayer(false);
        break;
    case ViewMatch:
        addMatchLayer();
        break;
    case ViewTitle:
        addTitleLayer();
        break;
    case ViewLevelMap:
        addLevelLayer();
        break;
    case ViewRide:
        addRideLayer();
        break;
    case ViewWin:
        addWinLayer();
        break;
    case ViewAddRank:
        addAddRank();
        break;
    case ViewRankingFromTitle:
        addRankLayer(true);
        break;
    case ViewPet:
        addPetLayer();
        break;
    case ViewVipDaily:
        // The layer is created when the timer fires, not when the view is requested.
        scheduleOnce([this](float) { addvipget(); }, 0.1f, "addvipget");
        break;
    default:
        // No view has this number.
        break;
    }
}

void StartSceneNEW::addStartLayer() { addView(StartLayer::createLayer(), 1, ViewStart, "pre-run screen"); }

void StartSceneNEW::addRoleLayer() {
    RoleLayer* role = RoleLayer::createLayer();
    if (role) role->setVisible(false);
    addView(role, 1, ViewRole, "character screen");
}

void StartSceneNEW::addShopLayer() { addView(ShopLayer::createLayer(0), 1, ViewShop, "shop"); }

void StartSceneNEW::addRankLayer(bool fromTitle) {
    // The board tells its two uses apart by this tag.
    addView(RankingLayer::createLayer(), kRankingZ, fromTitle ? ViewRankingFromTitle : ViewRankingFromMap,
            "ranking board");
}

// The flag is set even when the screen could not be created, and a hub built afterwards opens the
// competition screen again unless the level map has cleared it.
void StartSceneNEW::addMatchLayer() {
    addView(MatchLayer::createLayer(), 1, ViewMatch, "competition screen");
    // Set after adding: the screen is built with the flag as it was.
    GamedataUI::getInstance()->matchMode = true;
}

void StartSceneNEW::addTitleLayer() { addView(TitleLayer::createLayer(), 1, ViewTitle, "title screen"); }

void StartSceneNEW::addRideLayer() { addView(RideLayer::createLayer(), 1, ViewRide, "mount screen"); }

void StartSceneNEW::addWinLayer() { addView(WinLayer::createLayer(), 1, ViewWin, "clear screen"); }

void StartSceneNEW::addAddRank() { addView(AddRankLayer::createLayer(), 1, ViewAddRank, "rank-up pop-up"); }

// Leaving competition mode happens here: as in addMatchLayer, the flag changes after the screen is
// built, so its constructor code still sees the old value.
void StartSceneNEW::addLevelLayer() {
    addView(LevelSelection::createLayer(), 1, ViewLevelMap, "level map");
    GamedataUI::getInstance()->matchMode = false;
}

void StartSceneNEW::addPetLayer() { addView(PetLayer::createLayer(), 1, ViewPet, "pet screen"); }

void StartSceneNEW::addAccountLayer() {
    addView(AccountLayer::createLayer(), 1, kAccountTag, "competition tally");
}

void StartSceneNEW::addvipget() {
    addView(NoConnectLayer::createLayer(kVipDailyKind), kVipDailyZ, kVipDailyTag, "VIP daily panel");
}
