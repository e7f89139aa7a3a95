/*
 * Tests the chest lottery in two halves. The first checks the static prize tables without a scene:
 * a drawn number gives a prize of kind, amount, picture and price, and the item and coin tables
 * also look at the free prize so as not to sell the same thing beside it. The second half opens
 * the lottery on the hub, where the opened chest grants its free prize and the other three offer a
 * pet, an item and a currency, in that order. Random draws are checked by seeding the generator
 * and repeating the draws by hand, so the order of draws is part of what is tested.
 */
#include "runui/PassReward.h"

#include "app/BasicLayer.h"
#include "collection/PackageLayer.h"
#include "engine/ui/Label.h"
#include "runui/WinLayer.h"
#include "tests/runui/HubTestFixture.h"

#include <cstdio>

namespace {

using Prize = PassReward::Prize;

// ---- The prize tables, row by row over every number that can be drawn ----

struct FreeRow {
    // Both ends are included: {91, 95} stands for five numbers out of a hundred.
    int first, last;
    int kind, amount, picture;
};

// Calls the table for every number in the rows. Rows of the pet trial kind stop after the kind
// check, so the amount and picture written in them are not compared.
void expectFreeRows(const std::vector<FreeRow>& rows, bool costMoney, int level) {
    int covered = 0;
    for (const FreeRow& row : rows) {
        for (int r = row.first; r <= row.last; ++r, ++covered) {
            const Prize p = PassReward::freePrizeFor(r, costMoney, level);
            EXPECT_EQ(p.kind, row.kind) << "r=" << r << " level=" << level << " costMoney=" << costMoney;
            if (row.kind == PassReward::kKindPetTrial) continue;
            EXPECT_EQ(p.amount, row.amount) << "r=" << r;
            EXPECT_EQ(p.picture, row.picture) << "r=" << r;
            EXPECT_EQ(p.price, 0) << "r=" << r;
        }
    }
    // Guards the expected rows themselves: a range typed one too long or too short makes the sum
    // differ from 100.
    EXPECT_EQ(covered, 100);
}

// From level 4 the top five numbers change from coins to a trial. A draw of 96 gives 300 coins on
// level 3 and a pet trial on level 4, while 95 gives 300 coins on both.
TEST(PassRewardTables, FreePrizeWithoutPacksGivesCoinsOnLevelsOneToThreeAndATrialFromFour) {
    for (int level : {1, 2, 3}) expectFreeRows({{1, 90, 1, 100, 35}, {91, 100, 2, 300, 35}}, false, level);
    for (int level : {4, 17, 30}) {
        expectFreeRows({{1, 90, 1, 100, 35}, {91, 95, 2, 300, 35}, {96, 100, 24, 0, 0}}, false, level);
    }
}

// With costMoney true the level no longer matters, so the same rows must hold on both sides of the
// step between levels 3 and 4. The width of a row is its chance in percent: 39 to 53 is one shield
// at 15.
TEST(PassRewardTables, FreePrizeOnceAPackWasGrantedOnEveryLevel) {
    const std::vector<FreeRow> rows = {
        {1, 10, 1, 100, 35}, {11, 20, 2, 300, 35},  {21, 30, 3, 500, 35}, {31, 35, 4, 2, 36},
        {36, 38, 5, 5, 36},  {39, 53, 6, 1, 45},    {54, 63, 8, 1, 47},   {64, 73, 10, 1, 48},
        {74, 76, 12, 1, 46}, {77, 79, 14, 1, 35},   {80, 85, 7, 2, 45},   {86, 90, 11, 2, 48},
        {91, 100, 24, 0, 0},
    };
    for (int level : {1, 3, 4, 30}) expectFreeRows(rows, true, level);
}

// Runs the eight item draws against every free kind from 0 to 24. The expected result comes from
// small tables here and not from the code under test.
TEST(PassRewardTables, ItemPrizeAvoidsTheFreeKindAndPricesByCount) {
    // {s, free kinds that turn it into the one shield, usual kind}
    struct Row {
        int s;
        // Holds the one-piece and the two-piece kind of the same goods. A free prize of two quick
        // sprints (9) therefore also turns away the sale of a single one (8).
        std::vector<int> turning;
        int usual;
    };
    const Row rows[] = {{1, {8, 9}, 8},   {2, {6, 7}, 6},   {3, {12, 13}, 12}, {4, {10, 11}, 10},
                        {5, {6, 7}, 7},   {6, {8, 9}, 9},   {7, {12, 13}, 13}, {8, {10, 11}, 11}};
    // kind -> amount, picture, price
    struct Goods {
        // Two pieces cost twice the price of one, except for kinds 12 and 13, where one costs 10
        // and two cost 18.
        int kind, amount, picture, price;
    };
    const Goods goods[] = {{6, 1, 45, 5},   {7, 2, 45, 10},  {8, 1, 47, 5},  {9, 2, 47, 10},
                           {10, 1, 48, 5},  {11, 2, 48, 10}, {12, 1, 46, 10}, {13, 2, 46, 18}};
    auto expected = [&](int kind) {
        for (const Goods& g : goods) {
            if (g.kind == kind) return g;
        }
        // A kind outside the goods table gives -1, which fails the comparison instead of passing
        // unnoticed.
        return Goods{-1, 0, 0, 0};
    };
    // s = 2 turns into one quick sprint next to a free shield.
    for (const Row& row : rows) {
        for (int f = 0; f <= 24; ++f) {
            const bool turns = std::find(row.turning.begin(), row.turning.end(), f) != row.turning.end();
            // The substitute is one shield (6), except for s = 2, whose usual prize is that
            // shield. So s = 1 with a free 8 gives 6, and s = 2 with a free 7 gives 8.
            const int kind = turns ? (row.s == 2 ? 8 : 6) : row.usual;
            const Prize p = PassReward::itemPrizeFor(row.s, f);
            const Goods g = expected(kind);
            EXPECT_EQ(p.kind, g.kind) << "s=" << row.s << " f=" << f;
            EXPECT_EQ(p.amount, g.amount) << "s=" << row.s << " f=" << f;
            EXPECT_EQ(p.picture, g.picture) << "s=" << row.s << " f=" << f;
            EXPECT_EQ(p.price, g.price) << "s=" << row.s << " f=" << f;
        }
    }
    // The edge cases as the rules give them.
    EXPECT_EQ(PassReward::itemPrizeFor(1, 8).kind, 6);
    EXPECT_EQ(PassReward::itemPrizeFor(6, 8).kind, 6);
    EXPECT_EQ(PassReward::itemPrizeFor(2, 7).kind, 8);
    EXPECT_EQ(PassReward::itemPrizeFor(5, 7).kind, 6);
}

// Draw 1 normally sells 300 coins and draw 2 sells two diamonds. When the free prize is already
// one of them, the draw switches to the other: draw 1 next to free kind 2 gives kind 4, and draw 2
// next to free kind 5 gives kind 2. For any other free kind both draws stay as they are.
TEST(PassRewardTables, CoinPrizeIsTheOtherCurrency) {
    for (int f = 0; f <= 24; ++f) {
        const bool coinsFree = f >= 1 && f <= 3;
        const bool diamondsFree = f == 4 || f == 5;
        const Prize first = PassReward::coinPrizeFor(1, f);
        const Prize second = PassReward::coinPrizeFor(2, f);
        EXPECT_EQ(first.kind, coinsFree ? 4 : 2) << f;
        EXPECT_EQ(second.kind, diamondsFree ? 2 : 4) << f;
        for (const Prize& p : {first, second}) {
            if (p.kind == 4) {
                EXPECT_EQ(p.amount, 2);
                EXPECT_EQ(p.price, 2);
                EXPECT_EQ(p.picture, 36);
            } else {
                EXPECT_EQ(p.amount, 300);
                EXPECT_EQ(p.price, 3);
                EXPECT_EQ(p.picture, 35);
            }
        }
    }
}

// In all six rows the kind for sale is the pet's number plus 14, as pet 6 gives kind 20. The
// buying message is looked up by that kind, whereas the trial picture is looked up by the pet.
TEST(PassRewardTables, PetsForSaleTrialPicturesAndMessages) {
    struct Row {
        int pet, kind, picture, price, trialPicture;
        const char* message;
    };
    const Row rows[] = {
        {2, 16, 89, 60, 136, "购买伊贝儿成功"},  {4, 18, 85, 50, 141, "购买娜菲儿成功"},
        {6, 20, 93, 120, 115, "购买小呆成功"},  {7, 21, 97, 120, 120, "购买翼石龙成功"},
        {8, 22, 99, 140, 125, "购买梦妖成功"},  {9, 23, 101, 150, 130, "购买暗法师成功"},
    };
    for (const Row& row : rows) {
        const Prize p = PassReward::petPrizeFor(row.pet);
        EXPECT_EQ(p.kind, row.kind);
        EXPECT_EQ(p.amount, 1);
        EXPECT_EQ(p.picture, row.picture);
        EXPECT_EQ(p.price, row.price);
        EXPECT_EQ(PassReward::trialPictureFor(row.pet), row.trialPicture);
        EXPECT_STREQ(PassReward::boughtMessageFor(row.kind), row.message);
    }
    // Pets that are not for sale give kind -1 and picture 0, so a caller can tell them from a real
    // prize.
    for (int pet : {0, 1, 3, 5}) {
        EXPECT_EQ(PassReward::petPrizeFor(pet).kind, -1);
        EXPECT_EQ(PassReward::trialPictureFor(pet), 0);
    }
    const std::pair<int, const char*> messages[] = {
        {2, "购买300金币成功"},     {4, "购买2个钻石成功"},     {6, "购买1个护盾成功"},   {7, "购买2个护盾成功"},
        {8, "购买1个快捷冲刺成功"}, {9, "购买2个快捷冲刺成功"}, {10, "购买1个终极冲刺成功"},
        {11, "购买2个终极冲刺成功"}, {12, "购买1个生命接力成功"}, {13, "购买2个生命接力成功"},
    };
    for (const auto& [kind, message] : messages) EXPECT_STREQ(PassReward::boughtMessageFor(kind), message);
    for (int kind : {0, 1, 3, 5, 14, 24}) EXPECT_STREQ(PassReward::boughtMessageFor(kind), "");
}

// ---- The lottery on the hub ----

class PassRewardTest : public hubtest::HubTest {
protected:
    PassReward* lottery() { return dynamic_cast<PassReward*>(hub()->getChildByTag(PassReward::TagLottery)); }
    // Twenty frames outlast the 0.25 s slide of the layout, so the buttons stand still before a
    // test taps them. The result may be null, and the tests assert it themselves.
    PassReward* openLottery() {
        enterHub();
        PassReward* l = lottery();
        EXPECT_NE(l, nullptr);
        frames(20);
        return l;
    }
    // Opens chest n and runs the 0.5 s of its opening.
    void openChest(int n) {
        tapWidget("Button_chest" + std::to_string(n));
        // Thirty frames are the 0.5 s. The extra one makes sure that the prize has been granted
        // and the chest contents filled in.
        frames(31);
    }
    static int coins() { return GamedataUI::getInstance()->getCoinNum(); }
    static int diamonds() { return GamedataUI::getInstance()->getDiamondNum(); }
    // These are the six pets that petPrizeFor sells. With none of them locked the lottery has no
    // candidate for a sale or a trial.
    static void unlockAllCandidates() {
        for (int pet : {2, 4, 6, 7, 8, 9}) GamedataUI::getInstance()->setPetLock(pet, false);
    }
    std::string message() {
        auto* label = dynamic_cast<engine::ui::Label*>(widget("Label_99", lottery()));
        return label ? label->getString() : "<none>";
    }
    // Chest j's price label inside its opened chest.
    std::string priceLabel(int j) {
        // Both arrays are indexed by j - 1, with j from 1 to 4. Neither the label names nor the
        // tags run in even steps, so they are listed and not computed.
        const char* names[4] = {"AtlasLabel_26", "AtlasLabel_28", "AtlasLabel_29", "AtlasLabel_30"};
        const int opened[4] = {13, 17, 19, 21};
        return text(names[j - 1], engine::ui::UiHelper::findWidgetByTag(lottery()->getChestPanel(), opened[j - 1]));
    }
};

// The first three rows put the stored score below, above and equal to the new one: 1234 replaces
// 1000, but 1999 leaves 2000 in place. Everything is booked when the lottery is built, before a
// chest is touched.
TEST_F(PassRewardTest, BuildingBooksTheClearAndEnteringSendsThePlayReport) {
    struct Row {
        int level, stored, result;
        bool opens;
        int best;
    };
    const Row rows[] = {{5, 1000, 1234, true, 1234}, {5, 2000, 1999, true, 2000}, {5, 1500, 1500, true, 1500},
                        // After level 30 the map has no index 30 to open.
                        {30, 0, 10, false, 10}};
    for (const Row& row : rows) {
        GamedataUI* profile = GamedataUI::getInstance();
        profile->setLvScore(row.level, row.stored);
        Global::getInstance()->setLevelId(row.level);
        Global::getInstance()->setResultScore(row.result);
        enterHub();
        PassReward* l = lottery();
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->getLocalZOrder(), 1);
        EXPECT_EQ(l->getChildByTag(PassReward::TagDimmer)->getOpacity(), 200);
        // True here means that the level is open. This is the reverse of getPetLock, where true
        // means that the pet is still locked. Index 5 is opened by clearing level 5.
        EXPECT_EQ(profile->getLv_lock(row.level), row.opens) << row.level;
        EXPECT_EQ(profile->getLvScore(row.level), row.best);
        EXPECT_EQ(profile->chapter, row.level);
        // Exactly one report per entry: sent() empties the log, so a report from an earlier row is
        // not counted again.
        EXPECT_EQ(sent("/game_data/InfoUpdate"), 1);
        // The layout slides in from above to the centre in 0.25 s.
        EXPECT_GT(l->getRoot()->getPosition().y, 700);
        // Together with the frame that enterHub runs this is just past the 0.25 s, so the position
        // can be compared exactly.
        frames(15);
        EXPECT_EQ(l->getRoot()->getPosition().y, 240);
        EXPECT_EQ(l->getRoot()->getPosition().x, 400);
        const auto* chest = engine::ui::UiHelper::findWidgetByTag(l->getChestPanel(), 7);
        ASSERT_NE(chest, nullptr);
        EXPECT_NE(chest->getChildByTag(PassReward::TagChestAnimation), nullptr);
        EXPECT_NE(widget("Image_texttop", l)->getChildByTag(PassReward::TagMascot), nullptr);
        // Closes the level again. Three rows use level 5, and without this the second and third
        // would find it open already.
        profile->setLv_lock(row.level, false);
    }
}

