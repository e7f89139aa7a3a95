/*
 * Builds the level map on the real hub from values written to the profile, then checks what it
 * shows and what its buttons do. Locks, stars and flags are set before runHub, because the map
 * takes its look from them as it opens. Taps go through the touch dispatcher, and their results
 * are read from the hub's children, the profile, Global and the sound log. Tests with a table
 * reset the director for each row but keep the profile, so a row has to set again the values it
 * depends on.
 */
#include "menus/LevelSelection.h"

#include "collection/PackageLayer.h"
#include "engine/armature/Armature.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "menus/NoConnectLayer.h"
#include "menus/TopLight.h"
#include "tests/menus/MenusTestFixture.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace {

using menustest::MenusTest;

// The full log text of one button click. Comparing it with the whole log also proves that nothing
// else was played.
constexpr const char* kClick = "sound playEffect ui_clickbutton.mp3 loop=0 pitch=1 pan=0 gain=1";

class LevelSelectionTest : public MenusTest {
protected:
    // With the tutorial question switched off, level 1 opens like other levels; the test about
    // that question switches it on again. Only level 1 starts open.
    void SetUp() override {
        MenusTest::SetUp();
        profile()->Setisteach(false);
        openLevels(1);
    }

    // Levels 1 to n open, the rest locked.
    static void openLevels(int n) {
        // Levels count from 1 but the profile's index from 0, so openLevels(7) opens indexes 0 to
        // 6. Passing true opens a level, despite the setter's name.
        for (int i = 0; i < MapLevelMaxNum; ++i) profile()->setLv_lock(i, i < n);
    }
    // total stars spread over the first levels, up to three each.
    static void giveStars(int total) {
        // Writes every level, so counts from an earlier row do not survive. A total of 20 gives
        // three stars to the first six levels, two to the seventh and none to the rest; a total
        // above three per level is cut off.
        for (int i = 0; i < MapLevelMaxNum; ++i) {
            const int s = std::min(3, std::max(0, total));
            profile()->setMapLvStarNum(i, s);
            total -= s;
        }
    }

    // Null when the hub shows another view, since the cast of a missing child is null too.
    static LevelSelection* map(StartSceneNEW* hub) {
        return dynamic_cast<LevelSelection*>(hub->getChildByTag(ViewLevelMap));
    }
    static engine::Node* image(int n) { return find("Image_" + std::to_string(n)); }
    static std::string levelButton(int level) {
        char name[24];
        // Level numbers are padded to two digits, so level 4 is Button_level04.
        std::snprintf(name, sizeof name, "Button_level%02d", level);
        return name;
    }
    static int childrenTagged(engine::Node* parent, int tag) {
        // Counts direct children only; nodes deeper in the tree are not searched.
        return static_cast<int>(std::count_if(parent->getChildren().begin(), parent->getChildren().end(),
                                              [tag](engine::Node* n) { return n->getTag() == tag; }));
    }
};

