/*
 * Checks what GamedataUI::Gift grants for a pack number: diamonds for 1 to 4, a pet for 5 and 6,
 * bundles of goods for 7 and 8, and only the sound and the cost-money flag for the other numbers
 * tried. Many tests take a snapshot with goods(), call Gift and compare a new snapshot with the
 * old one plus the expected changes, so an unexpected change fails too. Sounds and server reports
 * are read from the logs of the audio engine and the HTTP client. Pack 6 also goes through a hook
 * and a hub pointer kept in the profile.
 */
#include "tests/app/GamedataUITestFixture.h"

#include "app/StartSceneNEW.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/network/HttpClient.h"
#include "engine/scene/Director.h"
#include "online/HTTPManager.h"

#include <algorithm>
#include <string>
#include <vector>

using engine::SettingsStore;

namespace {

class GamedataUIGiftTest : public GamedataUITest {
protected:
    void SetUp() override {
        GamedataUITest::SetUp();
        engine::Director::instance().reset();
        engine::AudioEngine::instance().reset();
        // Throws away requests logged before this test, so that they are not counted as its own.
        engine::HttpClient::instance().takeSentLog();
        // As in the game, where it exists from launch: the server client hooks
        // the VIP report into the profile when it is created.
        HTTPManager::getInstance();
        // Effects play only while the switch is on.
        profile()->setYinXiao(true);
    }
    void TearDown() override {
        engine::HttpClient::instance().shutdown();
        engine::Director::instance().reset();
        GamedataUITest::TearDown();
    }

    // Times the purchase sound was played since the last call.
    static int purchaseSounds() {
        int n = 0;
        for (const std::string& line : engine::AudioEngine::instance().takeCallLog()) {
            // Both parts must match, because a preload names the same kind of file; its text,
            // preloadEffect, does not contain playEffect and is not counted.
            if (line.find("ui_buy_success.mp3") != std::string::npos && line.find("playEffect") != std::string::npos) ++n;
        }
        return n;
    }

    // Keeps the monthly-card requests and discards the rest of the log. As the log is emptied, a
    // call can also serve just to forget earlier reports.
    static std::vector<std::string> vipReports() {
        std::vector<std::string> out;
        for (const std::string& line : engine::HttpClient::instance().takeSentLog()) {
            if (line.find("/Mirvash/Player/AddVipMonthCard?") != std::string::npos) out.push_back(line);
        }
        return out;
    }

    // Every value a pack may change, to compare whole profiles.
    struct Goods {
        int diamonds, coins, lives, relay, shield, helpers, quick, ultimate, gift1, gift2;
        bool role2Locked, role3Locked;
        // The defaulted comparison covers every field, so a field added later is checked without
        // further work.
        bool operator==(const Goods&) const = default;
    };
    // The values fill Goods by position, and two swapped numbers would still compile, so their
    // order must follow the declaration.
    static Goods goods() {
        GamedataUI* g = profile();
        return {g->getDiamondNum(),
                g->getCoinNum(),
                g->getLifeNum(),
                g->getPropNum(PropLifeRelay),
                g->getPropNum(PropShield),
                g->getPropNum(PropPetHelpers),
                g->getPropNum(PropQuickSprint),
                g->getPropNum(PropUltimateSprint),
                g->getGiftNum(1),
                g->getGiftNum(2),
                g->Is_Role_Ride_Lock(Role2),
                g->Is_Role_Ride_Lock(Role3)};
    }
};

} // namespace

TEST_F(GamedataUIGiftTest, DiamondPacks) {
    struct Row {
        int pack;
        int diamonds;
    };
    const Row rows[] = {{1, 60}, {2, 110}, {3, 255}, {4, 400}};
    for (const Row& r : rows) {
        // Starting from 7 tells adding from setting: pack 1 must end on 67. The flag is cleared so
        // that a true afterwards can only come from the grant.
        profile()->setDiamondNum(7);
        profile()->setCostMoney(false);
        Goods before = goods();
        profile()->Gift(r.pack, 0);
        Goods want = before;
        want.diamonds = 7 + r.diamonds;
        EXPECT_EQ(goods(), want) << "pack " << r.pack;
        EXPECT_TRUE(profile()->isCostMoney()) << "pack " << r.pack;
        EXPECT_EQ(purchaseSounds(), 1) << "pack " << r.pack;
    }
    EXPECT_TRUE(vipReports().empty());
}

TEST_F(GamedataUIGiftTest, SamePackTwiceGrantsTwice) {
    profile()->Gift(1, 0);
    // An earlier purchase of the same pack does not block the next one: 60 + 60 = 120, with the
    // sound played each time.
    profile()->Gift(1, 0);
    EXPECT_EQ(profile()->getDiamondNum(), 120);
    EXPECT_EQ(purchaseSounds(), 2);
}

