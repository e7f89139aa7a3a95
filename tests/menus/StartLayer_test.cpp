// The pre-run screen on the hub, as the game shows it: the bundled assets and
// start-up armatures, the real settings store in a temporary folder, touches
// through the touch dispatcher and fixed frames of 1/60 s.
#include "menus/StartLayer.h"

#include "app/AppDelegate.h"
#include "app/GamedataUI.h"
#include "app/Global.h"
#include "app/StartSceneNEW.h"
#include "collection/GameFailRecommend.h"
#include "collection/PackageLayer.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/resource/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiHelper.h"
#include "menus/NoConnectLayer.h"
#include "online/HTTPManager.h"
#include "run/GameScene.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Drives the pre-run screen through the real hub, dispatcher and profile. The profile, Global and
// the engine services are singletons that outlive a test, so SetUp writes the values the tests
// depend on instead of relying on fresh objects, and TearDown unhooks what SetUp registered.
class StartLayerTest : public ::testing::Test {
protected:
    // The order matters: the writable path and asset root come before anything is loaded, and the
    // store is opened before the profile is first written. An ASSERT that fails here ends SetUp,
    // and the test body is then not run.
    void SetUp() override {
        engine::Director::instance().reset();
        dir = testsupport::freshTempDir("prerun");
        engine::FileUtils::instance().setWritablePath(dir.string());
        engine::FileUtils::instance().setAssetRoot(std::string(GAME_SOURCE_DIR) + "/assets");
        ASSERT_TRUE(engine::SettingsStore::instance().open((dir / "settings.db").string()));
        // A player with a nickname: a competition screen under the pre-run
        // screen puts up no first-visit shield.
        GamedataUI::getInstance()->setChangeNameNum(1);
        engine::AudioEngine::instance().reset();
        // A fixed seed makes the random choices repeat from run to run. Tests that need other
        // draws seed again themselves.
        engine::Random::seed(7);
        // The loading screen registers these before the hub is ever shown.
        for (const char* file : {"Game start.ExportJson", "Zhufu.ExportJson", "xiaozhidaiji.ExportJson",
                                 "zuoji1daiji.ExportJson", "pikaqiudaiji.ExportJson"}) {
            ASSERT_TRUE(engine::ArmatureDataManager::instance().addArmatureFileInfo(file)) << file;
        }
        // TearDown undoes this with an empty setRunScreens, so the registration does not leak into
        // other suites of the same program.
        AppDelegate::registerRunScreens();
        GamedataUI* p = profile();
        p->setYinXiao(true);
        p->teachGuide = false;
        p->matchMode = false;
        p->firstTitleOfLaunch = false;
        p->quitFromPause = false;
        p->setreturnformfailorwin(false);
        p->setscoreadd(0);
        std::fill(std::begin(p->petTrial), std::end(p->petTrial), 0);
        std::fill(std::begin(p->roleRideTrial), std::end(p->roleRideTrial), 0);
        Global* g = Global::getInstance();
        g->setLevelId(1);
        g->setHeroImageID(HeroImage1);
        g->setHeroLevel(1);
        // -1 marks an empty slot. The hand-off tests compare whole slot arrays, so leftovers of an
        // earlier test would show up there.
        std::fill(std::begin(g->propSlot), std::end(g->propSlot), -1);
        std::fill(std::begin(g->petSlot), std::end(g->petSlot), -1);
        HTTPManager::getInstance()->online = true;
    }

    void TearDown() override {
        // Scenes go first, while the audio engine and the settings store are still there for
        // whatever their nodes do on leaving. The store is closed before its folder is deleted.
        engine::Director::instance().reset();
        GameScene::setRunScreens({});
        engine::AudioEngine::instance().reset();
        engine::SettingsStore::instance().close();
        std::error_code ec;
        // The overload with an error code does not throw, so a file that cannot be deleted does
        // not end the test program.
        std::filesystem::remove_all(dir, ec);
    }

    static GamedataUI* profile() { return GamedataUI::getInstance(); }
    static Global* global() { return Global::getInstance(); }

    static void frames(int n) {
        // 60 frames make one second, so the frame counts in the tests convert directly: 132 frames
        // are 2.2 s.
        for (int i = 0; i < n; ++i) engine::Director::instance().mainLoop(1.0 / 60);
    }

    // The hub after a run that was not a clear, which opens the level map;
    // the map's choice of level and mode, then the pre-run screen as the map
    // shows it, slid in.
    StartLayer* showScreen(int level, bool match = false) {
        // Each call builds a new hub, but the profile keeps its values. Tests that call this twice
        // reset the director in between and carry on with the same counters, coins and items.
        StartSceneNEW* hub = StartSceneNEW::create();
        EXPECT_NE(hub, nullptr);
        engine::Director::instance().runWithScene(hub);
        frames(1);
        // Level and mode are set after the hub's first frame and before ShowView, so the screen is
        // created with the values of this call.
        global()->setLevelId(level);
        profile()->matchMode = match;
        hub->ShowView(ViewStart);
        // Takes the level map away, so it cannot catch the touches meant for the pre-run screen.
        hub->removeChildByTag(ViewLevelMap, true);
        auto* screen = dynamic_cast<StartLayer*>(hub->getChildByTag(ViewStart));
        EXPECT_NE(screen, nullptr);
        // 20 frames, a third of a second, let the slide-in finish, so that tap() finds the widgets
        // at their final places.
        frames(20);
        // Empties the call log, so that countSound() counts only what the test's own presses play.
        engine::AudioEngine::instance().takeCallLog();
        return screen;
    }

    static engine::ui::Widget* widget(StartLayer* screen, const std::string& name) {
        return engine::ui::UiHelper::findWidgetByName(screen->getLayout(), name);
    }

    static void touchAt(engine::TouchPhase phase, engine::Vec2 at) {
        engine::Director::instance().getTouchDispatcher().dispatch(phase, at);
    }

    // Began and ended at the centre of the widget.
    static void tap(StartLayer* screen, const std::string& name) {
        engine::ui::Widget* w = widget(screen, name);
        ASSERT_NE(w, nullptr) << name;
        const engine::Size s = w->getContentSize();
        const engine::Vec2 at = w->convertToWorldSpace({s.width / 2, s.height / 2});
        touchAt(engine::TouchPhase::Began, at);
        touchAt(engine::TouchPhase::Ended, at);
    }

    static std::string toast(StartLayer* screen) {
        auto* label = dynamic_cast<engine::ui::Label*>(widget(screen, "Label_Tip"));
        // A label that is not found gives a text no toast uses, so the comparison fails with a
        // readable message instead of reading through null.
        return label ? label->getString() : "<none>";
    }

    // Takes the log as it counts, so a second call after the same press finds nothing. Ask for one
    // sound per press. The name must follow the call directly, as rfind with position 0 matches
    // only at the start of the line.
    static int countSound(const std::string& name) {
        const std::vector<std::string> calls = engine::AudioEngine::instance().takeCallLog();
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string& s) {
            return s.rfind("sound playEffect " + name, 0) == 0;
        }));
    }

    // Null when the profile's hub is unset or is another kind of scene.
    static StartSceneNEW* hub() { return dynamic_cast<StartSceneNEW*>(profile()->hubScene); }

    std::filesystem::path dir;
};

// diamonds picks the currency of the price, and match says whether the screen is shown for a
// competition, which the quick sprint needs to be on sale.
struct PriceRow {
    const char* button;
    PropId prop;
    int price;
    bool diamonds;
    const char* toast;
    bool match;
};

