/*
 * Drives the hub scene by setting navigation flags on the GamedataUI singleton, creating or
 * running a hub, and then looking at its children's class, tag and z-order. The flags have to be
 * set before CreatScene, which reads them while it builds the first view. After that, ShowView
 * adds further views, whose tags equal the view numbers in the tables here. Work that is scheduled
 * or run as an action, such as the daily panel or the way back from the ranking board, needs
 * frames before it can be checked.
 */
#include "app/StartSceneNEW.h"

#include "app/GameTypes.h"
#include "collection/RoleLayer.h"
#include "collection/ShopLayer.h"
#include "engine/core/RefPtr.h"
#include "menus/NoConnectLayer.h"
#include "online/RankingLayer.h"
#include "tests/app/BootTestFixture.h"

namespace {

using boottest::BootTest;

// The rows below fill this by position with bare booleans, so reordering the fields would silently
// change what the tests set up.
struct Navigation {
    bool firstTitleOfLaunch;
    bool matchMode;
    bool quitFromPause;
    bool returnformfailorwin;
    bool showTeachFinish;
};

// Writes all five flags each time, because creating a hub changes some of them and the singleton
// carries the result over to the next row or hub.
void setNavigation(const Navigation& n) {
    GamedataUI* g = GamedataUI::getInstance();
    g->firstTitleOfLaunch = n.firstTitleOfLaunch;
    g->matchMode = n.matchMode;
    g->quitFromPause = n.quitFromPause;
    g->setreturnformfailorwin(n.returnformfailorwin);
    g->showTeachFinish = n.showTeachFinish;
}

// A hub that can be handed a layer directly.
class OpenHub : public StartSceneNEW {
public:
    using StartSceneNEW::addView;
};

class StartSceneNEWTest : public BootTest {
protected:
    // Bundled layouts the views need, copied into this test's asset folder.
    void copyLayouts(std::initializer_list<const char*> files) const {
        // Without options, copy_file throws when the target already exists, so one test must not
        // copy the same layout twice.
        for (const char* file : files) {
            std::filesystem::copy_file(std::string(GAME_SOURCE_DIR) + "/assets/" + file, assets() / file);
        }
    }

    // A hub running as the director's scene.
    static StartSceneNEW* runHub() {
        // The check is an EXPECT because a fatal ASSERT returns without a value, which does not
        // compile in a function that returns a pointer.
        StartSceneNEW* hub = StartSceneNEW::CreatScene();
        EXPECT_NE(hub, nullptr);
        engine::Director::instance().runWithScene(hub);
        return hub;
    }

