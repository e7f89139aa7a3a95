// The pet screen: every pet's price, stars, kind and texts through taps, the
// offers it opens, placing pets into the slots of their kinds, the slot
// dialogs when those are full, taking pets out, the menu guide, and the
// screen's own reference when the hub removes it.
#include "collection/PetLayer.h"

#include "collection/PetChangeBossLayer.h"
#include "collection/PetChangeFlyLayer.h"
#include "collection/PetChangeRunLayer.h"
#include "tests/collection/CollectionTestFixture.h"

#include "engine/armature/Armature.h"
#include "engine/core/RefPtr.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;

// The tests act on the GamedataUI singleton and on the node tree together: a press is judged by
// what it leaves in the profile at once, and the pictures are checked after a further frame,
// because the screen redraws on the next one.
class PetLayerTest : public CollectionTestFixture {
protected:
    PetLayerTest() : CollectionTestFixture("pets") {}

    // The base set-up has to come first. A failed ASSERT here ends SetUp, and googletest then
    // skips the test body, so no test runs with an armature file that did not load.
    void SetUp() override {
        CollectionTestFixture::SetUp();
        for (const char* file : {"PetBox", "Chongwutexiao"}) {
            ASSERT_TRUE(engine::ArmatureDataManager::instance().addArmatureFileInfo(std::string(file) + ".ExportJson"));
        }
    }

    // Builds the screen the way the hub shows it, as a child under ViewPet. The 30 frames let the
    // opening movement finish, so positions can be compared exactly, and effects() empties the
    // list of played sounds so that later checks see only their own. If creation fails, null is
    // returned and nothing is added.
    PetLayer* open() {
        PetLayer* built = PetLayer::createLayer();
        if (!built) return nullptr;
        hub->addChild(built, 1, ViewPet);
        frames(30);
        effects();
        return built;
    }

    // Removing the child with cleanup also takes away any offer or dialog still open on the
    // screen. Tests that open a screen per pass must call this before the next open(), or two
    // children would share the ViewPet tag. The pointer is cleared because the node may be gone by
    // then.
    void close() {
        hub->removeChildByTag(ViewPet, true);
        frames(1);
        screen = nullptr;
    }

    engine::Node* named(const std::string& name) { return find(screen->getLayout(), name); }
    // The result only tells whether the tap could be made, not whether a button reacted: taps on
    // unwired buttons below return true as well. Tests therefore check the resulting state too.
    bool press(const std::string& name) { return tap(named(name)); }
    engine::Node* detail(int tag) { return screen->child(PetLayer::TagDetail, tag); }
    // Gives "?" when the label is missing or is another kind of node, so a comparison fails with a
    // readable value instead of dereferencing null.
    std::string label(const char* name) {
        auto* l = dynamic_cast<engine::ui::Label*>(find(screen->child(PetLayer::TagDetail), name));
        return l ? l->getString() : "?";
    }
    // The result is null when no child has the tag or when it is not a PackageLayer. Tests use
    // that null to prove that no offer was opened.
    PackageLayer* offer(int tag) { return dynamic_cast<PackageLayer*>(screen->getChildByTag(tag)); }
    engine::Node* dialog() { return screen->getChildByTag(PetLayer::TagSlotDialog); }

    // Selects a pet through its list button, scrolling the list to its end
    // first (pets 6 to 9 lie beyond the right edge at the start).
    bool select(int pet) {
        // One of the two arrows is pressed for every pet, so the helper works from whichever end
        // the list was left at. Pet 7 after pet 2 scrolls right, and pet 2 after pet 7 scrolls
        // back left.
        if (!press(pet >= 6 ? "Button_RIGHT" : "Button_LEFT")) return false;
        frames(12);
        // Drops the arrow's click sound, so that effects() after select() holds only the sounds of
        // the pet's own button.
        effects();
        // True means that the pet really became the current one, not just that its button was
        // tapped. The selection changes at once, while the details follow a frame later.
        return tap(screen->listButton(pet)) && screen->getCurrentPet() == pet;
    }

