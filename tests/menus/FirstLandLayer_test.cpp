// The daily login reward on the real hub: the day's calendar and grant, the
// close that leads on with the chain, and the references it gives back.
#include "menus/FirstLandLayer.h"

#include "app/HubScene.h"
#include "collection/PackageLayer.h"
#include "engine/core/Log.h"
#include "engine/render/ColorLayer.h"
#include "menus/TitleChain.h"
#include "tests/menus/MenusTestFixture.h"

namespace {

class FirstLandLayerTest : public menustest::MenusTest {
protected:
    // The chain is reached through static calls and would carry over from one test to the next, so
    // it is reset here and again in TearDown().
    void SetUp() override {
        MenusTest::SetUp();
        TitleChain::reset();
        emptyHanded();
    }
    // With every balance at zero, goods() read after opening is the reward itself. An overplus of
    // -1 with empty texts means that no competition reward is waiting, which would otherwise
    // change what follows the dialog.
    static void emptyHanded() {
        GamedataUI* g = profile();
        g->setCoinNum(0);
        g->setDiamondNum(0);
        for (int i = 0; i < PropMaxNum; ++i) g->setPropNum(static_cast<PropId>(i), 0);
        g->overplus = -1;
        g->vdesc.clear();
        g->rdesc.clear();
        g->SetIsFirstGame(false);
    }
    void TearDown() override {
        TitleChain::reset();
        MenusTest::TearDown();
    }

    // The day goes into the profile first, because the dialog takes it from there. Z-order 5 and
    // tag 100 matter to the tests below: one collects the hub's children at 5, another removes the
    // dialog by its tag.
    FirstLandLayer* open(int day) {
        profile()->setLandCount(day);
        hub_ = runHub(true);
        FirstLandLayer* dialog = FirstLandLayer::createLayer();
        EXPECT_NE(dialog, nullptr);
        hub_->addChild(dialog, 5, 100);
        frames(1);
        return dialog;
    }
    static engine::Node* named(FirstLandLayer* dialog, const std::string& name) {
        return engine::ui::UiHelper::findWidgetByName(dialog->getLayout(), name);
    }
    // The balances and counts a reward may change.
    static std::vector<int> goods() {
        // The order must stay that of DayRow::goods, since the two lists are compared place by
        // place.
        GamedataUI* g = profile();
        return {g->getCoinNum(), g->getDiamondNum(), g->getPropNum(PropShield), g->getPropNum(PropQuickSprint),
                g->getPropNum(PropPetHelpers), g->getPropNum(PropLifeRelay), g->getPropNum(PropUltimateSprint)};
    }