// Goes through all four chests, since the prize must not depend on which one is tapped. costMoney
// changes with the chest number, false for 1 and 3 and true for 2 and 4, to show that the prize
// comes ahead of both draw tables.
TEST_F(PassRewardTest, TheFirstClearOfLevelOneGivesPetZeroFromAnyChestOnce) {
    for (int chest = 1; chest <= 4; ++chest) {
        GamedataUI* profile = GamedataUI::getInstance();
        // The pet was unlocked by the previous round, so it is locked again to make each round a
        // first clear.
        profile->setPetLock(0, true);
        profile->setCostMoney(chest % 2 == 0);
        Global::getInstance()->setLevelId(1);
        PassReward* l = openLottery();
        ASSERT_NE(l, nullptr);
        tapWidget("Button_chest" + std::to_string(chest));
        // The shield is up while the chest opens; the second tap reaches nothing.
        EXPECT_NE(hub()->getChildByTag(1000), nullptr);
        EXPECT_EQ(l->getOpenedChest(), chest);
        // After 13 frames the shield is gone, but the opening is not over and the pet is still
        // locked. The 18 frames further down complete the 31 that openChest uses.
        frames(13);
        EXPECT_EQ(hub()->getChildByTag(1000), nullptr);
        // Between the shield going down and the chests closing, another closed chest does nothing.
        tapWidget("Button_chest" + std::to_string(chest % 4 + 1));
        EXPECT_EQ(l->getOpenedChest(), chest);
        EXPECT_TRUE(profile->getPetLock(0));
        frames(18);
        EXPECT_FALSE(profile->getPetLock(0));
        EXPECT_EQ(l->getPrizeAmount(), 1);
        // The chest that was opened has nothing to sell, which is written as kind -1 and price 0.
        EXPECT_EQ(l->getChestKind(chest - 1), -1);
        EXPECT_EQ(l->getChestPrice(chest - 1), 0);
        EXPECT_TRUE(shows(engine::ui::UiHelper::findWidgetByTag(l->getChestPanel(), 87)));
        EXPECT_EQ(text("AtlasLabel_chest" + std::to_string(chest), l), ":1");
    }
}