// Every item at its price, in adventure mode except the quick sprint, which
// is sold in a competition only.
const PriceRow kPrices[] = {
    {"Button_Buy2", PropLifeRelay, 3000, false, "花费3000金币购买生命接力成功", false},
    {"Button_Buy3", PropPetHelpers, 10, true, "花费10钻石购买宠物外援成功", false},
    {"Button_Buy4", PropQuickSprint, 500, false, "花费500金币购买开局冲刺成功", true},
    {"Button_Buy6", PropUltimateSprint, 300, false, "花费300金币购买终极冲刺成功", false},
    {"Button_Buy5", PropShield, 500, false, "花费500金币购买护盾成功", false},
};

// Tests both sides of each price on one screen. For the life relay, 2999 coins are refused and
// stay 2999, while 3000 coins buy one and leave 0. The pass is repeated with the online flag set
// and cleared, as the flag picks the offer shown on refusal.
TEST_F(StartLayerTest, EachItemSellsAtItsPriceAndPriceLessOneOpensTheOfferOfTheOnlineFlag) {
    for (const PriceRow& row : kPrices) {
        for (bool online : {true, false}) {
            SCOPED_TRACE(std::string(row.button) + (online ? " online" : " offline"));
            engine::Director::instance().reset();
            StartLayer* screen = showScreen(4, row.match);
            // Set after the screen is up, so the offer has to follow the flag at the time of the
            // press.
            HTTPManager::getInstance()->online = online;
            auto setBalance = [&](int v) { row.diamonds ? profile()->setDiamondNum(v) : profile()->setCoinNum(v); };
            auto balance = [&] { return row.diamonds ? profile()->getDiamondNum() : profile()->getCoinNum(); };
            profile()->setPropNum(row.prop, 0);
            // -1 is no possible balance, so any write to the two shown values can be told from
            // none at all.
            profile()->shownCoins = -1;
            profile()->shownDiamonds = -1;

            setBalance(row.price - 1);
            tap(screen, row.button);
            EXPECT_EQ(balance(), row.price - 1);
            EXPECT_EQ(profile()->getPropNum(row.prop), 0);
            EXPECT_EQ(countSound("ui_buy_faile.ogg"), 1);
            auto* offer = dynamic_cast<PackageLayer*>(screen->getChildByTag(StartLayer::TagOffer));
            ASSERT_NE(offer, nullptr);
            EXPECT_EQ(offer->getKind(), online ? 10 : 1);
            EXPECT_EQ(offer->getLocalZOrder(), 5);
            // A refused coin purchase still records the balance, here price - 1. A refused diamond
            // purchase must leave the shown coins at -1.
            EXPECT_EQ(profile()->shownCoins, row.diamonds ? -1 : row.price - 1);
            // The offer has to go before the next tap, because it would swallow the touch. The
            // later check that no offer is there relies on this too.
            offer->removeSelf();
            // Refusing never touches the online flag.
            EXPECT_EQ(HTTPManager::getInstance()->online, online);

            setBalance(row.price);
            tap(screen, row.button);
            EXPECT_EQ(balance(), 0);
            EXPECT_EQ(profile()->getPropNum(row.prop), 1);
            EXPECT_EQ(countSound("ui_buy_success.mp3"), 1);
            EXPECT_EQ(toast(screen), row.toast);
            EXPECT_TRUE(widget(screen, "Image_Tip")->isVisible());
            EXPECT_EQ(screen->getChildByTag(StartLayer::TagOffer), nullptr);
            if (row.diamonds) {
                // The recorded value is the balance from before the payment: after an exact
                // purchase for 500 the profile holds 0 while the shown value is 500.
                EXPECT_EQ(profile()->shownDiamonds, row.price);
            } else {
                EXPECT_EQ(profile()->shownCoins, row.price);
            }
            // The count label follows the profile on the next frame.
            const StartLayer::PropItem* item = StartLayer::findPropItem(row.prop);
            frames(1);
            auto* label = dynamic_cast<engine::ui::AtlasLabel*>(widget(screen, item->label));
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->getString(), "1");
            // Written straight into the profile without a purchase, which shows that the label
            // reads the count each frame and is not just raised by buying.
            profile()->setPropNum(row.prop, 12);
            frames(1);
            EXPECT_EQ(label->getString(), "12");
        }
    }
}

TEST_F(StartLayerTest, TheQuickSprintIsNotSoldOnAnAdventureScreenWhichShowsItsMarker) {
    StartLayer* screen = showScreen(4);
    // Exactly the price of the quick sprint, so the refusal comes from the mode and not from the
    // balance.
    profile()->setCoinNum(500);
    tap(screen, "Button_Buy4");
    EXPECT_EQ(toast(screen), "冒险模式不能使用开局冲刺哦！");
    EXPECT_EQ(profile()->getCoinNum(), 500);
    EXPECT_EQ(profile()->getPropNum(PropQuickSprint), 0);
    EXPECT_EQ(screen->getChildByTag(StartLayer::TagOffer), nullptr);
    ASSERT_NE(screen->widgetAt({11, 13, 268, 269, 852}), nullptr);
    EXPECT_TRUE(screen->widgetAt({11, 13, 268, 269, 852})->isVisible());
    EXPECT_EQ(global()->getGameMode(), Adventure);

    engine::Director::instance().reset();
    StartLayer* match = showScreen(4, true);
    // The marker exists on the competition screen as well and is only hidden there.
    EXPECT_FALSE(match->widgetAt({11, 13, 268, 269, 852})->isVisible());
    EXPECT_EQ(global()->getGameMode(), Match);
}

// These two buttons put their offers under the plain tags 200 and 100, not under TagOffer, and
// open a fixed kind whatever the online flag says in the other tests.
TEST_F(StartLayerTest, TheShopButtonsOpenTheirOffers) {
    StartLayer* screen = showScreen(4);
    tap(screen, "Button_Shop");
    auto* shop = dynamic_cast<PackageLayer*>(screen->getChildByTag(200));
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getKind(), 46);
    // The offer swallows the touches under it while it is shown.
    shop->removeSelf();
    tap(screen, "Button_Buy0");
    auto* pack = dynamic_cast<PackageLayer*>(screen->getChildByTag(100));
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->getKind(), 1);
    EXPECT_EQ(pack->getLocalZOrder(), 100);
}

TEST_F(StartLayerTest, TheBonusLabelsShowTheTotalOfCharacterMountAndPetsWithoutTrials) {
    GamedataUI* p = profile();
    p->Is_Role_Ride_Go(Role2, true);
    p->Is_Role_Ride_Go(Ride3, true);
    p->setIsPetGo(Pet1, true);
    // A pending trial character is for the run, not for the labels.
    p->roleRideTrial[3] = 1;
    StartLayer* screen = showScreen(4);
    // Character 1 at level 1 {.., 4, 10}, mount 5 at level 1 {.., 8, 15}, pet 1 +30 coins.
    EXPECT_EQ(dynamic_cast<engine::ui::AtlasLabel*>(widget(screen, "AtlasLabel_defenjiacheng"))->getString(), "25");
    EXPECT_EQ(dynamic_cast<engine::ui::AtlasLabel*>(widget(screen, "AtlasLabel_jibijicheng"))->getString(), "42");
    EXPECT_EQ(global()->getHeroImageID(), HeroImage2);
    EXPECT_EQ(global()->getHeroMountsID(), Mount3);
    EXPECT_EQ(global()->getMountsLevel(), 1);
    EXPECT_FLOAT_EQ(p->gettotalbufftime().scorePercent, 25);
    // Showing the screen must not use up a trial; only the hand-off to a run counts it down.
    EXPECT_EQ(p->roleRideTrial[3], 1);
    // The blessing's score bonus joins the total.
    p->setscoreadd(5);
    // The new score bonus counts once the total is worked out again: 25 + 5 = 30.
    screen->jiacheng();
    EXPECT_FLOAT_EQ(p->gettotalbufftime().scorePercent, 30);
}