    // The pets in the run slots and the fly slots, the counters and the slotted flags.
    static std::string slots() {
        GamedataUI* p = GamedataUI::getInstance();
        // One string covers the whole placement state, so a single comparison also catches side
        // effects. "run 0 1 7 2 fly 4 -1 n 4/1 go 1110100100" reads as four filled run slots, one
        // fly slot holding pet 4 and one empty (-1), counters 4 and 1, and pets 0, 1, 2, 4 and 7
        // flagged as going.
        std::string s = "run";
        for (int i = 0; i < 4; ++i) {
            s += ' ';
            s += std::to_string(p->getPetRunCase(i));
        }
        s += " fly";
        for (int i = 0; i < 2; ++i) {
            s += ' ';
            s += std::to_string(p->getPetFlyCase(i));
        }
        s += " n ";
        s += std::to_string(p->getRunPetNum());
        s += '/';
        s += std::to_string(p->getFlyPetNum());
        s += " go ";
        for (int pet = 0; pet < 10; ++pet) s += p->IsPetGo(pet) ? '1' : '0';
        return s;
    }

    // Writes both lists with -1 for an empty slot, and unlocks and flags each pet placed. It only
    // sets flags and never clears them, so a test that calls it repeatedly must first lock the
    // pets and reset their flags itself.
    static void fill(const int (&run)[4], const int (&fly)[2]) {
        GamedataUI* p = GamedataUI::getInstance();
        int runs = 0;
        int flies = 0;
        for (int i = 0; i < 4; ++i) {
            p->setPetRunCase(i, run[i]);
            if (run[i] >= 0) {
                p->setPetLock(run[i], false);
                p->setIsPetGo(run[i], true);
                ++runs;
            }
        }
        for (int i = 0; i < 2; ++i) {
            p->setPetFlyCase(i, fly[i]);
            if (fly[i] >= 0) {
                p->setPetLock(fly[i], false);
                p->setIsPetGo(fly[i], true);
                // Pets 6 to 9 fit both lists, and this flag records which one holds them: true for
                // the fly slots. The index is the pet id minus 5, so pet 7 uses entry 2. A run
                // slot leaves the flag as it was.
                if (fly[i] >= 6) p->setBossType(fly[i] - 5, true);
                ++flies;
            }
        }
        // The counters are stored apart from the slots, so they must be written to match. For {-1,
        // 2, 0, -1} and {5, 4} they become 2 and 2.
        p->setRunPetNum(runs);
        p->setFlyPetNum(flies);
    }

    // A plain pointer to the node the hub holds, valid from open() until close().
    PetLayer* screen = nullptr;
};

TEST_F(PetLayerTest, AFreshProfileShowsPetZeroLockedWithItsCoinPrice) {
    screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(hub->getChildByTag(ViewPet), screen);
    ASSERT_NE(screen->getChildByTag(PetLayer::TagTopLight), nullptr);
    EXPECT_EQ(screen->getChildByTag(PetLayer::TagTopLight)->getLocalZOrder(), 3);
    EXPECT_EQ(screen->getChildByTag(PetLayer::TagLayout), screen->getLayout());
    EXPECT_EQ(screen->getCurrentPet(), 0);
    // The go panel holds one picture for each state of the current pet: locked, unlocked but in no
    // slot, or placed in a slot. Exactly one of them may be visible.
    EXPECT_TRUE(shown(screen->child(PetLayer::TagGoPanel, PetLayer::TagGoLocked)));
    EXPECT_FALSE(shown(screen->child(PetLayer::TagGoPanel, PetLayer::TagGoOut)));
    EXPECT_FALSE(shown(screen->child(PetLayer::TagGoPanel, PetLayer::TagGoIn)));
    EXPECT_TRUE(shown(detail(PetLayer::TagLockCover)));
    EXPECT_EQ(detail(PetLayer::TagLockCover)->getLocalZOrder(), 2);
    EXPECT_TRUE(shown(named("Image_coin")));
    EXPECT_FALSE(shown(named("Image_diamond")));
    EXPECT_EQ(text(named("AtlasLabel_cost")), "3000");
    EXPECT_EQ(label("Label_Petname"), "胖布丁");
    // The list is clipped, and the arrows have risen into place.
    ASSERT_NE(screen->getPetList(), nullptr);
    EXPECT_TRUE(screen->getPetList()->isClippingEnabled());
    EXPECT_EQ(screen->child(PetLayer::TagList)->getPosition().y, 5);
    for (int pet = 0; pet < 10; ++pet) {
        EXPECT_TRUE(shown(find(screen->listButton(pet), "Image_lock"))) << pet;
        EXPECT_FALSE(shown(find(screen->listButton(pet), "Image_duihao"))) << pet;
    }
    // An empty slot has no pet to select, so its button must not take touches.
    for (int slot = 0; slot < 4; ++slot) EXPECT_FALSE(screen->slotButton(false, slot)->isTouchEnabled()) << slot;
    // The frames wait hidden in the list and slot panels.
    EXPECT_FALSE(shown(screen->child(PetLayer::TagList, PetLayer::TagListFrame)));
    EXPECT_FALSE(shown(screen->child(PetLayer::TagSlots, PetLayer::TagSlotFrame)));
}