// SetUp zeroes petTrial, so a count of 1 means that exactly one trial was granted. The tag 115 of
// the picture is the same number that trialPictureFor(6) returns.
TEST_F(PassRewardTest, TheFirstClearOfLevelFourGivesATrialOfPetSix) {
    Global::getInstance()->setLevelId(4);
    PassReward* l = openLottery();
    ASSERT_NE(l, nullptr);
    openChest(3);
    EXPECT_EQ(GamedataUI::getInstance()->petTrial[6], 1);
    EXPECT_TRUE(shows(engine::ui::UiHelper::findWidgetByTag(l->getChestPanel(), 115)));
    EXPECT_EQ(text("AtlasLabel_chest3", l), ":1");
}

// The seeded draw: the same seed, drawn by hand in the order the lottery draws,
// predicts every chest through the tables.
TEST_F(PassRewardTest, TheSeededDrawFillsTheChestsFromTheTables) {
    // Selects the table in which numbers 91 to 100 are a pet trial, matching the true passed to
    // freePrizeFor below.
    GamedataUI::getInstance()->setCostMoney(true);
    GamedataUI::getInstance()->setLevelTime(5, 1);
    PassReward* l = openLottery();
    ASSERT_NE(l, nullptr);
    const int pets[6] = {2, 4, 6, 7, 8, 9};
    for (int seed = 1; seed <= 40; ++seed) {
        for (int n = 1; n <= 4; ++n) {
            // The generator is seeded twice with the same value, here for the draws by hand and
            // again right before Reward. Any number drawn while the layer is built in between
            // therefore has no effect on the comparison.
            engine::Random::seed(static_cast<uint64_t>(seed));
            // The order is free prize, trial pet if there is one, pet for sale, item, currency.
            // Adding, dropping or swapping a draw in the lottery shifts all later numbers and
            // breaks this test.
            const int r = getRandom(1, 100);
            const Prize free = PassReward::freePrizeFor(r, true, 5);
            // Every draw that needs the candidates appends the six locked pets again.
            int trialPet = -1;
            int listed = 6;
            if (free.kind == PassReward::kKindPetTrial) {
                // The list holds the six pets once for the first draw and twice after a trial, so
                // the range of the next draw grows from 0..5 to 0..11. A draw of 7 then means 7 %
                // 6 = 1, which is pet 4. The longer range also changes what the same seed yields.
                trialPet = pets[getRandom(0, listed - 1) % 6];
                listed += 6;
            }
            const Prize pet = PassReward::petPrizeFor(pets[getRandom(0, listed - 1) % 6]);
            const Prize item = PassReward::itemPrizeFor(getRandom(1, 8), free.kind);
            const Prize money = PassReward::coinPrizeFor(getRandom(1, 2), free.kind);

            PassReward* fresh = PassReward::createLayer();
            ASSERT_NE(fresh, nullptr);
            // The extra layer is added beside the lottery that the hub opened. That one must stay
            // unopened to the end, which the last line of the test checks.
            hub()->addChild(fresh, 1, 99);
            // Read after the layer is built, so only what Reward grants is measured.
            const int coinsBefore = coins();
            const int trialsBefore = trialPet >= 0 ? GamedataUI::getInstance()->petTrial[trialPet] : 0;
            engine::Random::seed(static_cast<uint64_t>(seed));
            // Called directly and not through a tap, so the prizes can be read at once without
            // waiting for the opening.
            fresh->Reward(n);
            if (trialPet >= 0) {
                EXPECT_EQ(GamedataUI::getInstance()->petTrial[trialPet], trialsBefore + 1);
                // A trial reports an amount of 0, since it is counted in petTrial and not as a
                // number of goods.
                EXPECT_EQ(fresh->getPrizeAmount(), 0);
            } else {
                EXPECT_EQ(fresh->getPrizeAmount(), free.amount);
            }
            // Kinds 1 to 3 are the free coin prizes, and they reach the balance within Reward
            // itself.
            if (free.kind >= 1 && free.kind <= 3) {
                EXPECT_EQ(coins(), coinsBefore + free.amount);
            }
            const Prize others[3] = {pet, item, money};
            // k moves on only for chests that were not opened, so the three offers fill the gaps
            // from left to right. With n = 2 the pet is in chest 1, the item in chest 3 and the
            // currency in chest 4.
            int k = 0;
            for (int j = 1; j <= 4; ++j) {
                if (j == n) {
                    EXPECT_EQ(fresh->getChestKind(j - 1), -1);
                    EXPECT_EQ(fresh->getChestPrice(j - 1), 0);
                    continue;
                }
                EXPECT_EQ(fresh->getChestKind(j - 1), others[k].kind) << "seed " << seed << " chest " << j;
                EXPECT_EQ(fresh->getChestPrice(j - 1), others[k].price) << "seed " << seed << " chest " << j;
                ++k;
            }
            // The free chest adds nothing to the total that the button for buying everything
            // starts from.
            EXPECT_EQ(fresh->getAllTotal(), pet.price + item.price + money.price);
            fresh->removeSelf();
            frames(1);
        }
    }
    EXPECT_EQ(l->getOpenedChest(), 0);
}