TEST_F(StartLayerTest, TheStageShowsTheFirstChosenCharacterAndMountAndThePetsOfTheirKind) {
    GamedataUI* p = profile();
    p->Is_Role_Ride_Go(Role3, true);
    p->Is_Role_Ride_Go(Ride1, true);
    p->setPetRunCase(0, Pet0);
    p->setPetRunCase(2, Pet3);
    p->setPetRunCase(3, Pet4); // a fly pet in a run slot shows nothing
    p->setPetFlyCase(0, Pet4);
    p->setPetFlyCase(1, Pet7);
    StartLayer* screen = showScreen(4);
    engine::Node* stage = screen->widgetAt({171});
    ASSERT_NE(stage, nullptr);
    struct Expect {
        int tag;
        int z;
        const char* armature;
        const char* movement;
        float x, y, scale;
    };
    // Six figures are expected: the character, the mount, two pets from the run slots and two from
    // the fly slots. The fly pet placed in run slot 3 adds none.
    const Expect expected[] = {
        {102, 4, "xiaozhidaiji", "meiniangdaiji", 110, 30, 1.6f},
        {100, 3, "zuoji1daiji", "zuoji2", -50, -120, 1.0f},
        {2000, 4, "pikaqiudaiji", "mnf", 400, 465, 0.7f},
        {1001, 4, "pikaqiudaiji", "boss2chong", 300, 455, 0.7f},
        {1000, 4, "pikaqiudaiji", "pd", 400, 65, 0.7f},
        {1002, 4, "pikaqiudaiji", "piakqiu", 200, 45, 0.7f},
    };
    std::vector<engine::Armature*> found;
    for (engine::Node* child : stage->getChildren()) {
        if (auto* a = dynamic_cast<engine::Armature*>(child)) found.push_back(a);
    }
    // The number is checked before the details, so an extra figure, such as the pet in the wrong
    // kind of slot, fails even if the six expected ones are all there.
    ASSERT_EQ(found.size(), std::size(expected));
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.movement);
        // The order of the children is left open; a figure is found by tag, z-order, armature and
        // movement together, since the pets share one armature name.
        auto it = std::find_if(found.begin(), found.end(), [&](engine::Armature* a) {
            return a->getTag() == e.tag && a->getLocalZOrder() == e.z && a->getArmatureName() == e.armature &&
                   a->getAnimation()->getCurrentMovementID() == e.movement;
        });
        ASSERT_NE(it, found.end());
        EXPECT_EQ((*it)->getPosition().x, e.x);
        EXPECT_EQ((*it)->getPosition().y, e.y);
        EXPECT_FLOAT_EQ((*it)->getScale(), e.scale);
    }
}

TEST_F(StartLayerTest, WithNothingChosenTheStageShowsNoHero) {
    StartLayer* screen = showScreen(4);
    // The stage may have other children; only an armature would be a hero, mount or pet.
    for (engine::Node* child : screen->widgetAt({171})->getChildren()) {
        EXPECT_EQ(dynamic_cast<engine::Armature*>(child), nullptr);
    }
}

TEST_F(StartLayerTest, ScrollingTheListMovesTheBlessingByHalf) {
    StartLayer* screen = showScreen(4);
    auto* blessing = dynamic_cast<engine::Armature*>(screen->getChildByTag(StartLayer::TagBlessing));
    ASSERT_NE(blessing, nullptr);
    EXPECT_FALSE(blessing->isVisible());
    // The resting height is 235. The blessing lies on the screen and not in the list, so it has to
    // be moved by hand as the list scrolls.
    EXPECT_EQ(blessing->getPosition().y, 480 - 245);
    auto* list = dynamic_cast<engine::ui::ScrollView*>(screen->widgetAt({11, 13}));
    ASSERT_NE(list, nullptr);
    const float before = list->getInnerContainerPosition().y;
    list->jumpToBottom();
    const float moved = list->getInnerContainerPosition().y - before;
    // Without this a list that cannot scroll would pass the checks below with 0 on both sides.
    ASSERT_GT(moved, 0);
    // The offset is picked up in the frame update, not by the jump itself. If the list moves by
    // 100, the blessing moves by 50, to 285.
    frames(1);
    EXPECT_FLOAT_EQ(screen->getScrollOffset(), moved / 2);
    EXPECT_FLOAT_EQ(blessing->getPosition().y, 480 - 245 + moved / 2);
}

TEST_F(StartLayerTest, TheRecommendationShowsBeforeEveryThirdAdventureLevelFromFive) {
    // The shown levels are 5, 8, 11 and so on; 29 is 5 + 3 * 8. Level 2 fits the step of three but
    // lies below the start, and level 8 in a competition shows nothing although its number fits.
    const struct {
        int level;
        bool match;
        bool shown;
    } cases[] = {{5, false, true}, {8, false, true}, {29, false, true}, {6, false, false},
                 {7, false, false}, {9, false, false}, {8, true, false}, {2, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        engine::Director::instance().reset();
        StartLayer* screen = showScreen(c.level, c.match);
        auto* offer = dynamic_cast<GameFailRecommend*>(screen->getChildByTag(StartLayer::TagRecommend));
        EXPECT_EQ(offer != nullptr, c.shown);
        if (offer) {
            EXPECT_EQ(offer->getKind(), 4);
            EXPECT_EQ(offer->getLocalZOrder(), 5);
        }
    }
}

// Follows one press of Start through its two stages. The life is taken and the hub shielded at
// once, while items, play count and scene change wait for the end of the delay, so leaving early
// would have spent nothing but the life.
TEST_F(StartLayerTest, StartChargesOneLifeShieldsTheHubAndRunsTheLevel2Point2SecondsLater) {
    GamedataUI* p = profile();
    // With a single life, a second Start that got through would have none left to take and would
    // open the life offer instead.
    p->setLifeNum(1);
    p->setPropNum(PropShield, 2);
    p->setPropNum(PropLifeRelay, 1);
    StartLayer* screen = showScreen(4);
    tap(screen, "Button_Start");
    EXPECT_EQ(p->getLifeNum(), 0);
    EXPECT_TRUE(screen->isStartPending());
    ASSERT_NE(hub()->getChildByTag(1000), nullptr);
    // Nothing is handed off yet.
    EXPECT_EQ(p->getPropNum(PropShield), 2);
    EXPECT_EQ(p->getLevelPlayTime(4), 0);
    // The shield swallows a second Start, and the keys do nothing.
    tap(screen, "Button_Start");
    engine::Director::instance().getKeypadDispatcher().tap(engine::KeyCode::Back);
    engine::Director::instance().getKeypadDispatcher().tap(engine::KeyCode::Menu);
    frames(1);
    auto* start = dynamic_cast<engine::Armature*>(screen->getChildByTag(StartLayer::TagStartAnimation));
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->isVisible());
    EXPECT_EQ(start->getAnimation()->getCurrentMovementID(), "life&star");
    // Together with the frame above this makes 131 frames, one short of the 132 that are 2.2 s.
    // The single frame after the checks is the one that must change the scene, so do not add
    // frames in between.
    frames(130);
    EXPECT_EQ(engine::Director::instance().getRunningScene(), hub());
    EXPECT_EQ(p->getPropNum(PropShield), 2);
    frames(1);
    ASSERT_NE(dynamic_cast<GameScene*>(engine::Director::instance().getRunningScene()), nullptr);
    EXPECT_EQ(p->getLifeNum(), 0);
    // The shield is spent by the hand-off, 2 to 1, whereas the life relay is only carried and
    // stays at 1.
    EXPECT_EQ(p->getPropNum(PropShield), 1);
    EXPECT_EQ(p->getPropNum(PropLifeRelay), 1);
    EXPECT_EQ(p->getLevelPlayTime(4), 1);
    // A carried item is written as its own slot number, and -1 means not carried. Here the life
    // relay fills slot 0 and the shield slot 2.
    const int expectedSlots[5] = {0, -1, 2, -1, -1};
    EXPECT_TRUE(std::equal(std::begin(expectedSlots), std::end(expectedSlots), global()->propSlot));
}

