// The character screen: its frame's list and check mark, and its panel's
// prices, level-up costs, top levels, equipping and redraw, through taps.
#include "collection/RoleLayer.h"

#include "collection/RideLayer.h"
#include "collection/SelectRolebgUI.h"
#include "tests/collection/CollectionTestFixture.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;

// The screen has two parts, a frame with the character list and a panel with the values and
// buttons of the chosen one, so the lookups search both. Character n has the profile id n - 1. The
// member screen must be assigned from open() before the helpers are used.
class RoleLayerTest : public CollectionTestFixture {
protected:
    RoleLayerTest() : CollectionTestFixture("role") {}

    void SetUp() override {
        // The reset comes after the base setup and gives the state of a first game, with character
        // 1 unlocked and equipped. Tests that need another start change it from there.
        CollectionTestFixture::SetUp();
        GamedataUI::getInstance()->resetFirstGame();
    }

    RoleLayer* open() {
        RoleLayer* screen = RoleLayer::createLayer();
        if (!screen) return nullptr;
        hub->addChild(screen, 1, ViewRole);
        frames(30);
        effects();
        return screen;
    }

    // The values are children of the node from getCase(), not of the panel itself. Null means that
    // the panel, that node or the child is missing.
    engine::Node* item(int tag) {
        engine::Node* box = screen->getPanel() ? screen->getPanel()->getCase() : nullptr;
        return box ? box->getChildByTag(tag) : nullptr;
    }
    // The frame is searched first, so a name present in both layouts gives the frame's widget. The
    // second search needs the panel to exist.
    engine::Node* named(const std::string& name) {
        engine::Node* n = find(screen->getLayout(), name);
        return n ? n : find(screen->getPanel()->getLayout(), name);
    }
    bool press(const std::string& name) { return tap(named(name)); }
    // The frame's layout has the offer's tag too, so the offer is found by its class.
    PackageLayer* offer() {
        for (engine::Node* child : screen->getChildren()) {
            auto* found = dynamic_cast<PackageLayer*>(child);
            if (found && found->getTag() == SelectRolebgUI::TagOffer) return found;
        }
        return nullptr;
    }
    // True means covered, so the false entry is the selected character.
    std::vector<bool> covers() {
        return {shown(named("Image_gray1")), shown(named("Image_gray2")), shown(named("Image_gray3"))};
    }

    RoleLayer* screen = nullptr;
};

// The global currentrole is set to 3 beforehand, so finding 1 after open() proves that the build
// replaces it with the equipped character.
TEST_F(RoleLayerTest, AfterTheFirstGameResetCharacterOneIsEquippedAndSelected) {
    currentrole = 3;
    screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(currentrole, 1);
    ASSERT_NE(screen->getPanel(), nullptr);
    EXPECT_EQ(screen->getPanel()->getLocalZOrder(), 2);
    ASSERT_NE(screen->getChildByTag(RoleLayer::TagTopLight), nullptr);
    EXPECT_EQ(screen->getChildByTag(RoleLayer::TagTopLight)->getLocalZOrder(), 3);
    EXPECT_EQ(screen->goYes(), named("Image_GoYes"));
    EXPECT_FALSE(shown(named("Image_CoinCostLock")));
    EXPECT_FALSE(shown(named("AtlasLabel_lockcost")));
    EXPECT_TRUE(shown(named("Button_Go")));
    EXPECT_TRUE(shown(named("Image_GoYes")));
    EXPECT_FALSE(shown(named("Button_unlock")));
    EXPECT_EQ(text(item(SelectRolebgUI::TagCost)), "180");
    EXPECT_EQ(text(item(SelectRolebgUI::TagMaxLevel)), "40");
    EXPECT_THAT(covers(), ElementsAre(false, true, true));
    EXPECT_TRUE(shown(named("Image_duihao")));
    EXPECT_TRUE(shown(item(100)));
    EXPECT_TRUE(shown(item(136)));
    EXPECT_FALSE(shown(item(101)));
}

// Both prices are in diamonds. The picture is the list image where the check mark must land after
// the purchase.
struct Unlock {
    int role;
    int price;
    const char* picture;
};

constexpr Unlock kUnlocks[] = {{2, 50, "Image_xiaoxia"}, {3, 200, "Image_wuzang"}};