    // A hub whose first view (the chest lottery, tag 10) shares no tag with a view.
    static StartSceneNEW* runHubOnChestLottery() {
        // Only the won-run flag is set, which leads to the last rule. Starting on the title or
        // level map instead would leave two children with the same tag once a test opened that
        // view, and a lookup by tag could find the wrong one. Tests on this hub start with one
        // child.
        setNavigation({false, false, false, true, false});
        return runHub();
    }
};

TEST_F(StartSceneNEWTest, FirstViewFollowsTheNavigationFlags) {
    // The digit in each description is the rule that applies, with lower numbers winning. In "2:
    // over the title" both the title and the competition are due: MatchLayer opens and
    // firstTitleOfLaunch stays true, so the title is still owed. A flag is used up only by the
    // view it leads to: the title clears firstTitleOfLaunch, and TeachFinish clears
    // showTeachFinish.
    struct Row {
        const char* what;
        Navigation flags;
        const char* layer;  // "" = nothing
        int tag;
        bool matchModeAfter;
        bool showTeachFinishAfter;
        bool firstTitleAfter;
    } rows[] = {
        {"1: a fresh launch", {true, false, false, false, false}, "TitleLayer", 7, false, false, false},
        {"1: also after a won run", {true, false, false, true, true}, "TitleLayer", 7, false, true, false},
        {"2: after a competition run", {false, true, false, true, true}, "MatchLayer", 6, true, true, false},
        {"2: over the title", {true, true, false, false, false}, "MatchLayer", 6, true, false, true},
        {"2: over the pause flag", {true, true, true, false, false}, "MatchLayer", 6, true, false, true},
        {"3: after a fail", {false, false, false, false, false}, "LevelSelection", 8, false, false, false},
        {"3: after leaving from the pause", {false, false, true, false, true}, "LevelSelection", 8, false, true, false},
        {"4: after the tutorial run", {false, false, false, true, true}, "TeachFinish", 15, false, false, false},
        {"5: after a clear", {false, false, false, true, false}, "PassReward", 10, false, false, false},
        {"no rule: title due but left from the pause", {true, false, true, false, false}, "", 0, false, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        engine::Director::instance().reset();
        setNavigation(row.flags);
        // This hub is not handed to the director, so the reference here keeps it alive through the
        // checks.
        engine::RefPtr<StartSceneNEW> hub(StartSceneNEW::CreatScene());
        ASSERT_TRUE(hub);
        // The title's touch shield (tag 1000) is not a view.
        if (engine::Node* shield = hub->getChildByTag(1000)) shield->removeFromParentAndCleanup(true);
        if (*row.layer) {
            ASSERT_EQ(hub->getChildrenCount(), 1u);
            engine::Node* view = hub->getChildren()[0];
            EXPECT_EQ(view->getClassName(), row.layer);
            EXPECT_EQ(view->getTag(), row.tag);
            EXPECT_EQ(view->getLocalZOrder(), 1);
        } else {
            EXPECT_EQ(hub->getChildrenCount(), 0u);
        }
        GamedataUI* g = GamedataUI::getInstance();
        EXPECT_EQ(g->matchMode, row.matchModeAfter);
        EXPECT_EQ(g->showTeachFinish, row.showTeachFinishAfter);
        EXPECT_EQ(g->firstTitleOfLaunch, row.firstTitleAfter);
    }
}

// Tutorial finish once; the next won adventure level opens the chest lottery.
TEST_F(StartSceneNEWTest, TutorialFinishOpensOnce) {
    setNavigation({false, false, false, true, true});
    engine::RefPtr<StartSceneNEW> first(StartSceneNEW::CreatScene());
    ASSERT_NE(first->getChildByTag(15), nullptr);
    // The flags are not set again. The first hub has cleared showTeachFinish and left the won-run
    // flag standing, so the same state now falls through to the chest lottery.
    engine::RefPtr<StartSceneNEW> second(StartSceneNEW::CreatScene());
    EXPECT_EQ(second->getChildByTag(15), nullptr);
    ASSERT_NE(second->getChildByTag(10), nullptr);
    EXPECT_EQ(second->getChildByTag(10)->getClassName(), "PassReward");
}

TEST_F(StartSceneNEWTest, ShowViewAddsTheLayerOfEachView) {
    // Both ranking rows build the same class at z 100, above the other views. The tag, 5 or 13, is
    // what tells them apart.
    struct Row {
        int view;
        const char* layer;
        int z;
        int tag;
    } rows[] = {
        {ViewStart, "StartLayer", 1, 1},
        {ViewRole, "RoleLayer", 1, 3},
        {ViewShop, "ShopLayer", 1, 4},
        {ViewRankingFromMap, "RankingLayer", 100, 5},
        {ViewMatch, "MatchLayer", 1, 6},
        {ViewTitle, "TitleLayer", 1, 7},
        {ViewLevelMap, "LevelSelection", 1, 8},
        {ViewRide, "RideLayer", 1, 9},
        {ViewWin, "WinLayer", 1, 11},
        {ViewAddRank, "AddRankLayer", 1, 12},
        {ViewRankingFromTitle, "RankingLayer", 100, 13},
        {ViewPet, "PetLayer", 1, 14},
    };
    // The pre-run, character and mount screens are built from their layouts; the rest are empty so far.
    copyLayouts({"StartUI_1.json", "RoleUI_1.json", "Select_bgUI_1.json", "RideLayerUI_1.json"});
    // The pet screen too.
    copyLayouts({"PetLayerUI_1.json"});
    // The layouts have to be in place before the loop below asks for the views that load them.
    StartSceneNEW* hub = runHubOnChestLottery();
    // A player with a nickname: the competition screen puts up no first-visit shield.
    GamedataUI::getInstance()->setChangeNameNum(1);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.view);
        // The count is taken anew for each row, since views pile up on one hub.
        size_t before = hub->getChildrenCount();
        hub->ShowView(row.view);
        EXPECT_EQ(hub->getChildrenCount(), before + 1) << "the hub never removes a view";
        engine::Node* view = hub->getChildByTag(row.tag);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->getClassName(), row.layer);
        EXPECT_EQ(view->getLocalZOrder(), row.z);
        EXPECT_TRUE(view->isVisible());
    }
    auto* shop = dynamic_cast<ShopLayer*>(hub->getChildByTag(4));
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getShopFrom(), 0);
    // Later frames must neither add nor drop a child: 12 rows plus the first view make 13.
    frames(10);
    EXPECT_EQ(hub->getChildrenCount(), std::size(rows) + 1);
}