TEST_F(GamedataUIGiftTest, OtherPackNumbersOnlyPlayTheSoundAndSetTheFlag) {
    for (int pack : {0, 9, -1, 100}) {
        // This also puts the flag's key into the store before the keys are counted, so when Gift
        // sets the flag it changes a value and adds no key.
        profile()->setCostMoney(false);
        Goods before = goods();
        size_t keys = SettingsStore::instance().size();
        profile()->Gift(pack, 3);
        EXPECT_EQ(goods(), before) << pack;
        EXPECT_TRUE(profile()->isCostMoney()) << pack;
        EXPECT_EQ(purchaseSounds(), 1) << pack;
        EXPECT_EQ(SettingsStore::instance().size(), keys) << pack;
    }
    SettingsStore::Entry e;
    // Looks into the store directly, past the profile's getter, to show that the flag is kept
    // under this key. ASSERT is used because e says nothing if the lookup fails.
    ASSERT_TRUE(SettingsStore::instance().lookup("COST_MONEY", e));
    EXPECT_TRUE(e.b);
}

TEST_F(GamedataUIGiftTest, SilentWhileEffectsAreOff) {
    profile()->setYinXiao(false);
    // The switch holds back the sound only; the 110 diamonds are granted all the same.
    profile()->Gift(2, 0);
    EXPECT_EQ(purchaseSounds(), 0);
    EXPECT_EQ(profile()->getDiamondNum(), 110);
}