TEST_F(LevelSelectionTest, LocksStarsAndThePlayMeEffectFollowTheProfile) {
    // Levels 1 to 7 open with these stars (5 is no valid count); locked levels' stars never show.
    const int stars[MapLevelMaxNum] = {3, 2, 1, 0, 3, 5, 0, 2, 2};
    openLevels(7);
    for (int i = 0; i < MapLevelMaxNum; ++i) profile()->setMapLvStarNum(i, stars[i]);
    StartSceneNEW* hub = runHub(true);
    LevelSelection* levelMap = map(hub);
    ASSERT_NE(levelMap, nullptr);
    // 3+2+1+0+3+5+0+2+2 = 18: the total takes in the invalid 5 as it stands and also the stars of
    // the locked levels 8 and 9, although neither shows a star picture.
    EXPECT_EQ(levelMap->getTotalStars(), 18);
    engine::ui::ScrollView* scroll = levelMap->scrollView();
    ASSERT_NE(scroll, nullptr);
    for (int i = 0; i < MapLevelMaxNum; ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        const bool open = i < 7;
        // Each level owns five images in a row: locked, open, then one picture each for one, two
        // and three stars. Level 2 (i = 1) has Image_6 locked, Image_7 open and Image_8 to
        // Image_10 for its stars.
        EXPECT_EQ(image(5 * i + 1)->isVisible(), !open);
        EXPECT_EQ(image(5 * i + 2)->isVisible(), open);
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(image(5 * i + 2 + k)->isVisible(), open && stars[i] == k) << k;
        // Button tags go up in steps of six from 2, so level 4 has tag 20 and level 7 has tag 38.
        engine::Node* widget = scroll->getChildByTag(6 * i + 2);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->getName(), levelButton(i + 1));
        // An open level without stars is the one to play next. Its button is raised to 2 so that
        // it stays above the effect, which is drawn at 1. Level 27 has its own order of 4; here it
        // is locked, so the play-me case does not apply to it.
        const bool playMe = open && stars[i] == 0;
        EXPECT_EQ(widget->getLocalZOrder(), playMe ? 2 : (i + 1 == 27 ? 4 : 0));
    }
    // One play-me effect each on levels 4 and 7, just above the button.
    engine::Node* inner = scroll->getInnerContainer();
    ASSERT_EQ(childrenTagged(inner, LevelSelection::kPlayMeTag), 2);
    std::vector<engine::Vec2> glows;
    for (engine::Node* n : inner->getChildren()) {
        if (n->getTag() != LevelSelection::kPlayMeTag) continue;
        auto* glow = dynamic_cast<engine::Armature*>(n);
        ASSERT_NE(glow, nullptr);
        EXPECT_EQ(glow->getAnimation()->getCurrentMovementID(), "dadituxuanguantexiao");
        EXPECT_EQ(glow->getLocalZOrder(), 1);
        glows.push_back(glow->getPosition());
    }
    std::vector<engine::Vec2> expected;
    for (int level : {4, 7}) {
        const engine::Vec2 p = scroll->getChildByTag(6 * (level - 1) + 2)->getPosition();
        expected.push_back({p.x, p.y + 5});
    }
    // Sorted from left to right so that the order in which the effects were added does not matter.
    // This relies on level 4 lying to the left of level 7, the order in which the expected points
    // are built.
    std::sort(glows.begin(), glows.end(), [](auto a, auto b) { return a.x < b.x; });
    EXPECT_EQ(glows, expected);
}

TEST_F(LevelSelectionTest, CloudsLiftAndTheMapScrollsByProgress) {
    // The map is 2400 wide in an 800 view: 100 % puts the container at -1600.
    struct Row {
        const char* what;
        int openLevels;
        int stars;
        bool cloud1;
        bool cloud2;
        float x;
    } rows[] = {
        {"level 10 open", 10, 30, true, true, 0},
        {"level 11 open, 20 stars", 11, 20, false, true, -832},
        {"level 11 open, 19 stars", 11, 19, true, true, 0},
        {"level 20 open, no stars", 20, 0, false, false, -1600},
        {"level 21 open, 50 stars", 21, 50, false, false, -1600},
        {"all open", 30, 90, false, false, -1600},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Drops the hub of the row before, so this row's map is built anew from the values set
        // below.
        engine::Director::instance().reset();
        openLevels(row.openLevels);
        giveStars(row.stars);
        StartSceneNEW* hub = runHub(true);
        engine::ui::ScrollView* scroll = map(hub)->scrollView();
        engine::Node* cloud1 = scroll->getChildByName("Image_Cloud1");
        engine::Node* cloud2 = scroll->getChildByName("Image_Cloud2");
        EXPECT_EQ(cloud1->isVisible(), row.cloud1);
        EXPECT_EQ(cloud2->isVisible(), row.cloud2);
        EXPECT_EQ(cloud1->getLocalZOrder(), 1000);
        EXPECT_EQ(cloud2->getLocalZOrder(), 1000);
        EXPECT_FLOAT_EQ(scroll->getInnerContainerPosition().x, row.x);
    }
}

