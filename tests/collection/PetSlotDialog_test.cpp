// The three pet slot dialogs: what they show, the slot the player picks (the
// last pick counts, the first slot of the list without one), the swap on OK
// with the counters kept, cancel, and the list kept for pets 6 to 9.
#include "collection/PetSlotDialog.h"

#include "collection/PetChangeBossLayer.h"
#include "collection/PetChangeFlyLayer.h"
#include "collection/PetChangeRunLayer.h"
#include "collection/PetLayer.h"
#include "tests/collection/CollectionTestFixture.h"

#include "engine/render/ColorLayer.h"

#include <functional>

namespace {

// The dialogs are tested without the pet screen behind them, so each test first writes the profile
// that the screen would have left. The hub holds each dialog, and the plain pointers are valid
// only until it has closed.
class PetSlotDialogTest : public CollectionTestFixture {
protected:
    PetSlotDialogTest() : CollectionTestFixture("petslots") {}

    void SetUp() override {
        CollectionTestFixture::SetUp();
        for (const char* file : {"PetBox", "Chongwutexiao"}) {
            ASSERT_TRUE(engine::ArmatureDataManager::instance().addArmatureFileInfo(std::string(file) + ".ExportJson"));
        }
    }

    // The slots as the pet screen would have left them: every pet in one is unlocked and going.
    static void fill(const int (&run)[4], const int (&fly)[2]) {
        GamedataUI* p = GamedataUI::getInstance();
        // Clears every flag first, so this can be called again within a test and pets from an
        // earlier call do not remain marked as going.
        for (int pet = 0; pet < 10; ++pet) p->setIsPetGo(pet, false);
        for (int i = 0; i < 4; ++i) {
            // Every run entry must be a real pet id, because it is used directly as an index. The
            // dialogs under test open only when the lists their pet can use are full, so no empty
            // run slot is needed.
            p->setPetRunCase(i, run[i]);
            p->setPetLock(run[i], false);
            p->setIsPetGo(run[i], true);
        }
        for (int i = 0; i < 2; ++i) {
            p->setPetFlyCase(i, fly[i]);
            // A fly slot may be empty: -1 is stored, but there is no pet to unlock or flag.
            if (fly[i] < 0) continue;
            p->setPetLock(fly[i], false);
            p->setIsPetGo(fly[i], true);
        }
        p->setRunPetNum(4);
        // Looks at the second slot first, so a lone flying pet must stand in slot 0. {5, 7} gives
        // 2, {5, -1} gives 1 and {-1, -1} gives 0.
        p->setFlyPetNum(fly[1] >= 0 ? 2 : fly[0] >= 0 ? 1 : 0);
    }