// Character 2 is refused at 49 diamonds and sold at 50. The press in the list already moves
// currentrole, before anything is bought or equipped.
TEST_F(RoleLayerTest, CharactersTwoAndThreeAreRefusedOneDiamondShortAndEquippedAtTheirPrice) {
    GamedataUI* profile = GamedataUI::getInstance();
    for (const Unlock& u : kUnlocks) {
        SCOPED_TRACE(u.role);
        // Undoes the purchase of the earlier pass. Without it character 2 would still be unlocked
        // in the pass for character 3, and the lock check below would fail.
        profile->resetFirstGame();
        profile->setDiamondNum(u.price - 1);
        screen = open();
        ASSERT_TRUE(press("Button_Role" + std::to_string(u.role)));
        EXPECT_EQ(currentrole, u.role);
        EXPECT_FALSE(shown(named("Image_GoYes")));
        EXPECT_TRUE(shown(named("Image_CoinCostLock")));
        EXPECT_EQ(text(named("AtlasLabel_lockcost")), std::to_string(u.price));
        const std::string before = roster();
        ASSERT_TRUE(press("Button_unlock"));
        ASSERT_NE(offer(), nullptr);
        EXPECT_EQ(offer()->getKind(), 43);
        EXPECT_EQ(offer()->getLocalZOrder(), 5);
        EXPECT_EQ(roster(), before);
        EXPECT_EQ(profile->getDiamondNum(), u.price - 1);
        EXPECT_EQ(profile->shownDiamonds, u.price - 1);
        offer()->removeSelf();
        effects();

        profile->setDiamondNum(u.price);
        ASSERT_TRUE(press("Button_unlock"));
        EXPECT_EQ(profile->getDiamondNum(), 0);
        EXPECT_THAT(effects(), ElementsAre("ui_clickbutton.mp3", "ui_unlocked.ogg"));
        for (int n = 1; n <= 3; ++n) {
            EXPECT_EQ(profile->Is_Role_Ride_Go(n - 1), n == u.role) << n;
            // Character 1 keeps the unlock from the reset and loses just the equipment. In the
            // pass for character 3, ids 0 and 2 are unlocked and id 1 stays locked.
            EXPECT_EQ(profile->Is_Role_Ride_Lock(n - 1), n != 1 && n != u.role) << n;
        }
        frames(1);
        const engine::Node* picture = named(u.picture);
        const engine::Node* check = named("Image_duihao");
        ASSERT_TRUE(shown(check));
        EXPECT_EQ(check->getPosition(), engine::Vec2(picture->getPositionX() + picture->getContentSize().width / 2 - 6,
                                                     picture->getPositionY() + picture->getContentSize().height / 2));
        EXPECT_FALSE(shown(named("Image_CoinCostLock")));
        hub->removeChildByTag(ViewRole, true);
        frames(1);
    }
}

// Unlike a mount, a character is not taken off by a second press of Go. It gives up the equipment
// when another one takes it.
TEST_F(RoleLayerTest, GoKeepsTheEquippedCharacterAndMovesTheEquipmentToAnother) {
    GamedataUI* profile = GamedataUI::getInstance();
    profile->Is_Role_Ride_Lock(Role3, false);
    screen = open();
    ASSERT_TRUE(press("Button_Go"));
    // Three entries of three signs and two spaces make 11, which leaves the mounts out of the
    // comparison. The cut fits as long as the entries keep that width.
    EXPECT_EQ(roster().substr(0, 11), "uG1 L-1 u-1");
    ASSERT_TRUE(press("Button_Role3"));
    ASSERT_TRUE(press("Button_Go"));
    EXPECT_EQ(roster().substr(0, 11), "u-1 L-1 uG1");
    EXPECT_TRUE(shown(named("Image_GoYes")));
    ASSERT_TRUE(press("Button_Go"));
    EXPECT_EQ(roster().substr(0, 11), "u-1 L-1 uG1");
    // A locked character's Go does nothing.
    ASSERT_TRUE(press("Button_Role2"));
    EXPECT_FALSE(shown(named("Button_Go")));
    // The direct call reaches the lock test behind the hidden button.
    screen->getPanel()->buttonEvent(nullptr, "Button_Go", false);
    EXPECT_EQ(roster().substr(0, 11), "u-1 L-1 uG1");
}

// The free unlock differs from a paid one: it shows no price, does not equip the character and
// plays no unlock sound.
TEST_F(RoleLayerTest, ALockedCharacterOneIsUnlockedForNothingAndStaysUnequipped) {
    GamedataUI* profile = GamedataUI::getInstance();
    profile->Is_Role_Ride_Lock(Role1, true);
    profile->Is_Role_Ride_Go(Role1, false);
    // With none equipped the selection stays where the last build left it.
    currentrole = 1;
    screen = open();
    EXPECT_EQ(currentrole, 1);
    EXPECT_FALSE(shown(named("Image_CoinCostLock")));
    ASSERT_TRUE(press("Button_unlock"));
    EXPECT_EQ(offer(), nullptr);
    EXPECT_EQ(roster().substr(0, 11), "u-1 L-1 L-1");
    EXPECT_THAT(effects(), ElementsAre("ui_clickbutton.mp3"));
}