TEST_F(LevelSelectionTest, DamagedStarCountsNeitherOverflowNorShowAPicture) {
    openLevels(21);
    // Odd indexes get the largest int and even ones a negative count. Two of the large values
    // already overflow a plain sum, so the total has to stop at INT_MAX.
    for (int i = 0; i < MapLevelMaxNum; ++i) profile()->setMapLvStarNum(i, i % 2 ? INT_MAX : -7);
    StartSceneNEW* hub = runHub(true);
    LevelSelection* levelMap = map(hub);
    ASSERT_NE(levelMap, nullptr);
    EXPECT_EQ(levelMap->getTotalStars(), INT_MAX);
    for (int i = 0; i < 21; ++i) {
        // Here k is the image offset itself: 3 to 5 are the one, two and three star pictures, so
        // level 1 is checked at Image_3 to Image_5.
        for (int k = 3; k <= 5; ++k) EXPECT_FALSE(image(5 * i + k)->isVisible()) << i;
    }
    EXPECT_FALSE(levelMap->scrollView()->getChildByName("Image_Cloud2")->isVisible());
}

TEST_F(LevelSelectionTest, BossMarkersRiseOnceTheirLevelIsOpenAndFloatUntilItHasAStar) {
    // The marker's level is counted from 1. Each boss is tried in three states: locked, where it
    // stays down; open without a star, where it rises by 29 and floats; and open with a star,
    // where it keeps the rise but stands still.
    struct Row {
        const char* boss;
        int level;
    } bosses[] = {{"Image_boss1", 4}, {"Image_boss2", 10}, {"Image_boss3", 20}, {"Image_boss4", 30}};
    struct Case {
        const char* what;
        bool open;
        int stars;
        float rise;
        bool floats;
    } cases[] = {{"locked", false, 0, 0, false}, {"open, no star", true, 0, 29, true}, {"open, a star", true, 1, 29, false}};
    for (const Row& boss : bosses) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(boss.boss) + " " + c.what);
            engine::Director::instance().reset();
            // The locked case stops one level short, so for Image_boss3 levels 1 to 19 are open
            // and 20 is not.
            openLevels(c.open ? boss.level : boss.level - 1);
            // Clears the stars left by the row before; then only the boss's own level gets the
            // count under test.
            giveStars(0);
            profile()->setMapLvStarNum(boss.level - 1, c.stars);
            StartSceneNEW* hub = runHub(true);
            ASSERT_NE(map(hub), nullptr);
            engine::Node* marker = find(boss.boss);
            ASSERT_NE(marker, nullptr);
            // The marker hangs on its level's button, so the heights below are relative to that
            // button.
            EXPECT_EQ(marker->getParent()->getName(), levelButton(boss.level));
            // The layout puts every marker at y 190; one frame of floating has moved it a little.
            EXPECT_NEAR(marker->getPositionY(), 190 + c.rise, c.floats ? 1.5 : 0.0);
            EXPECT_EQ(marker->getNumberOfRunningActions() > 0, c.floats);
            if (c.floats) {
                frames(15); // a quarter second up
                // After those frames an open boss without a star has to be above 190 + 29 + 10 =
                // 229, which tells real floating from a small jitter.
                EXPECT_GT(marker->getPositionY(), 190 + c.rise + 10);
            }
        }
    }
}