// An empty candidate list must neither be drawn from nor shift the other offers: chest 1 stays
// empty, and the item and the currency keep chests 3 and 4. Sixty seeds are tried, and no trial
// may be granted by any of them.
TEST_F(PassRewardTest, WithNoLockedPetTheTrialAndThePetPrizeAreLeftOut) {
    GamedataUI::getInstance()->setCostMoney(true);
    GamedataUI::getInstance()->setLevelTime(5, 1);
    unlockAllCandidates();
    PassReward* l = openLottery();
    ASSERT_NE(l, nullptr);
    for (int seed = 1; seed <= 60; ++seed) {
        PassReward* fresh = PassReward::createLayer();
        ASSERT_NE(fresh, nullptr);
        hub()->addChild(fresh, 1, 99);
        engine::Random::seed(static_cast<uint64_t>(seed));
        fresh->Reward(2);
        // Chest 1 would have held the pet for sale: it holds nothing and sells nothing.
        EXPECT_EQ(fresh->getChestKind(0), -1);
        EXPECT_EQ(fresh->getChestPrice(0), 0);
        EXPECT_NE(fresh->getChestKind(2), -1);
        EXPECT_NE(fresh->getChestKind(3), -1);
        // The empty chest has price 0, so the total is made up of two prices.
        EXPECT_EQ(fresh->getAllTotal(), fresh->getChestPrice(2) + fresh->getChestPrice(3));
        for (int pet = 0; pet < 10; ++pet) EXPECT_EQ(GamedataUI::getInstance()->petTrial[pet], 0);
        fresh->removeSelf();
        frames(1);
    }
    EXPECT_NE(l, nullptr);
}