// What the screen must show for one pet. The table serves both the drawing test and the buying
// test, so a changed price or text is edited in one place.
struct PetRow {
    int pet;
    int stars;
    const char* kind;
    const char* name;
    const char* ability;
    const char* movement;
    float scale;
    int price;      // 0: only through an offer
    bool coins;
};

// Pets 0 to 3 run, 4 and 5 fly, and 6 to 9 do both; the buying test relies on this split when it
// predicts the slot. Pets 3 and 5 have price 0, so that test skips them and a separate one covers
// their offers.
const PetRow kPetRows[] = {
    {0, 2, "跑", "胖布丁", "得分加10%", "pd", 2, 3000, true},
    {1, 2, "跑", "奇异种子", "每局金币加30%", "miaowazhongzi", 2, 5000, true},
    {2, 3, "跑", "伊贝儿", "对Boss的攻击力翻倍", "yibu", 2, 60, false},
    {3, 5, "跑", "皮卡皮卡", "每局免费使用1次快捷冲刺", "piakqiu", 2, 0, false},
    {4, 3, "飞", "娜菲儿", "终极冲刺加100米", "mnf", 2, 50, false},
    {5, 5, "飞", "优雅花仙", "替死，得分加10%", "yezi", 2, 0, false},
    {6, 4, "跑+飞", "小呆", "所有钱币变成高分HMB", "boss1chong", 2, 120, false},
    {7, 4, "跑+飞", "翼石龙", "全程磁铁，得分加20%", "boss2chong", 2, 120, false},
    {8, 5, "跑+飞", "梦妖", "开局冲刺200米，每局金币加30%", "boss3chong", 2, 140, false},
    {9, 5, "跑+飞", "暗法师", "开局冲刺400米,终极冲刺加300米", "boss4chong", 1.5f, 150, false},
};

TEST_F(PetLayerTest, SelectingAPetRedrawsItsDetailsStarsAndPriceOnTheNextFrame) {
    screen = open();
    // All ten pets go through the same screen, so each pass also proves that the previous pet's
    // animation, name picture, stars and price were cleared away.
    for (const PetRow& r : kPetRows) {
        SCOPED_TRACE(r.pet);
        ASSERT_TRUE(select(r.pet));
        frames(1);
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(shown(detail(PetLayer::TagPetAnimation + i)), i == r.pet) << i;
            EXPECT_EQ(shown(named("Image_name" + std::to_string(i))), i == r.pet) << i;
        }
        auto* animation = dynamic_cast<engine::Armature*>(detail(PetLayer::TagPetAnimation + r.pet));
        ASSERT_NE(animation, nullptr);
        EXPECT_EQ(animation->getAnimation()->getCurrentMovementID(), r.movement);
        EXPECT_FLOAT_EQ(animation->getScale(), r.scale);
        int stars = 0;
        // Counts the visible stars instead of checking each one, so pet 0 must give 2 and pet 3
        // must give 5.
        for (int i = 0; i < 5; ++i) stars += shown(detail(PetLayer::TagFirstStar + i)) ? 1 : 0;
        EXPECT_EQ(stars, r.stars);
        EXPECT_EQ(label("Label_Petname"), r.name);
        EXPECT_EQ(label("Label_pettype"), r.kind);
        EXPECT_EQ(label("Label_buff"), r.ability);
        // With price 0 the number and both currency pictures must be hidden. Otherwise exactly one
        // currency shows: the coin for pets 0 and 1, the diamond for the rest.
        EXPECT_EQ(shown(named("AtlasLabel_cost")), r.price > 0);
        EXPECT_EQ(shown(named("Image_coin")), r.price > 0 && r.coins);
        EXPECT_EQ(shown(named("Image_diamond")), r.price > 0 && !r.coins);
        if (r.price > 0) {
            EXPECT_EQ(text(named("AtlasLabel_cost")), std::to_string(r.price));
        }
    }
}