TEST_F(LevelSelectionTest, TappingAnOpenLevelOpensThePreRunScreenAndALockedOneDoesNothing) {
    struct Row {
        const char* what;
        int level;
        int open;          // levels 1..open are open
        int playTimeOf3;
        bool opensPreRun;
        bool teachGuide;   // after the tap
        bool newRecommend; // after the tap
    } rows[] = {
        {"level 4", 4, 10, 0, true, false, false},
        {"level 5 draws a new recommendation", 5, 10, 0, true, false, true},
        {"level 8 too", 8, 10, 0, true, false, true},
        {"level 6 locked", 6, 5, 0, false, false, false},
        {"level 8 locked still asks for a new recommendation", 8, 5, 0, false, false, true},
        {"level 2 starts the guide", 2, 2, 0, true, true, false},
        {"level 2 locked", 2, 1, 0, false, false, false},
        {"level 3 never started starts the guide", 3, 3, 0, true, true, false},
        {"level 3 started before", 3, 3, 1, true, false, false},
        {"level 3 locked", 3, 2, 0, false, false, false},
        {"level 1", 1, 1, 0, true, false, false},
        {"level 10", 10, 10, 0, true, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        engine::Director::instance().reset();
        openLevels(row.open);
        // Play counts are indexed by the level number itself, unlike locks and stars: 3 means
        // level 3 here, whereas its lock is at index 2.
        profile()->setLevelPlayTime(3, row.playTimeOf3);
        // An earlier row may have set these flags, and they live in the shared profile, so they
        // are cleared before each tap.
        profile()->teachGuide = false;
        profile()->newRecommend = false;
        // A known level id to compare with: a tap on a locked level must leave it at 2.
        Global::getInstance()->setLevelId(2);
        StartSceneNEW* hub = runHub(true);
        LevelSelection* levelMap = map(hub);
        ASSERT_NE(levelMap, nullptr);
        // Empties the log, so that only sounds from the tap are compared. A locked level clicks as
        // well, so the sound does not tell whether it opened.
        sounds();
        tap(levelButton(row.level));
        EXPECT_EQ(sounds(), std::vector<std::string>{kClick});
        EXPECT_EQ(profile()->teachGuide, row.teachGuide);
        EXPECT_EQ(profile()->newRecommend, row.newRecommend);
        if (row.opensPreRun) {
            EXPECT_EQ(Global::getInstance()->getLevelId(), row.level);
            ASSERT_NE(hub->getChildByTag(ViewStart), nullptr);
            EXPECT_EQ(hub->getChildByTag(ViewStart)->getClassName(), "StartLayer");
            // The map is replaced within the tap itself; no frame has run in between.
            EXPECT_EQ(hub->getChildByTag(ViewLevelMap), nullptr);
        } else {
            EXPECT_EQ(Global::getInstance()->getLevelId(), 2);
            EXPECT_EQ(hub->getChildByTag(ViewStart), nullptr);
            EXPECT_EQ(hub->getChildByTag(ViewLevelMap), levelMap);
        }
        frames(2);
    }
    profile()->teachGuide = false;
}

TEST_F(LevelSelectionTest, TheFirstLevelAsksForTheTutorialOnce) {
    // Undoes the fixture's default, so that the first tap on level 1 takes the tutorial path.
    profile()->Setisteach(true);
    int asked = 0;
    // Stands in for the real tutorial question. It counts the calls and returns a named empty
    // layer, by which the test can find what the map added.
    MenuHooks::createTeachTip = [&asked]() -> engine::Node* {
        ++asked;
        engine::Layer* tip = engine::Layer::create();
        tip->setName("TeachTip");
        return tip;
    };
    StartSceneNEW* hub = runHub(true);
    LevelSelection* levelMap = map(hub);
    tap("Button_level01");
    EXPECT_EQ(asked, 1);
    // Asking clears the flag at once, whatever the answer. The first tap therefore opens only the
    // tip, and the second one goes on to the pre-run screen with level 1 set.
    EXPECT_FALSE(profile()->isTeach());
    engine::Node* tip = levelMap->getChildByName("TeachTip");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->getLocalZOrder(), 5);
    EXPECT_EQ(hub->getChildByTag(ViewStart), nullptr);
    levelMap->removeChild(tip);
    tap("Button_level01");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Global::getInstance()->getLevelId(), 1);
    EXPECT_NE(hub->getChildByTag(ViewStart), nullptr);
    frames(2);
}