    StartSceneNEW* hub_ = nullptr;
};

struct DayRow {
    int day;
    // coins, diamonds, shields, quick sprints, pet helpers, life relays, ultimate sprints
    std::vector<int> goods;
};

// Day 5, for example, gives 3000 coins and leaves the other six counts at 0.
const DayRow kDays[] = {
    {1, {1000, 0, 0, 0, 0, 0, 0}}, {2, {0, 0, 2, 0, 0, 0, 0}}, {3, {0, 20, 0, 0, 0, 0, 0}},
    {4, {0, 0, 0, 2, 0, 0, 0}},    {5, {3000, 0, 0, 0, 0, 0, 0}}, {6, {0, 0, 0, 0, 2, 0, 0}},
    {7, {0, 30, 0, 0, 0, 0, 0}},
};

TEST_F(FirstLandLayerTest, EachDayGrantsItsRewardOnEntryStampsTheEarlierDaysAndMarksToday) {
    for (const DayRow& row : kDays) {
        SCOPED_TRACE("day " + std::to_string(row.day));
        engine::Director::instance().reset();
        // Without this the 1000 coins of day 1 would still be there on day 2, and goods() would
        // not match its row.
        emptyHanded();
        FirstLandLayer* dialog = open(row.day);
        EXPECT_EQ(dialog->getDay(), row.day);
        EXPECT_EQ(goods(), row.goods);
        // On day 4 stamps 1 to 3 show and 4 to 6 stay hidden; today's own box is not stamped.
        for (int c = 1; c <= 6; ++c) {
            engine::Node* stamp = named(dialog, "Image_yilingqu" + std::to_string(c));
            ASSERT_NE(stamp, nullptr);
            EXPECT_EQ(stamp->isVisible(), c < row.day) << c;
        }
        engine::Node* marker = dialog->getLayout()->getChildByTag(FirstLandLayer::kMarkerTag);
        engine::Node* box = named(dialog, "Image_xiaocase" + std::to_string(row.day));
        ASSERT_NE(marker, nullptr);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(marker->getPosition(), box->getPosition());
        // Nothing more at OK: the reward came with the dialog.
        engine::WeakRef<FirstLandLayer> weak(dialog);
        tap("Button_OK");
        frames(40);
        EXPECT_EQ(goods(), row.goods);
        EXPECT_TRUE(weak.expired());
    }
}

TEST_F(FirstLandLayerTest, ADayOutsideTheWeekGrantsNothingAndLeavesTheMarkerInPlace) {
    // The nearest values on either side of the week.
    for (int day : {0, 8}) {
        SCOPED_TRACE(day);
        engine::Director::instance().reset();
        // Must exist before open(), as the message is logged while the dialog opens.
        engine::LogCapture log;
        FirstLandLayer* dialog = open(day);
        EXPECT_EQ(goods(), std::vector<int>(7, 0));
        EXPECT_EQ(dialog->getLayout()->getChildByTag(FirstLandLayer::kMarkerTag)->getPosition(),
                  (engine::Vec2{400, 340}));
        // Day 8 is the telling case: a plain "earlier than today" test would stamp all six boxes.
        for (int c = 1; c <= 6; ++c) EXPECT_FALSE(named(dialog, "Image_yilingqu" + std::to_string(c))->isVisible());
        EXPECT_TRUE(log.contains("FirstLandLayer: login day " + std::to_string(day) +
                                 " is outside 1 to 7; nothing is granted"));
    }
}

TEST_F(FirstLandLayerTest, TheDialogSitsOverItsShadeAndSwallowsTheTouchesBelow) {
    FirstLandLayer* dialog = open(1);
    auto* shade = dynamic_cast<engine::ColorLayer*>(dialog->getChildByTag(FirstLandLayer::kShadeTag));
    ASSERT_NE(shade, nullptr);
    EXPECT_EQ(shade->getOpacity(), 150);
    EXPECT_EQ(dialog->getLayout()->getLocalZOrder(), 1);
    // Gives the opening animation time to end at full scale; the sounds it may have left are then
    // dropped, so that the list below can be empty.
    frames(30);
    EXPECT_FLOAT_EQ(dialog->getLayout()->getScaleX(), 1.0f);
    sounds();
    // A touch outside the calendar stays with the dialog.
    touch(engine::TouchPhase::Began, {2, 2});
    touch(engine::TouchPhase::Ended, {2, 2});
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(dialog->getParent(), hub_);
}

TEST_F(FirstLandLayerTest, OkClosesOnceAndGoesOnWithTheVipPanelTheRewardOrTheOnlineOffer) {
    // The rows go down in precedence. The VIP panel wins although a reward is waiting too, the
    // reward wins over the pack offer, and the offer comes when neither applies, online or not.
    struct Row {
        const char* what;
        int vipGot;
        bool reward;
        bool online;
        const char* cls;
        int tag;
    } rows[] = {
        {"VIP panel", 1, true, true, "NoConnectLayer", 8800},
        {"competition reward", 0, true, true, "MRGetLayer", 888},
        {"pack offer online", 0, false, true, "PackageLayer", 111},
        {"pack offer offline is the online kind too", 0, false, false, "PackageLayer", 111},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        engine::Director::instance().reset();
        profile()->vipGot = row.vipGot;
        // A waiting reward needs both parts here, the number and its text; the other rows clear
        // both, as the profile still holds the values of the row before.
        profile()->overplus = row.reward ? 1 : -1;
        profile()->vdesc = row.reward ? "第2名" : "";
        FirstLandLayer* dialog = open(3);
        HTTPManager::getInstance()->online = row.online;
        engine::WeakRef<FirstLandLayer> weak(dialog);
        tap("Button_OK");
        // The second tap falls on a dialog that is already closing. If it led on again, two
        // follow-ups would stand on the hub and the size check below would fail.
        tap("Button_OK");
        frames(40);
        EXPECT_TRUE(weak.expired());
        std::vector<engine::Node*> next;
        // The follow-up takes the same z-order as the login dialog, which has expired by now, so
        // whatever is found at 5 was opened by the close.
        for (engine::Node* n : hub_->getChildren()) {
            if (n->getLocalZOrder() == 5) next.push_back(n);
        }
        ASSERT_EQ(next.size(), 1u);
        EXPECT_EQ(next[0]->getClassName(), row.cls);
        EXPECT_EQ(next[0]->getTag(), row.tag);
        if (auto* offer = dynamic_cast<PackageLayer*>(next[0])) {
            EXPECT_EQ(offer->getKind(), 10);
        }
    }
}

TEST_F(FirstLandLayerTest, OnTheFirstLaunchWithNothingElseToShowClosingEndsTheChainAndLeavingClearsTheFirstGame) {
    FirstLandLayer* dialog = open(1);
    // Set before start(), which is where the chain learns that this is a first launch. With
    // popNotice at 0 and firstLoginToday false it has nothing else to show; popNotice is put back
    // right after the start.
    profile()->SetIsFirstGame(true);
    const int popNotice = profile()->popNotice;
    profile()->popNotice = 0;
    profile()->firstLoginToday = false;
    TitleChain::start(dialog);
    profile()->popNotice = popNotice;
    ASSERT_TRUE(TitleChain::isFirstLaunch());
    // Set once more so that the false at the end can only come from closing the dialog, whatever
    // start() did to the flag.
    profile()->SetIsFirstGame(true);
    engine::WeakRef<FirstLandLayer> weak(dialog);
    tap("Button_OK");
    frames(40);
    EXPECT_TRUE(weak.expired());
    for (engine::Node* n : hub_->getChildren()) EXPECT_NE(n->getLocalZOrder(), 5) << n->getClassName();
    EXPECT_FALSE(profile()->isFirstGame());
}

TEST_F(FirstLandLayerTest, TheDialogGivesItsReferenceBackHoweverItIsRemoved) {
    // Way 0 removes the dialog through itself, way 1 through its parent by tag, and way 2 replaces
    // the whole scene around it.
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        engine::Director::instance().reset();
        FirstLandLayer* dialog = open(2);
        engine::WeakRef<FirstLandLayer> weak(dialog);
        if (way == 0) dialog->removeFromParentAndCleanup(true);
        else if (way == 1) hub_->removeChildByTag(100, true);
        else engine::Director::instance().replaceScene(engine::Scene::create());
        // The reference is checked two frames later, which leaves time for a scene change to be
        // carried out.
        frames(2);
        EXPECT_TRUE(weak.expired());
    }
}

} // namespace
