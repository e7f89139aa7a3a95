// The recommendation pop-up: its six rows with their prices (refused one
// short, opening the kind's pack offer), the 400-diamond pack when everything
// is owned, the rows kept from one pop-up to the next, the up button of each
// kind and closing.
#include "collection/GameFailRecommend.h"

#include "tests/collection/CollectionTestFixture.h"

#include "engine/armature/Armature.h"
#include "engine/core/RefPtr.h"
#include "engine/render/ColorLayer.h"
#include "engine/ui/Label.h"

#include <gmock/gmock.h>

#include <climits>
#include <initializer_list>

namespace {

using ::testing::ElementsAre;

// The item of each row: pet (true) or character and mount id, and its id.
struct RowItem {
    bool pet;
    int id;
};
// Indexed by row number, so row 4 is pet 9 and row 5 is item 4 on the character and mount side.
// The ids do not follow the row order, which is why the lock helpers go through this table.
constexpr RowItem kRowItems[6] = {{false, 2}, {false, 5}, {true, 7}, {true, 8}, {true, 9}, {false, 4}};

// Base of the pop-up tests. A test first sets the locks and profile fields, then assigns the
// result of open() to popup, and only then reads widgets by name or taps them. The row is already
// settled when open() returns, so later changes to the locks act on a pop-up that is showing.
class GameFailRecommendTest : public CollectionTestFixture {
protected:
    GameFailRecommendTest() : CollectionTestFixture("recommend") {}

    void SetUp() override {
        CollectionTestFixture::SetUp();
        ASSERT_TRUE(engine::ArmatureDataManager::instance().addArmatureFileInfo("Chongwutexiao.ExportJson"));
        GamedataUI* profile = GamedataUI::getInstance();
        // The profile is a singleton that outlives a test, so the fields these tests depend on are
        // set back here. -1 stands for no row drawn yet, and a true newRecommend asks for a fresh
        // draw.
        profile->recommendIndex = -1;
        profile->newRecommend = true;
        profile->showMapRecommend = false;
        profile->setisfail(false);
        profile->returnScreen = 0;
    }

    // Only the rows listed are still locked.
    static void lockOnly(std::initializer_list<int> rows) {
        // Every row is written, not just the listed ones, so locks from an earlier call do not
        // linger. An empty list leaves all six items owned.
        for (int row = 0; row < 6; ++row) {
            bool locked = false;
            for (int r : rows) locked = locked || r == row;
            setLocked(row, locked);
        }
    }
    static void setLocked(int row, bool locked) {
        GamedataUI* profile = GamedataUI::getInstance();
        // Pets and the other items have separate lock stores. Is_Role_Ride_Lock with two arguments
        // sets a lock, while the one-argument form in isLocked reads it.
        if (kRowItems[row].pet) profile->setPetLock(kRowItems[row].id, locked);
        else profile->Is_Role_Ride_Lock(kRowItems[row].id, locked);
    }
    static bool isLocked(int row) {
        GamedataUI* profile = GamedataUI::getInstance();
        return kRowItems[row].pet ? profile->getPetLock(kRowItems[row].id) : profile->Is_Role_Ride_Lock(kRowItems[row].id);
    }

    // Kinds 1 and 3 share the level map as their host. These tags must agree with the hostTag
    // column of kKinds.
    static int hostTagOf(int kind) { return kind == 2 ? ViewMatch : kind == 4 ? ViewStart : ViewLevelMap; }

    // A host screen on the hub with the pop-up on it, as the hosts add it.
    GameFailRecommend* open(int kind) {
        // Takes away an earlier host of the same tag together with its pop-up, so a loop can call
        // open() again and again. A pop-up pointer from that earlier round must not be used after
        // this.
        hub->removeChildByTag(hostTagOf(kind), true);
        host = engine::Layer::create();
        hub->addChild(host, 1, hostTagOf(kind));
        // This local hides the member of the same name, so open() sets host but not popup. The
        // caller has to store the result before using named(), label() or buttonTakesTouches().
        GameFailRecommend* popup = GameFailRecommend::createLayer(kind);
        if (!popup) return nullptr;
        // Tag 1087 is what the tests look up on the host to see whether the pop-up is still there.
        host->addChild(popup, 5, 1087);
        frames(1);
        return popup;
    }