// With chest 2 opened, chest 3 holds the item. The balance is set to exactly its price, the lowest
// amount that must still be enough.
TEST_F(PassRewardTest, BuyingAChestTakesItsPriceGrantsItOnceAndStampsIt) {
    GamedataUI* profile = GamedataUI::getInstance();
    profile->setLevelTime(5, 1);
    PassReward* l = openLottery();
    ASSERT_NE(l, nullptr);
    openChest(2);
    // Chest 3 holds the item: a balance of exactly its price buys it.
    const int kind = l->getChestKind(2);
    const int price = l->getChestPrice(2);
    ASSERT_GT(price, 0);
    EXPECT_EQ(priceLabel(3), std::to_string(price));
    const PropId props[] = {PropLifeRelay, PropQuickSprint, PropUltimateSprint, PropShield};
    int before[4];
    // Which item is on sale depends on the draw, so all four stocks are noted and only their
    // summed gain is checked.
    for (int i = 0; i < 4; ++i) before[i] = profile->getPropNum(props[i]);
    profile->setDiamondNum(price);
    tapWidget("Button_butdiamond3", l);
    EXPECT_EQ(diamonds(), 0);
    // The shown figure still holds the old balance right after the purchase, while the real one is
    // already 0.
    EXPECT_EQ(profile->shownDiamonds, price);
    EXPECT_EQ(l->getChestPrice(2), 0);
    int gained = 0;
    for (int i = 0; i < 4; ++i) gained += profile->getPropNum(props[i]) - before[i];
    // Among the item kinds 6 to 13 the even ones are a single piece and the odd ones a pair.
    EXPECT_EQ(gained, kind % 2 == 0 ? 1 : 2);
    EXPECT_EQ(message(), PassReward::boughtMessageFor(kind));
    engine::Node* stamp = l->getChestPanel()->getChildByTag(PassReward::TagOwnedStamp);
    ASSERT_NE(stamp, nullptr);
    EXPECT_FLOAT_EQ(stamp->getScale(), 0.5f);
    EXPECT_EQ(stamp->getLocalZOrder(), 1000);
    // The price of 0 and the disabled button both mark the chest as sold, so a further tap cannot
    // charge for it again.
    EXPECT_FALSE(widget("Button_butdiamond3", l)->isTouchEnabled());
    EXPECT_EQ(l->getAllTotal(), l->getChestPrice(0) + l->getChestPrice(3));
    EXPECT_EQ(text("AtlasLabel_yuanjia", l), std::to_string(l->getAllTotal()));
    // The cast cuts off the fraction: a total of 63 gives 56.7 and is shown as 56.
    EXPECT_EQ(text("AtlasLabel_dazhejiage", l), std::to_string(static_cast<int>(l->getAllTotal() * 0.9)));
    // The free chest is not for sale (its purchase part is hidden, and its name sells nothing).
    EXPECT_FALSE(shows(engine::ui::UiHelper::findWidgetByTag(l->getChestPanel(), 25)));
    EXPECT_TRUE(shows(engine::ui::UiHelper::findWidgetByTag(l->getChestPanel(), 18)));
    profile->setDiamondNum(500);
    // The button of the opened chest is hidden and cannot be tapped, so its name is passed
    // straight to the handler. The 500 diamonds are more than enough, which leaves the chest's
    // state as the only reason for the refusal.
    l->buttonEvent(nullptr, "Button_buydiamond2", false);
    EXPECT_EQ(diamonds(), 500);
}

