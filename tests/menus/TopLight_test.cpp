/*
 * Exercises the top bar with its balances, life clock, spend labels, Return button and add
 * buttons. A test puts a bar on a plain host layer in a hub, with tags chosen by the test; the
 * bar's own tag decides where Return leads and which shop opens, and the host's tag shows whether
 * the old view was removed. Values are written to the shared profile and read back from the labels
 * once the bar has updated. Tables that need a fresh start per row reset the director and build a
 * new hub, since a route replaces the host and the bar with it.
 */
#include "menus/TopLight.h"

#include "collection/ShopLayer.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/Scene.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Label.h"
#include "tests/menus/MenusTestFixture.h"

#include <climits>
#include <string>

namespace {

using menustest::MenusTest;

// Hosts are bare layers, so a route can be tested without building the real screen that would
// carry the bar.
class TopLightTest : public MenusTest {
protected:
    // A host view on the hub (tag hostTag) with the bar as its child (barTag).
    TopLight* barOnHost(StartSceneNEW* hub, int hostTag, int barTag) {
        engine::Layer* host = engine::Layer::create();
        hub->addChild(host, 1, hostTag);
        TopLight* bar = TopLight::createLayer();
        // A non-fatal check, because ASSERT macros return without a value and cannot be used in a
        // function that returns a pointer. Callers assert on the result instead.
        EXPECT_NE(bar, nullptr);
        if (bar) host->addChild(bar, 3, barTag);
        return bar;
    }

    // An empty string means that no child has this tag, so comparing with "" tests that a view is
    // absent.
    static std::string classAt(engine::Node* hub, int tag) {
        engine::Node* n = hub->getChildByTag(tag);
        return n ? n->getClassName() : "";
    }
};

// The clock is expected with 4, 3 or 0 lives and hidden with 5 or 9, even when seconds are left.
// Its text is minutes and seconds with two digits each: 65 is 1 * 60 + 5 and gives "01:05", 599
// gives "09:59". Text is not checked while the clock is hidden.
TEST_F(TopLightTest, ShowsTheBalancesAndTheLifeClockEveryFrame) {
    struct Row {
        int lives;
        int seconds;
        bool clockShown;
        const char* clock;
    } rows[] = {
        {5, 65, false, ""},      {9, 0, false, ""},       {4, 65, true, "01:05"},  {4, 599, true, "09:59"},
        {4, 0, true, "00:00"},   {0, 9, true, "00:09"},   {4, 70, true, "01:10"},  {3, 60, true, "01:00"},
    };
    StartSceneNEW* hub = runHub(false);
    TopLight* bar = barOnHost(hub, 50, TopLight::kMapTag);
    ASSERT_NE(bar, nullptr);
    // Other screens reach the lives through the bar's root and panel.
    engine::Node* panel = bar->getChildByTag(TopLight::kRootTag)->getChildByTag(TopLight::kPanelTag);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getChildByName("AtlasLabel_life"), bar->lifeLabel());
    EXPECT_EQ(panel->getChildByTag(138)->getChildByTag(TopLight::kClockTag), bar->clockLabel());
    int coins = 1234;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.lives) + " lives, " + std::to_string(row.seconds) + " s");
        profile()->setLifeNum(row.lives);
        profile()->_setSS(row.seconds);
        // Coins go up by one per row, starting at 1235, and diamonds stay 1000 below, starting at
        // 235. A label left over from the row before, or fed from the other balance, would
        // therefore fail.
        profile()->setCoinNum(++coins);
        profile()->setDiamondNum(coins - 1000);
        // The bar's own frame, so the life clock of the hub moves nothing first.
        bar->update(0);
        EXPECT_EQ(bar->clockLabel()->isVisible(), row.clockShown);
        if (row.clockShown) {
            EXPECT_EQ(bar->clockLabel()->getString(), row.clock);
        }
        EXPECT_EQ(bar->lifeLabel()->getString(), std::to_string(row.lives));
        EXPECT_EQ(bar->coinLabel()->getString(), std::to_string(coins));
        EXPECT_EQ(bar->diamondLabel()->getString(), std::to_string(coins - 1000));
    }
    // And by itself on the frames that run.
    profile()->setCoinNum(77);
    // No direct update call here: the running scene itself has to drive the bar.
    frames(1);
    EXPECT_EQ(bar->coinLabel()->getString(), "77");
}

