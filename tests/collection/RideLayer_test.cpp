// The mount screen: its prices, level-up costs and top levels through taps,
// the offer it opens when a balance is short, equipping, and its redraw.
#include "collection/RideLayer.h"

#include "tests/collection/CollectionTestFixture.h"

#include "engine/armature/Armature.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A test sets the profile's locks, balances and levels first and then assigns open() to screen,
// because the equipped mount is picked while the screen is built. The helpers work through that
// member. Mount n has the profile id n + 2.
class RideLayerTest : public CollectionTestFixture {
protected:
    RideLayerTest() : CollectionTestFixture("ride") {}

    // The local variable hides the member of the same name, so a test has to store the result
    // itself. Taking the effects here drops the opening sounds, so later exact lists hold just
    // what the presses play.
    RideLayer* open() {
        RideLayer* screen = RideLayer::createLayer();
        if (!screen) return nullptr;
        hub->addChild(screen, 1, ViewRide);
        frames(30);
        effects();
        return screen;
    }

    engine::Node* panel(int tag) { return screen->getPanel() ? screen->getPanel()->getChildByTag(tag) : nullptr; }
    engine::Node* named(const std::string& name) { return find(screen->getLayout(), name); }
    bool press(const std::string& name) { return tap(named(name)); }
    // Null when no offer is open, since dynamic_cast of a null pointer gives null. The tests use
    // this to tell a refusal from a purchase.
    PackageLayer* offer() { return dynamic_cast<PackageLayer*>(screen->getChildByTag(RideLayer::TagOffer)); }

    RideLayer* screen = nullptr;
};

// With nothing equipped the selection is mount 1. It is priced in coins, so the diamond picture is
// hidden, and Button_unlock replaces the three buttons of an unlocked mount.
TEST_F(RideLayerTest, AFreshProfileShowsMountOneLockedWithItsCoinPrice) {
    screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(hub->getChildByTag(ViewRide), screen);
    ASSERT_NE(screen->getChildByTag(RideLayer::TagTopLight), nullptr);
    EXPECT_EQ(screen->getChildByTag(RideLayer::TagTopLight)->getLocalZOrder(), 2);
    EXPECT_EQ(screen->getCurrentRide(), 1);
    EXPECT_TRUE(shown(named("Image_cost")));
    EXPECT_TRUE(shown(named("Image_coin")));
    EXPECT_FALSE(shown(named("Image_diamond")));
    EXPECT_EQ(text(named("AtlasLabel_costlock")), "8888");
    EXPECT_FALSE(shown(named("Image_YES")));
    EXPECT_FALSE(shown(named("Image_duihao")));
    EXPECT_TRUE(shown(named("Button_unlock")));
    for (const char* hidden : {"Button_Go", "Button_levelup", "Button_full_level"}) EXPECT_FALSE(shown(named(hidden))) << hidden;
    EXPECT_TRUE(shown(panel(100)));
    EXPECT_TRUE(shown(panel(104)));
    EXPECT_FALSE(shown(panel(101)));
    EXPECT_FALSE(shown(panel(106)));
    EXPECT_EQ(text(panel(RideLayer::TagLevel)), "1");
    EXPECT_EQ(text(panel(RideLayer::TagMaxLevel)), "60");
}

// The flag coins tells which balance pays: true takes the price from the coins, false from the
// diamonds.
struct Unlock {
    int mount;
    const char* button;
    int price;
    bool coins;
    const char* priceText;
};

constexpr Unlock kUnlocks[] = {
    {1, "Button_ride1", 8888, true, "8888"},
    {2, "Button_ride2", 50, false, "50"},
    {3, "Button_ride3", 200, false, "200"},
};