    engine::Node* named(const std::string& name) { return find(popup->getRoot(), name); }
    std::string label(const std::string& name) {
        auto* l = dynamic_cast<engine::ui::Label*>(named(name));
        // The question mark keeps a missing label apart from one that is present but empty.
        return l ? l->getString() : "?";
    }
    // The pack offer is added to the host beside the pop-up, not inside it, so it is looked up
    // there by its tag.
    PackageLayer* offer() { return host ? dynamic_cast<PackageLayer*>(host->getChildByTag(200)) : nullptr; }
    bool buttonTakesTouches(const char* name) {
        auto* w = dynamic_cast<engine::ui::Widget*>(named(name));
        // A widget that cannot be found counts as not taking touches, so a false result alone does
        // not prove that the button exists.
        return w && w->isTouchEnabled();
    }

    // Neither pointer owns its node. A test that has the host destroyed sets this to null
    // afterwards.
    engine::Node* host = nullptr;
    GameFailRecommend* popup = nullptr;
};

// What one row must show and cost. The down value is how far the item stands below
// Image_Buy_Diamond, so row 0 is expected 130 units under that picture at scale 0.85.
struct RowCase {
    int row;
    int price;
    const char* text;
    const char* movement;
    float down;
    float scale;
};

constexpr RowCase kRows[] = {
    {0, 200, "每局免费复活一次；角色变大时得分翻倍", "meiniangdaiji", 130, 0.85f},
    {1, 200, "三段跳跃；开局冲刺400米；飞行时得分翻倍", "zuoji1", 50, 0.7f},
    {2, 120, "全程自带磁铁；得分加20%", "boss2chong", 50, 1.0f},
    {3, 140, "开局冲刺200米；每局金币加30%", "boss3chong", 50, 1.0f},
    {4, 150, "开局冲刺400米；终极冲刺加300米", "boss4chong", 50, 1.0f},
    {5, 50, "自带护盾；获得双倍踩怪得分", "zuoji3", 50, 1.0f},
};

// Runs each row through a refusal and then a sale on the same pop-up: one diamond short opens the
// pack offer and changes neither balance nor lock, and the exact price then buys the item.
TEST_F(GameFailRecommendTest, EachRowIsRefusedOneShortAndSoldAtItsPrice) {
    GamedataUI* profile = GamedataUI::getInstance();
    for (const RowCase& c : kRows) {
        SCOPED_TRACE("row " + std::to_string(c.row));
        // With a single row locked the draw has only one possible result, which makes the expected
        // row certain.
        lockOnly({c.row});
        // The refused tap below clears this flag, so it has to be raised again for the next row.
        profile->newRecommend = true;
        // For row 2 this gives 119 diamonds against a price of 120, the closest balance that must
        // still be refused.
        profile->setDiamondNum(c.price - 1);
        popup = open(1);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getShownRow(), c.row);
        EXPECT_EQ(profile->recommendIndex, c.row);
        EXPECT_TRUE(shown(named("Panel_1")));
        EXPECT_FALSE(shown(named("Panel_2")));
        EXPECT_EQ(label("Label_Dis"), c.text);
        EXPECT_EQ(text(named("AtlasLabel_Diamond_Num")), std::to_string(c.price));
        engine::Node* panel = named("Panel_1");
        auto* item = dynamic_cast<engine::Armature*>(panel->getChildByTag(GameFailRecommend::TagItem));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getLocalZOrder(), 100);
        EXPECT_EQ(item->getAnimation()->getCurrentMovementID(), c.movement);
        const engine::Vec2 place = named("Image_Buy_Diamond")->getPosition();
        EXPECT_FLOAT_EQ(item->getPositionX(), place.x);
        EXPECT_FLOAT_EQ(item->getPositionY(), place.y - c.down);
        EXPECT_FLOAT_EQ(item->getScale(), c.scale);
        auto* sparkle = dynamic_cast<engine::Armature*>(panel->getChildByTag(GameFailRecommend::TagSparkle));
        ASSERT_NE(sparkle, nullptr);
        EXPECT_EQ(sparkle->getLocalZOrder(), 99);
        EXPECT_FLOAT_EQ(sparkle->getPositionX(), 450);
        EXPECT_FLOAT_EQ(sparkle->getScale(), 2.0f);