TEST_F(StartLayerTest, WithoutLivesStartOpensTheLifeOfferAndToast7AndNothingChanges) {
    profile()->setLifeNum(0);
    profile()->setPropNum(PropShield, 1);
    StartLayer* screen = showScreen(4);
    tap(screen, "Button_Start");
    auto* offer = dynamic_cast<PackageLayer*>(screen->getChildByTag(StartLayer::TagOffer));
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getKind(), 46);
    EXPECT_EQ(toast(screen), "体力不足！");
    EXPECT_EQ(hub()->getChildByTag(1000), nullptr);
    // 200 frames are over 3 s, well past the 2.2 s after which a start that had been accepted
    // would have changed the scene.
    frames(200);
    EXPECT_EQ(engine::Director::instance().getRunningScene(), hub());
    EXPECT_EQ(profile()->getLifeNum(), 0);
    EXPECT_EQ(profile()->getPropNum(PropShield), 1);
    EXPECT_EQ(profile()->getLevelPlayTime(4), 0);
}

// The number of competition starts decides the way: at 0 the press opens a dialog and stays on the
// hub, afterwards it goes straight into the run. The start number goes up both times and the lives
// stay at 3.
TEST_F(StartLayerTest, TheFirstCompetitionStartShowsTheFreeRunDialogAndTheSecondRunsAtOnceBothFree) {
    GamedataUI* p = profile();
    p->setLifeNum(3);
    p->setmatchNum(0);
    p->setPropNum(PropQuickSprint, 1);
    StartLayer* screen = showScreen(2, true);
    tap(screen, "Button_Start");
    auto* dialog = dynamic_cast<NoConnectLayer*>(screen->getChildByTag(StartLayer::TagMatchDialog));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getKind(), 11);
    EXPECT_EQ(p->getmatchNum(), 1);
    EXPECT_EQ(p->getLifeNum(), 3);
    // Handed off already: the quick sprint is carried, and level 2's rules
    // stay with the adventure.
    EXPECT_EQ(global()->propSlot[SlotQuickSprint], 1);
    EXPECT_EQ(p->getPropNum(PropQuickSprint), 0);
    // An adventure start of level 2 would put pet 5 here, so the empty slot shows that the level's
    // rule was not applied.
    EXPECT_EQ(global()->petSlot[4], -1);
    EXPECT_EQ(p->getLevelPlayTime(2), 0);
    // The dialog does not go away by itself: after more than 3 s the hub is still running.
    frames(200);
    EXPECT_EQ(engine::Director::instance().getRunningScene(), hub());

    engine::Director::instance().reset();
    StartLayer* second = showScreen(2, true);
    tap(second, "Button_Start");
    // One frame is enough, as a competition start has no 2.2 s delay before the scene change.
    frames(1);
    ASSERT_NE(dynamic_cast<GameScene*>(engine::Director::instance().getRunningScene()), nullptr);
    EXPECT_EQ(p->getmatchNum(), 2);
    EXPECT_EQ(p->getLifeNum(), 3);
    EXPECT_EQ(global()->getGameMode(), Match);
}

TEST_F(StartLayerTest, TheLevel2GuideLetsOnlyThePetHelpersThroughThenStart) {
    GamedataUI* p = profile();
    p->teachGuide = true;
    p->setLifeNum(2);
    p->setDiamondNum(0);
    // Enough for the blessing, the shield or the ultimate sprint, so an unchanged balance shows
    // that the guide stopped those presses.
    p->setCoinNum(1000);
    StartLayer* screen = showScreen(2);
    ASSERT_NE(screen->getChildByTag(StartLayer::TagTeachLevel2), nullptr);
    ASSERT_NE(screen->getChildByTag(StartLayer::TagGuideBubble), nullptr);
    EXPECT_EQ(screen->getChildByTag(StartLayer::TagGuideBubble)->getLocalZOrder(), 10000);
    for (const char* name : {"Button_Start", "Button_Buy1", "Button_Buy2", "Button_Buy5", "Button_Buy6"}) tap(screen, name);
    EXPECT_EQ(p->getLifeNum(), 2);
    EXPECT_EQ(p->getCoinNum(), 1000);
    EXPECT_EQ(hub()->getChildByTag(1000), nullptr);

    // Free, and nothing is counted.
    tap(screen, "Button_Buy3");
    EXPECT_EQ(p->getDiamondNum(), 0);
    EXPECT_EQ(p->getPropNum(PropPetHelpers), 0);
    EXPECT_EQ(screen->getChildByTag(StartLayer::TagTeachLevel2), nullptr);
    EXPECT_NE(screen->getChildByTag(StartLayer::TagTeachBought), nullptr);
    engine::Node* stage = screen->widgetAt({171});
    for (int tag : {10000, 10001, 10002}) EXPECT_NE(stage->getChildByTag(tag), nullptr) << tag;
    EXPECT_FALSE(widget(screen, "Button_Buy3")->isTouchEnabled());

    // Pressing Start ends the guide: it clears the profile's flag and takes down the spotlight and
    // the bubble. From here on it is a normal start that costs a life, 2 to 1.
    tap(screen, "Button_Start");
    EXPECT_FALSE(p->teachGuide);
    EXPECT_EQ(screen->getChildByTag(StartLayer::TagTeachBought), nullptr);
    EXPECT_EQ(screen->getChildByTag(StartLayer::TagGuideBubble), nullptr);
    EXPECT_EQ(p->getLifeNum(), 1);
    // One frame more than the 132 of the delay.
    frames(133);
    ASSERT_NE(dynamic_cast<GameScene*>(engine::Director::instance().getRunningScene()), nullptr);
    // Level 2's fixed pets.
    EXPECT_EQ(global()->petSlot[2], 2);
    EXPECT_EQ(global()->petSlot[3], 3);
    EXPECT_EQ(global()->petSlot[4], 5);
}