// Tries a mount at price - 1 and then at the exact price. Mount 1 is refused at 8887 coins with
// the roster and both balances untouched, then sold at 8888, which leaves 0.
TEST_F(RideLayerTest, EachMountIsRefusedOneShortOfItsPriceAndUnlockedAndEquippedAtIt) {
    GamedataUI* profile = GamedataUI::getInstance();
    for (const Unlock& u : kUnlocks) {
        SCOPED_TRACE(u.button);
        // The profile outlives the screen, so the mount bought in an earlier pass is locked and
        // unequipped again.
        for (int id = Ride1; id <= Ride3; ++id) {
            profile->Is_Role_Ride_Lock(id, true);
            profile->Is_Role_Ride_Go(id, false);
        }
        // The currency that must not be spent gets a marker amount, 7 coins or 9 diamonds, so a
        // charge against the wrong balance shows up below.
        profile->setCoinNum(u.coins ? u.price - 1 : 7);
        profile->setDiamondNum(u.coins ? 9 : u.price - 1);
        screen = open();
        ASSERT_TRUE(press(u.button));
        EXPECT_EQ(screen->getCurrentRide(), u.mount);
        EXPECT_TRUE(shown(named(u.coins ? "Image_coin" : "Image_diamond")));
        EXPECT_FALSE(shown(named(u.coins ? "Image_diamond" : "Image_coin")));
        EXPECT_EQ(text(named("AtlasLabel_costlock")), u.priceText);
        const std::string before = roster();
        effects();

        ASSERT_TRUE(press("Button_unlock"));
        ASSERT_NE(offer(), nullptr);
        EXPECT_EQ(offer()->getKind(), 42);
        EXPECT_EQ(offer()->getLocalZOrder(), 5);
        EXPECT_EQ(roster(), before);
        EXPECT_EQ(profile->getCoinNum(), u.coins ? u.price - 1 : 7);
        EXPECT_EQ(profile->getDiamondNum(), u.coins ? 9 : u.price - 1);
        // The baselines follow the balances even when nothing is bought.
        EXPECT_EQ(profile->shownCoins, profile->getCoinNum());
        EXPECT_EQ(profile->shownDiamonds, profile->getDiamondNum());
        // The offer has to go before the second try, because a null offer() is then the proof that
        // the purchase went through.
        offer()->removeSelf();
        effects();

        if (u.coins) profile->setCoinNum(u.price); else profile->setDiamondNum(u.price);
        ASSERT_TRUE(press("Button_unlock"));
        EXPECT_EQ(offer(), nullptr);
        EXPECT_EQ(u.coins ? profile->getCoinNum() : profile->getDiamondNum(), 0);
        EXPECT_EQ(u.coins ? profile->getDiamondNum() : profile->getCoinNum(), u.coins ? 9 : 7);
        EXPECT_THAT(effects(), ElementsAre("ui_clickbutton.mp3", "ui_unlocked.ogg"));
        // A purchase equips as well. For mount 2, id 4 becomes unlocked and equipped, while ids 3
        // and 5 stay locked.
        for (int n = 1; n <= 3; ++n) {
            EXPECT_EQ(profile->Is_Role_Ride_Lock(n + 2), n != u.mount) << n;
            EXPECT_EQ(profile->Is_Role_Ride_Go(n + 2), n == u.mount) << n;
        }
        frames(1);
        EXPECT_FALSE(shown(named("Image_cost")));
        EXPECT_TRUE(shown(named("Button_Go")));
        EXPECT_TRUE(shown(named("Image_YES")));
        EXPECT_TRUE(shown(named("Image_duihao")));
        hub->removeChildByTag(ViewRide, true);
        frames(1);
    }
}

// A fresh profile cannot pay mount 1's 8888 coins, so no balance is set. The online flag must be
// set before the press that opens the offer.
TEST_F(RideLayerTest, AShortBalanceOpensTheHaohuaPackOnlineAndTheChaozhiPackOffline) {
    for (bool online : {true, false}) {
        HTTPManager::getInstance()->online = online;
        screen = open();
        ASSERT_TRUE(press("Button_unlock"));
        ASSERT_NE(offer(), nullptr);
        EXPECT_EQ(offer()->getPanelShown(), online ? "bg2" : "bg_1");
        hub->removeChildByTag(ViewRide, true);
        frames(1);
    }
}