TEST_F(StartSceneNEWTest, UnknownViewsAddNothing) {
    StartSceneNEW* hub = runHubOnChestLottery();
    // The list mixes values outside the range with gaps inside it. View 10 is a gap too, although
    // the chest lottery carries 10 as its tag: that layer comes from the navigation flags and not
    // from ShowView.
    for (int view : {0, 2, 10, 16, -1, 1000}) hub->ShowView(view);
    // Waiting catches a view that would be added late, as the daily panel is.
    frames(30);
    EXPECT_EQ(hub->getChildrenCount(), 1u);
}

TEST_F(StartSceneNEWTest, VipDailyPanelComesOneTenthOfASecondLater) {
    StartSceneNEW* hub = runHubOnChestLottery();
    frame();
    hub->ShowView(ViewVipDaily);
    EXPECT_EQ(hub->getChildByTag(8088), nullptr);
    // The panel is still absent after five frames and present on the sixth, which at 60 frames a
    // second is 0.1 seconds.
    frames(5);
    EXPECT_EQ(hub->getChildByTag(8088), nullptr);
    frame();
    auto* panel = dynamic_cast<NoConnectLayer*>(hub->getChildByTag(8088));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getLocalZOrder(), 1000);
    EXPECT_EQ(panel->getKind(), 12);
    // A repeating timer would have added more panels by now. The two children are the first view
    // and one panel.
    frames(30);
    EXPECT_EQ(hub->getChildrenCount(), 2u) << "scheduled once";
}

TEST_F(StartSceneNEWTest, MatchModeFollowsTheLastOfCompetitionAndLevelMap) {
    StartSceneNEW* hub = runHubOnChestLottery();
    GamedataUI* g = GamedataUI::getInstance();
    hub->ShowView(ViewMatch);
    EXPECT_TRUE(g->matchMode);
    hub->ShowView(ViewLevelMap);
    EXPECT_FALSE(g->matchMode);
    // Sets the flag again so that the title starts from true, which shows that opening the title
    // does not clear it.
    hub->ShowView(ViewMatch);
    EXPECT_TRUE(g->matchMode);
    hub->ShowView(ViewTitle);
    EXPECT_TRUE(g->matchMode) << "only views 6 and 8 change it";
}

TEST_F(StartSceneNEWTest, CharacterScreenIsHiddenOnlyByAddRoleLayer) {
    copyLayouts({"RoleUI_1.json", "Select_bgUI_1.json"});
    StartSceneNEW* hub = runHubOnChestLottery();
    hub->addRoleLayer();
    ASSERT_NE(hub->getChildByTag(3), nullptr);
    EXPECT_FALSE(hub->getChildByTag(3)->isVisible());
    // The hidden layer and the one ShowView adds share tag 3. Without this removal the lookup
    // below could return the hidden one.
    hub->removeChildByTag(3);
    hub->ShowView(ViewRole);
    ASSERT_NE(hub->getChildByTag(3), nullptr);
    EXPECT_TRUE(hub->getChildByTag(3)->isVisible());

    // The account layer takes tag 8, the same as the level map. The lookup is unambiguous because
    // this hub has not opened the map.
    hub->addAccountLayer();
    ASSERT_NE(hub->getChildByTag(8), nullptr);
    EXPECT_EQ(hub->getChildByTag(8)->getClassName(), "AccountLayer");
    EXPECT_EQ(hub->getChildByTag(8)->getLocalZOrder(), 1);
}

TEST_F(StartSceneNEWTest, NullLayerAddsNothingAndLogsOneLine) {
    // Built with new because CreatScene returns a plain StartSceneNEW, so init has to be called by
    // hand. The object starts with one reference, the RefPtr makes it two, and the release below
    // brings it back to one.
    engine::RefPtr<OpenHub> hub(new OpenHub());
    hub->release();  // the RefPtr holds the only reference
    ASSERT_TRUE(hub->init());
    // Counted after init, so whatever init itself adds does not disturb the comparison.
    size_t before = hub->getChildrenCount();
    // Capturing starts after init as well, which leaves the failed addView as the one source of
    // lines.
    engine::LogCapture logs;
    // The last argument goes into the log line as it stands, after "the".
    hub->addView(nullptr, 1, ViewTitle, "title screen");
    EXPECT_EQ(hub->getChildrenCount(), before);
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_EQ(logs.lines()[0], "StartSceneNEW: the title screen could not be created");
}