TEST_F(StartLayerTest, TheLevel3GuideBeforeItsFirstStartSpotlightsTheBlessing) {
    profile()->teachGuide = true;
    StartLayer* screen = showScreen(3);
    EXPECT_NE(screen->getChildByTag(StartLayer::TagTeachLevel3), nullptr);
    EXPECT_NE(screen->getChildByTag(StartLayer::TagGuideBubble), nullptr);
    EXPECT_FALSE(widget(screen, "Button_Buy3")->isTouchEnabled());
    EXPECT_FALSE(widget(screen, "Button_Start")->isTouchEnabled());

    engine::Director::instance().reset();
    // The test changes the play count between the two visits and leaves teachGuide as it was set,
    // so it is the first start of level 3 that ends this guide.
    profile()->setLevelPlayTime(3, 1);
    StartLayer* later = showScreen(3);
    EXPECT_EQ(later->getChildByTag(StartLayer::TagTeachLevel3), nullptr);
    EXPECT_EQ(later->getChildByTag(StartLayer::TagGuideBubble), nullptr);
}

// ---- The hand-off ----

class DatatransmissionTest : public StartLayerTest {
protected:
    // The hand-off of the screen of that level, without pressing Start.
    void handOff(int level, bool match = false) {
        // The hub and screen are new for each hand-off but the profile is kept, so calling this
        // several times plays several runs in a row and lets counters run down.
        engine::Director::instance().reset();
        screen = showScreen(level, match);
        screen->Datatransmission();
    }
    StartLayer* screen = nullptr;
    // Slots 0 to 3 are for run pets and 4 and 5 for fly pets. The copy keeps its values when a
    // later hand-off rewrites the slots.
    static std::vector<int> pets() { return {std::begin(global()->petSlot), std::end(global()->petSlot)}; }
};

TEST_F(DatatransmissionTest, RelayAndUltimateAreCarriedAndKeptTheShieldIsSpentTheQuickSprintOnlyInACompetition) {
    GamedataUI* p = profile();
    p->setPropNum(PropLifeRelay, 2);
    p->setPropNum(PropUltimateSprint, 1);
    p->setPropNum(PropShield, 1);
    p->setPropNum(PropQuickSprint, 3);
    // The first run carries the shield, 1 to 0, so the second finds none and leaves slot 2 empty.
    // Slot 1 is empty both times although 3 quick sprints are in stock.
    handOff(4);
    EXPECT_EQ(std::vector<int>(std::begin(global()->propSlot), std::end(global()->propSlot)),
              (std::vector<int>{0, -1, 2, 3, -1}));
    handOff(4);
    EXPECT_EQ(std::vector<int>(std::begin(global()->propSlot), std::end(global()->propSlot)),
              (std::vector<int>{0, -1, -1, 3, -1}));
    EXPECT_EQ(p->getPropNum(PropLifeRelay), 2);
    EXPECT_EQ(p->getPropNum(PropUltimateSprint), 1);
    EXPECT_EQ(p->getPropNum(PropShield), 0);
    EXPECT_EQ(p->getPropNum(PropQuickSprint), 3);
    handOff(4, true);
    EXPECT_EQ(global()->propSlot[SlotQuickSprint], 1);
    EXPECT_EQ(p->getPropNum(PropQuickSprint), 2);
    // Only the two adventure runs are counted; the competition run on the same level adds nothing.
    EXPECT_EQ(p->getLevelPlayTime(4), 2);
}

TEST_F(DatatransmissionTest, TrialsOverrideTheChoiceForAsManyRunsAsTheirCounters) {
    GamedataUI* p = profile();
    p->Is_Role_Ride_Go(Role1, true);
    p->setRole_Ride_LV(Role1, 7);
    p->Is_Role_Ride_Go(Ride1, true);
    p->setRole_Ride_LV(Ride1, 4);
    p->roleRideTrial[0] = 2; // mount 2 at level 30
    p->roleRideTrial[2] = 1; // character 2 at level 30
    p->roleRideTrial[3] = 1; // character 3 at level 60
    handOff(4);
    // Both character trials are pending, and the one with the higher index wins. Both are counted
    // down in this same run, though, so the second run is already back at the chosen character at
    // level 7.
    EXPECT_EQ(global()->getHeroImageID(), HeroImage3);
    EXPECT_EQ(global()->getHeroLevel(), 60);
    EXPECT_EQ(global()->getHeroMountsID(), Mount2);
    EXPECT_EQ(global()->getMountsLevel(), 30);
    // The run gets the bonuses with the trials, the screen showed them without.
    const BuffTime withTrials = p->gettotalbufftime();
    // No pets are chosen, so the bonuses of character and mount make up the whole total.
    EXPECT_FLOAT_EQ(withTrials.scorePercent,
                    p->AddBuff(p->getbuffTimeForRoleingame(), p->getbuffTimeForRideingame()).scorePercent);
    // The label is not redrawn by the hand-off, so it still has the total without trials. The
    // value is cut to a whole number first, as the label shows no decimals.
    EXPECT_NE(std::to_string(static_cast<int>(withTrials.scorePercent)),
              dynamic_cast<engine::ui::AtlasLabel*>(widget(screen, "AtlasLabel_defenjiacheng"))->getString());
    handOff(4);
    EXPECT_EQ(global()->getHeroImageID(), HeroImage1);
    EXPECT_EQ(global()->getHeroLevel(), 7);
    EXPECT_EQ(global()->getHeroMountsID(), Mount2);
    // The mount's counter started at 2, so runs one and two had the trial mount and the third has
    // the chosen one at level 4 again.
    handOff(4);
    EXPECT_EQ(global()->getHeroMountsID(), Mount1);
    EXPECT_EQ(global()->getMountsLevel(), 4);
    EXPECT_EQ(p->roleRideTrial[0], 0);
    EXPECT_EQ(p->roleRideTrial[2], 0);
    EXPECT_EQ(p->roleRideTrial[3], 0);
}

// The draw is random, so the test checks rules that hold for whatever comes out: filled slots are
// kept, each new pet suits its slot, no pet is there twice, and no more join than there is room
// for. Several seeds give the rules different draws to fail on.
TEST_F(DatatransmissionTest, PetHelpersDrawThreePetsNotInASlotEachIntoASlotItMayTake) {
    struct Case {
        // run and fly are the chosen pets per slot, with -1 for empty; joined is the number of
        // helpers that can find a place.
        std::vector<int> run;
        std::vector<int> fly;
        int joined;
    };
    const Case cases[] = {
        {{-1, -1, -1, -1}, {-1, -1}, 3},
        {{0, 1, 2, -1}, {4, 5}, 1},
        {{0, 1, 2, 3}, {4, 5}, 0},
        // Only pets 6 and 7 of 0 to 7 are left, for the one run slot left.
        {{0, 1, 2, -1}, {4, 5}, 1},
    };
    for (int seed = 1; seed <= 8; ++seed) {
        for (const Case& c : cases) {
            SCOPED_TRACE("seed " + std::to_string(seed));
            GamedataUI* p = profile();
            // Every slot is written, the empty ones too, so nothing of the previous case stays
            // behind.
            for (int i = 0; i < 4; ++i) p->setPetRunCase(i, c.run[i]);
            for (int i = 0; i < 2; ++i) p->setPetFlyCase(i, c.fly[i]);
            p->setPropNum(PropPetHelpers, 1);
            // Seeded right before the hand-off, so a failing case can be repeated from the seed in
            // its trace.
            engine::Random::seed(seed);
            handOff(4);
            // The item is spent and its slot marked even when all six slots are taken and no pet
            // can join.
            EXPECT_EQ(p->getPropNum(PropPetHelpers), 0);
            EXPECT_EQ(global()->propSlot[SlotPetHelpers], 4);
            const std::vector<int> slots = pets();
            int joined = 0;
            for (int i = 0; i < 6; ++i) {
                // Maps the six slots of the run back onto the two lists: slot 5, for example, is
                // fly[1].
                const int before = i < 4 ? c.run[i] : c.fly[i - 4];
                if (before != -1) {
                    EXPECT_EQ(slots[i], before);
                    continue;
                }
                if (slots[i] == -1) continue;
                ++joined;
                EXPECT_LE(slots[i], 7);
                if (i < 4) {
                    // Run slots take pets 0 to 3, 6 and 7, and fly slots take 4 to 7. Pets 6 and 7
                    // can therefore land in either kind.
                    EXPECT_TRUE(slots[i] <= 3 || slots[i] >= 6) << slots[i];
                } else {
                    EXPECT_GE(slots[i], 4);
                }
            }
            // All different.
            std::vector<int> placed;
            // Empty slots are left out first, since several -1 values side by side would look like
            // duplicates.
            std::copy_if(slots.begin(), slots.end(), std::back_inserter(placed), [](int v) { return v >= 0; });
            std::sort(placed.begin(), placed.end());
            EXPECT_EQ(std::adjacent_find(placed.begin(), placed.end()), placed.end());
            // For one open slot only the upper limit is checked; the counts 3 and 0 must be met
            // exactly.
            EXPECT_LE(joined, c.joined);
            if (c.joined == 3 || c.joined == 0) {
                EXPECT_EQ(joined, c.joined);
            }
        }
    }
}