// Buying a mount takes the equipment from the one that had it but leaves that one unlocked.
TEST_F(RideLayerTest, UnlockingMountThreeUnequipsMountOne) {
    GamedataUI* profile = GamedataUI::getInstance();
    profile->Is_Role_Ride_Lock(Ride1, false);
    profile->Is_Role_Ride_Go(Ride1, true);
    profile->setDiamondNum(200);
    screen = open();
    EXPECT_EQ(screen->getCurrentRide(), 1);
    ASSERT_TRUE(press("Button_ride3"));
    EXPECT_FALSE(shown(named("Image_YES"))) << "the Go button is hidden on a locked mount";
    ASSERT_TRUE(press("Button_unlock"));
    EXPECT_EQ(profile->getDiamondNum(), 0);
    // The six entries go by id, characters first and mounts after them. L or u means locked or
    // unlocked, and G marks the equipped one, so mount 1 in fourth place reads u- and mount 3 in
    // sixth reads uG.
    EXPECT_EQ(roster(), "L-1 L-1 L-1 u-1 L-1 uG1");
}

struct LevelCost {
    int mount;
    int level;
    int cost;
};

// Prices rise by a fixed step from level 1: 180 plus 100 a level for mount 1, 200 plus 120 for
// mount 2, 300 plus 150 for mount 3. At level 59 mount 1 asks 180 + 58 x 100 = 5980. The last row
// of a mount is one below its top, the highest level that can still be raised.
constexpr LevelCost kLevelCosts[] = {
    {1, 1, 180}, {1, 2, 280}, {1, 59, 5980}, {2, 1, 200}, {2, 5, 680}, {2, 79, 9560}, {3, 1, 300}, {3, 2, 450}, {3, 99, 15000},
};

// Levels and balances are written straight into the profile, so a frame must run before the cost
// label is read. The static function, the label and the sum taken have to agree.
TEST_F(RideLayerTest, TheLevelUpCostsItsPriceAndIsRefusedOneCoinShort) {
    GamedataUI* profile = GamedataUI::getInstance();
    for (int id = Ride1; id <= Ride3; ++id) profile->Is_Role_Ride_Lock(id, false);
    screen = open();
    for (const LevelCost& c : kLevelCosts) {
        SCOPED_TRACE(std::to_string(c.mount) + " at " + std::to_string(c.level));
        EXPECT_EQ(RideLayer::getcostEachLevel(c.mount, c.level), c.cost);
        ASSERT_TRUE(press("Button_ride" + std::to_string(c.mount)));
        profile->setRole_Ride_LV(c.mount + 2, c.level);
        profile->setCoinNum(c.cost - 1);
        frames(1);
        EXPECT_EQ(text(panel(RideLayer::TagCost)), std::to_string(c.cost));
        effects();
        ASSERT_TRUE(press("Button_levelup"));
        ASSERT_NE(offer(), nullptr);
        EXPECT_EQ(offer()->getKind(), 42);
        EXPECT_EQ(offer()->getLocalZOrder(), 5);
        EXPECT_EQ(profile->getRole_Ride_LV(c.mount + 2), c.level);
        EXPECT_EQ(profile->getCoinNum(), c.cost - 1);
        // A refusal sets the baseline to the current balance. A purchase leaves it at the amount
        // before the charge: for a cost of 180 it stays at 180 while the balance is 0.
        EXPECT_EQ(profile->shownCoins, c.cost - 1);
        offer()->removeSelf();
        effects();

        profile->setCoinNum(c.cost);
        ASSERT_TRUE(press("Button_levelup"));
        EXPECT_EQ(profile->getRole_Ride_LV(c.mount + 2), c.level + 1);
        EXPECT_EQ(profile->getCoinNum(), 0);
        EXPECT_EQ(profile->shownCoins, c.cost) << "the top bar shows what was spent";
        EXPECT_THAT(effects(), ElementsAre("ui_clickbutton.mp3", "ui_levelup.mp3"));
        ASSERT_NE(screen->getLevelUpEffect(), nullptr);
        EXPECT_EQ(screen->getLevelUpEffect()->getAnimation()->getCurrentMovementID(), "Animation1");
    }
}

struct TopLevel {
    int mount;
    int max;
};

constexpr TopLevel kTopLevels[] = {{1, 60}, {2, 80}, {3, 100}};

