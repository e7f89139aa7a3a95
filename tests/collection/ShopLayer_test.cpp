// The shop: its diamond prices (refused one short), the packs it grants, the
// goods labels, the top bar of each kind and the offer the add buttons' kinds
// put over it.
#include "collection/ShopLayer.h"

#include "tests/collection/CollectionTestFixture.h"

#include "engine/armature/Armature.h"
#include "engine/core/RefPtr.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace {

using ::testing::ElementsAre;

// Each test opens a shop on the fixture's hub, presses its buttons by name and reads the result
// from the profile, the tip, the sound log and the hub's list of views.
class ShopLayerTest : public CollectionTestFixture {
protected:
    ShopLayerTest() : CollectionTestFixture("shop") {}

    // Removes the shop left under ViewShop first, so a loop can call this once per case and start
    // from a fresh layer. The thirty frames let the opening finish, and effects() then empties the
    // sound log so that later lists hold just what a press caused. The result must be stored in
    // the member shop, because the helpers below go through that and not through this local.
    ShopLayer* open(int kind = 0) {
        hub->removeChildByTag(ViewShop, true);
        ShopLayer* shop = ShopLayer::createLayer(kind);
        if (!shop) return nullptr;
        hub->addChild(shop, 1, ViewShop);
        frames(30);
        effects();
        return shop;
    }

    engine::Node* named(const std::string& name) { return find(shop->getRoot(), name); }
    bool press(const std::string& name) { return tap(named(name)); }
    // Without a label the answer is "?", which matches no expected tip, so a missing label fails
    // the comparison and does not crash the test.
    std::string tipText() {
        auto* label = dynamic_cast<engine::ui::Label*>(named("Label_Tip"));
        return label ? label->getString() : "?";
    }
    // The row is at 0 when it shows its left end and goes negative as it runs to the right; the
    // right end is at -340.
    float scrollX() { return shop->getScrollView()->getInnerContainerPosition().x; }
    // Twelve frames let the row finish its run, and effects() drops the arrow's own click. A
    // failed ASSERT here leaves this helper, not the calling test.
    void toRightEnd() {
        ASSERT_TRUE(press("Button_shop_right"));
        frames(12);
        effects();
    }

    // Null until a test assigns the result of open(). It is a plain pointer that owns nothing, so
    // it dangles once the hub has let the shop go, until the next open().
    ShopLayer* shop = nullptr;
};

// With lives set, goods is added to the life count, otherwise to the coins; tip is the full text
// shown after the sale.
struct Priced {
    const char* button;
    int price;
    bool lives;
    int goods;
    const char* tip;
};

constexpr Priced kPriced[] = {
    {"Button_Shop_buylife1", 20, true, 10, "花费20钻石购买10体力成功"},
    {"Button_Shop_buylife2", 90, true, 50, "花费90钻石购买50体力成功"},
    {"Button_Shop_buycoin1", 15, false, 5000, "花费15钻石购买5000金币成功"},
    {"Button_Shop_coin2", 130, false, 50000, "花费130钻石购买50000金币成功"},
};