TEST_F(DatatransmissionTest, Level2FixesItsPetsAndKeepsThePetHelpersLevel0FixesTheHero) {
    GamedataUI* p = profile();
    p->setPropNum(PropPetHelpers, 1);
    p->setPetRunCase(0, Pet1);
    p->Is_Role_Ride_Go(Role2, true);
    p->Is_Role_Ride_Go(Ride2, true);
    handOff(2);
    // Pet 1, the player's choice, stays in slot 0. The level writes pets 2, 3 and 5 into slots 2,
    // 3 and 4 and leaves the rest, so slot 1 stays empty and the pet helpers are not spent.
    EXPECT_EQ(pets(), (std::vector<int>{1, -1, 2, 3, 5, -1}));
    EXPECT_EQ(p->getPropNum(PropPetHelpers), 1);
    EXPECT_EQ(global()->propSlot[SlotPetHelpers], -1);
    EXPECT_EQ(p->getLevelPlayTime(2), 1);

    // Level 0 overrides the chosen character 2 and mount 2 with the first character at level 1 and
    // no mount.
    handOff(0);
    EXPECT_EQ(global()->getHeroImageID(), HeroImage1);
    EXPECT_EQ(global()->getHeroLevel(), 1);
    EXPECT_EQ(global()->getHeroMountsID(), MountNone);
    EXPECT_EQ(global()->getMountsLevel(), 1);
}

TEST_F(DatatransmissionTest, ACompetitionRunIgnoresTheRulesOfTheLastChosenLevel) {
    GamedataUI* p = profile();
    p->Is_Role_Ride_Go(Role2, true);
    p->Is_Role_Ride_Go(Ride2, true);
    // The two levels with rules of their own: in the adventure, 0 would fix the hero and 2 the
    // pets.
    for (int level : {0, 2}) {
        SCOPED_TRACE(level);
        // Refilled on each pass, because the hand-off of the pass before has spent it.
        p->setPropNum(PropPetHelpers, 1);
        handOff(level, true);
        EXPECT_EQ(p->getLevelPlayTime(level), 0);
        EXPECT_EQ(global()->getHeroImageID(), HeroImage2);
        EXPECT_EQ(global()->getHeroMountsID(), Mount2);
        // The pet helpers are carried as on any other level.
        EXPECT_EQ(global()->propSlot[SlotPetHelpers], 4);
        EXPECT_EQ(p->getPropNum(PropPetHelpers), 0);
    }
}

TEST_F(DatatransmissionTest, ATrialPetTakesTheLastSlotOfItsKindForItsCountedRuns) {
    GamedataUI* p = profile();
    p->setPetRunCase(3, Pet0);
    p->petTrial[Pet3] = 1;
    p->petTrial[Pet5] = 2;
    handOff(4);
    // Pet 3 takes run slot 3, the last one, from pet 0, and pet 5 takes fly slot 5. The choice in
    // the profile is not overwritten, so pet 0 is back in the next run, when only pet 5 has a
    // trial left.
    EXPECT_EQ(pets(), (std::vector<int>{-1, -1, -1, 3, -1, 5}));
    EXPECT_EQ(p->petTrial[Pet3], 0);
    EXPECT_EQ(p->petTrial[Pet5], 1);
    handOff(4);
    EXPECT_EQ(pets(), (std::vector<int>{-1, -1, -1, 0, -1, 5}));
    handOff(4);
    EXPECT_EQ(pets(), (std::vector<int>{-1, -1, -1, 0, -1, -1}));
}

// Counts below zero are treated as none: nothing is carried, and the hand-off does not lower them
// further. A pet number that does not exist leaves its slot empty with a log line, while the valid
// pet 4 in the next kind of slot is still taken.
TEST_F(DatatransmissionTest, ADamagedSaveCarriesNothingItDoesNotHoldAndNoPetThatDoesNotExist) {
    GamedataUI* p = profile();
    p->setPropNum(PropLifeRelay, -1);
    p->setPropNum(PropUltimateSprint, -2);
    p->setPropNum(PropShield, -3);
    p->setPropNum(PropPetHelpers, -1);
    p->setPetRunCase(1, 42);
    p->setPetFlyCase(0, Pet4);
    // Created before the hand-off, so that the message is captured.
    engine::LogCapture log;
    handOff(4);
    EXPECT_EQ(std::vector<int>(std::begin(global()->propSlot), std::end(global()->propSlot)),
              (std::vector<int>{-1, -1, -1, -1, -1}));
    EXPECT_EQ(p->getPropNum(PropShield), -3);
    EXPECT_EQ(p->getPropNum(PropPetHelpers), -1);
    EXPECT_EQ(pets(), (std::vector<int>{-1, -1, -1, -1, 4, -1}));
    EXPECT_TRUE(log.contains("StartLayer: pet slot 1 holds no pet (42); the run leaves it empty"));
}

// ---- The lucky blessing ----

class BlessingTest : public StartLayerTest {
protected:
    void SetUp() override {
        // The base must run first: it opens the settings store that resetDraws() then writes to
        // through the profile.
        StartLayerTest::SetUp();
        resetDraws();
    }
    // Nothing won yet, pets 3 and 5 locked.
    static void resetDraws() {
        GamedataUI* p = profile();
        p->setscoreadd(0);
        std::fill(std::begin(p->petTrial), std::end(p->petTrial), 0);
        std::fill(std::begin(p->roleRideTrial), std::end(p->roleRideTrial), 0);
        for (int i = 0; i < PropMaxNum; ++i) p->setPropNum(static_cast<PropId>(i), 0);
        p->setcaiguaibeishu(1.0f);
        p->setbonusbeishu(1.0f);
        p->setPetLock(Pet3, true);
        p->setPetLock(Pet5, true);
    }

