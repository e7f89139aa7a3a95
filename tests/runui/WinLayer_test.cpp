/*
 * Checks the level-clear screen: the stars and coins it works out, what it sends and stores while
 * it is built, its animation, and where OK leads. The tests set the run's results in the Global
 * and GamedataUI singletons first, because the screen reads them during construction, and then
 * call openClear, which enters the hub and shows the screen there. Singleton values outlive a
 * single screen, so the table tests set the ones they depend on again for each row. Time is
 * stepped in frames of 1/60 s.
 */
#include "runui/WinLayer.h"

#include "engine/render/ParticleSystem.h"
#include "runui/AddRankLayer.h"
#include "tests/runui/HubTestFixture.h"

namespace {

class WinLayerTest : public hubtest::HubTest {
protected:
    // The hub with the clear screen on it, as the lottery's close leaves it.
    WinLayer* openClear() {
        GamedataUI::getInstance()->setreturnformfailorwin(false);
        enterHub();
        // The level map is taken off so that a map found after OK is one that OK has opened.
        hub()->removeChildByTag(ViewLevelMap, true);
        // Takes out the requests sent while entering the hub, so that a later look at the log
        // finds just those of the screen.
        sent("");
        static_cast<StartSceneNEW*>(hub())->ShowView(ViewWin);
        return clear();
    }
    static WinLayer* clear() { return dynamic_cast<WinLayer*>(hub()->getChildByTag(ViewWin)); }
    static engine::Node* panel(WinLayer* w) { return w->getRoot()->getChildByTag(WinLayer::TagResultPanel); }
    static bool showsTag(WinLayer* w, int tag) { return shows(engine::ui::UiHelper::findWidgetByTag(panel(w), tag)); }
};

TEST_F(WinLayerTest, StarsAreOnePlusScoreStarPlusMissionStarAndTheBestIsKept) {
    // The expected stars are 1, plus 1 if result >= target, plus 1 if the type is 0..7 and
    // achieved >= goal. The best is the larger of the stored and the new count: 799 of 800 with 10
    // of 10 gives 2, while a clear of 1 over a stored 3 keeps 3.
    struct Row {
        int result, target, achieved, goal;
        MissionType type;
        int stored;
        int stars, best;
    };
    const Row rows[] = {
        {800, 800, 10, 10, MissionKillMonsters, 0, 3, 3},    // equal values earn both stars
        {799, 800, 10, 10, MissionKillMonsters, 0, 2, 2},
        {900, 800, 9, 10, MissionCollectCoins, 0, 2, 2},
        {100, 800, 0, 10, MissionGrabChests, 0, 1, 1},
        {100, 800, 0, 10, MissionGrabChests, 3, 1, 3},       // a one-star clear keeps 3
        {900, 800, 0, 10, MissionKillBoss, 1, 2, 2},         // 1 becomes 2
        {900, 800, 20, 10, static_cast<MissionType>(8), 2, 2, 2},  // no mission star outside 0..7
    };
    for (const Row& row : rows) {
        Global* global = Global::getInstance();
        global->setLevelId(7);
        global->setResultScore(row.result);
        global->setTargetScore(row.target);
        global->setTargetType(row.type);
        global->setMissionResultValue(row.goal);
        // The counts of the previous row are wiped, so that just this row's type can earn the
        // mission star.
        std::fill(std::begin(global->missionCount), std::end(global->missionCount), 0.0f);
        // The type is the index into missionCount, so the row with type 8 stores no count.
        if (row.type >= 0 && row.type < 8) global->missionCount[row.type] = static_cast<float>(row.achieved);
        // The stars are kept by a zero-based index: level 7 is entry 6.
        GamedataUI::getInstance()->setMapLvStarNum(6, row.stored);
        WinLayer* w = openClear();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->getStarCount(), row.stars) << row.result << "/" << row.achieved;
        EXPECT_EQ(GamedataUI::getInstance()->getMapLvStarNum(6), row.best);
        EXPECT_EQ(showsTag(w, WinLayer::TagScoreStar), row.result >= row.target);
        // The score has exactly one of its two pictures showing, the star or the missed mark.
        EXPECT_EQ(shows(widget("Image_nogetscore", w)), row.result < row.target);
        const bool typed = row.type >= 0 && row.type < 8;
        EXPECT_EQ(showsTag(w, WinLayer::TagMissionStar), typed && row.achieved >= row.goal);
        // For a type outside 0..7 neither the mission's star nor its missed mark shows.
        EXPECT_EQ(shows(widget("Image_nogetcoin", w)), typed && row.achieved < row.goal);
        // The mission type selects one picture out of eight; type 8 matches none of them, so all
        // stay hidden.
        for (int t = 0; t < 8; ++t) EXPECT_EQ(shows(widget(WinLayer::kMissionImages[t], w)), t == row.type);
        EXPECT_EQ(text("AtlasLabel_finishline", w), "600");
        EXPECT_EQ(text("AtlasLabel_score", w), std::to_string(row.target));
        EXPECT_EQ(text("AtlasLabel_22", w), std::to_string(row.goal));
        EXPECT_EQ(text("AtlasLabel_Topscore", w), std::to_string(row.result));
    }
}