// The jump to the top has one price for the three mounts. It starts at level 7, so a rise of a
// single level could not pass for it, and it plays no level-up sound.
TEST_F(RideLayerTest, FullLevelTakesOneHundredDiamondsAndIsRefusedAtNinetyNine) {
    GamedataUI* profile = GamedataUI::getInstance();
    for (int id = Ride1; id <= Ride3; ++id) profile->Is_Role_Ride_Lock(id, false);
    screen = open();
    for (const TopLevel& t : kTopLevels) {
        SCOPED_TRACE(t.mount);
        ASSERT_TRUE(press("Button_ride" + std::to_string(t.mount)));
        profile->setRole_Ride_LV(t.mount + 2, 7);
        profile->setDiamondNum(99);
        frames(1);
        effects();
        ASSERT_TRUE(press("Button_full_level"));
        ASSERT_NE(offer(), nullptr);
        // This offer lies at order 100, while those from an unlock or a level-up lie at 5.
        EXPECT_EQ(offer()->getLocalZOrder(), 100);
        EXPECT_EQ(profile->getRole_Ride_LV(t.mount + 2), 7);
        EXPECT_EQ(profile->getDiamondNum(), 99);
        offer()->removeSelf();
        effects();

        profile->setDiamondNum(100);
        ASSERT_TRUE(press("Button_full_level"));
        EXPECT_EQ(profile->getRole_Ride_LV(t.mount + 2), t.max);
        EXPECT_EQ(profile->getDiamondNum(), 0);
        EXPECT_THAT(effects(), ElementsAre("ui_clickbutton.mp3"));
        frames(1);
        // At the top: no level-up, no full level, no cost; the top-level sign instead.
        for (const char* hidden : {"Button_levelup", "Button_full_level"}) EXPECT_FALSE(shown(named(hidden))) << hidden;
        for (int tag : {RideLayer::TagCost, 87, 162}) EXPECT_FALSE(shown(panel(tag))) << tag;
        EXPECT_TRUE(shown(panel(RideLayer::TagAtMax)));
        EXPECT_FLOAT_EQ(percent(panel(RideLayer::TagBars), 6), 100);
        EXPECT_EQ(text(panel(RideLayer::TagLevel)), std::to_string(t.max));
        EXPECT_EQ(text(panel(RideLayer::TagMaxLevel)), std::to_string(t.max));
        // A level-up at the top does nothing.
        profile->setCoinNum(100000);
        // Called directly because the button is hidden at the top. With 100000 coins a lack of
        // money is ruled out, so the top level itself must stop the call, without opening an
        // offer.
        screen->levelUp();
        EXPECT_EQ(profile->getRole_Ride_LV(t.mount + 2), t.max);
        EXPECT_EQ(profile->getCoinNum(), 100000);
        EXPECT_EQ(offer(), nullptr);
    }
}

// For mounts Go is a switch, so having none equipped is a valid state. Mount 1 is marked equipped
// while still locked, to show that equipping mount 2 clears the old flag even then.
TEST_F(RideLayerTest, GoTwiceEquipsTheMountThenLeavesNoneEquipped) {
    GamedataUI* profile = GamedataUI::getInstance();
    profile->Is_Role_Ride_Lock(Ride2, false);
    profile->Is_Role_Ride_Go(Ride1, true);
    screen = open();
    ASSERT_TRUE(press("Button_ride2"));
    EXPECT_FALSE(shown(named("Image_YES")));
    ASSERT_TRUE(press("Button_Go"));
    EXPECT_EQ(roster(), "L-1 L-1 L-1 L-1 uG1 L-1");
    EXPECT_TRUE(shown(named("Image_YES")));
    const engine::Node* picture = named("Image_ride2");
    const engine::Node* check = named("Image_duihao");
    ASSERT_TRUE(shown(check));
    // The mark is offset from the picture's position by half its width less 6, and by half its
    // height. A picture at x 200 that is 100 wide puts it at x 244.
    EXPECT_EQ(check->getPosition(), engine::Vec2(picture->getPositionX() + picture->getContentSize().width / 2 - 6,
                                                 picture->getPositionY() + picture->getContentSize().height / 2));
    ASSERT_TRUE(press("Button_Go"));
    EXPECT_EQ(roster(), "L-1 L-1 L-1 L-1 u-1 L-1");
    EXPECT_FALSE(shown(named("Image_YES")));
    EXPECT_FALSE(shown(named("Image_duihao")));
    // A locked mount's Go does nothing: it is not even shown.
    ASSERT_TRUE(press("Button_ride3"));
    // Calling the handler past the hidden button shows that the lock is tested there too.
    screen->buttonEvent(nullptr, "Button_Go", false);
    EXPECT_EQ(roster(), "L-1 L-1 L-1 L-1 u-1 L-1");
}