struct LevelCost {
    int role;
    int level;
    int cost;
};

// Starting prices and steps are those of the mounts. Character 2 at level 59 asks 200 + 58 x 120 =
// 7160. The last rows lie at 39, 59 and 79, one below the top levels.
constexpr LevelCost kLevelCosts[] = {
    {1, 1, 180}, {1, 2, 280}, {1, 39, 3980}, {2, 1, 200}, {2, 5, 680}, {2, 59, 7160}, {3, 1, 300}, {3, 2, 450}, {3, 79, 12000},
};

// Refusing at cost - 1 and selling at cost fixes the comparison: a balance equal to the price is
// enough. The frame after the profile is changed lets the label catch up.
TEST_F(RoleLayerTest, TheLevelUpCostsItsPriceAndIsRefusedOneCoinShort) {
    GamedataUI* profile = GamedataUI::getInstance();
    for (int id = Role1; id <= Role3; ++id) profile->Is_Role_Ride_Lock(id, false);
    screen = open();
    for (const LevelCost& c : kLevelCosts) {
        SCOPED_TRACE(std::to_string(c.role) + " at " + std::to_string(c.level));
        EXPECT_EQ(SelectRolebgUI::eachLevelcost(c.role, c.level), c.cost);
        ASSERT_TRUE(press("Button_Role" + std::to_string(c.role)));
        profile->setRole_Ride_LV(c.role - 1, c.level);
        profile->setCoinNum(c.cost - 1);
        frames(1);
        EXPECT_EQ(text(item(SelectRolebgUI::TagCost)), std::to_string(c.cost));
        ASSERT_TRUE(press("Button_levelup"));
        ASSERT_NE(offer(), nullptr);
        EXPECT_EQ(offer()->getKind(), 43);
        EXPECT_EQ(profile->getRole_Ride_LV(c.role - 1), c.level);
        offer()->removeSelf();
        effects();
        profile->setCoinNum(c.cost);
        ASSERT_TRUE(press("Button_levelup"));
        EXPECT_EQ(profile->getRole_Ride_LV(c.role - 1), c.level + 1);
        EXPECT_EQ(profile->getCoinNum(), 0);
        // The baseline keeps the amount from before the charge, 180 in the first row, while the
        // balance is already 0.
        EXPECT_EQ(profile->shownCoins, c.cost);
        EXPECT_THAT(effects(), ElementsAre("ui_clickbutton.mp3", "ui_levelup.mp3"));
    }
}

struct TopLevel {
    int role;
    int max;
};

constexpr TopLevel kTopLevels[] = {{1, 40}, {2, 60}, {3, 80}};

// No level is written here, so the jump starts from the 1 that the reset left. The price is the
// same for the three characters.
TEST_F(RoleLayerTest, FullLevelTakesOneHundredDiamondsAndIsRefusedAtNinetyNine) {
    GamedataUI* profile = GamedataUI::getInstance();
    for (int id = Role1; id <= Role3; ++id) profile->Is_Role_Ride_Lock(id, false);
    screen = open();
    for (const TopLevel& t : kTopLevels) {
        SCOPED_TRACE(t.role);
        ASSERT_TRUE(press("Button_Role" + std::to_string(t.role)));
        profile->setDiamondNum(99);
        frames(1);
        ASSERT_TRUE(press("Button_full_level"));
        ASSERT_NE(offer(), nullptr);
        // Order 5 here, where the mount screen puts its full-level offer at 100.
        EXPECT_EQ(offer()->getLocalZOrder(), 5);
        EXPECT_EQ(profile->getRole_Ride_LV(t.role - 1), 1);
        offer()->removeSelf();
        effects();
        profile->setDiamondNum(100);
        ASSERT_TRUE(press("Button_full_level"));
        EXPECT_EQ(profile->getRole_Ride_LV(t.role - 1), t.max);
        EXPECT_EQ(profile->getDiamondNum(), 0);
        EXPECT_THAT(effects(), ElementsAre("ui_clickbutton.mp3"));
        frames(1);
        for (const char* hidden : {"Button_levelup", "Button_full_level"}) EXPECT_FALSE(shown(named(hidden))) << hidden;
        // These are hidden together at the top level, and the child TagAtMax is shown instead.
        for (int tag : {SelectRolebgUI::TagCost, 147, 181}) EXPECT_FALSE(shown(item(tag))) << tag;
        EXPECT_TRUE(shown(item(SelectRolebgUI::TagAtMax)));
        EXPECT_FLOAT_EQ(percent(item(SelectRolebgUI::TagBars), 6), 100);
        EXPECT_EQ(text(item(SelectRolebgUI::TagLevel)), std::to_string(t.max));
    }
}