TEST_F(PetLayerTest, EachPetIsRefusedOneShortOfItsPriceAndUnlockedAndPlacedAtIt) {
    GamedataUI* profile = GamedataUI::getInstance();
    for (const PetRow& r : kPetRows) {
        if (r.price == 0) continue;
        SCOPED_TRACE(r.pet);
        // The profile outlives each pass, and the previous one left a pet unlocked and going.
        // Without this reset the next pass would not start from the all-empty state it compares
        // with.
        for (int pet = 0; pet < 10; ++pet) {
            profile->setPetLock(pet, true);
            profile->setIsPetGo(pet, false);
        }
        fill({-1, -1, -1, -1}, {-1, -1});
        // The currency in use starts one short, and the other gets a small amount of its own, so a
        // charge to the wrong balance would show. Pet 0 starts with 2999 coins and 9 diamonds, pet
        // 2 with 7 coins and 59 diamonds.
        profile->setCoinNum(r.coins ? r.price - 1 : 7);
        profile->setDiamondNum(r.coins ? 9 : r.price - 1);
        screen = open();
        ASSERT_TRUE(select(r.pet));
        effects();

        ASSERT_TRUE(press("Button_Go"));
        ASSERT_NE(offer(PetLayer::TagOffer), nullptr);
        EXPECT_EQ(offer(PetLayer::TagOffer)->getKind(), 41);
        EXPECT_EQ(offer(PetLayer::TagOffer)->getLocalZOrder(), 100);
        EXPECT_TRUE(profile->getPetLock(r.pet));
        EXPECT_EQ(profile->getCoinNum(), r.coins ? r.price - 1 : 7);
        EXPECT_EQ(profile->getDiamondNum(), r.coins ? 9 : r.price - 1);
        // The baselines follow the balances even when nothing is bought.
        EXPECT_EQ(profile->shownCoins, profile->getCoinNum());
        EXPECT_EQ(profile->shownDiamonds, profile->getDiamondNum());
        EXPECT_EQ(slots(), "run -1 -1 -1 -1 fly -1 -1 n 0/0 go 0000000000");
        // The refused offer must be gone before the second press, or the null check after it could
        // not tell an old offer from a new one. Emptying the sounds serves the exact list below in
        // the same way.
        offer(PetLayer::TagOffer)->removeSelf();
        effects();

        // Raises the balance to exactly the price, which must be enough: the purchase goes through
        // and leaves 0.
        if (r.coins) profile->setCoinNum(r.price); else profile->setDiamondNum(r.price);
        ASSERT_TRUE(press("Button_Go"));
        EXPECT_EQ(offer(PetLayer::TagOffer), nullptr);
        EXPECT_EQ(r.coins ? profile->getCoinNum() : profile->getDiamondNum(), 0);
        EXPECT_EQ(r.coins ? profile->getDiamondNum() : profile->getCoinNum(), r.coins ? 9 : 7);
        // The baseline is taken before the charge. For pet 0 it stays at 3000 while the real
        // balance is already 0; for a pet bought with diamonds it is the untouched 7 coins.
        EXPECT_EQ(profile->shownCoins, r.coins ? r.price : 7) << "the top bar shows what was spent";
        EXPECT_THAT(effects(), ElementsAre("ui_clickbutton.mp3", "ui_unlocked.ogg"));
        EXPECT_FALSE(profile->getPetLock(r.pet));
        // Empty slots: the first of the pet's list; pets 6 to 9 go to the run slots first.
        const bool fly = r.pet == 4 || r.pet == 5;
        // The expected flags have a single 1 at the pet's own position, so pet 2 gives 0010000000.
        std::string go(10, '0');
        go[r.pet] = '1';
        EXPECT_EQ(slots(), fly ? "run -1 -1 -1 -1 fly " + std::to_string(r.pet) + " -1 n 0/1 go " + go
                               : "run " + std::to_string(r.pet) + " -1 -1 -1 fly -1 -1 n 1/0 go " + go);
        if (r.pet >= 6) {
            // Having gone into a run slot, the pet must not be marked as being in the fly list, or
            // a later removal would look for it in the wrong place.
            EXPECT_FALSE(profile->getBossType(r.pet - 5));
        }
        frames(1);
        EXPECT_FALSE(shown(detail(PetLayer::TagLockCover)));
        EXPECT_FALSE(shown(find(screen->listButton(r.pet), "Image_lock")));
        EXPECT_TRUE(shown(find(screen->listButton(r.pet), "Image_duihao")));
        EXPECT_TRUE(shown(screen->child(PetLayer::TagGoPanel, PetLayer::TagGoIn)));
        EXPECT_TRUE(shown(find(screen->slotButton(fly, 0), "Image_" + std::to_string(r.pet))));
        close();
    }
}