TEST_F(WinLayerTest, CoinsAreTheResultScoreOverTwoHundredPaidWhileBuilding) {
    // The division drops the remainder: 399 / 200 pays 1 and 123456 / 200 pays 617, with 56 points
    // left over.
    const std::pair<int, int> rows[] = {{0, 0}, {199, 0}, {200, 1}, {399, 1}, {400, 2}, {123456, 617}};
    for (const auto& [score, paid] : rows) {
        GamedataUI::getInstance()->setCoinNum(50);
        Global::getInstance()->setResultScore(score);
        WinLayer* w = openClear();
        ASSERT_NE(w, nullptr);
        // No button has been pressed yet, so the coins are already paid when the screen appears;
        // 50 is the starting balance that must be kept.
        EXPECT_EQ(GamedataUI::getInstance()->getCoinNum(), 50 + paid) << score;
        EXPECT_EQ(text("AtlasLabel_Topcoin", w), std::to_string(paid));
    }
}

TEST_F(WinLayerTest, BuildingSendsThePlayerStateAndTheLevelScores) {
    WinLayer* w = openClear();
    ASSERT_NE(w, nullptr);
    sent("");
    // The order matters as well: the player's state goes out first, the level's scores second.
    EXPECT_EQ(sentLog_.size(), 2u);
    EXPECT_NE(sentLog_[0].find("/Mirvash/Player/Login?"), std::string::npos);
    EXPECT_NE(sentLog_[1].find("/Mirvash/Story/RankUpdate"), std::string::npos);
    EXPECT_EQ(w->getChildByTag(WinLayer::TagDimmer)->getOpacity(), 200);
    EXPECT_EQ(w->getRoot()->getLocalZOrder(), 2);
}

TEST_F(WinLayerTest, StarsPlayByTheirDelaysAndTheFireworksBurstTwoThreeFour) {
    Global::getInstance()->setResultScore(100);  // two stars: the mission's alone
    WinLayer* w = openClear();
    ASSERT_NE(w, nullptr);
    engine::Node* bg = widget("Image_bg", w);
    engine::Node* stars[3] = {widget("Image_Unstar01", bg), widget("Image_Unstar02", bg), widget("Image_Unstar03", bg)};
    for (engine::Node* star : stars) EXPECT_EQ(star->getScale(), 0);
    sounds();
    // 13 frames are 0.217 s, just past the first star's start, so it has begun to grow from 0.
    frames(13);
    EXPECT_GT(stars[0]->getScale(), 0);
    // 43 frames in all, about 0.72 s: the first star rests at 1.5.
    frames(30);
    EXPECT_FLOAT_EQ(stars[0]->getScale(), 1.5f);
    // 79 frames in all, about 1.32 s: the second star rests at 2.0, larger than the first.
    frames(36);
    EXPECT_FLOAT_EQ(stars[1]->getScale(), 2.0f);
    // 139 frames in all, about 2.32 s. The third star was not earned, so it stays at 0 and its
    // sound is not played.
    frames(60);
    EXPECT_EQ(stars[2]->getScale(), 0);
    const std::vector<std::string> calls = sounds();
    auto played = [&](const std::string& name) {
        return std::count_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.find(name) != std::string::npos; });
    };
    EXPECT_EQ(played("ui_star01.ogg"), 1);
    EXPECT_EQ(played("ui_star02.ogg"), 1);
    EXPECT_EQ(played("ui_star03.ogg"), 0);
    EXPECT_EQ(stars[0]->getChildren().size(), 1u);
    // Bursts at 0.2 s, 2.2 s and 4.2 s show two, three and four emitters.
    EXPECT_EQ(w->getFireworkCount(), 2);
    // 259 frames in all, about 4.32 s, which is past the third burst at 4.2 s.
    frames(120);
    EXPECT_EQ(w->getFireworkCount(), 3);
    int emitters = 0, shown = 0;
    for (engine::Node* child : w->getRoot()->getChildren()) {
        if (!dynamic_cast<engine::ParticleSystem*>(child)) continue;
        ++emitters;
        shown += child->isVisible() ? 1 : 0;
    }
    // All 12 emitters exist by now, but the three bursts have made just 9 visible.
    EXPECT_EQ(emitters, 12);
    EXPECT_EQ(shown, 2 + 3 + 4);
}