        ASSERT_TRUE(tap(named("Button_Open")));
        ASSERT_NE(offer(), nullptr);
        EXPECT_EQ(offer()->getKind(), 45);
        // The pop-up sits at 5 on the same host, so 6 puts the offer just above it.
        EXPECT_EQ(offer()->getLocalZOrder(), 6);
        // A refusal drops the request for a fresh draw, so the same row can be kept for the next
        // pop-up.
        EXPECT_FALSE(profile->newRecommend);
        EXPECT_EQ(profile->getDiamondNum(), c.price - 1);
        EXPECT_TRUE(isLocked(c.row));
        // The offer must be gone before the second tap, both to uncover the button and so that
        // offer() can show that the sale opens no new one.
        offer()->removeSelf();
        frames(1);

        // Exactly the price has to be enough, which leaves a balance of 0.
        profile->setDiamondNum(c.price);
        ASSERT_TRUE(tap(named("Button_Open")));
        EXPECT_EQ(offer(), nullptr);
        EXPECT_EQ(profile->getDiamondNum(), 0);
        EXPECT_FALSE(isLocked(c.row));
        EXPECT_FALSE(buttonTakesTouches("Button_Open"));
        EXPECT_TRUE(shown(named("Image_Button_Buy_No_Touch")));
        // A buy leaves the pop-up open for the player to close.
        EXPECT_EQ(host->getChildByTag(1087), popup);
    }
}

TEST_F(GameFailRecommendTest, WithOnlyPetNineLockedEveryDrawRecommendsIt) {
    lockOnly({4});
    for (int i = 0; i < 5; ++i) {
        // Asks for a new draw in every round, so the repeats test the drawing and not the keeping
        // of a row.
        GamedataUI::getInstance()->newRecommend = true;
        popup = open(1);
        EXPECT_EQ(popup->getShownRow(), 4);
        EXPECT_EQ(text(named("AtlasLabel_Diamond_Num")), "150");
    }
}

TEST_F(GameFailRecommendTest, KindThreeSellsTheSecondMountUnlessItIsOwned) {
    lockOnly({0, 2, 5});
    popup = open(3);
    // Rows 0 and 2 are locked as well, so getting row 5 shows that kind 3 prefers it over an
    // ordinary draw.
    EXPECT_EQ(popup->getShownRow(), 5);
    EXPECT_EQ(text(named("AtlasLabel_Diamond_Num")), "50");
    // Owned already: a row still locked stands in, never the owned mount.
    lockOnly({0, 2});
    GamedataUI::getInstance()->newRecommend = true;
    popup = open(3);
    // Two rows are still locked and either may be drawn, so both results are accepted.
    EXPECT_TRUE(popup->getShownRow() == 0 || popup->getShownRow() == 2) << popup->getShownRow();
}

TEST_F(GameFailRecommendTest, AKeptRowStaysUntilItIsOwnedAndThenAFreshOneIsDrawn) {
    GamedataUI* profile = GamedataUI::getInstance();
    lockOnly({1, 2, 3});
    // With no fresh draw asked for and row 2 still locked, the pop-up has to show the stored index
    // again.
    profile->newRecommend = false;
    profile->recommendIndex = 2;
    // Repeated because a wrongly made fresh draw among the three locked rows could still land on
    // row 2 by chance.
    for (int i = 0; i < 4; ++i) {
        popup = open(1);
        EXPECT_EQ(popup->getShownRow(), 2);
    }
    // Pet 7 bought elsewhere since.
    setLocked(2, false);
    // newRecommend is still false here, so it is the ownership of row 2 alone that forces another
    // draw.
    popup = open(1);
    EXPECT_TRUE(popup->getShownRow() == 1 || popup->getShownRow() == 3) << popup->getShownRow();
    // The replacement row is written back to the profile, so the next pop-up can keep it.
    EXPECT_EQ(profile->recommendIndex, popup->getShownRow());
    // No row drawn yet in the process and none to keep: a locked one shows.
    profile->recommendIndex = -1;
    popup = open(1);
    // A shown row of -1 would mean the diamond pack, which belongs only to the case where nothing
    // is locked.
    EXPECT_NE(popup->getShownRow(), -1);
}