TEST_F(PetLayerTest, AShortBalanceOpensTheHaohuaPackOnlineAndTheChaozhiPackOffline) {
    // The connection state is set before the screen opens, and the press is on pet 0, selected
    // from the start. The test needs a starting balance below pet 0's 3000 coins, since only a
    // shortage leads to this offer.
    for (bool online : {true, false}) {
        HTTPManager::getInstance()->online = online;
        screen = open();
        ASSERT_TRUE(press("Button_Go"));
        ASSERT_NE(offer(PetLayer::TagOffer), nullptr);
        EXPECT_EQ(offer(PetLayer::TagOffer)->getPanelShown(), online ? "bg2" : "bg_1");
        close();
    }
}

TEST_F(PetLayerTest, LockedPetsThreeAndFiveOpenTheirOffersAndNeverCharge) {
    GamedataUI* profile = GamedataUI::getInstance();
    // Both balances are far above every price in the table, so an offer opened here cannot come
    // from a shortage.
    profile->setCoinNum(99999);
    profile->setDiamondNum(99999);
    struct Case {
        int pet;
        int kind;
        int z;
        int tag;
        const char* panel;
    };
    // The two offers differ in more than their kind: pet 3 shares the tag and order 100 of the
    // shortage offer, while pet 5 has a tag of its own and order 5. Looking under the wrong tag
    // would find null.
    for (const Case& c : {Case{3, 50, 100, PetLayer::TagOffer, "bg_4"}, Case{5, 21, 5, PetLayer::TagYouyaOffer, "bg_3"}}) {
        SCOPED_TRACE(c.pet);
        screen = open();
        ASSERT_TRUE(select(c.pet));
        if (c.pet == 3) {
            // Pet 3 plays its own sound after the click when selected. The exact list works
            // because select() empties the sounds just before tapping the pet.
            EXPECT_THAT(effects(), ElementsAre("ui_clickbutton.mp3", "ui_pikaqiu.ogg"));
        }
        ASSERT_TRUE(press("Button_Go"));
        ASSERT_NE(offer(c.tag), nullptr);
        EXPECT_EQ(offer(c.tag)->getKind(), c.kind);
        EXPECT_EQ(offer(c.tag)->getLocalZOrder(), c.z);
        EXPECT_EQ(offer(c.tag)->getPanelShown(), c.panel);
        EXPECT_TRUE(profile->getPetLock(c.pet));
        EXPECT_EQ(profile->getCoinNum(), 99999);
        EXPECT_EQ(profile->getDiamondNum(), 99999);
        close();
    }
}

TEST_F(PetLayerTest, APetForAFullListOpensItsSlotDialogAfterTheUnlock) {
    GamedataUI* profile = GamedataUI::getInstance();
    struct Case {
        int pet;
        int run[4];
        int fly[2];
        const char* dialog;
    };
    // Each case fills just what its pet could use. Pet 4 gets the dialog although all run slots
    // are empty, because it only flies. Pet 8 fits both lists, so all six slots must be taken
    // before it is asked.
    const Case cases[] = {
        {1, {0, 2, 3, 6}, {-1, -1}, "PetChangeRunLayer"},
        {4, {-1, -1, -1, -1}, {5, 7}, "PetChangeFlyLayer"},
        {8, {0, 1, 2, 3}, {4, 5}, "PetChangeBossLayer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        for (int pet = 0; pet < 10; ++pet) {
            profile->setPetLock(pet, true);
            profile->setIsPetGo(pet, false);
        }
        fill(c.run, c.fly);
        // 5000 coins are exactly pet 1's price and 140 diamonds exactly pet 8's. Pet 4 costs 50
        // diamonds, which leaves the 90 expected below.
        profile->setCoinNum(5000);
        profile->setDiamondNum(140);
        const std::string before = slots();
        screen = open();
        ASSERT_TRUE(select(c.pet));
        ASSERT_TRUE(press("Button_Go"));
        // Charged at once, then the dialog: the slots wait for its choice.
        EXPECT_FALSE(profile->getPetLock(c.pet));
        EXPECT_EQ(c.pet == 1 ? profile->getCoinNum() : profile->getDiamondNum(), c.pet == 4 ? 90 : 0);
        ASSERT_NE(dialog(), nullptr);
        EXPECT_EQ(dialog()->getClassName(), c.dialog);
        EXPECT_EQ(dialog()->getLocalZOrder(), 5);
        EXPECT_EQ(slots(), before);

        // While it is open the screen's buttons do not react.
        frames(30);
        // Taps another pet that is in view: 9 when the list was scrolled to its end for pet 8,
        // otherwise 2. The tap itself succeeds, so the unchanged current pet is the proof that the
        // screen ignored it.
        ASSERT_TRUE(tap(screen->listButton(c.pet == 8 ? 9 : 2)));
        EXPECT_EQ(screen->getCurrentPet(), c.pet);
        ASSERT_TRUE(tap(find(dialog(), "Button_quxiao")));
        // Closing takes time, so the dialog leaves the tree only after some frames.
        frames(40);
        EXPECT_EQ(dialog(), nullptr);
        EXPECT_EQ(slots(), before);
        // Cancelling the placement does not undo the purchase: the pet stays unlocked but goes
        // nowhere.
        EXPECT_FALSE(profile->getPetLock(c.pet));
        EXPECT_FALSE(profile->IsPetGo(c.pet));
        close();
    }
}