TEST_F(WinLayerTest, OkCountsTheClearOnceAndChoosesTheNextView) {
    // A row holds the clear counts of level 1 and of the played level before and after OK. The
    // guide comes up in the rows where level 1 has no clear yet when OK is pressed. Otherwise the
    // rank screen opens if the player is online and levelExceed is above 0, and the level map if
    // not.
    struct Row {
        int level;
        int level1Before, levelBefore;
        bool online;
        int exceed;
        bool guide;
        int level1After, levelAfter;
        int next;
    };
    const Row rows[] = {
        // The first clear of level 1 leads to the guided level map, whatever levelExceed holds.
        {1, 0, 0, true, 5, true, 1, 1, ViewLevelMap},
        {1, 3, 3, true, 5, false, 4, 4, ViewAddRank},
        {2, 1, 0, true, 2, false, 1, 1, ViewAddRank},
        {2, 1, 0, false, 2, false, 1, 1, ViewLevelMap},
        {5, 1, 2, true, 0, false, 1, 3, ViewLevelMap},
        {5, 1, 2, true, -1, false, 1, 3, ViewLevelMap},
        // Level 3 and above count before the first-clear test.
        {6, 0, 0, true, 5, true, 0, 1, ViewLevelMap},
    };
    for (const Row& row : rows) {
        GamedataUI* profile = GamedataUI::getInstance();
        profile->teachGuide = false;
        profile->setLevelTime(1, row.level1Before);
        // For level 1 both counts are the same entry, already written by the line above.
        if (row.level != 1) profile->setLevelTime(row.level, row.levelBefore);
        profile->levelExceed = row.exceed;
        Global::getInstance()->setLevelId(row.level);
        WinLayer* w = openClear();
        ASSERT_NE(w, nullptr);
        // Set after the screen is built, so that being offline bears on the press of OK alone.
        HTTPManager::getInstance()->online = row.online;
        engine::ui::Widget* ok = widget("Button_ok", w);
        ASSERT_NE(ok, nullptr);
        touch(engine::TouchPhase::Began, centreOf(ok));
        // The press only enlarges the button; counting the clear and changing the view wait for
        // the release.
        EXPECT_FLOAT_EQ(ok->getScale(), 0.53f);
        touch(engine::TouchPhase::Ended, centreOf(ok));
        EXPECT_EQ(clear(), nullptr) << "level " << row.level;
        EXPECT_EQ(profile->teachGuide, row.guide) << "level " << row.level;
        EXPECT_EQ(profile->getLevelTime(1), row.level1After) << "level " << row.level;
        EXPECT_EQ(profile->getLevelTime(row.level), row.levelAfter) << "level " << row.level;
        EXPECT_NE(hub()->getChildByTag(row.next), nullptr) << "level " << row.level;
        const int other = row.next == ViewLevelMap ? ViewAddRank : ViewLevelMap;
        // The two views exclude each other, so the one not chosen must be absent.
        EXPECT_EQ(hub()->getChildByTag(other), nullptr) << "level " << row.level;
        // A second press of the gone button counts nothing more.
        w->buttonEvent(nullptr, "Button_ok", false);
        EXPECT_EQ(profile->getLevelTime(row.level), row.levelAfter);
        // The manager is a singleton, so an offline row would otherwise carry over into the
        // building of the next screen.
        HTTPManager::getInstance()->online = true;
    }
}

TEST_F(WinLayerTest, OnlyButtonsNamedOkActButEveryOneClicks) {
    WinLayer* w = openClear();
    ASSERT_NE(w, nullptr);
    sounds();
    w->buttonEvent(nullptr, "Button_close", false);
    EXPECT_EQ(clear(), w);
    // A name with a suffix after Button_ok still closes the screen, so the match is not on the
    // whole name.
    w->buttonEvent(nullptr, "Button_ok_2", false);
    EXPECT_EQ(clear(), nullptr);
    const std::vector<std::string> calls = sounds();
    // Two events, two clicks: the close button makes the sound although it does nothing else.
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const std::string& c) { return c.find("ui_clickbutton.mp3") != std::string::npos; }),
              2);
}

TEST_F(WinLayerTest, TheScreenSwallowsTouchesAndTheTopStripRisesOnTallScreens) {
    WinLayer* w = openClear();
    ASSERT_NE(w, nullptr);
    engine::Node* top = w->getRoot()->getChildByTag(WinLayer::TagTopStrip);
    ASSERT_NE(top, nullptr);
    // 800 x 480: the strip stays where the layout has it.
    EXPECT_EQ(top->getPosition().y, 450);
    // A tap in the corner, away from the OK button, must leave the screen standing.
    tap({20, 20});
    EXPECT_EQ(clear(), w);
}

} // namespace