TEST_F(GamedataUIGiftTest, Pet5PackFillsTheFirstEmptyFlySlot) {
    struct Row {
        const char* name;
        bool locked;
        int flyNum, slot0, slot1;
        int flyNumAfter, slot0After, slot1After;
        bool goAfter;
    };
    // A slot of -1 is empty. The count decides whether the pet is marked to go and counted up, the
    // slots decide only where it is put, which is why the last row reaches 2 with both slots
    // unchanged.
    const Row rows[] = {
        {"both empty", true, 0, -1, -1, 1, 5, -1, true},
        {"first taken", true, 1, 4, -1, 2, 4, 5, true},
        {"second taken", true, 1, -1, 6, 2, 5, 6, true},
        {"both filled", true, 2, 4, 6, 2, 4, 6, false},
        {"already unlocked", false, 0, -1, -1, 0, -1, -1, false},
        // A count that disagrees with the slots is still counted up, as the slot screens expect.
        {"count 1, slots full", true, 1, 4, 6, 2, 4, 6, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        GamedataUI* g = profile();
        // The rows share one profile, so everything a row depends on is set anew, including the go
        // mark that the row before may have left.
        g->setPetLock(5, r.locked);
        g->setIsPetGo(5, false);
        g->setFlyPetNum(r.flyNum);
        g->setPetFlyCase(0, r.slot0);
        g->setPetFlyCase(1, r.slot1);
        Goods before = goods();
        g->Gift(5, 0);
        // The pet is unlocked even when there is no room for it to go along.
        EXPECT_FALSE(g->getPetLock(5));
        // For a pet that was unlocked before, the placing is skipped altogether, even with both
        // slots empty.
        EXPECT_EQ(g->IsPetGo(5), r.goAfter);
        EXPECT_EQ(g->getFlyPetNum(), r.flyNumAfter);
        EXPECT_EQ(g->getPetFlyCase(0), r.slot0After);
        EXPECT_EQ(g->getPetFlyCase(1), r.slot1After);
        EXPECT_EQ(goods(), before);
        // Pet 3 and the run slots are pack 6's.
        EXPECT_TRUE(g->getPetLock(3));
        EXPECT_EQ(g->getRunPetNum(), 0);
    }
    EXPECT_TRUE(vipReports().empty());
}

TEST_F(GamedataUIGiftTest, VipPackReportsTheCardAndFillsTheFirstEmptyRunSlot) {
    struct Row {
        const char* name;
        bool locked;
        int runNum;
        int slots[4];
        int runNumAfter;
        int slotsAfter[4];
        bool goAfter;
    };
    // Pet 3 takes the first -1, so a gap is filled before a later free slot: {0, -1, 2, -1}
    // becomes {0, 3, 2, -1}. With four slots taken the pet is unlocked, but count, slots and go
    // mark stay as they were.
    const Row rows[] = {
        {"all empty", true, 0, {-1, -1, -1, -1}, 1, {3, -1, -1, -1}, true},
        {"gap in the middle", true, 2, {0, -1, 2, -1}, 3, {0, 3, 2, -1}, true},
        {"last free", true, 3, {0, 1, 2, -1}, 4, {0, 1, 2, 3}, true},
        {"all filled", true, 4, {0, 1, 2, 7}, 4, {0, 1, 2, 7}, false},
        {"already unlocked", false, 1, {0, -1, -1, -1}, 1, {0, -1, -1, -1}, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        GamedataUI* g = profile();
        g->setPetLock(3, r.locked);
        g->setIsPetGo(3, false);
        g->setRunPetNum(r.runNum);
        for (int s = 0; s < 4; ++s) g->setPetRunCase(s, r.slots[s]);
        // These rows run without a hub, so the grant has to manage with a null pointer.
        ASSERT_EQ(g->hubScene, nullptr);
        g->Gift(6, 0);
        EXPECT_FALSE(g->getPetLock(3));
        EXPECT_EQ(g->IsPetGo(3), r.goAfter);
        EXPECT_EQ(g->getRunPetNum(), r.runNumAfter);
        for (int s = 0; s < 4; ++s) EXPECT_EQ(g->getPetRunCase(s), r.slotsAfter[s]) << "slot " << s;
        // The card is reported every time, also for a pet that was already unlocked.
        EXPECT_EQ(vipReports().size(), 1u);
        EXPECT_TRUE(g->getPetLock(5));
    }
}

TEST_F(GamedataUIGiftTest, VipPackOpensTheDailyPanelOnTheLiveHub) {
    GamedataUI* g = profile();
    // A hub that opens no first view of its own.
    g->firstTitleOfLaunch = true;
    g->quitFromPause = true;
    StartSceneNEW* hub = StartSceneNEW::create();
    ASSERT_NE(hub, nullptr);
    // Creating the hub enters it in the profile, which is where the grant finds it.
    ASSERT_EQ(g->hubScene, hub);
    EXPECT_FALSE(hub->isScheduled("addvipget"));
    g->Gift(6, 0);
    // The grant only schedules this callback on the hub. No frame is stepped here, so the callback
    // itself does not run.
    EXPECT_TRUE(hub->isScheduled("addvipget"));
    // The hub is gone with the pool and took the pointer with it; the next grant
    // reports the card and touches no hub.
    engine::AutoreleasePool::instance().drain();
    // The pointer in the profile is cleared, but the local hub still holds the old address and
    // must not be used from here on.
    EXPECT_EQ(g->hubScene, nullptr);
    // Forgets the report of the first grant, so that the count below is that of the second alone.
    vipReports();
    g->Gift(6, 0);
    EXPECT_EQ(vipReports().size(), 1u);
    g->firstTitleOfLaunch = true;
    g->quitFromPause = false;
}

TEST_F(GamedataUIGiftTest, VipPackWithoutTheServerClientsHookStillGrantsThePet) {
    GamedataUI* g = profile();
    // A moved-from function has an unspecified value, so the hook is then set to null explicitly.
    // It is put back at the end for the tests that follow; the checks in between are EXPECTs, so a
    // failure does not skip that.
    std::function<void()> hook = std::move(g->reportVipCard);
    g->reportVipCard = nullptr;
    g->setPetLock(3, true);
    g->Gift(6, 0);
    EXPECT_FALSE(g->getPetLock(3));
    EXPECT_TRUE(vipReports().empty());
    g->reportVipCard = std::move(hook);
}

TEST_F(GamedataUIGiftTest, ValuePackAddsItsGoodsWhereverItWasTaken) {
    GamedataUI* g = profile();
    // Each item starts from a different number, so goods credited to the wrong item would be
    // noticed.
    g->setDiamondNum(1);
    g->setCoinNum(2);
    g->setLifeNum(3);
    g->setPropNum(PropLifeRelay, 4);
    g->setPropNum(PropShield, 5);
    g->setPropNum(PropPetHelpers, 6);
    g->setPropNum(PropQuickSprint, 7);
    g->setPropNum(PropUltimateSprint, 8);
    g->setGiftNum(1, 1);
    // The fail screen (3, 4), the sprint offer (8), the tally (20, 21) and the
    // shop run their own follow-ups; the grant is the same from every place.
    int n = 0;
    for (int place : {0, 3, 4, 8, 20, 21, 99}) {
        SCOPED_TRACE(place);
        g->buyPlace = place;
        // The snapshot is taken anew in each round, because the goods pile up: after the seven
        // places there are 2 + 7 * 2500 = 17502 coins.
        Goods before = goods();
        g->Gift(7, 0);
        Goods want = before;
        want.diamonds += 100;
        want.coins += 2500;
        want.lives += 5;
        want.relay += 2;
        want.shield += 2;
        want.helpers += 1;
        want.gift1 += 1;
        EXPECT_EQ(goods(), want);
        // SetUp reset the Director and no scene was run since, so a scene opened by the grant
        // would show here.
        EXPECT_EQ(engine::Director::instance().getRunningScene(), nullptr);
        ++n;
    }
    EXPECT_EQ(g->getGiftNum(1), 1 + n);
    EXPECT_EQ(g->getPropNum(PropQuickSprint), 7);
    EXPECT_EQ(g->getPropNum(PropUltimateSprint), 8);
    // The log was not read inside the loop, so it holds one sound for each place.
    EXPECT_EQ(purchaseSounds(), n);
}

TEST_F(GamedataUIGiftTest, DeluxePackUnlocksTheSecondThenTheThirdCharacter) {
    GamedataUI* g = profile();
    struct Grant {
        bool role2Locked, role3Locked;
    };
    // The locks as they stand after each grant: the first opens Role2, the second Role3, and the
    // third finds both open and adds only goods.
    const Grant grants[] = {{false, true}, {false, false}, {false, false}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        // The place changes from grant to grant, 2, 8 and then 19, to show that it has no say in
        // the unlocking.
        g->buyPlace = i == 0 ? 2 : (i == 1 ? 8 : 19);
        Goods before = goods();
        g->Gift(8, 0);
        Goods want = before;
        want.diamonds += 300;
        want.coins += 8888;
        want.lives += 10;
        want.relay += 5;
        want.shield += 10;
        want.helpers += 5;
        // Gift number 2 counts the grants of pack 8, and its value before a grant picks the
        // character to unlock; number 1 counts those of pack 7.
        want.gift2 += 1;
        want.role2Locked = grants[i].role2Locked;
        want.role3Locked = grants[i].role3Locked;
        EXPECT_EQ(goods(), want);
    }
    EXPECT_EQ(g->getGiftNum(2), 3);
    EXPECT_EQ(g->getGiftNum(1), 0);
    // The first character and the mounts are not the pack's.
    EXPECT_TRUE(g->Is_Role_Ride_Lock(Role1));
    for (int id = Ride1; id <= Ride3; ++id) EXPECT_TRUE(g->Is_Role_Ride_Lock(id)) << id;
}

TEST_F(GamedataUIGiftTest, ThirdCharacterWaitsForTheSecondGrant) {
    GamedataUI* g = profile();
    // The count decides, not which character is locked.
    g->setGiftNum(2, 1);
    // One grant is already on record, so this one acts as the second and passes over Role2,
    // although that character is still locked.
    g->Gift(8, 0);
    EXPECT_TRUE(g->Is_Role_Ride_Lock(Role2));
    EXPECT_FALSE(g->Is_Role_Ride_Lock(Role3));
    EXPECT_EQ(g->getGiftNum(2), 2);
}

TEST_F(GamedataUIGiftTest, GrantsSurviveAReopen) {
    profile()->Gift(7, 0);
    profile()->Gift(8, 0);
    profile()->Gift(5, 0);
    // The numbers below are sums of the two bundles: 100 + 300 diamonds, 2500 + 8888 = 11388
    // coins, 5 + 10 lives, and 2 + 5, 2 + 10 and 1 + 5 props. Pack 5 adds its pet in the first fly
    // slot.
    reopen();
    EXPECT_EQ(profile()->getDiamondNum(), 400);
    EXPECT_EQ(profile()->getCoinNum(), 11388);
    EXPECT_EQ(profile()->getLifeNum(), 15);
    EXPECT_EQ(profile()->getPropNum(PropLifeRelay), 7);
    EXPECT_EQ(profile()->getPropNum(PropShield), 12);
    EXPECT_EQ(profile()->getPropNum(PropPetHelpers), 6);
    EXPECT_EQ(profile()->getPetFlyCase(0), 5);
    EXPECT_TRUE(profile()->isCostMoney());
}

TEST_F(GamedataUIGiftTest, HugeBalancesDoNotOverflow) {
    // Both balances are closer to the int limit of 2147483647 than the pack is large: 3647 below
    // it with 8888 coins to come, and 47 below it with 300 diamonds. The sums must stop at the
    // limit and not wrap to negative numbers.
    profile()->setCoinNum(2147480000);
    profile()->setDiamondNum(2147483600);
    profile()->Gift(8, 0);
    EXPECT_EQ(profile()->getCoinNum(), 2147483647);
    EXPECT_EQ(profile()->getDiamondNum(), 2147483647);
}