// Follows one purchase from start to end. The label shows the balance minus the shown baseline,
// the baseline keeps its old value for a while, then jumps to the new balance, and the fade begins
// from there. The coin and diamond rows take the same path, one balance at a time.
TEST_F(TopLightTest, ASpendShowsForHalfASecondThenFadesOut) {
    struct Row {
        const char* what;
        bool coins;
    } rows[] = {{"coins", true}, {"diamonds", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        engine::Director::instance().reset();
        profile()->setLifeNum(5);
        profile()->setCoinNum(1000);
        profile()->setDiamondNum(1000);
        // Baselines equal to the balances mean there is no difference to show when the bar opens,
        // which the check after two frames confirms.
        profile()->shownCoins = 1000;
        profile()->shownDiamonds = 1000;
        StartSceneNEW* hub = runHub(false);
        TopLight* bar = barOnHost(hub, 50, TopLight::kStartTag);
        ASSERT_NE(bar, nullptr);
        engine::ui::Label* label = row.coins ? bar->coinSpendLabel() : bar->diamondSpendLabel();
        ASSERT_NE(label, nullptr);
        frames(2);
        EXPECT_FALSE(label->isVisible());
        EXPECT_FALSE(bar->isSpendPending());

        // A purchase of 300.
        if (row.coins) profile()->setCoinNum(700);
        else profile()->setDiamondNum(700);
        // The first frame after the change must already show 700 - 1000 = -300 at full opacity.
        frames(1);
        EXPECT_TRUE(label->isVisible());
        EXPECT_EQ(label->getString(), "-300");
        EXPECT_EQ(label->getOpacity(), 255);
        EXPECT_TRUE(bar->isSpendPending());
        // Held at (nearly) full opacity, restarted on every frame until the baseline follows.
        frames(28);
        // This is frame 29 after the purchase: the baseline is still 1000, so the spend is still
        // pending.
        EXPECT_GE(label->getOpacity(), 240);
        EXPECT_EQ(row.coins ? profile()->shownCoins : profile()->shownDiamonds, 1000);
        frames(2);
        // By frame 31 the baseline has moved to 700 and nothing is pending. The text must stay
        // "-300" although the difference is now zero, because the label is still to fade.
        EXPECT_EQ(row.coins ? profile()->shownCoins : profile()->shownDiamonds, 700);
        EXPECT_FALSE(bar->isSpendPending());
        EXPECT_EQ(label->getString(), "-300");
        // Then it fades out over 0.5 s.
        frames(15);
        // Partway through the fade, 15 frames in, the label must be neither gone nor close to
        // full. The 16 frames that follow bring it to zero.
        EXPECT_GT(label->getOpacity(), 0);
        EXPECT_LT(label->getOpacity(), 200);
        frames(16);
        EXPECT_EQ(label->getOpacity(), 0);
        // The other balance never showed a spend.
        engine::ui::Label* other = row.coins ? bar->diamondSpendLabel() : bar->coinSpendLabel();
        EXPECT_FALSE(other->isVisible());
    }
}

// Uses the widest gap two int values can have, which no int can hold.
TEST_F(TopLightTest, ADamagedBalanceFarBelowTheBaselineShowsTheWholeDifference) {
    profile()->setCoinNum(INT_MIN);
    profile()->shownCoins = INT_MAX;
    StartSceneNEW* hub = runHub(false);
    TopLight* bar = barOnHost(hub, 50, TopLight::kStartTag);
    ASSERT_NE(bar, nullptr);
    frames(1);
    // INT_MIN - INT_MAX is -2147483648 - 2147483647 = -4294967295. The subtraction has to be done
    // in a type wider than 32 bits, or the text would differ.
    EXPECT_EQ(bar->coinSpendLabel()->getString(), "-4294967295");
    EXPECT_EQ(bar->coinLabel()->getString(), "-2147483648");
    // With the frame above that makes 32, enough for the baseline to follow as it does after an
    // ordinary purchase.
    frames(31);
    EXPECT_EQ(profile()->shownCoins, INT_MIN);
}

// One row per route. Shop bars carry their origin in the tag, so returnScreen stays 0 for them.
// Role, pet and ride bars read returnScreen: 1 leads to the start view, 2 to the level map, and 3
// to the competition for role and ride but to the level map for pet. The start bar looks at
// matchMode instead.
TEST_F(TopLightTest, ReturnLeadsByTheBarTag) {
    struct Row {
        int barTag;
        bool matchMode;
        int returnScreen;
        int hostView;
        int shownView;
        const char* shownClass;
        // True for the level map's bar alone: its Return switches views during the tap, while the
        // other routes wait for an action step.
        bool atOnce;
    } rows[] = {
        {TopLight::kStartTag, false, 0, 1, 8, "LevelSelection", false},
        {TopLight::kStartTag, true, 0, 1, 6, "MatchLayer", false},
        {TopLight::kRoleTag, false, 1, 3, 1, "StartLayer", false},
        {TopLight::kRoleTag, false, 2, 3, 8, "LevelSelection", false},
        {TopLight::kRoleTag, false, 3, 3, 6, "MatchLayer", false},
        {TopLight::kShopFromStartTag, false, 0, 4, 1, "StartLayer", false},
        {TopLight::kShopFromMapTag, false, 0, 4, 8, "LevelSelection", false},
        {TopLight::kShopFromPetTag, false, 0, 4, 14, "PetLayer", false},
        {TopLight::kShopFromRideTag, false, 0, 4, 9, "RideLayer", false},
        {TopLight::kShopFromRoleTag, false, 0, 4, 3, "RoleLayer", false},
        {TopLight::kShopFromMatchTag, false, 0, 4, 6, "MatchLayer", false},
        {TopLight::kMatchTag, false, 0, 6, 7, "TitleLayer", false},
        {TopLight::kPetTag, false, 1, 14, 1, "StartLayer", false},
        {TopLight::kPetTag, false, 2, 14, 8, "LevelSelection", false},
        {TopLight::kPetTag, false, 3, 14, 8, "LevelSelection", false},
        {TopLight::kMapTag, false, 0, 8, 7, "TitleLayer", true},
        {TopLight::kRideTag, false, 1, 9, 1, "StartLayer", false},
        {TopLight::kRideTag, false, 2, 9, 8, "LevelSelection", false},
        {TopLight::kRideTag, false, 3, 9, 6, "MatchLayer", false},
        // No screen recorded: the level map rather than an empty hub.
        {TopLight::kRideTag, false, 0, 9, 8, "LevelSelection", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("bar " + std::to_string(row.barTag) + ", returnScreen " + std::to_string(row.returnScreen) +
                     (row.matchMode ? ", competition" : ""));
        engine::Director::instance().reset();
        // Showing the competition screen sets matchMode; the hub must not open on it.
        profile()->matchMode = false;
        StartSceneNEW* hub = runHub(false);
        // Set after the hub has opened but before the bar exists, so the bar sees the row's mode
        // and the hub does not.
        profile()->matchMode = row.matchMode;
        profile()->returnScreen = row.returnScreen;
        ASSERT_NE(barOnHost(hub, row.hostView, row.barTag), nullptr);
        frames(1);
        // Discards sounds from opening the hub, so the comparison after the tap finds the click
        // and nothing else.
        sounds();
        tap("Button_Return");
        EXPECT_EQ(sounds(), std::vector<std::string>{"sound playEffect ui_clickbutton.mp3 loop=0 pitch=1 pan=0 gain=1"});
        if (!row.atOnce) {
            // The closing step calls the route on the next action step.
            EXPECT_EQ(classAt(hub, row.shownView), "");
            EXPECT_NE(hub->getChildByTag(row.hostView), nullptr);
            frames(1);
        }
        EXPECT_EQ(classAt(hub, row.shownView), row.shownClass);
        // The old view must be gone as well; otherwise two views would lie on the hub together.
        EXPECT_EQ(classAt(hub, row.hostView), "");
        frames(2);
    }
}

// Between a press and its action step the bar is still there and can be pressed again. Two taps
// and a Back key arrive in that gap, with no frame between them, and must together lead to a
// single level map.
TEST_F(TopLightTest, ReturnPressedTwiceBeforeItsStepShowsOneView) {
    StartSceneNEW* hub = runHub(false);
    ASSERT_NE(barOnHost(hub, ViewStart, TopLight::kStartTag), nullptr);
    frames(1);
    engine::Node* back = find("Button_Return");
    tap(back);
    tap(back);
    engine::Director::instance().getKeypadDispatcher().tap(engine::KeyCode::Back);
    frames(2);
    int maps = 0;
    // Counts the children by hand, since getChildByTag returns one node and would hide a second
    // map with the same tag.
    for (engine::Node* child : hub->getChildren()) maps += child->getTag() == ViewLevelMap;
    EXPECT_EQ(maps, 1);
    EXPECT_EQ(hub->getChildByTag(ViewStart), nullptr);
}

// Runs on the level map's bar, whose route acts at once, so a Back key that got through would show
// without delay.
TEST_F(TopLightTest, TheBackKeyReturnsUnlessTheShieldIsUpAndTheMenuKeyNeverPauses) {
    StartSceneNEW* hub = runHub(false);
    TopLight* bar = barOnHost(hub, ViewLevelMap, TopLight::kMapTag);
    ASSERT_NE(bar, nullptr);
    frames(1);
    engine::KeypadDispatcher& keys = engine::Director::instance().getKeypadDispatcher();

    keys.tap(engine::KeyCode::Menu);
    frames(1);
    EXPECT_FALSE(engine::Director::instance().isPaused());
    EXPECT_NE(hub->getChildByTag(ViewLevelMap), nullptr);

    // The shield of an adventure start is up: neither key does anything.
    bar->SetTouchEvent(hub);
    // The shield is a child of the hub with tag 1000, not of the bar. Checking that it exists
    // keeps the key checks below from passing for another reason.
    ASSERT_NE(hub->getChildByTag(1000), nullptr);
    keys.tap(engine::KeyCode::Back);
    keys.tap(engine::KeyCode::Menu);
    frames(1);
    EXPECT_NE(hub->getChildByTag(ViewLevelMap), nullptr);
    EXPECT_EQ(hub->getChildByTag(ViewTitle), nullptr);
    EXPECT_FALSE(engine::Director::instance().isPaused());

    // Lifts the shield again. The same Back key must now lead to the title straight away, which
    // shows that it was the shield that held it back.
    bar->SetTouchEnable(true, hub);
    keys.tap(engine::KeyCode::Back);
    EXPECT_EQ(classAt(hub, ViewTitle), "TitleLayer");
    EXPECT_EQ(hub->getChildByTag(ViewLevelMap), nullptr);
    frames(2);
}

// The shop is told where it was opened from, 6 to 11 depending on the bar, so that its own bar can
// lead back there. The life, coin and diamond buttons must give the same result.
TEST_F(TopLightTest, TheAddButtonsOpenTheShopOfTheHostInItsPlace) {
    struct Row {
        int barTag;
        int hostView;
        int shopFrom; // 0: no shop
    } rows[] = {
        {TopLight::kStartTag, 1, 6},          {TopLight::kMapTag, 8, 7},           {TopLight::kPetTag, 14, 8},
        {TopLight::kRideTag, 9, 9},           {TopLight::kRoleTag, 3, 10},         {TopLight::kMatchTag, 6, 11},
        {TopLight::kShopFromStartTag, 4, 0},  {TopLight::kShopFromMapTag, 4, 0},   {TopLight::kShopFromPetTag, 4, 0},
        {TopLight::kShopFromRideTag, 4, 0},   {TopLight::kShopFromRoleTag, 4, 0},  {TopLight::kShopFromMatchTag, 4, 0},
    };
    for (const Row& row : rows) {
        for (const char* button : {"Button_Addl", "Button_Addc", "Button_Addd"}) {
            SCOPED_TRACE("bar " + std::to_string(row.barTag) + " " + button);
            // The shop takes the host's place, so a hub can serve one press; 12 bars with 3
            // buttons make 36 fresh hubs.
            engine::Director::instance().reset();
            profile()->matchMode = false;
            StartSceneNEW* hub = runHub(false);
            ASSERT_NE(barOnHost(hub, row.hostView, row.barTag), nullptr);
            frames(1);
            engine::Node* host = hub->getChildByTag(row.hostView);
            tap(button);
            if (row.shopFrom == 0) {
                // The shop's own bar: nothing happens.
                EXPECT_EQ(hub->getChildByTag(row.hostView), host);
            } else {
                // Looked up right after the tap with no frame between, so the shop has to open
                // during the press, unlike most Return routes.
                auto* shop = dynamic_cast<ShopLayer*>(hub->getChildByTag(ViewShop));
                ASSERT_NE(shop, nullptr);
                EXPECT_EQ(shop->getShopFrom(), row.shopFrom);
                EXPECT_EQ(shop->getLocalZOrder(), 5);
                EXPECT_EQ(hub->getChildByTag(row.hostView), nullptr);
            }
            frames(2);
        }
    }
}

// A touch counts as a click only if it ends on the button. Here it starts at the centre, slides to
// (400, 100) and ends there, so the scale must go from 1.05 back to 1 and the view must stay.
TEST_F(TopLightTest, APressSwellsTheButtonAndATouchLeavingItCancels) {
    StartSceneNEW* hub = runHub(false);
    ASSERT_NE(barOnHost(hub, ViewLevelMap, TopLight::kMapTag), nullptr);
    frames(1);
    engine::Node* back = find("Button_Return");
    ASSERT_NE(back, nullptr);
    const engine::Vec2 p = centreOf(back);
    touch(engine::TouchPhase::Began, p);
    EXPECT_FLOAT_EQ(back->getScale(), 1.05f);
    touch(engine::TouchPhase::Moved, {400, 100});
    touch(engine::TouchPhase::Ended, {400, 100});
    EXPECT_FLOAT_EQ(back->getScale(), 1.0f);
    // Gives a route that waits for an action step time to appear, so the checks below would catch
    // a late one too.
    frames(2);
    // Released outside: no route.
    EXPECT_NE(hub->getChildByTag(ViewLevelMap), nullptr);
    EXPECT_EQ(hub->getChildByTag(ViewTitle), nullptr);
}

} // namespace