    static std::string slots() {
        GamedataUI* p = GamedataUI::getInstance();
        // The same layout as in the pet screen's tests: run slots, fly slots, both counters, then
        // one flag digit per pet.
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

    // Takes the freshly created dialog, hands null straight through, and runs enough frames for
    // the window to reach full size. Tag 100 must be free, so each pass lets its dialog close
    // before opening the next.
    PetSlotDialog* open(PetSlotDialog* built) {
        if (!built) return nullptr;
        hub->addChild(built, 5, 100);
        frames(30);
        return built;
    }

    static engine::Node* slotPanel(PetSlotDialog* d) { return d->getLayout()->getChildByTag(PetSlotDialog::TagSlots); }
    // Looks at immediate children only. The panel and each slot button have children with the same
    // "Image_" names, so a deep search could return a slot's portrait in place of the incoming
    // pet's.
    static engine::Node* direct(engine::Node* parent, const std::string& name) {
        for (engine::Node* c : parent->getChildren()) {
            if (c->getName() == name) return c;
        }
        return nullptr;
    }
};

struct DialogCase {
    const char* dialog;
    // Each dialog class has its own static creator, so the table stores a callable to run the same
    // checks on all three.
    std::function<PetSlotDialog*(int)> create;
    int newPet;
    int run[4];
    int fly[2];
    // Two picks; the second counts.
    const char* first;
    const char* second;
    // The frame's distance from the button of the second pick. A pick in the run list is checked
    // against {11, -2} in every dialog.
    engine::Vec2 offset;
    const char* after;
    // OK with no pick at all.
    const char* afterNoPick;
};

// In the first row slot 4 is picked, then slot 2, so pet 1 replaces pet 2: "run 0 1 3 6", with
// flag 2 cleared and flag 1 set. Without a pick, pet 0 leaves the first slot. The third row picks
// a run slot, then a fly slot, so the last pick also changes the list; without one, the run list
// comes first.
const DialogCase kDialogs[] = {
    {"PetChangeRunLayer", [](int p) { return PetChangeRunLayer::createLayer(p); }, 1, {0, 2, 3, 6}, {-1, -1},
     "Button_TOPrun4", "Button_TOPrun2", {11, -2}, "run 0 1 3 6 fly -1 -1 n 4/0 go 1101001000",
     "run 1 2 3 6 fly -1 -1 n 4/0 go 0111001000"},
    {"PetChangeFlyLayer", [](int p) { return PetChangeFlyLayer::createLayer(p); }, 4, {0, 1, 2, 3}, {5, 7},
     "Button_TOPfly1", "Button_TOPfly2", {18, -9}, "run 0 1 2 3 fly 5 4 n 4/2 go 1111110000",
     "run 0 1 2 3 fly 4 7 n 4/2 go 1111100100"},
    {"PetChangeBossLayer", [](int p) { return PetChangeBossLayer::createLayer(p); }, 8, {0, 1, 2, 3}, {4, 5},
     "Button_TOPrun3", "Button_TOPfly2", {18, -9}, "run 0 1 2 3 fly 4 8 n 4/2 go 1111100010",
     "run 8 1 2 3 fly 4 5 n 4/2 go 0111110010"},
};

TEST_F(PetSlotDialogTest, EachDialogShowsTheSlotsPetsAndTheIncomingPetOverItsBackdrop) {
    for (const DialogCase& c : kDialogs) {
        SCOPED_TRACE(c.dialog);
        fill(c.run, c.fly);
        PetSlotDialog* d = open(c.create(c.newPet));
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->getClassName(), c.dialog);
        auto* backdrop = dynamic_cast<engine::ColorLayer*>(d->getChildByTag(PetSlotDialog::TagBackdrop));
        ASSERT_NE(backdrop, nullptr);
        EXPECT_EQ(backdrop->getOpacity(), 230);
        EXPECT_EQ(backdrop->getLocalZOrder(), 0);
        EXPECT_EQ(d->getLayout()->getLocalZOrder(), 1);
        EXPECT_FLOAT_EQ(d->getLayout()->getScale(), 1.0f) << "popped in";
        engine::Node* panel = slotPanel(d);
        for (int pet = 0; pet < 10; ++pet) {
            EXPECT_EQ(shown(direct(panel, "Image_" + std::to_string(pet))), pet == c.newPet) << pet;
        }
        // Every offered slot shows exactly its pet's portrait.
        const std::string kind = c.dialog;
        const bool offersRun = kind != "PetChangeFlyLayer";
        const bool offersFly = kind != "PetChangeRunLayer";
        // Counts the six slots in one row: 0 to 3 are the run slots, 4 and 5 the fly slots. Slot 5
        // becomes index 1 and the button "Button_TOPfly2".
        for (int slot = 0; slot < 6; ++slot) {
            const bool fly = slot >= 4;
            if (fly ? !offersFly : !offersRun) continue;
            const int index = fly ? slot - 4 : slot;
            engine::Node* button =
                direct(panel, std::string(fly ? "Button_TOPfly" : "Button_TOPrun") + std::to_string(index + 1));
            ASSERT_NE(button, nullptr) << slot;
            const int held = fly ? c.fly[index] : c.run[index];
            for (int pet = 0; pet < 10; ++pet) {
                // Checks all ten portraits, so one left visible beside the right one fails as
                // well.
                EXPECT_EQ(shown(find(button, "Image_" + std::to_string(pet))), pet == held) << slot << " " << pet;
            }
        }
        engine::Node* frame = panel->getChildByTag(PetSlotDialog::TagFrame);
        ASSERT_NE(frame, nullptr);
        EXPECT_FALSE(shown(frame));
        EXPECT_EQ(frame->getLocalZOrder(), -1);
        d->removeSelf();
        frames(1);
    }
}

TEST_F(PetSlotDialogTest, OkSwapsTheIncomingPetIntoTheLastPickedSlotAndKeepsTheCounters) {
    for (const DialogCase& c : kDialogs) {
        SCOPED_TRACE(c.dialog);
        fill(c.run, c.fly);
        GamedataUI::getInstance()->setIsPetGo(c.newPet, false);
        PetSlotDialog* d = open(c.create(c.newPet));
        // The dialog destroys itself some frames after OK, so the plain pointer must not be used
        // then; the weak reference tells when it has gone.
        engine::WeakRef<PetSlotDialog> weak(d);
        engine::Node* frame = slotPanel(d)->getChildByTag(PetSlotDialog::TagFrame);
        for (const char* pick : {c.first, c.second}) {
            engine::Node* button = direct(slotPanel(d), pick);
            ASSERT_TRUE(tap(button)) << pick;
            ASSERT_TRUE(shown(frame));
            const std::string name = pick;
            // The offset follows the list of the picked button, told from its name. In the third
            // dialog the first pick uses the run offset and the second the fly offset.
            const engine::Vec2 offset = name.find("run") != std::string::npos ? engine::Vec2{11, -2} : c.offset;
            EXPECT_EQ(frame->getPosition(), (engine::Vec2{button->getPosition().x + offset.x,
                                                           button->getPosition().y + offset.y}));
        }
        // Button names count from 1 and slots from 0: "Button_TOPfly2" ends in '2', which gives
        // slot 1. The index is within its own list, and getChosenFly() says which list that is.
        EXPECT_EQ(d->getChosenSlot(), std::string(c.second).back() - '1');
        ASSERT_TRUE(tap(find(d->getLayout(), "Button_queding")));
        // The swap is done during the press, before the window has faded. One pet leaves as one
        // enters, so both counters stay the same.
        EXPECT_EQ(slots(), c.after);
        frames(20);
        // Bounds the closing time from both sides: still alive after 20 frames, destroyed and out
        // of the hub after 40.
        EXPECT_NE(weak.get(), nullptr) << "closing";
        frames(20);
        EXPECT_EQ(weak.get(), nullptr);
        EXPECT_EQ(hub->getChildByTag(100), nullptr);
    }
}

TEST_F(PetSlotDialogTest, OkWithoutAPickSwapsTheFirstSlotOfTheDialogsList) {
    for (const DialogCase& c : kDialogs) {
        SCOPED_TRACE(c.dialog);
        fill(c.run, c.fly);
        GamedataUI::getInstance()->setIsPetGo(c.newPet, false);
        PetSlotDialog* d = open(c.create(c.newPet));
        ASSERT_TRUE(tap(find(d->getLayout(), "Button_queding")));
        EXPECT_EQ(slots(), c.afterNoPick);
        frames(40);
    }
}

TEST_F(PetSlotDialogTest, CancelChangesNothingAndPressesAfterOkDoNotSwapAgain) {
    const DialogCase& c = kDialogs[0];
    fill(c.run, c.fly);
    // The pet screen unlocks a pet before it opens the dialog, and cancelling must leave that as
    // it is.
    GamedataUI::getInstance()->setPetLock(c.newPet, false);
    const std::string before = slots();
    PetSlotDialog* d = open(c.create(c.newPet));
    ASSERT_TRUE(tap(direct(slotPanel(d), "Button_TOPrun3")));
    ASSERT_TRUE(tap(find(d->getLayout(), "Button_quxiao")));
    // Closing starts at once, although the window stays in the tree while it fades.
    EXPECT_TRUE(d->isClosing());
    EXPECT_EQ(slots(), before);
    EXPECT_FALSE(GamedataUI::getInstance()->getPetLock(c.newPet));
    frames(40);

    // A quick second pick and OK while the window fades must not put the
    // pet into a second slot.
    d = open(c.create(c.newPet));
    ASSERT_TRUE(tap(direct(slotPanel(d), "Button_TOPrun2")));
    ASSERT_TRUE(tap(find(d->getLayout(), "Button_queding")));
    // The buttons can still be tapped during the fade, but the choice must stay at slot 1. If this
    // pick and OK counted, pet 1 would stand in two slots: "run 0 1 3 1".
    ASSERT_TRUE(tap(direct(slotPanel(d), "Button_TOPrun4")));
    ASSERT_TRUE(tap(find(d->getLayout(), "Button_queding")));
    EXPECT_EQ(d->getChosenSlot(), 1);
    EXPECT_EQ(slots(), "run 0 1 3 6 fly -1 -1 n 4/0 go 1101001000");
    frames(40);
}

TEST_F(PetSlotDialogTest, APetSixToNinePlacedInAFlySlotIsTakenOutOfTheFlySlotsOnThePetScreen) {
    GamedataUI* profile = GamedataUI::getInstance();
    fill({0, 1, 2, 3}, {4, 5});
    profile->setPetLock(8, false);
    // fill() does not touch this flag. Starting from false shows that the true below was set by
    // OK.
    profile->setBossType(3, false);
    PetSlotDialog* d = open(PetChangeBossLayer::createLayer(8));
    ASSERT_TRUE(tap(direct(slotPanel(d), "Button_TOPfly2")));
    EXPECT_TRUE(d->getChosenFly());
    ASSERT_TRUE(tap(find(d->getLayout(), "Button_queding")));
    // The flag tells the pet screen which list to empty later. Were it still false, go would
    // search the run slots for pet 8 and not find it in fly slot 1.
    EXPECT_TRUE(profile->getBossType(3));
    frames(40);

    // Back on the pet screen, with pet 8 selected from its slot.
    PetLayer* screen = PetLayer::createLayer();
    ASSERT_NE(screen, nullptr);
    hub->addChild(screen, 1, ViewPet);
    frames(30);
    // Pet 8 now stands in fly slot 1, so tapping that slot selects it without scrolling the list.
    ASSERT_TRUE(tap(screen->slotButton(true, 1)));
    EXPECT_EQ(screen->getCurrentPet(), 8);
    frames(1);
    EXPECT_TRUE(shown(find(screen->listButton(8), "Image_duihao")));
    // Pet 5 was swapped out, so its check mark must have gone along with its slot.
    EXPECT_FALSE(shown(find(screen->listButton(5), "Image_duihao")));
    ASSERT_TRUE(tap(find(screen->getLayout(), "Button_Go")));
    EXPECT_EQ(slots(), "run 0 1 2 3 fly 4 -1 n 4/1 go 1111100000");

    // Into a run slot, the flag goes back to the run list.
    fill({0, 1, 2, 3}, {4, 5});
    d = open(PetChangeBossLayer::createLayer(8));
    // Picks a fly slot before the run slot, the reverse of the third table row, so the choice of
    // list is seen to change in both directions.
    ASSERT_TRUE(tap(direct(slotPanel(d), "Button_TOPfly1")));
    ASSERT_TRUE(tap(direct(slotPanel(d), "Button_TOPrun4")));
    EXPECT_FALSE(d->getChosenFly());
    ASSERT_TRUE(tap(find(d->getLayout(), "Button_queding")));
    EXPECT_FALSE(profile->getBossType(3));
    // Pet 3 gives up run slot 3, the last one, and its flag; the fly slots keep pets 4 and 5, so
    // the counters remain 4 and 2.
    EXPECT_EQ(slots(), "run 0 1 2 8 fly 4 5 n 4/2 go 1110110010");
    frames(40);
}

} // namespace