TEST_F(RideLayerTest, TheEquippedMountIsSelectedWhenTheScreenIsBuilt) {
    GamedataUI* profile = GamedataUI::getInstance();
    profile->Is_Role_Ride_Lock(Ride3, false);
    profile->Is_Role_Ride_Go(Ride3, true);
    screen = open();
    EXPECT_EQ(screen->getCurrentRide(), 3);
    EXPECT_TRUE(shown(named("Image_YES")));
    // The extra parentheses keep the macro from splitting the braced list at its commas. The
    // selected mount is the one without a gray cover.
    EXPECT_THAT((std::vector<bool>{shown(named("Image_gray1")), shown(named("Image_gray2")), shown(named("Image_gray3"))}),
                ElementsAre(true, true, false));
    EXPECT_TRUE(shown(panel(102)));
    EXPECT_TRUE(shown(panel(106)));
    EXPECT_FALSE(shown(panel(100)));
    EXPECT_EQ(text(panel(RideLayer::TagMaxLevel)), "100");
}

TEST_F(RideLayerTest, SelectingTheHighlightedMountChangesNoCoverButStillSetsTheMark) {
    GamedataUI* profile = GamedataUI::getInstance();
    profile->Is_Role_Ride_Lock(Ride1, false);
    screen = open();
    auto covers = [this] {
        return std::vector<bool>{shown(named("Image_gray1")), shown(named("Image_gray2")), shown(named("Image_gray3"))};
    };
    ASSERT_THAT(covers(), ElementsAre(false, true, true));
    // Mount 1 is unlocked but not equipped; the mark shown by hand goes on the list press.
    named("Image_YES")->setVisible(true);
    ASSERT_TRUE(press("Button_ride1"));
    EXPECT_FALSE(shown(named("Image_YES")));
    EXPECT_THAT(covers(), ElementsAre(false, true, true));
    ASSERT_TRUE(press("Button_ride2"));
    EXPECT_THAT(covers(), ElementsAre(true, false, true));
    ASSERT_TRUE(press("Button_ride2"));
    EXPECT_THAT(covers(), ElementsAre(true, false, true));
}

// The bars follow the order of the values, with the level bar as the sixth.
struct Shown {
    int mount;
    int level;
    const char* values[5]; // magnet, drop chance, giant, sprint, ladder
    float bars[6];
};

// Mount 1 at 40 stores a sprint of 1.8 (a float just below it), which reads "1:8".
const Shown kShown[] = {
    {1, 1, {"1:0", "30", "1:0", "1:0", "1:0"}, {14.286f, 71.43f, 14.286f, 45.455f, 15.385f, 1.6668f}},
    {1, 2, {"1:5", "30", "1:0", "1:0", "1:0"}, {21.429f, 71.43f, 14.286f, 45.455f, 15.385f, 3.3336f}},
    {1, 40, {"5:0", "38", "5:0", "1:8", "4:5"}, {71.43f, 90.478f, 71.43f, 81.819f, 69.2325f, 66.672f}},
    {1, 60, {"7:0", "42", "7:0", "2:2", "6:5"}, {100, 100, 100, 100, 100, 100}},
    {2, 80, {"11:0", "56", "11:0", "4:6", "10:5"}, {100, 100, 100, 100, 100, 100}},
    {3, 100, {"15:0", "70", "15:0", "7:0", "14:5"}, {100, 100, 100, 100, 100, 100}},
};