TEST_F(PetLayerTest, PetsSixToNineTakeARunSlotFirstThenAFlySlotAndLeaveTheListTheyWentInto) {
    GamedataUI* profile = GamedataUI::getInstance();
    // The gaps are run slot 2 and fly slot 1, with the counters at 3 and 1. Pet 7 could use
    // either, so where it lands shows which list is tried first.
    fill({0, 1, -1, 2}, {4, -1});
    profile->setPetLock(7, false);
    screen = open();
    ASSERT_TRUE(select(7));
    ASSERT_TRUE(press("Button_Go"));
    EXPECT_EQ(slots(), "run 0 1 7 2 fly 4 -1 n 4/1 go 1110100100");
    EXPECT_FALSE(profile->getBossType(2));
    ASSERT_TRUE(press("Button_Go"));
    // Taking the pet out leaves a gap in slot 2; the pet in slot 3 does not move up.
    EXPECT_EQ(slots(), "run 0 1 -1 2 fly 4 -1 n 3/1 go 1110100000");

    // With the run slots full it goes into the free fly slot.
    profile->setPetRunCase(2, 3);
    profile->setRunPetNum(4);
    profile->setPetLock(3, false);
    profile->setIsPetGo(3, true);
    ASSERT_TRUE(press("Button_Go"));
    EXPECT_EQ(slots(), "run 0 1 3 2 fly 4 7 n 4/2 go 1111100100");
    EXPECT_TRUE(profile->getBossType(2));
    frames(1);
    EXPECT_TRUE(shown(find(screen->slotButton(true, 1), "Image_7")));
    ASSERT_TRUE(press("Button_Go"));
    // With the flag true, the removal must empty fly slot 1 and leave all four run slots alone.
    EXPECT_EQ(slots(), "run 0 1 3 2 fly 4 -1 n 4/1 go 1111100000");
}

TEST_F(PetLayerTest, TakingAPetOutEmptiesItsSlotAndItsCheckMark) {
    // The pets stand in slots that differ from their ids, pet 0 in run slot 2 and pet 4 in fly
    // slot 1, so mixing up a slot index with a pet id would show.
    fill({-1, 2, 0, -1}, {5, 4});
    screen = open();
    EXPECT_TRUE(shown(find(screen->listButton(0), "Image_duihao")));
    // Pet 0 is current when the screen opens, so this press needs no selection first.
    ASSERT_TRUE(press("Button_Go"));
    EXPECT_EQ(slots(), "run -1 2 -1 -1 fly 5 4 n 1/2 go 0010110000");
    ASSERT_TRUE(select(4));
    ASSERT_TRUE(press("Button_Go"));
    EXPECT_EQ(slots(), "run -1 2 -1 -1 fly 5 -1 n 1/1 go 0010010000");
    frames(1);
    EXPECT_FALSE(shown(find(screen->listButton(0), "Image_duihao")));
    EXPECT_FALSE(shown(find(screen->listButton(4), "Image_duihao")));
    EXPECT_TRUE(shown(screen->child(PetLayer::TagGoPanel, PetLayer::TagGoOut)));
    for (int pet = 0; pet < 10; ++pet) EXPECT_FALSE(shown(find(screen->slotButton(true, 1), "Image_" + std::to_string(pet))));
    // Back in: the lowest free slot.
    ASSERT_TRUE(press("Button_Go"));
    // Fly slot 0 still holds pet 5, so the lowest free one is slot 1, where pet 4 was before.
    EXPECT_EQ(slots(), "run -1 2 -1 -1 fly 5 4 n 1/2 go 0010110000");
}