    // What a draw may change, as "name=value" for each value that differs from before.
    struct Snapshot {
        int props[PropMaxNum];
        float scoreadd, caiguai, bonus;
        int petTrial3, petTrial5;
        int roleRide[4];
    };
    static Snapshot snap() {
        GamedataUI* p = profile();
        Snapshot s{};
        for (int i = 0; i < PropMaxNum; ++i) s.props[i] = p->getPropNum(static_cast<PropId>(i));
        s.scoreadd = p->getscoreadd();
        s.caiguai = p->getcaiguaibeishu();
        s.bonus = p->getbonusbeishu();
        s.petTrial3 = p->petTrial[Pet3];
        s.petTrial5 = p->petTrial[Pet5];
        for (int i = 0; i < 4; ++i) s.roleRide[i] = p->roleRideTrial[i];
        return s;
    }
    // Turns the differences into one text, always in the same order: items, score bonus, the two
    // factors, pets, then characters and mounts. It prints the new value, not the difference, so a
    // second shield gives PROPNUM3=2. Expected strings in the tests must keep this order.
    static std::string changes(const Snapshot& a, const Snapshot& b) {
        std::string out;
        auto note = [&out](const std::string& name, double before, double after) {
            if (before == after) return;
            char text[64];
            // A space goes in front only when something is already there, and %g prints 20.0 as
            // 20, which the expected strings rely on.
            std::snprintf(text, sizeof text, "%s%s=%g", out.empty() ? "" : " ", name.c_str(), after);
            out += text;
        };
        for (int i = 0; i < PropMaxNum; ++i) note("PROPNUM" + std::to_string(i), a.props[i], b.props[i]);
        note("scoreadd", a.scoreadd, b.scoreadd);
        note("caiguaibeishu", a.caiguai, b.caiguai);
        note("bonusbeishu", a.bonus, b.bonus);
        note("petTrial3", a.petTrial3, b.petTrial3);
        note("petTrial5", a.petTrial5, b.petTrial5);
        for (int i = 0; i < 4; ++i) note("roleRideTrial" + std::to_string(i), a.roleRide[i], b.roleRide[i]);
        return out;
    }

    // The outcome pictures shown on the stage, by number.
    static std::vector<int> shownOutcomes(StartLayer* screen) {
        std::vector<int> shown;
        for (int k = 1; k <= 16; ++k) {
            engine::ui::Widget* image = widget(screen, "Image_Prop" + std::to_string(k));
            if (image && image->isVisible()) shown.push_back(k);
        }
        return shown;
    }
    // The shield hangs on the hub under tag 1000 and not on the screen, so it can outlast the
    // screen. Also false when there is no hub.
    static bool shieldUp() { return hub() && hub()->getChildByTag(1000) != nullptr; }
};

TEST_F(BlessingTest, NinetyNineCoinsAreRefusedWithTheOfferOfTheOnlineFlagAndAHundredDrawToZero) {
    for (bool online : {true, false}) {
        SCOPED_TRACE(online ? "online" : "offline");
        engine::Director::instance().reset();
        StartLayer* screen = showScreen(4);
        HTTPManager::getInstance()->online = online;
        profile()->setCoinNum(99);
        profile()->shownCoins = -1;
        const Snapshot before = snap();
        tap(screen, "Button_Buy1");
        EXPECT_EQ(profile()->getCoinNum(), 99);
        // The refusal records the balance too, which turns the -1 set above into 99.
        EXPECT_EQ(profile()->shownCoins, 99);
        EXPECT_EQ(countSound("ui_buy_faile.ogg"), 1);
        auto* offer = dynamic_cast<PackageLayer*>(screen->getChildByTag(StartLayer::TagOffer));
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->getKind(), online ? 10 : 1);
        EXPECT_EQ(offer->getLocalZOrder(), 5);
        EXPECT_EQ(changes(before, snap()), "");
        EXPECT_FALSE(shieldUp());
        EXPECT_FALSE(screen->isBlessingDrawn());
        offer->removeSelf();
    }

    engine::Director::instance().reset();
    StartLayer* screen = showScreen(4);
    profile()->setCoinNum(100);
    const Snapshot before = snap();
    tap(screen, "Button_Buy1");
    EXPECT_EQ(profile()->getCoinNum(), 0);
    EXPECT_EQ(profile()->shownCoins, 100);
    EXPECT_EQ(toast(screen), "花费100金币购买幸运祝福成功");
    EXPECT_EQ(countSound("ui_buy_success.mp3"), 1);
    EXPECT_EQ(screen->getChildByTag(StartLayer::TagOffer), nullptr);
    // The effect is booked at once; the picture comes when the flight ends, 1.6 s later.
    EXPECT_NE(changes(before, snap()), "");
    EXPECT_TRUE(shieldUp());
    auto* armature = screen->getChildByTag(StartLayer::TagBlessing);
    ASSERT_NE(armature, nullptr);
    EXPECT_TRUE(armature->isVisible());
    // 94 frames are 1.57 s, just before the end of the flight at 1.6 s, and 4 more make 98 frames
    // or 1.63 s. That is why the other tests run 98 frames after a draw.
    frames(94);
    EXPECT_TRUE(shieldUp());
    EXPECT_TRUE(shownOutcomes(screen).empty());
    frames(4);
    EXPECT_FALSE(shieldUp());
    EXPECT_EQ(shownOutcomes(screen).size(), 1u);
    // The armature stays visible and follows the list again.
    EXPECT_TRUE(armature->isVisible());
    EXPECT_FLOAT_EQ(armature->getPositionX(), 90);
}

// r is the drawn number, k the number of the picture and effect the text that changes() must give.
// As r runs from 0 to 99, the width of a range is its chance in percent: 0 to 2 gives outcome 1 a
// chance of 3.
struct DrawRow {
    int r;
    int k;
    const char* effect;
};

// Both ends of every outcome's range, with pets 3 and 5 locked.
const DrawRow kDraws[] = {
    {0, 1, "PROPNUM0=1"},          {2, 1, "PROPNUM0=1"},          {3, 2, "PROPNUM4=1"},
    {5, 2, "PROPNUM4=1"},          {6, 3, "PROPNUM2=1"},          {15, 3, "PROPNUM2=1"},
    {16, 4, "PROPNUM1=1"},         {25, 4, "PROPNUM1=1"},         {26, 5, "PROPNUM3=1"},
    {35, 5, "PROPNUM3=1"},         {36, 6, "caiguaibeishu=3"},    {43, 6, "caiguaibeishu=3"},
    {44, 7, "bonusbeishu=3"},      {51, 7, "bonusbeishu=3"},      {52, 8, "scoreadd=5"},
    {59, 8, "scoreadd=5"},         {60, 9, "scoreadd=10"},        {65, 9, "scoreadd=10"},
    {66, 10, "scoreadd=20"},       {69, 10, "scoreadd=20"},       {70, 11, "petTrial5=1"},
    {74, 11, "petTrial5=1"},       {75, 12, "petTrial3=1"},       {79, 12, "petTrial3=1"},
    {80, 13, "roleRideTrial0=1"},  {84, 13, "roleRideTrial0=1"},  {85, 14, "roleRideTrial1=1"},
    {89, 14, "roleRideTrial1=1"},  {90, 15, "roleRideTrial2=1"},  {94, 15, "roleRideTrial2=1"},
    {95, 16, "roleRideTrial3=1"},  {99, 16, "roleRideTrial3=1"},
};

TEST_F(BlessingTest, EachDrawAtTheEndsOfItsRangeShowsItsOutcomeAndAppliesItsEffect) {
    StartLayer* screen = showScreen(4);
    for (const DrawRow& row : kDraws) {
        SCOPED_TRACE("r " + std::to_string(row.r));
        resetDraws();
        const Snapshot before = snap();
        // Draws with a given number, so no coins are charged and no random number is used.
        screen->zhufuDraw(row.r);
        EXPECT_EQ(changes(before, snap()), row.effect);
        // Lets the flight end before the next row, so that its picture is up and the shield down.
        // All rows share one screen, so each new picture must also replace the one before.
        frames(98);
        EXPECT_EQ(shownOutcomes(screen), std::vector<int>{row.k});
        EXPECT_FALSE(shieldUp());
    }
}