// Chest 4 is opened, so the pet for sale lies in chest 1. One diamond below its price is the
// highest balance that must be refused, and both balance and price have to stay as they were.
TEST_F(PassRewardTest, AShortBalanceOpensTheDiamondOfferAndChangesNothing) {
    GamedataUI* profile = GamedataUI::getInstance();
    profile->setLevelTime(5, 1);
    PassReward* l = openLottery();
    ASSERT_NE(l, nullptr);
    openChest(4);
    const int price = l->getChestPrice(0);
    ASSERT_GT(price, 0);
    profile->setDiamondNum(price - 1);
    tapWidget("Button_buydiamond1", l);
    EXPECT_EQ(diamonds(), price - 1);
    EXPECT_EQ(l->getChestPrice(0), price);
    auto* offer = dynamic_cast<PackageLayer*>(l->getChildByTag(PassReward::TagOffer));
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getLocalZOrder(), 100);
    EXPECT_EQ(offer->getKind(), 1);
}

// Chests 2 to 4 are on sale here. A total of 60 + 5 + 2 = 67 would cost 60, the 60.3 being cut to
// a whole number.
TEST_F(PassRewardTest, BuyingAllTakesNinetyPercentCutAndZeroesEveryPrice) {
    GamedataUI* profile = GamedataUI::getInstance();
    profile->setLevelTime(5, 1);
    PassReward* l = openLottery();
    ASSERT_NE(l, nullptr);
    openChest(1);
    const int total = l->getAllTotal();
    EXPECT_EQ(total, l->getChestPrice(1) + l->getChestPrice(2) + l->getChestPrice(3));
    const int cost = static_cast<int>(total * 0.9);
    EXPECT_EQ(text("AtlasLabel_dazhejiage", l), std::to_string(cost));
    // Short by one: the offer, nothing bought.
    profile->setDiamondNum(cost - 1);
    tapWidget("Button_ALL", l);
    EXPECT_NE(l->getChildByTag(PassReward::TagOffer), nullptr);
    EXPECT_EQ(l->getAllTotal(), total);
    // The offer from the refused attempt is removed, so that the second tap meets the lottery
    // again and not the layer on top of it.
    l->removeChildByTag(PassReward::TagOffer, true);
    profile->setDiamondNum(cost + 7);
    const int coinsBefore = coins();
    tapWidget("Button_ALL", l);
    // The 7 diamonds above the cost remain. Chest 4 holds the currency and pays out at once, so
    // two diamonds or 300 coins come on top, depending on its kind. The kind can still be read
    // after the sale, although the price is 0.
    EXPECT_EQ(diamonds(), 7 + (l->getChestKind(3) == 4 ? 2 : 0));
    EXPECT_EQ(coins(), coinsBefore + (l->getChestKind(3) == 2 ? 300 : 0));
    for (int j = 0; j < 4; ++j) EXPECT_EQ(l->getChestPrice(j), 0);
    EXPECT_EQ(text("AtlasLabel_dazhejiage", l), "0");
    EXPECT_EQ(text("AtlasLabel_yuanjia", l), "0");
    EXPECT_EQ(message(), "全部购买成功");
    // A single buy button after that changes nothing.
    const int left = diamonds();
    // Throws away the sounds up to this point, so the count below is for the next tap alone. One
    // click shows that the button still answers although it sells nothing.
    sounds();
    tapWidget("Button_buydiamond2", l);
    EXPECT_EQ(diamonds(), left);
    const std::vector<std::string> calls = sounds();
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const std::string& c) { return c.find("ui_clickbutton.mp3") != std::string::npos; }),
              1);
}