TEST_F(LevelSelectionTest, PressedButtonsGrowAndComeBack) {
    StartSceneNEW* hub = runHub(true);
    ASSERT_NE(map(hub), nullptr);
    // Level 2 is locked here, since SetUp opens only level 1, yet its button still reacts to the
    // press. These buttons grow when pressed: 0.5 to 0.53 and 0.15 to 0.16.
    struct Row {
        const char* button;
        float pressed;
        float normal;
    } rows[] = {{"Button_level02", 0.53f, 0.5f}, {"Button_VIP", 0.16f, 0.15f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button);
        engine::Node* button = find(row.button);
        ASSERT_NE(button, nullptr);
        EXPECT_FLOAT_EQ(button->getScale(), row.normal);
        const engine::Vec2 p = centreOf(button);
        touch(engine::TouchPhase::Began, p);
        EXPECT_FLOAT_EQ(button->getScale(), row.pressed);
        // Released away from it: cancelled, nothing opens.
        touch(engine::TouchPhase::Moved, {400, 20});
        touch(engine::TouchPhase::Ended, {400, 20});
        EXPECT_FLOAT_EQ(button->getScale(), row.normal);
    }
    EXPECT_EQ(hub->getChildByTag(ViewStart), nullptr);
    // 8808 is the tag under which the VIP button's offer would appear on the map.
    EXPECT_EQ(map(hub)->getChildByTag(8808), nullptr);
}