TEST_F(BlessingTest, APetThatIsNoLongerLockedGivesTheTwentyPercentBonusInstead) {
    const struct {
        int r;
        PetId unlocked;
    } rows[] = {{70, Pet5}, {74, Pet5}, {75, Pet3}, {79, Pet3}};
    StartLayer* screen = showScreen(4);
    for (const auto& row : rows) {
        SCOPED_TRACE("r " + std::to_string(row.r));
        resetDraws();
        // Only the one pet is unlocked; resetDraws() locks both again for the next row.
        profile()->setPetLock(row.unlocked, false);
        const Snapshot before = snap();
        screen->zhufuDraw(row.r);
        // The same effect and picture as a draw from 66 to 69, so the player gets a bonus and not
        // a trial of a pet that is already there.
        EXPECT_EQ(changes(before, snap()), "scoreadd=20");
        frames(98);
        EXPECT_EQ(shownOutcomes(screen), std::vector<int>{10});
    }
}

TEST_F(BlessingTest, ScoreBonusesReplaceEachOtherAndItemsAndTrialsAddUp) {
    StartLayer* screen = showScreen(4);
    const Snapshot before = snap();
    // 66 sets the score bonus to 20 and 52 then replaces it with 5, not 25. 26 and 35 are the same
    // item and give 2, and 80 and 84 give the same mount trial twice.
    for (int r : {66, 52, 26, 35, 80, 84}) {
        screen->zhufuDraw(r);
        frames(98);
    }
    EXPECT_EQ(changes(before, snap()), "PROPNUM3=2 scoreadd=5 roleRideTrial0=2");
    EXPECT_EQ(shownOutcomes(screen), std::vector<int>{13});

    // Drawn numbers outside 0 to 99 change nothing.
    engine::LogCapture log;
    screen->zhufuDraw(100);
    screen->zhufuDraw(-1);
    EXPECT_TRUE(log.contains("StartLayer: blessing draw 100 is outside 0 to 99"));
    EXPECT_FALSE(shieldUp());
}

TEST_F(BlessingTest, TheHandOffSpendsWhatTheDrawsWon) {
    StartLayer* screen = showScreen(4);
    // A hand-off with nothing won comes first and gives the total to compare with. The draw of 69
    // must then raise it by exactly 20.
    screen->Datatransmission();
    const float bonusBefore = profile()->gettotalbufftime().scorePercent;
    screen->zhufuDraw(69);
    frames(98);
    screen->Datatransmission();
    EXPECT_FLOAT_EQ(profile()->gettotalbufftime().scorePercent, bonusBefore + 20);

    // One draw each for the mount trial, the pet 5 trial and the shield. The hand-off puts them
    // into the run and brings both trial counters back to 0.
    for (int r : {80, 70, 26}) {
        screen->zhufuDraw(r);
        frames(98);
    }
    screen->Datatransmission();
    Global* g = global();
    EXPECT_EQ(g->getHeroMountsID(), Mount2);
    EXPECT_EQ(g->getMountsLevel(), 30);
    EXPECT_EQ(g->petSlot[5], Pet5);
    EXPECT_EQ(g->propSlot[SlotShield], SlotShield);
    EXPECT_EQ(profile()->roleRideTrial[0], 0);
    EXPECT_EQ(profile()->petTrial[Pet5], 0);
}

TEST_F(BlessingTest, TheFreeTutorialDrawOnLevel3GivesOutcome13UntilLevel3IsStarted) {
    profile()->teachGuide = true;
    profile()->setLevelPlayTime(3, 0);
    profile()->setCoinNum(150);
    StartLayer* screen = showScreen(3);
    ASSERT_NE(screen->getChildByTag(StartLayer::TagTeachLevel3), nullptr);
    engine::Node* bubble = screen->getChildByTag(StartLayer::TagGuideBubble);
    ASSERT_NE(bubble, nullptr);
    // Remembered now, because the bubble is hidden during the draw and comes back at another
    // place.
    const float bubbleX = bubble->getPositionX();
    const Snapshot before = snap();
    tap(screen, "Button_Buy1");
    // A free draw leaves the 150 coins alone and plays no purchase sound. Its outcome is fixed at
    // 13, the trial of mount 2, instead of being drawn.
    EXPECT_EQ(profile()->getCoinNum(), 150);
    EXPECT_EQ(countSound("ui_buy_success.mp3"), 0);
    EXPECT_EQ(changes(before, snap()), "roleRideTrial0=1");
    EXPECT_EQ(screen->getChildByTag(StartLayer::TagTeachLevel3), nullptr);
    EXPECT_FALSE(bubble->isVisible());
    // The guide goes on from the blessing to Start, so one button is locked and the other opened
    // as soon as the draw begins.
    EXPECT_FALSE(widget(screen, "Button_Buy1")->isTouchEnabled());
    EXPECT_TRUE(widget(screen, "Button_Start")->isTouchEnabled());
    EXPECT_TRUE(shieldUp());
    frames(98);
    EXPECT_FALSE(shieldUp());
    EXPECT_EQ(shownOutcomes(screen), std::vector<int>{13});
    // The guide's next step: the bubble back, 50 points to the right, over spotlight 1006.
    EXPECT_NE(screen->getChildByTag(StartLayer::TagTeachBlessed), nullptr);
    EXPECT_TRUE(bubble->isVisible());
    EXPECT_FLOAT_EQ(bubble->getPositionX(), bubbleX + 50);

    // A later visit before the first start of level 3 draws free again; after it, the draw is paid.
    for (int started : {0, 1}) {
        SCOPED_TRACE(started);
        engine::Director::instance().reset();
        // With the guide off, the play count of level 3 alone decides whether the draw is free.
        profile()->teachGuide = false;
        profile()->setLevelPlayTime(3, started);
        StartLayer* later = showScreen(3);
        // Read afresh, since the trial won by the tutorial draw is still there; the free draw must
        // add one to it.
        const int trials = profile()->roleRideTrial[0];
        tap(later, "Button_Buy1");
        frames(98);
        if (started) {
            // The free draws have left all 150 coins, so the first paid one brings them to 50.
            EXPECT_EQ(profile()->getCoinNum(), 50);
            EXPECT_EQ(toast(later), "花费100金币购买幸运祝福成功");
        } else {
            EXPECT_EQ(profile()->getCoinNum(), 150);
            EXPECT_EQ(profile()->roleRideTrial[0], trials + 1);
            EXPECT_EQ(shownOutcomes(later), std::vector<int>{13});
        }
    }
}

TEST_F(BlessingTest, LeavingTheScreenDuringADrawTakesTheShieldDown) {
    StartLayer* screen = showScreen(4);
    screen->zhufuDraw(40);
    ASSERT_TRUE(shieldUp());
    hub()->ShowView(ViewLevelMap);
    hub()->removeChildByTag(ViewStart, true);
    // A single frame is far less than the 1.6 s flight, so the shield must go because the screen
    // left and not because the draw ended. Otherwise the hub would stay blocked.
    frames(1);
    EXPECT_FALSE(shieldUp());
}

} // namespace