TEST_F(PetLayerTest, AFilledSlotButtonSelectsItsPetAndFramesTheSlotAnEmptyOneCannotBePressed) {
    fill({-1, 2, -1, -1}, {-1, 5});
    screen = open();
    EXPECT_FALSE(screen->slotButton(false, 0)->isTouchEnabled());
    EXPECT_TRUE(screen->slotButton(false, 1)->isTouchEnabled());
    EXPECT_FALSE(screen->slotButton(true, 0)->isTouchEnabled());
    EXPECT_TRUE(screen->slotButton(true, 1)->isTouchEnabled());
    // The result is left unchecked because the button takes no touches; only the unchanged
    // selection matters.
    tap(screen->slotButton(false, 0));
    EXPECT_EQ(screen->getCurrentPet(), 0);

    // One frame node serves both the run and the fly slots and is moved on each tap, so this
    // pointer stays good for the later checks. Its offset differs by list: 18 and -10 from a run
    // button, 12 and -6 from a fly button.
    engine::Node* frame = screen->child(PetLayer::TagSlots, PetLayer::TagSlotFrame);
    ASSERT_TRUE(tap(screen->slotButton(false, 1)));
    EXPECT_EQ(screen->getCurrentPet(), 2);
    ASSERT_TRUE(shown(frame));
    const engine::Vec2 run = screen->slotButton(false, 1)->getPosition();
    EXPECT_EQ(frame->getPosition(), (engine::Vec2{run.x + 18, run.y - 10}));
    ASSERT_TRUE(tap(screen->slotButton(true, 1)));
    EXPECT_EQ(screen->getCurrentPet(), 5);
    const engine::Vec2 fly = screen->slotButton(true, 1)->getPosition();
    EXPECT_EQ(frame->getPosition(), (engine::Vec2{fly.x + 12, fly.y - 6}));

    // A list button moves the frame to the list.
    ASSERT_TRUE(select(4));
    EXPECT_FALSE(shown(frame));
    engine::Node* listFrame = screen->child(PetLayer::TagList, PetLayer::TagListFrame);
    ASSERT_TRUE(shown(listFrame));
    const engine::Vec2 b = screen->listButton(4)->getPosition();
    EXPECT_EQ(listFrame->getPosition(), (engine::Vec2{b.x + 9, b.y - 5}));
}

TEST_F(PetLayerTest, ADamagedSaveIsDrawnAndPlacedWithoutHarm) {
    GamedataUI* profile = GamedataUI::getInstance();
    // A slot holding no pet id, and a run counter that says there is room
    // while every run slot is taken.
    profile->setPetRunCase(0, 42);
    for (int slot = 1; slot < 4; ++slot) profile->setPetRunCase(slot, slot);
    profile->setRunPetNum(2);
    profile->setPetLock(0, false);
    screen = open();
    // 42 names no pet, so the slot counts as having nothing to select.
    EXPECT_FALSE(screen->slotButton(false, 0)->isTouchEnabled());
    ASSERT_TRUE(press("Button_Go"));
    // The id is unknown, but the slot is not empty (-1) either, so it must not be overwritten.
    // With 1, 2 and 3 in the others, pet 0 finds no place, and neither its flag nor the counter
    // may change.
    EXPECT_EQ(profile->getPetRunCase(0), 42);
    EXPECT_FALSE(profile->IsPetGo(0));
    EXPECT_EQ(profile->getRunPetNum(), 2);
    EXPECT_EQ(dialog(), nullptr);
    frames(1);
    EXPECT_EQ(screen->getCurrentPet(), 0);
}