// Closing without opening a chest must not draw a prize. The second tap tests that a closing
// lottery does not start its way out again, which would bring up two clear screens.
TEST_F(PassRewardTest, ClosingBeforeOpeningGrantsNothingAndLeadsOnceToTheClearScreen) {
    GamedataUI* profile = GamedataUI::getInstance();
    profile->setLevelTime(5, 1);
    const int coinsBefore = coins();
    PassReward* l = openLottery();
    ASSERT_NE(l, nullptr);
    tapWidget("Button_passclose", l);
    tapWidget("Button_passclose", l);
    EXPECT_TRUE(l->isClosing());
    // The layout slides up in 0.25 s, then 0.3 s later the clear screen opens.
    frames(32);
    // The slide and the wait make 0.55 s, or 33 frames. At 32 the clear screen must be absent, and
    // two frames later it must be there with the lottery gone.
    EXPECT_EQ(hub()->getChildByTag(ViewWin), nullptr);
    frames(2);
    auto* win = dynamic_cast<WinLayer*>(hub()->getChildByTag(ViewWin));
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(lottery(), nullptr);
    // Another second gives a late second clear screen time to appear. The children are counted
    // because a lookup by tag would not show a duplicate.
    frames(60);
    int wins = 0;
    for (engine::Node* child : hub()->getChildren()) wins += dynamic_cast<WinLayer*>(child) ? 1 : 0;
    EXPECT_EQ(wins, 1);
    // Only the clear screen's payout: the lottery gave nothing.
    EXPECT_EQ(coins(), coinsBefore + 1000 / 200);
    // The level is open even though no chest was touched, because the clear is booked when the
    // lottery is built.
    EXPECT_TRUE(profile->getLv_lock(5));
}

} // namespace