struct Shown {
    int role;
    int level;
    const char* values[5]; // magnet, drop chance, giant, sprint, ladder
    float bars[6];
};

// Character 1 at 40 stores a sprint of 1.8 (a float just below it), which reads "1:8".
const Shown kShown[] = {
    {1, 1, {"1:0", "30", "1:0", "1:0", "1:0"}, {20, 78.948f, 20, 55.5556f, 22.2223f, 2.5f}},
    {1, 40, {"5:0", "38", "5:0", "1:8", "4:5"}, {100, 100, 100, 100, 100, 100}},
    {2, 30, {"5:0", "46", "5:0", "2:6", "4:5"}, {62.5f, 88.4626f, 62.5f, 83.8711f, 60.0003f, 50.004f}},
    {2, 60, {"8:0", "52", "8:0", "3:2", "7:5"}, {100, 100, 100, 100, 100, 100}},
    {3, 80, {"11:0", "66", "11:0", "4:6", "10:5"}, {100, 100, 100, 100, 100, 100}},
};

// Bars depend on the character, not just on the value. A magnet of 5.0 is the top for character 1
// and fills the bar, but for character 2, whose top is 8.0, it gives 62.5. The level bar of
// character 2 at 30 is 30 x 1.6668 = 50.004, and the tolerance of 0.002 would not accept an even
// 50.
TEST_F(RoleLayerTest, TheBarsAndValuesOfEachLevel) {
    GamedataUI* profile = GamedataUI::getInstance();
    for (int id = Role1; id <= Role3; ++id) profile->Is_Role_Ride_Lock(id, false);
    screen = open();
    for (const Shown& s : kShown) {
        SCOPED_TRACE(std::to_string(s.role) + " at " + std::to_string(s.level));
        ASSERT_TRUE(press("Button_Role" + std::to_string(s.role)));
        profile->setRole_Ride_LV(s.role - 1, s.level);
        frames(1);
        EXPECT_EQ(text(named("AtlasLabel_citie")), s.values[0]);
        EXPECT_EQ(text(item(SelectRolebgUI::TagDropChance)), s.values[1]);
        EXPECT_EQ(text(named("AtlasLabel_wudu")), s.values[2]);
        EXPECT_EQ(text(named("AtlasLabel_chongci")), s.values[3]);
        EXPECT_EQ(text(named("AtlasLabel_futi")), s.values[4]);
        for (int bar = 1; bar <= 6; ++bar) EXPECT_NEAR(percent(item(SelectRolebgUI::TagBars), bar), s.bars[bar - 1], 0.002) << bar;
    }
}

// A press on the selected character must leave the covers alone, while a press on another moves
// the clear place and currentrole together.
TEST_F(RoleLayerTest, PressingTheSelectedCharacterChangesNeitherCoversNorLights) {
    screen = open();
    ASSERT_THAT(covers(), ElementsAre(false, true, true));
    ASSERT_TRUE(press("Button_Role1"));
    EXPECT_THAT(covers(), ElementsAre(false, true, true));
    ASSERT_TRUE(press("Button_Role2"));
    EXPECT_THAT(covers(), ElementsAre(true, false, true));
    EXPECT_EQ(currentrole, 2);
}

TEST_F(RoleLayerTest, RemovedByTheHubFrameAndPanelGiveTheirExtraReferencesBack) {
    screen = open();
    engine::RefPtr<RoleLayer> frame(screen);
    engine::RefPtr<SelectRolebgUI> panel(screen->getPanel());
    hub->removeChildByTag(ViewRole, true);
    frames(1);
    EXPECT_FALSE(frame->holdsOwnReference());
    EXPECT_FALSE(panel->holdsOwnReference());
    // Dropping the last hold on the frame also ends the frame's hold on the panel, so the panel's
    // count must fall to the test's own 1. Checked earlier, the frame could still count as an
    // owner. The member screen must not be used after this.
    frame = nullptr;
    EXPECT_EQ(panel->referenceCount(), 1u);
}

TEST_F(RoleLayerTest, ReturnLeavesForTheScreenItCameFrom) {
    // The value 1 leads back to ViewStart, where the mount screen's test uses 2 for ViewLevelMap.
    GamedataUI::getInstance()->returnScreen = 1;
    screen = open();
    ASSERT_TRUE(tap(find(screen->getChildByTag(RoleLayer::TagTopLight), "Button_Return")));
    frames(30);
    EXPECT_THAT(hub->views, ElementsAre(ViewStart));
    EXPECT_EQ(hub->getChildByTag(ViewRole), nullptr);
}

} // namespace