TEST_F(PetLayerTest, TheMenuGuideWiresOnlyPetZeroAndGoAndEndsOnTheReturnButton) {
    GamedataUI* profile = GamedataUI::getInstance();
    // Both values must be set before open(), because the guide and its reduced wiring are put in
    // place while the screen is built. Pet 0 is unlocked so that the guide's press on go places it
    // instead of buying it.
    profile->teachGuide = true;
    profile->setPetLock(0, false);
    screen = open();
    // Half of the visible height beyond 480, which keeps the guide's positions on the centred
    // layout. At a height of 560 it is 40, and the first pointer sits at (115, 95).
    const float y = (engine::Director::instance().getVisibleSize().height - 480) / 2;
    EXPECT_EQ(screen->getGuideStep(), 1);
    ASSERT_NE(screen->getChildByTag(PetLayer::TagTeach1), nullptr);
    EXPECT_EQ(screen->getChildByTag(PetLayer::TagTeach1 + 100000)->getPosition(), (engine::Vec2{115, y + 55}));
    engine::Node* picture = screen->getChildByTag(PetLayer::TagGuidePicture);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getLocalZOrder(), 10000);
    EXPECT_FLOAT_EQ(picture->getScale(), 0.5f);
    auto* line = dynamic_cast<engine::ui::Label*>(picture->getChildByTag(PetLayer::TagGuideLabel));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->getString(), "这是胖丁，点一下看看他！");
    EXPECT_EQ(screen->getPetList()->getDirection(), engine::ui::ScrollDirection::Vertical);
    auto* go = dynamic_cast<engine::ui::Widget*>(named("Button_Go"));
    EXPECT_FALSE(go->isTouchEnabled());
    engine::Node* bar = screen->getChildByTag(PetLayer::TagTopLight);
    auto* back = dynamic_cast<engine::ui::Widget*>(bar->getChildByTag(101)->getChildByTag(6)->getChildByTag(7));
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->isTouchEnabled());

    // Other list buttons are not wired while the guide runs.
    ASSERT_TRUE(tap(screen->listButton(1)));
    EXPECT_EQ(screen->getCurrentPet(), 0);

    // The guide moves on by swapping what can be touched: pet 0's button goes dead, go comes
    // alive, and the first marker is replaced by the second. The label node stays the same and
    // only its text changes.
    ASSERT_TRUE(tap(screen->listButton(0)));
    EXPECT_EQ(screen->getGuideStep(), 2);
    EXPECT_EQ(screen->getChildByTag(PetLayer::TagTeach1), nullptr);
    ASSERT_NE(screen->getChildByTag(PetLayer::TagTeach2), nullptr);
    EXPECT_EQ(line->getString(), "胖丁已经解锁，让他出击吧!");
    EXPECT_TRUE(go->isTouchEnabled());
    EXPECT_FALSE(screen->listButton(0)->isTouchEnabled());

    ASSERT_TRUE(press("Button_Go"));
    EXPECT_EQ(screen->getGuideStep(), 3);
    // The flag falls with the press on go, not when the player returns, so the guide counts as
    // done from here on.
    EXPECT_FALSE(profile->teachGuide);
    ASSERT_NE(screen->getChildByTag(PetLayer::TagTeach3), nullptr);
    // A negative horizontal scale mirrors the pointer, here at 0.8 of its size.
    EXPECT_FLOAT_EQ(screen->getChildByTag(PetLayer::TagTeach3 + 10000)->getScaleX(), -0.8f);
    EXPECT_EQ(line->getString(), "返回大地图,继续挑战吧!");
    EXPECT_TRUE(back->isTouchEnabled());
    EXPECT_FALSE(go->isTouchEnabled());
    // The same press put pet 0 into the first free run slot.
    EXPECT_EQ(slots(), "run 0 -1 -1 -1 fly -1 -1 n 1/0 go 1000000000");
    // The rest of this build's buttons stay unwired.
    ASSERT_TRUE(tap(screen->listButton(2)));
    EXPECT_EQ(screen->getCurrentPet(), 0);
}

TEST_F(PetLayerTest, TheHubsRemovalGivesBackTheScreensAndItsDialogsOwnReferences) {
    fill({0, 1, 2, 3}, {4, 5});
    GamedataUI::getInstance()->setPetLock(6, false);
    screen = open();
    // A weak reference does not keep its node alive, and get() gives null once the node is
    // destroyed, so it can be asked safely after close().
    engine::WeakRef<PetLayer> weakScreen(screen);
    // The screen holds a reference to itself besides the hub's. Unless removal gives that one back
    // too, the count never reaches zero and the node stays alive.
    EXPECT_TRUE(screen->holdsOwnReference());
    // Every slot is full: pet 6's dialog, left open.
    ASSERT_TRUE(select(6));
    ASSERT_TRUE(press("Button_Go"));
    ASSERT_NE(dialog(), nullptr);
    // The dialog is deliberately not closed: its own reference has to be released through the
    // removal of its parent, not through its buttons.
    engine::WeakRef<engine::Node> weakDialog(dialog());
    close();
    frames(1);
    EXPECT_EQ(weakScreen.get(), nullptr);
    EXPECT_EQ(weakDialog.get(), nullptr);
}

} // namespace