// Every item goes through both outcomes in one opened shop: first with price - 1 diamonds, where
// nothing may change but the tip, the sound and the row's position, then with exactly the price,
// which must leave 0.
TEST_F(ShopLayerTest, EachDiamondItemIsRefusedOneShortAndSoldAtItsPrice) {
    GamedataUI* profile = GamedataUI::getInstance();
    for (const Priced& p : kPriced) {
        SCOPED_TRACE(p.button);
        // 4 lives and 7 coins are small odd amounts to start from, so goods that are added can be
        // told from goods that replace the old count: 10 lives give 14, 5000 coins give 5007.
        profile->setLifeNum(4);
        profile->setCoinNum(7);
        profile->setDiamondNum(p.price - 1);
        shop = open();
        ASSERT_NE(shop, nullptr);
        EXPECT_FLOAT_EQ(scrollX(), 0);

        ASSERT_TRUE(press(p.button));
        EXPECT_EQ(profile->getDiamondNum(), p.price - 1);
        EXPECT_EQ(profile->getLifeNum(), 4);
        EXPECT_EQ(profile->getCoinNum(), 7);
        EXPECT_EQ(profile->shownDiamonds, p.price - 1);
        // Tip 9 belongs to the refusal for too few diamonds; the refusal for a pet already owned
        // is tip 10.
        EXPECT_EQ(shop->getLastTip(), 9);
        EXPECT_EQ(tipText(), "您的钻石不足！");
        EXPECT_TRUE(shown(named("Image_Tip")));
        EXPECT_THAT(effects(), ElementsAre("ui_clickbutton.mp3", "ui_buy_faile.ogg"));
        // The row runs to its right end, where the diamond packs are.
        frames(12);
        EXPECT_FLOAT_EQ(scrollX(), -340);

        // The refusal has left the row at -340, so it is brought back to 0 before the same item is
        // pressed again.
        ASSERT_TRUE(press("Button_shop_left"));
        frames(12);
        EXPECT_FLOAT_EQ(scrollX(), 0);
        profile->setDiamondNum(p.price);
        // Drops the arrow's click, otherwise the list checked after the sale would begin with one
        // sound too many.
        effects();
        ASSERT_TRUE(press(p.button));
        EXPECT_EQ(profile->getDiamondNum(), 0);
        // The balance is already 0 here while shownDiamonds still holds the amount from before the
        // sale, for example 20 for the first item.
        EXPECT_EQ(profile->shownDiamonds, p.price);
        EXPECT_EQ(profile->getLifeNum(), p.lives ? 4 + p.goods : 4);
        EXPECT_EQ(profile->getCoinNum(), p.lives ? 7 : 7 + p.goods);
        EXPECT_EQ(tipText(), p.tip);
        EXPECT_THAT(effects(), ElementsAre("ui_clickbutton.mp3", "ui_buy_success.mp3"));
    }
}

TEST_F(ShopLayerTest, LivesBoughtHereGoPastTheLifeClocksCapAndAHugeBalanceDoesNotWrap) {
    GamedataUI* profile = GamedataUI::getInstance();
    profile->setLifeNum(4);
    // 220 is the sum of the two prices used here, 90 and 130, so the balance must end at exactly
    // 0.
    profile->setDiamondNum(220);
    shop = open();
    ASSERT_TRUE(press("Button_Shop_buylife2"));
    EXPECT_EQ(profile->getLifeNum(), 54);
    // 50000 more coins would pass the largest int by 49990, and signed overflow is undefined in
    // C++; the count is expected to stop at INT_MAX.
    profile->setCoinNum(INT_MAX - 10);
    ASSERT_TRUE(press("Button_Shop_coin2"));
    EXPECT_EQ(profile->getCoinNum(), INT_MAX);
    EXPECT_EQ(profile->getDiamondNum(), 0);
}

// atRightEnd marks the buttons for which the row must first run to its right end; the three
// amounts are what the profile must hold after the purchase.
struct Pack {
    const char* button;
    bool atRightEnd;
    int diamonds;
    int coins;
    int lives;
};

// Each from 0 diamonds, 0 coins and 0 lives.
constexpr Pack kPacks[] = {
    {"Button_Shop_buydiamond1", true, 60, 0, 0},   {"Button_Shop_buydiamond2", true, 110, 0, 0},
    {"Button_Shop_buydiamond3", true, 255, 0, 0},  {"Button_Shop_buydiamond4", true, 400, 0, 0},
    {"Button_Shop_buychaozhi", false, 100, 2500, 5}, {"Button_Shop_buyhaohua", false, 300, 8888, 10},
};

TEST_F(ShopLayerTest, EachPackItemGrantsItsPackAtOnce) {
    GamedataUI* profile = GamedataUI::getInstance();
    for (const Pack& p : kPacks) {
        SCOPED_TRACE(p.button);
        // Diamonds, coins and lives go back to 0 for each pack, so the expected amounts are the
        // pack's own contents. The gift counts and the lock of Role2 are not reset, which is why
        // they are checked once after the loop.
        profile->setDiamondNum(0);
        profile->setCoinNum(0);
        profile->setLifeNum(0);
        shop = open();
        if (p.atRightEnd) toRightEnd();
        ASSERT_TRUE(press(p.button));
        EXPECT_EQ(profile->getDiamondNum(), p.diamonds);
        EXPECT_EQ(profile->getCoinNum(), p.coins);
        EXPECT_EQ(profile->getLifeNum(), p.lives);
        EXPECT_TRUE(profile->isCostMoney());
        EXPECT_THAT(effects(), ElementsAre("ui_clickbutton.mp3", "ui_buy_success.mp3"));
    }
    EXPECT_EQ(profile->getGiftNum(1), 1);
    EXPECT_EQ(profile->getGiftNum(2), 1);
    EXPECT_FALSE(profile->Is_Role_Ride_Lock(Role2));
}