TEST_F(StartSceneNEWTest, PlaysTheMenuMusicWhileTheSwitchIsOn) {
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    runHub();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.getBackgroundMusicName(), "bg_zhucaidan.ogg");
    EXPECT_TRUE(audio.isBackgroundMusicLooping());

    // The first hub's music would otherwise still be playing, and the check could not tell whether
    // the second hub had started it.
    audio.stopBackgroundMusic();
    GamedataUI::getInstance()->setisMusic(false);
    engine::RefPtr<StartSceneNEW> quiet(StartSceneNEW::CreatScene());
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST_F(StartSceneNEWTest, ResetsTheBlessingValuesOnEveryEntry) {
    GamedataUI* g = GamedataUI::getInstance();
    // The values are spoiled before each of two entries, so a reset that happened just once per
    // process would fail on the second.
    for (int entry = 0; entry < 2; ++entry) {
        g->setscoreadd(20);
        g->setcaiguaibeishu(2.0f);
        g->setbonusbeishu(1.5f);
        engine::RefPtr<StartSceneNEW> hub(StartSceneNEW::CreatScene());
        EXPECT_FLOAT_EQ(g->getscoreadd(), 0);
        EXPECT_FLOAT_EQ(g->getcaiguaibeishu(), 1.0f);
        EXPECT_FLOAT_EQ(g->getbonusbeishu(), 1.0f);
    }
}

// The hub primes the clock, so its first update counts a second at once.
TEST_F(StartSceneNEWTest, LivesRegenerateOnTheHubsUpdate) {
    GamedataUI* g = GamedataUI::getInstance();
    g->setLifeNum(3);
    g->_setSS(2);
    // The counter goes from 2 to 1 on the first frame. The next 59 frames fall in the same clock
    // second and change nothing. Advancing the clock by one second ends the countdown: lives go
    // from 3 to 4 and the counter reads 599.
    runHub();
    frame();
    EXPECT_EQ(g->_getSS(), 1);
    frames(59);
    EXPECT_EQ(g->_getSS(), 1) << "one second per distinct second of the clock";
    engine::Clock::advance(1);
    frame();
    EXPECT_EQ(g->getLifeNum(), 4);
    EXPECT_EQ(g->_getSS(), 599);
}

TEST_F(StartSceneNEWTest, HubPointerNamesTheLiveHubOnly) {
    GamedataUI* g = GamedataUI::getInstance();
    // A weak reference does not keep the hub alive, so it can show when the hub is destroyed.
    engine::WeakRef<StartSceneNEW> first(runHub());
    EXPECT_EQ(g->hubScene, first.get());

    // The next hub takes over before the first one goes.
    StartSceneNEW* second = StartSceneNEW::CreatScene();
    // The pointer moves when the second hub is created, before it becomes the running scene.
    EXPECT_EQ(g->hubScene, second);
    engine::Director::instance().replaceScene(second);
    frame();
    EXPECT_FALSE(first);
    // The first hub is gone by now. Its end must not clear the pointer, which already names its
    // successor.
    EXPECT_EQ(g->hubScene, second);

    // With a plain scene in its place no hub is left, and this time the pointer has to become
    // null, or it would dangle.
    engine::Director::instance().replaceScene(engine::Scene::create());
    frame();
    EXPECT_EQ(g->hubScene, nullptr);
}

// The ranking board's Return leads by its own tag and removes that child.
TEST_F(StartSceneNEWTest, RankingReturnLeadsByItsOwnTag) {
    // The view number is also the board's tag, so one class can return to two places: 5 goes back
    // to the level map (8) and 13 to the title (7).
    struct Row {
        int view;
        int backTo;
        const char* backLayer;
    } rows[] = {
        {ViewRankingFromMap, ViewLevelMap, "LevelSelection"},
        {ViewRankingFromTitle, ViewTitle, "TitleLayer"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.view);
        engine::Director::instance().reset();
        StartSceneNEW* hub = runHubOnChestLottery();
        GamedataUI::getInstance()->matchMode = true;
        hub->ShowView(row.view);
        frame();
        auto* board = dynamic_cast<RankingLayer*>(hub->getChildByTag(row.view));
        ASSERT_NE(board, nullptr);

        board->buttonEvent("Button_guanka");
        // Two children: the chest lottery and the board.
        EXPECT_EQ(hub->getChildrenCount(), 2u) << "other buttons do not leave";

        engine::WeakRef<RankingLayer> gone(board);
        board->buttonEvent("Button_Return");
        frame(); // the way back runs as an action on the board
        EXPECT_EQ(hub->getChildByTag(row.view), nullptr);
        ASSERT_NE(hub->getChildByTag(row.backTo), nullptr);
        EXPECT_EQ(hub->getChildByTag(row.backTo)->getClassName(), row.backLayer);
        // The count is unchanged because the board was removed and the view it leads to was added.
        EXPECT_EQ(hub->getChildrenCount(), 2u);
        // Leaving the hub and being destroyed are separate steps: the board may outlive its
        // removal until this frame has run.
        frame();
        EXPECT_FALSE(gone);
    }
    // The last row reached the title through ShowView, and that must not mark the launch title as
    // due again.
    EXPECT_FALSE(GamedataUI::getInstance()->firstTitleOfLaunch);
}

} // namespace