TEST_F(GameFailRecommendTest, ARowOwnedWhileThePopUpIsOpenIsNotCharged) {
    GamedataUI* profile = GamedataUI::getInstance();
    lockOnly({0});
    // More than the 200 that row 0 costs, so a missing ownership check would show up as a charge.
    profile->setDiamondNum(500);
    popup = open(1);
    ASSERT_EQ(popup->getShownRow(), 0);
    // Changes the lock behind the open pop-up, which still shows row 0 as for sale.
    setLocked(0, false);
    ASSERT_TRUE(tap(named("Button_Open")));
    EXPECT_EQ(profile->getDiamondNum(), 500);
    EXPECT_FALSE(buttonTakesTouches("Button_Open"));
    EXPECT_EQ(offer(), nullptr);
}

TEST_F(GameFailRecommendTest, WithEverythingOwnedThePackAdds400DiamondsOnceBeforeAnyDraw) {
    GamedataUI* profile = GamedataUI::getInstance();
    lockOnly({});
    profile->setDiamondNum(7);
    popup = open(1);
    // With nothing left to recommend there is no row, and Panel_2 with the pack takes the place of
    // Panel_1.
    EXPECT_EQ(popup->getShownRow(), -1);
    EXPECT_TRUE(shown(named("Panel_2")));
    EXPECT_FALSE(shown(named("Panel_1")));
    EXPECT_EQ(label("Label_Dis"), "400钻石");
    ASSERT_TRUE(tap(named("Button_Buy")));
    EXPECT_EQ(profile->getDiamondNum(), 407);
    EXPECT_FALSE(buttonTakesTouches("Button_Buy"));
    EXPECT_TRUE(shown(named("Image_Button_Buy_No_Touch")));
    // The balance is what matters here, so the result of the tap is ignored. A second grant would
    // give 807 instead of 407.
    tap(named("Button_Buy"));
    EXPECT_EQ(profile->getDiamondNum(), 407);

    // A row drawn earlier in the process: the pack button does nothing.
    profile->recommendIndex = 3;
    popup = open(1);
    // The tap does reach a visible button, yet neither the balance nor the button's state changes
    // while the stored index is not -1.
    ASSERT_TRUE(tap(named("Button_Buy")));
    EXPECT_EQ(profile->getDiamondNum(), 407);
    EXPECT_TRUE(buttonTakesTouches("Button_Buy"));

    // A damaged huge balance stays at the largest int.
    profile->recommendIndex = -1;
    // Adding 400 to this balance would pass the largest int by 395, so the sum has to be capped
    // instead of wrapping to a negative number.
    profile->setDiamondNum(INT_MAX - 5);
    popup = open(1);
    ASSERT_TRUE(tap(named("Button_Buy")));
    EXPECT_EQ(profile->getDiamondNum(), INT_MAX);
}

// What depends on the pop-up's kind: the host it lies on, the returnScreen value its up button
// stores, and the pack offer opened when diamonds are short.
struct KindCase {
    int kind;
    int hostTag;
    int returnScreen;
    int offerKind;
};

constexpr KindCase kKinds[] = {
    {1, ViewLevelMap, 2, 45},
    {2, ViewMatch, 3, 44},
    {3, ViewLevelMap, 2, 45},
    {4, ViewStart, 1, 46},
};