// The three presses share one shop and one profile, so their order matters: the second press is
// refused because the first has already unlocked pet 5.
TEST_F(ShopLayerTest, TheYouyaPackGrantsPetFiveOnceAndTheVipPackPetThreeWithItsPanel) {
    GamedataUI* profile = GamedataUI::getInstance();
    shop = open();
    // Makes sure the pet starts out locked; otherwise the check after the press would pass without
    // a grant.
    ASSERT_TRUE(profile->getPetLock(5));
    ASSERT_TRUE(press("Button_Shop_buyyouya"));
    EXPECT_FALSE(profile->getPetLock(5));
    EXPECT_EQ(profile->getPetFlyCase(0), 5);
    EXPECT_THAT(effects(), ElementsAre("ui_clickbutton.mp3", "ui_buy_success.mp3"));
    // A pack that is granted leaves the last tip at 0; the tip appears just for the repeated
    // purchase.
    EXPECT_EQ(shop->getLastTip(), 0);
    ASSERT_TRUE(press("Button_Shop_buyyouya"));
    EXPECT_EQ(shop->getLastTip(), 10);
    EXPECT_EQ(tipText(), "您已经拥有优雅花仙了哦！");
    // Still one flying pet after the second press, and the sound list has the click without the
    // success sound, so nothing was granted twice.
    EXPECT_EQ(profile->getFlyPetNum(), 1);
    EXPECT_THAT(effects(), ElementsAre("ui_clickbutton.mp3"));

    ASSERT_TRUE(press("Button_Shop_buyvip"));
    EXPECT_FALSE(profile->getPetLock(3));
    frames(10);
    // The pack asks the hub for view 15 and leaves the shop in place beneath it, so the same layer
    // must still be found under ViewShop.
    EXPECT_THAT(hub->views, ElementsAre(15));
    EXPECT_EQ(hub->getChildByTag(ViewShop), shop);
}

TEST_F(ShopLayerTest, OpeningFillsTheGoodsLabelsAndStartsTheDecorations) {
    shop = open();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getChildByTag(ShopLayer::TagRoot), shop->getRoot());
    EXPECT_FALSE(shop->getRoot()->isTouchEnabled());
    EXPECT_TRUE(shop->getScrollView()->isClippingEnabled());
    struct Goods {
        const char* item;
        const char* holder;
        // Entries 0, 4 and 5 are the diamonds, coins and lives that kPacks expects from the same
        // button: 100, 2500 and 5 for the first pack, 300, 8888 and 10 for the second. The shown
        // and the granted amounts must be changed together.
        int values[6];
    };
    for (const Goods& g : {Goods{"Button_Shop_buychaozhi", "Image_64", {100, 2, 2, 1, 2500, 5}},
                           Goods{"Button_Shop_buyhaohua", "Image_64_0", {300, 5, 10, 5, 8888, 10}}}) {
        engine::Node* box = find(named(g.item), g.holder);
        ASSERT_NE(box, nullptr) << g.item;
        for (int i = 0; i < 6; ++i) {
            // The six labels share the name AtlasLabel_87, so the numbered image is looked up
            // first and the label within it.
            EXPECT_EQ(text(find(find(box, "Image_85_" + std::to_string(i)), "AtlasLabel_87")), std::to_string(g.values[i]))
                << g.item << " " << i;
        }
    }
    EXPECT_EQ(text(find(named("Button_Shop_buydiamond3"), "AtlasLabel_82")), "255");
    EXPECT_EQ(text(find(named("Button_Shop_buydiamond4"), "AtlasLabel_83")), "400");
    // Each pair is the tag of an item in the scroll view and the tag of the decoration inside that
    // item.
    constexpr int kPairs[12][2] = {{68, 124}, {77, 125},  {83, 126},  {86, 127},  {89, 128},   {92, 129},
                                   {95, 130}, {98, 131},  {105, 132}, {111, 133}, {462, 485}, {487, 510}};
    for (const auto& pair : kPairs) {
        engine::Node* item = shop->getScrollView()->getChildByTag(pair[0]);
        ASSERT_NE(item, nullptr) << pair[0];
        engine::Node* decoration = item->getChildByTag(pair[1]);
        ASSERT_NE(decoration, nullptr) << pair[1];
        // A decoration counts as started when at least one action runs on it; which action it is
        // does not matter here.
        EXPECT_GT(decoration->getNumberOfRunningActions(), 0u) << pair[1];
    }
    engine::Node* youya = shop->getScrollView()->getChildByTag(ShopLayer::TagYouyaItem);
    auto* pet = dynamic_cast<engine::Armature*>(youya->getChildByTag(ShopLayer::TagYouyaPet));
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(pet->getAnimation()->getCurrentMovementID(), "yezi");
    EXPECT_FLOAT_EQ(pet->getScale(), 1.5f);
    EXPECT_FLOAT_EQ(pet->getPositionX(), 200);
    EXPECT_FLOAT_EQ(pet->getPositionY(), 220);
    EXPECT_EQ(pet->getLocalZOrder(), 1);
    // The picture has order 2 and the pet order 1 under the same parent, so the picture is drawn
    // over the pet.
    EXPECT_EQ(find(youya, "Image_youyaya")->getLocalZOrder(), 2);
}