TEST_F(LevelSelectionTest, NoticesAndRecommendationsOpenOverTheMapOnce) {
    std::vector<int> recommended;
    // Records the kind asked for and returns an empty layer. The tag and the drawing order checked
    // below therefore come from the map and not from the hook.
    MenuHooks::createRecommend = [&recommended](int kind) -> engine::Node* {
        recommended.push_back(kind);
        return engine::Layer::create();
    };
    struct Row {
        const char* what;
        int clears3;
        int clears4;
        bool isfail;
        bool showMapRecommend;
        std::vector<int> noticeKinds; // the message dialogs at tag 888, in order
        std::vector<int> recommendKinds;
        std::vector<int> recommendTags;
        int clears3After;
        int clears4After;
    } rows[] = {
        {"nothing due", 0, 0, false, false, {}, {}, {}, 0, 0},
        {"level 3 cleared once", 1, 0, false, false, {7}, {}, {}, 2, 0},
        {"level 3 notice shown before", 2, 0, false, false, {}, {}, {}, 2, 0},
        {"level 4 cleared once", 2, 1, false, false, {13}, {}, {}, 2, 2},
        {"both at once", 1, 1, false, false, {7, 13}, {}, {}, 2, 2},
        {"a fail after level 3", 3, 0, true, false, {}, {1}, {1089}, 3, 0},
        {"a fail before level 3", 0, 0, true, false, {}, {}, {}, 0, 0},
        {"the map recommendation", 0, 0, false, true, {}, {3}, {1087}, 0, 0},
        {"both recommendations", 5, 0, true, true, {}, {3, 1}, {1087, 1089}, 5, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        engine::Director::instance().reset();
        // The hook writes to this one vector in all rows, so the kinds of the row before have to
        // go.
        recommended.clear();
        profile()->setLevelTime(3, row.clears3);
        profile()->setLevelTime(4, row.clears4);
        profile()->setisfail(row.isfail);
        profile()->showMapRecommend = row.showMapRecommend;
        StartSceneNEW* hub = runHub(true);
        LevelSelection* levelMap = map(hub);
        ASSERT_NE(levelMap, nullptr);
        std::vector<int> notices;
        std::vector<int> tags;
        // Collects in child order, so the comparisons below check the order of the dialogs as well
        // as their number.
        for (engine::Node* child : levelMap->getChildren()) {
            if (auto* notice = dynamic_cast<NoConnectLayer*>(child)) {
                EXPECT_EQ(notice->getTag(), 888);
                EXPECT_EQ(notice->getLocalZOrder(), 5);
                notices.push_back(notice->getKind());
            }
            if (child->getTag() == 1087 || child->getTag() == 1089) {
                EXPECT_EQ(child->getLocalZOrder(), 5);
                tags.push_back(child->getTag());
            }
        }
        EXPECT_EQ(notices, row.noticeKinds);
        EXPECT_EQ(recommended, row.recommendKinds);
        EXPECT_EQ(tags, row.recommendTags);
        // Reads the counts back after opening: a count of 1 has become 2, while 0, 2, 3 and 5 stay
        // as they were.
        EXPECT_EQ(profile()->getLevelTime(3), row.clears3After);
        EXPECT_EQ(profile()->getLevelTime(4), row.clears4After);
    }
    profile()->setisfail(false);
    profile()->showMapRecommend = false;
}

TEST_F(LevelSelectionTest, TheGuidedTutorialFreezesTheMapAndShowsTheSpotlight) {
    openLevels(3);
    profile()->teachGuide = true;
    StartSceneNEW* hub = runHub(true);
    LevelSelection* levelMap = map(hub);
    ASSERT_NE(levelMap, nullptr);
    // The map is wider than the view, so a vertical direction keeps the player from dragging it
    // sideways during the guide.
    EXPECT_EQ(levelMap->scrollView()->getDirection(), engine::ui::ScrollDirection::Vertical);
    for (int tag : {1000, 11000, 101000}) EXPECT_NE(levelMap->getChildByTag(tag), nullptr) << tag;
    engine::Node* bar = levelMap->getChildByTag(LevelSelection::kTopBarTag);
    auto* strip = dynamic_cast<engine::ui::Widget*>(
        bar->getChildByTag(TopLight::kRootTag)->getChildByTag(TopLight::kPanelTag)->getChildByTag(7));
    ASSERT_NE(strip, nullptr);
    // The strip on the top bar must not take touches either, so the guide cannot be left that way.
    EXPECT_FALSE(strip->isTouchEnabled());
    // The level buttons and the VIP offer are dead.
    sounds();
    tap("Button_level02");
    tap("Button_VIP");
    // Unlike a locked level, which still clicks, a button frozen by the guide makes no sound at
    // all.
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(hub->getChildByTag(ViewStart), nullptr);
    EXPECT_EQ(levelMap->getChildByTag(8808), nullptr);
    profile()->teachGuide = false;
}

TEST_F(LevelSelectionTest, TheMapCarriesItsBarDecorationsAndOffer) {
    // Set to true so that the check below proves that opening the map ends the first-game state.
    profile()->SetIsFirstGame(true);
    StartSceneNEW* hub = runHub(true);
    LevelSelection* levelMap = map(hub);
    ASSERT_NE(levelMap, nullptr);
    // Set only after the map is open, so that its being false at the end is the work of leaving
    // through Return.
    profile()->firstTitleOfLaunch = true;
    EXPECT_FALSE(profile()->isFirstGame());
    EXPECT_EQ(profile()->screenContext, 1);
    auto* bar = dynamic_cast<TopLight*>(levelMap->getChildByTag(LevelSelection::kTopBarTag));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getLocalZOrder(), 3);
    engine::Node* root = levelMap->getChildByTag(LevelSelection::kRootTag);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getLocalZOrder(), 1);
    EXPECT_EQ(root->getPosition(), engine::Vec2(400, 240));

    // Positions are in the scroll view's map, which is why x runs far beyond the 800 wide window.
    // Tags run from 8000 to 8010 in table order, and all but one of the figures are drawn at 5.
    struct Decor {
        const char* movement;
        float x, y;
        int z;
        int tag;
    } decorations[] = {
        {"hema", 141, 194, 5, 8000},  {"xieyanjing", 405, 57, 5, 8001}, {"pika1", 440, 95, 5, 8002},
        {"pika2", 850, 292, 5, 8003}, {"qiu1", 442, 315, 5, 8004},      {"miaowa", 1490, 205, 5, 8005},
        {"ya", 1535, 305, 5, 8006},   {"qiu2", 1716, 95, 5, 8007},      {"e", 2089, 243, 5, 8008},
        {"yu", 1945, 360, 3, 8009},   {"feng", 1044, 208, 5, 8010},
    };
    engine::ui::ScrollView* scroll = levelMap->scrollView();
    for (const Decor& d : decorations) {
        SCOPED_TRACE(d.movement);
        auto* a = dynamic_cast<engine::Armature*>(scroll->getChildByTag(d.tag));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->getArmatureName(), "daditudonghua");
        EXPECT_EQ(a->getAnimation()->getCurrentMovementID(), d.movement);
        EXPECT_EQ(a->getPosition(), engine::Vec2(d.x, d.y));
        EXPECT_EQ(a->getLocalZOrder(), d.z);
    }
    engine::Node* vip = find("Button_VIP");
    ASSERT_EQ(vip->getChildrenCount(), 1u);
    auto* badge = dynamic_cast<engine::Armature*>(vip->getChildren()[0]);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getAnimation()->getCurrentMovementID(), "VIP");
    // The badge is a child of a button scaled to 0.15, so it appears at 2.4 * 0.15 = 0.36 of its
    // own size. Changing the button's scale changes the badge too.
    EXPECT_FLOAT_EQ(badge->getScale(), 2.4f);
    EXPECT_EQ(badge->getPosition(), engine::Vec2(250, 210));

    tap("Button_VIP");
    auto* offer = dynamic_cast<PackageLayer*>(levelMap->getChildByTag(8808));
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getKind(), 50);
    EXPECT_EQ(offer->getLocalZOrder(), 5);
    offer->removeSelf();

    // Return on its bar goes to the title at once; leaving clears the title-of-launch flag.
    tap("Button_Return");
    // Checked before any frame runs, so the change of view must not wait for an animation.
    EXPECT_EQ(hub->getChildByTag(ViewLevelMap), nullptr);
    ASSERT_NE(hub->getChildByTag(ViewTitle), nullptr);
    EXPECT_FALSE(profile()->firstTitleOfLaunch);
    frames(2);
}