TEST_F(GameFailRecommendTest, EachKindOpensItsOfferAndKeepsTheRealOnlineFlag) {
    GamedataUI* profile = GamedataUI::getInstance();
    for (const KindCase& k : kKinds) {
        for (bool online : {true, false}) {
            SCOPED_TRACE("kind " + std::to_string(k.kind) + (online ? " online" : " offline"));
            // Row 5 costs 50, so the 49 diamonds below are one short for every kind, including
            // kind 3, which prefers this row.
            lockOnly({5});
            profile->newRecommend = true;
            profile->setDiamondNum(49);
            HTTPManager::getInstance()->online = online;
            popup = open(k.kind);
            ASSERT_TRUE(tap(named("Button_Open")));
            ASSERT_NE(offer(), nullptr);
            EXPECT_EQ(offer()->getKind(), k.offerKind);
            // Kind 4's offer is the chaozhi panel even online.
            EXPECT_EQ(offer()->getPanelShown(), online && k.kind != 4 ? "bg2" : "bg_1");
            // Read after the offer has picked its panel, so any switch of the flag made for that
            // choice must be undone by then.
            EXPECT_EQ(HTTPManager::getInstance()->online, online);
        }
    }
}

TEST_F(GameFailRecommendTest, TheUpButtonLeadsToTheChosenScreenInPlaceOfTheHost) {
    GamedataUI* profile = GamedataUI::getInstance();
    for (const KindCase& k : kKinds) {
        for (auto up : {GameFailRecommend::UpToRole, GameFailRecommend::UpToRide}) {
            SCOPED_TRACE("kind " + std::to_string(k.kind) + " up " + std::to_string(up));
            lockOnly({2});
            // Both flags start true and returnScreen starts at 0, so each change expected from the
            // up button can be seen.
            profile->setisfail(true);
            profile->showMapRecommend = true;
            profile->returnScreen = 0;
            // The hub's list grows over the rounds, and the check below expects exactly one view.
            hub->views.clear();
            popup = open(k.kind);
            // The target is otherwise drawn when the pop-up is made. Setting it here covers both
            // screens for every kind.
            popup->setButtonUp(up);
            // Weak references are taken before the tap, because the raw pointers may not be
            // followed once the host is gone.
            engine::WeakRef<GameFailRecommend> weak(popup);
            engine::WeakRef<engine::Node> weakHost(host);
            ASSERT_TRUE(tap(named("Button_Up")));
            EXPECT_THAT(hub->views, ElementsAre(up == GameFailRecommend::UpToRide ? ViewRide : ViewRole));
            // The host has to leave the hub during the tap itself, while its memory is checked two
            // frames later.
            EXPECT_EQ(hub->getChildByTag(k.hostTag), nullptr);
            EXPECT_EQ(profile->returnScreen, k.returnScreen);
            EXPECT_FALSE(profile->getisfail());
            EXPECT_FALSE(profile->showMapRecommend);
            frames(2);
            EXPECT_TRUE(weak.expired());
            EXPECT_TRUE(weakHost.expired());
            host = nullptr;
        }
    }
}