// For mount 1 a bar is the value as a percentage of its top value. Its magnet reaches 7.0 at level
// 60, so 1.5 at level 2 gives 1.5 x 14.286 = 21.429. The level bar grows by 1.6668 a level, which
// would make 100.008 at 60, so it has to stop at 100.
TEST_F(RideLayerTest, TheBarsAndValuesOfEachLevel) {
    GamedataUI* profile = GamedataUI::getInstance();
    for (int id = Ride1; id <= Ride3; ++id) profile->Is_Role_Ride_Lock(id, false);
    screen = open();
    for (const Shown& s : kShown) {
        SCOPED_TRACE(std::to_string(s.mount) + " at " + std::to_string(s.level));
        ASSERT_TRUE(press("Button_ride" + std::to_string(s.mount)));
        profile->setRole_Ride_LV(s.mount + 2, s.level);
        frames(1);
        EXPECT_EQ(text(named("AtlasLabel_citie")), s.values[0]);
        EXPECT_EQ(text(panel(RideLayer::TagDropChance)), s.values[1]);
        EXPECT_EQ(text(named("AtlasLabel_wudu")), s.values[2]);
        EXPECT_EQ(text(named("AtlasLabel_chongci")), s.values[3]);
        EXPECT_EQ(text(panel(RideLayer::TagLadder)), s.values[4]);
        for (int bar = 1; bar <= 6; ++bar) EXPECT_NEAR(percent(panel(RideLayer::TagBars), bar), s.bars[bar - 1], 0.002) << bar;
    }
}

// The float nearest 1.8 is slightly smaller, so cutting off its digits would give 1:7 where
// rounding gives 1:8. A whole number keeps its zero after the colon.
TEST_F(RideLayerTest, ValuesReadToTheNearestTenth) {
    EXPECT_EQ(RideLayer::tenths(1.8f), "1:8");
    EXPECT_EQ(RideLayer::tenths(2.2f), "2:2");
    EXPECT_EQ(RideLayer::tenths(7.5f), "7:5");
    EXPECT_EQ(RideLayer::tenths(0.0f), "0:0");
    EXPECT_EQ(RideLayer::tenths(12.0f), "12:0");
}

// The guide flag counts while the screen is built, so it can be cleared straight after open(). The
// coins meet mount 1's price exactly, so the balance cannot be why nothing is unlocked.
TEST_F(RideLayerTest, UnderTheMenuGuideOnlyGoIsWired) {
    GamedataUI* profile = GamedataUI::getInstance();
    profile->teachGuide = true;
    profile->setCoinNum(8888);
    screen = open();
    profile->teachGuide = false;
    ASSERT_TRUE(press("Button_unlock"));
    EXPECT_EQ(profile->getCoinNum(), 8888);
    EXPECT_TRUE(profile->Is_Role_Ride_Lock(Ride1));
}

// The screen holds a reference to itself while open and must drop it on removal, or it would never
// be freed. The watch pointer keeps it alive for the check, so a count of 1 means no other owner
// is left.
TEST_F(RideLayerTest, RemovedByTheHubItGivesItsExtraReferenceBack) {
    screen = open();
    engine::RefPtr<RideLayer> watch(screen);
    ASSERT_TRUE(screen->holdsOwnReference());
    hub->removeChildByTag(ViewRide, true);
    frames(1);
    EXPECT_FALSE(watch->holdsOwnReference());
    EXPECT_EQ(watch->referenceCount(), 1u);
}

TEST_F(RideLayerTest, ReturnLeavesForTheScreenItCameFrom) {
    GamedataUI::getInstance()->returnScreen = 2;
    screen = open();
    // The button belongs to the top bar and not to the screen's layout, so named() is not used for
    // it.
    ASSERT_TRUE(tap(find(screen->getChildByTag(RideLayer::TagTopLight), "Button_Return")));
    frames(30);
    EXPECT_THAT(hub->views, ElementsAre(ViewLevelMap));
    EXPECT_EQ(hub->getChildByTag(ViewRide), nullptr);
}

TEST_F(RideLayerTest, WithoutATopBarHookTheScreenStillWorks) {
    // The hooks are emptied before open() because the top bar is added during the build. A
    // purchase must then work with no bar present.
    CollectionHooks::set({});
    GamedataUI::getInstance()->setCoinNum(8888);
    screen = open();
    EXPECT_EQ(screen->getChildByTag(RideLayer::TagTopLight), nullptr);
    ASSERT_TRUE(press("Button_unlock"));
    EXPECT_FALSE(GamedataUI::getInstance()->Is_Role_Ride_Lock(Ride1));
}

} // namespace