struct Kind {
    int kind;
    int barTag;
    bool offer;
    int returnView;
};

// Kinds 6 to 11 repeat the bars and return views of kinds 0 to 5 and add the offer: kind 8 has bar
// 1155 and goes back to ViewPet, just as kind 2 does.
constexpr Kind kKinds[] = {
    {0, 113, false, ViewStart},  {1, 114, false, ViewLevelMap}, {2, 1155, false, ViewPet},
    {3, 1166, false, ViewRide},  {4, 1177, false, ViewRole},    {5, 1188, false, ViewMatch},
    {6, 113, true, ViewStart},   {7, 114, true, ViewLevelMap},  {8, 1155, true, ViewPet},
    {9, 1166, true, ViewRide},   {10, 1177, true, ViewRole},    {11, 1188, true, ViewMatch},
};

TEST_F(ShopLayerTest, EachKindCarriesItsBarAndTheAddButtonKindsAnOfferByTheOnlineFlag) {
    for (const Kind& k : kKinds) {
        for (bool online : {true, false}) {
            SCOPED_TRACE("kind " + std::to_string(k.kind) + (online ? " online" : " offline"));
            HTTPManager::getInstance()->online = online;
            // Emptied for each round, so that back() below can only be a view requested in this
            // round.
            hub->views.clear();
            shop = open(k.kind);
            ASSERT_NE(shop, nullptr);
            auto* bar = dynamic_cast<TopLight*>(shop->getChildByTag(k.barTag));
            ASSERT_NE(bar, nullptr);
            EXPECT_EQ(bar->getLocalZOrder(), 2);
            auto* offer = dynamic_cast<PackageLayer*>(shop->getChildByTag(ShopLayer::TagOffer));
            EXPECT_EQ(offer != nullptr, k.offer);
            if (offer) {
                EXPECT_EQ(offer->getKind(), online ? 10 : 1);
                EXPECT_EQ(offer->getLocalZOrder(), 5);
                // The offer lies at order 5, above the bar at order 2, so it is taken away before
                // Return is tapped.
                offer->removeSelf();
                frames(1);
            }
            EXPECT_EQ(ShopLayer::topBarTag(k.kind), k.barTag);
            // Taken while the shop is alive, because the raw pointer can't be used once Return has
            // removed the layer.
            engine::WeakRef<ShopLayer> weak(shop);
            ASSERT_TRUE(tap(find(bar, "Button_Return")));
            frames(30);
            // Calling back() on an empty vector is undefined, so the round stops here if Return
            // asked for no view.
            ASSERT_FALSE(hub->views.empty());
            EXPECT_EQ(hub->views.back(), k.returnView);
            EXPECT_EQ(hub->getChildByTag(ViewShop), nullptr);
            frames(2);
            // Removed by its bar's Return: its extra reference went back with it.
            EXPECT_TRUE(weak.expired());
        }
    }
}

// Here the hub drops the shop and Return is not tapped. The extra reference must go back on this
// path too, or the layer would stay alive after its host let it go.
TEST_F(ShopLayerTest, AShopRemovedWithItsHostGivesItsReferenceBack) {
    shop = open();
    engine::WeakRef<ShopLayer> weak(shop);
    hub->removeChildByTag(ViewShop, true);
    frames(2);
    EXPECT_TRUE(weak.expired());
}

} // namespace