TEST_F(GameFailRecommendTest, TheUpLabelFollowsTheDraw) {
    lockOnly({2});
    bool seen[2] = {false, false};
    // Stops as soon as both targets have been drawn. If they were equally likely, 20 draws would
    // miss one of them about once in half a million runs.
    for (int i = 0; i < 20 && !(seen[0] && seen[1]); ++i) {
        popup = open(1);
        const bool ride = popup->getButtonUp() == GameFailRecommend::UpToRide;
        seen[ride ? 1 : 0] = true;
        EXPECT_EQ(shown(named("Label_Up_Font_1")), ride);
        EXPECT_EQ(shown(named("Label_Up_Font_0")), !ride);
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}

TEST_F(GameFailRecommendTest, ClosingKindFourKeepsTheRowForTheNextPopUp) {
    GamedataUI* profile = GamedataUI::getInstance();
    // With six rows to choose from, a pop-up that drew again would be likely to show another row
    // than the kept one.
    lockOnly({0, 1, 2, 3, 4, 5});
    profile->setisfail(true);
    profile->showMapRecommend = true;
    popup = open(4);
    // Copied now, because closing destroys the pop-up that holds it.
    const int row = popup->getShownRow();
    engine::WeakRef<GameFailRecommend> weak(popup);
    ASSERT_TRUE(tap(named("Button_Close")));
    EXPECT_EQ(host->getChildByTag(1087), nullptr);
    EXPECT_FALSE(profile->newRecommend);
    EXPECT_FALSE(profile->getisfail());
    EXPECT_FALSE(profile->showMapRecommend);
    frames(2);
    EXPECT_TRUE(weak.expired());
    // Kind 3 is left out, as its own test expects row 5 from it while that row is locked.
    for (int kind : {1, 2, 4}) {
        popup = open(kind);
        EXPECT_EQ(popup->getShownRow(), row) << kind;
    }
    // Closing another kind leaves the flag as it was.
    profile->newRecommend = true;
    popup = open(1);
    ASSERT_TRUE(tap(named("Button_Close")));
    EXPECT_TRUE(profile->newRecommend);
}

TEST_F(GameFailRecommendTest, APressScalesEachButtonAndReleasingRestoresIt) {
    // The resting scale differs by button and is not always 1. A press adds to it, so Button_Open
    // goes from 0.6 by 0.7 to 0.62 by 0.71 and must return to exactly those values.
    struct Press {
        const char* button;
        float pressedX, pressedY, normalX, normalY;
    };
    lockOnly({2});
    popup = open(1);
    for (const Press& p : {Press{"Button_Close", 1.02f, 1.02f, 1.0f, 1.0f}, Press{"Button_Open", 0.62f, 0.71f, 0.6f, 0.7f},
                           Press{"Button_Up", 0.52f, 0.71f, 0.5f, 0.7f}}) {
        SCOPED_TRACE(p.button);
        engine::Node* b = named(p.button);
        const engine::Size& s = b->getContentSize();
        // Worked out once before the press, since the button's scale changes in between and both
        // touch phases should use the same point.
        const engine::Vec2 at = b->convertToWorldSpace({s.width / 2, s.height / 2});
        auto& touches = engine::Director::instance().getTouchDispatcher();
        touches.dispatch(engine::TouchPhase::Began, at);
        EXPECT_FLOAT_EQ(b->getScaleX(), p.pressedX);
        EXPECT_FLOAT_EQ(b->getScaleY(), p.pressedY);
        // Cancelled instead of Ended, so the scale is restored without a click. The last check
        // confirms that Button_Close did not close anything.
        touches.dispatch(engine::TouchPhase::Cancelled, at);
        EXPECT_FLOAT_EQ(b->getScaleX(), p.normalX);
        EXPECT_FLOAT_EQ(b->getScaleY(), p.normalY);
    }
    EXPECT_EQ(host->getChildByTag(1087), popup);
}

TEST_F(GameFailRecommendTest, ThePopUpDimsTheScreenAndGivesItsReferenceBackWithItsHost) {
    lockOnly({2});
    popup = open(1);
    // The dimming layer is a child of the pop-up and not of its root. At order 0 against the
    // root's 1 it is drawn behind the panels.
    auto* dim = dynamic_cast<engine::ColorLayer*>(popup->getChildByTag(GameFailRecommend::TagDimming));
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->getOpacity(), 180);
    EXPECT_EQ(dim->getLocalZOrder(), 0);
    ASSERT_NE(popup->getRoot(), nullptr);
    EXPECT_EQ(popup->getRoot()->getLocalZOrder(), 1);
    EXPECT_FLOAT_EQ(popup->getRoot()->getPositionX(), 400);
    EXPECT_FLOAT_EQ(popup->getRoot()->getPositionY(), 240);
    engine::WeakRef<GameFailRecommend> weak(popup);
    // Removes the host without touching any button. The weak reference can expire only if the
    // pop-up keeps no reference to itself in this case too.
    hub->removeChildByTag(ViewLevelMap, true);
    host = nullptr;
    frames(2);
    EXPECT_TRUE(weak.expired());
}

} // namespace