TEST_F(LevelSelectionTest, TheEntryStripOfModeTwoSitsAboveTheBar) {
    // Records each call, so that the comparison proves the strip was asked for once and with mode
    // 2.
    std::vector<int> modes;
    MenuHooks::createEntryStrip = [&modes](int mode) -> engine::Node* {
        modes.push_back(mode);
        engine::Layer* strip = engine::Layer::create();
        strip->setName("RoPeRiUI");
        return strip;
    };
    StartSceneNEW* hub = runHub(true);
    LevelSelection* levelMap = map(hub);
    ASSERT_NE(levelMap, nullptr);
    EXPECT_EQ(modes, std::vector<int>{2});
    engine::Node* strip = levelMap->getChildByName("RoPeRiUI");
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->getTag(), 117);
    // Between the top bar at 3 and the dialogs at 5, so a dialog covers the strip.
    EXPECT_EQ(strip->getLocalZOrder(), 4);
    // Without a strip to open the map still opens, with one line.
    MenuHooks::createEntryStrip = nullptr;
    // Capturing starts only now, so the log holds lines from the second map alone and nothing from
    // the hub's start.
    engine::LogCapture log;
    // Created directly and not put on the hub, where the first map is still open.
    LevelSelection* alone = LevelSelection::createLayer();
    EXPECT_NE(alone, nullptr);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"MenuHooks: the entry strip could not be opened"});
    if (alone) alone->removeSelf();
}

TEST_F(LevelSelectionTest, ATallerWindowRaisesTheMapByHalfTheExtraHeight) {
    // The size has to be set before the hub is built, because the map's root is placed from it.
    // The usual centre is 240, and the extra height is 600 - 480 = 120, half of which gives 240 +
    // 60 = 300.
    engine::Director::instance().setFrameSize({800, 600});
    StartSceneNEW* hub = runHub(true);
    engine::Node* root = map(hub)->getChildByTag(LevelSelection::kRootTag);
    EXPECT_EQ(root->getPosition(), engine::Vec2(400, 300));
    frames(1);
}

} // namespace
