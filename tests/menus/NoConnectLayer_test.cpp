/*
 * Drives the dialog on a live hub scene with simulated taps and checks where its buttons lead for
 * each kind. The fixture puts recorders into MenuHooks, so a follow-up lands in calls_ instead of
 * opening the real screen, while open() hangs the dialog on a holder layer that can be inspected
 * after the close. A test opens a kind, drains the sounds and requests left by the start of the
 * hub, taps, lets frames pass and then compares the profile, the requests, the bridge calls and
 * the log. Reading requests(), sounds() or takeCalls() empties them, so the place of each read
 * decides what is compared.
 */
#include "menus/NoConnectLayer.h"

#include "engine/armature/Armature.h"
#include "engine/network/HttpClient.h"
#include "engine/scene/Scene.h"
#include "engine/ui/AtlasLabel.h"
#include "tests/menus/MenusTestFixture.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using menustest::MenusTest;

// What the follow-ups reached: the chain steps and the hooks, with the parent they were given.
struct Calls {
    // Kept in call order and compared as a whole vector, so a repeated or extra follow-up fails a
    // test as surely as a missing one.
    std::vector<std::string> lines;
    // Written by the two chain hooks alone; the recommendation and run-scene hooks receive no
    // parent and leave it as it was.
    engine::Node* parent = nullptr;
};

class NoConnectLayerTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        MenuHooks::chainFromAnnouncement = [this](engine::Node* parent) {
            calls_.lines.push_back("announcement");
            calls_.parent = parent;
        };
        MenuHooks::chainFromCompetitionReward = [this](engine::Node* parent) {
            calls_.lines.push_back("competition reward");
            calls_.parent = parent;
        };
        // Returns a real layer, because the dialog attaches the result to the tree; the name lets
        // a test recognise it there. The kind becomes part of the line, so kind 7 is expected to
        // give "recommend 3".
        MenuHooks::createRecommend = [this](int kind) -> engine::Node* {
            calls_.lines.push_back("recommend " + std::to_string(kind));
            engine::Layer* layer = engine::Layer::create();
            layer->setName("Recommend");
            return layer;
        };
        // Hands back a named scene, so that the test of kind 11 can tell from the running scene's
        // name that the change really took place.
        MenuHooks::createRunScene = [this]() -> engine::Scene* {
            calls_.lines.push_back("run scene");
            engine::Scene* scene = engine::Scene::create();
            scene->setName("RunScene");
            return scene;
        };
        // The director keeps its purge hooks for the process: one that outlives every test.
        static bool hooked = false;
        // Without this guard each SetUp would add one more hook, and a single purge would then
        // raise the counter several times, breaking the exact counts below.
        if (!hooked) {
            hooked = true;
            // Captures nothing on purpose: the hook outlives this fixture object, so a captured
            // this would dangle in the next test. That is also why the counter is static.
            engine::Director::instance().addPurgeHook([] { ++purges; });
        }
        // The static counter keeps its value from test to test, hence the return to zero here.
        purges = 0;
    }

    static inline int purges = 0;

    // The dialog of a kind on a holder layer of the hub (tag 50).
    NoConnectLayer* open(StartSceneNEW* hub, int kind) {
        // A new holder for each call. holder_ follows the latest one, and an earlier holder stays
        // on the hub until something removes it. The hub's tree holds the layer, so the pointer
        // must not be read once that hub is gone.
        holder_ = engine::Layer::create();
        hub->addChild(holder_, 1, 50);
        NoConnectLayer* dialog = NoConnectLayer::createLayer(kind);
        EXPECT_NE(dialog, nullptr);
        // Tag 888 is how the tests ask later whether the dialog is still attached: a null child
        // under this tag means it has closed.
        if (dialog) holder_->addChild(dialog, 5, 888);
        frames(1);
        return dialog;
    }

    Calls calls_;
    engine::Layer* holder_ = nullptr;
};

// Opens one dialog per row and compares the message panel with the VIP panel, of which exactly one
// may show. Kinds 0 and 99 have no case of their own here and must fall back to the same text as
// kind 1. The VIP kinds 6 and 12 still carry that text, although their message panel is hidden.
TEST_F(NoConnectLayerTest, EachKindShowsItsMessageOrTheVipPanel) {
    const std::string own = "网络连接失败,请检查网络!";
    struct Row {
        int kind;
        std::string text; // the message panel's text
        bool question;    // its child 22
        bool vip;         // the VIP panel instead
    } rows[] = {
        {1, own, false, false},
        {2, "没有进行中的争霸赛活动!", false, false},
        {3, "请返回参加争霸赛!", false, false},
        {4, "玩过第1关才能解锁宠物界面哦!", false, false},
        {5, own, false, false},
        {6, own, false, true},
        {7, "角色和坐骑系统已开启\n快去看看吧!", false, false},
        {8, "玩过第3关才能解锁角色和宠物系统哦!", false, false},
        {9, "有新版本啦!是否更新呢？", true, false},
        {10, "通过冒险模式第4关才能开启哦!", false, false},
        {11, "争霸赛不需要消耗体力哦!尽情奔跑吧!", false, false},
        {12, own, false, true},
        {13, "全国争霸赛已开启,争霸赛不消耗体力哦!", false, false},
        {0, own, false, false},
        {99, own, false, false},
    };
    // A number that appears nowhere else in the test, so the label "17" can only be right if the
    // dialog read it from the profile.
    profile()->vipDaysLeft = 17;
    for (const Row& row : rows) {
        SCOPED_TRACE("kind " + std::to_string(row.kind));
        // Starts the row from an empty director, so the lookups by name below do not meet the
        // panels of the previous row's dialog.
        engine::Director::instance().reset();
        StartSceneNEW* hub = runHub(false);
        NoConnectLayer* dialog = open(hub, row.kind);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getKind(), row.kind);
        EXPECT_EQ(dialog->messageText(), row.text);
        engine::Node* message = find("Panel_message");
        engine::Node* vip = find("Image_BG2");
        ASSERT_NE(message, nullptr);
        ASSERT_NE(vip, nullptr);
        EXPECT_EQ(message->isVisible(), !row.vip);
        EXPECT_EQ(vip->isVisible(), row.vip);
        EXPECT_EQ(message->getChildByTag(NoConnectLayer::kQuestionTag)->isVisible(), row.question);
        if (row.vip) {
            auto* days = dynamic_cast<engine::ui::AtlasLabel*>(find("AtlasLabel_DAY"));
            ASSERT_NE(days, nullptr);
            EXPECT_EQ(days->getString(), "17");
            auto* pet = dynamic_cast<engine::Armature*>(vip->getChildByTag(103));
            ASSERT_NE(pet, nullptr);
            EXPECT_EQ(pet->getAnimation()->getCurrentMovementID(), "piakqiu");
            EXPECT_FLOAT_EQ(pet->getScale(), 2.0f);
            EXPECT_EQ(pet->getPosition(), engine::Vec2(180, 90));
        }
        // The shade under the dialog.
        engine::Node* shade = dialog->getChildByTag(1);
        ASSERT_NE(shade, nullptr);
        EXPECT_EQ(shade->getOpacity(), 150);
        EXPECT_EQ(shade->getLocalZOrder(), 0);
        frames(1);
    }
}

// Each row names a kind and a button, then the traces the tap must leave. Empty or zero fields
// matter as much as the filled ones, since they are compared too: a button that should only close
// must grant, send and open nothing.
TEST_F(NoConnectLayerTest, EachButtonLeadsWhereItsKindSays) {
    struct Row {
        int kind;
        const char* button;
        std::vector<std::string> calls;
        // Added to the 100 diamonds set below: Button_got leads to 150, the other buttons leave
        // 100.
        int diamondsGained;
        int vipDaysCounted;
        // Each row starts with vipGot at 1. Both buttons of kind 12 bring it to 0, whereas kind 6
        // leaves it at 1 even after the card has been claimed.
        int vipGotAfter;
        std::vector<std::string> requestPaths;
        bool opensLink;
        // At 60 frames a second, 0.5 s is 30 frames, and one more makes sure the end has been
        // handled: 31. Zero means the dialog is gone as soon as the tap returns.
        int framesToClose; // the closing animation of OK takes 0.5 s
    } rows[] = {
        {1, "Button_OK", {}, 0, 0, 1, {}, false, 31},
        {2, "Button_OK", {}, 0, 0, 1, {}, false, 31},
        {5, "Button_OK", {"announcement"}, 0, 0, 1, {}, false, 31},
        {9, "Button_OK", {"announcement"}, 0, 0, 1, {"/GameARGV/Upgrade"}, true, 31},
        {9, "Button_NO", {"announcement"}, 0, 0, 1, {}, false, 0},
        {6, "Button_NO", {"competition reward"}, 0, 0, 1, {}, false, 0},
        {6, "Button_got", {"competition reward"}, 50, 1, 1, {"/Mirvash/Player/GetVipMonthCard"}, false, 0},
        {12, "Button_NO", {}, 0, 0, 0, {}, false, 0},
        {12, "Button_got", {}, 50, 1, 0, {"/Mirvash/Player/GetVipMonthCard"}, false, 0},
        {7, "Button_OK", {"recommend 3"}, 0, 0, 1, {}, false, 31},
        {11, "Button_OK", {"run scene"}, 0, 0, 1, {}, false, 31},
        {13, "Button_OK", {}, 0, 0, 1, {}, false, 31},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("kind " + std::to_string(row.kind) + " " + row.button);
        engine::Director::instance().reset();
        // The fixture object lives for the whole table, so the record of the previous row has to
        // be cleared by hand.
        calls_ = {};
        // Fixed start values for each row, so that 50 diamonds or a counted day granted by an
        // earlier row cannot add up in a later one.
        profile()->setDiamondNum(100);
        profile()->setvipdaynum(3);
        profile()->vipGot = 1;
        profile()->vipDaysLeft = 20;
        profile()->showMapRecommend = false;
        profile()->newRecommend = false;
        profile()->upLevelUrl = "http://example.invalid/new.apk";
        engine::JavaBridge::desktop().takeCalls();
        StartSceneNEW* hub = runHub(false);
        // Zeroed only after the hub is up, so a purge caused by the reset or by the hub's start is
        // not charged to the dialog.
        purges = 0;
        NoConnectLayer* dialog = open(hub, row.kind);
        ASSERT_NE(dialog, nullptr);
        // Drops what the opening produced; the comparisons after the tap then see the tap's own
        // request and sound.
        requests();
        sounds();
        tap(row.button);
        EXPECT_EQ(sounds(), std::vector<std::string>{"sound playEffect ui_clickbutton.mp3 loop=0 pitch=1 pan=0 gain=1"});
        if (row.framesToClose > 0) {
            // Still shown while it closes; the follow-up comes with the close.
            frames(row.framesToClose - 2);
            // After 31 - 2 = 29 frames the closing is not over, so the dialog must still be
            // attached and no follow-up may have run.
            EXPECT_EQ(holder_->getChildByTag(888), dialog);
            EXPECT_TRUE(calls_.lines.empty());
            frames(2);
        }
        EXPECT_EQ(calls_.lines, row.calls);
        // Kind 11 changes the scene, and holder_ belongs to the scene being left, so it is not
        // touched in that case. One further frame lets the new scene become the running one.
        if (row.kind != 11) {
            EXPECT_EQ(holder_->getChildByTag(888), nullptr);
            // Kind 7 is left out because its hook takes no parent, so calls_.parent stays null
            // there.
            if (!row.calls.empty() && row.kind != 7) {
                EXPECT_EQ(calls_.parent, holder_);
            }
        } else {
            frames(1);
            EXPECT_EQ(engine::Director::instance().getRunningScene()->getName(), "RunScene");
        }
        // Only the way into the run scene may purge, and exactly once.
        EXPECT_EQ(purges, row.kind == 11 ? 1 : 0);
        EXPECT_EQ(profile()->getDiamondNum(), 100 + row.diamondsGained);
        EXPECT_EQ(profile()->getvipdaynum(), 3 + row.vipDaysCounted);
        EXPECT_EQ(profile()->vipGot, row.vipGotAfter);
        std::vector<std::string> sent = requests();
        // Asserted rather than expected, because the loop below indexes requestPaths by the number
        // of requests sent.
        ASSERT_EQ(sent.size(), row.requestPaths.size());
        for (size_t i = 0; i < sent.size(); ++i) EXPECT_NE(sent[i].find(row.requestPaths[i]), std::string::npos);
        auto bridgeCalls = engine::JavaBridge::desktop().takeCalls();
        if (row.opensLink) {
            ASSERT_EQ(bridgeCalls.size(), 1u);
            EXPECT_EQ(bridgeCalls[0].methodName, "jniOpenURL");
            EXPECT_EQ(bridgeCalls[0].args, std::vector<std::string>{"http://example.invalid/new.apk"});
        } else {
            EXPECT_TRUE(bridgeCalls.empty());
        }
        // The two flags were set to false before the tap, so finding them true shows that OK of
        // kind 7 raised them.
        if (row.kind == 7) {
            EXPECT_TRUE(profile()->showMapRecommend);
            EXPECT_TRUE(profile()->newRecommend);
            engine::Node* recommend = holder_->getChildByTag(1087);
            ASSERT_NE(recommend, nullptr);
            EXPECT_EQ(recommend->getName(), "Recommend");
            EXPECT_EQ(recommend->getLocalZOrder(), 5);
        }
        frames(2);
    }
}

// Compares the two requests in full and in order. The server and local versions differ (4 and 2),
// so swapping them in the query would show. The first dialog is still closing when the second
// opens, which works because the upgrade request goes out with the tap, not with the close.
TEST_F(NoConnectLayerTest, TheRequestsCarryThePlayerAndTheVersions) {
    StartSceneNEW* hub = runHub(false);
    // The hub opened on the chest lottery, which sent its play report.
    requests();
    profile()->serverVersion = 4;
    profile()->localVersion = 2;
    profile()->upLevelUrl = "https://example.invalid/up";
    open(hub, NoConnectLayer::NewVersion);
    tap("Button_OK");
    open(hub, NoConnectLayer::VipDaily);
    tap("Button_got");
    const GamedataUI* g = profile();
    const std::string base = "http://127.0.0.1:" + std::to_string(server_.port());
    EXPECT_EQ(requests(), (std::vector<std::string>{
                              "request GET " + base + "/GameARGV/Upgrade?gameid=28&channel=qv&imei=" +
                                  std::to_string(g->accountId) + "&phonetype=samsung&version=4&versionOld=2",
                              "request GET " + base + "/Mirvash/Player/GetVipMonthCard?gameid=28&channel=qv&accountid=" +
                                  std::to_string(g->accountId),
                          }));
    // Longer than the 31 frames of the closing, so the first dialog finishes before the test ends.
    frames(40);
}

TEST_F(NoConnectLayerTest, AnUpgradeLinkThatIsNotAWebAddressIsNotOpened) {
    const char* links[] = {"", "file:///data/data/app/shared_prefs", "javascript:alert(1)", "http://",
                           "http://host/with space", "intent://scan#Intent;end"};
    for (const char* link : links) {
        SCOPED_TRACE(link);
        engine::Director::instance().reset();
        calls_ = {};
        StartSceneNEW* hub = runHub(false);
        profile()->upLevelUrl = link;
        open(hub, NoConnectLayer::NewVersion);
        requests();
        // Capturing starts right before the tap, as the lines are compared exactly and the hub's
        // own lines would spoil the match.
        engine::LogCapture log;
        tap("Button_OK");
        EXPECT_EQ(log.lines(), std::vector<std::string>{
                                   "NoConnectLayer: the upgrade link is not an http(s) address; nothing is opened"});
        EXPECT_TRUE(engine::JavaBridge::desktop().takeCalls().empty());
        // The report still goes, and the chain goes on.
        EXPECT_EQ(requests().size(), 1u);
        frames(31);
        EXPECT_EQ(calls_.lines, std::vector<std::string>{"announcement"});
    }
}

// Covers both ways of closing. With OK the second tap falls on frame 5 of about 30, while the
// dialog is still animating. With Button_got the dialog is already gone, and the second tap
// reaches a detached button.
TEST_F(NoConnectLayerTest, ASecondTapWhileClosingChangesNothing) {
    StartSceneNEW* hub = runHub(false);
    open(hub, NoConnectLayer::OfflineAtStart);
    tap("Button_OK");
    frames(5);
    tap("Button_OK");
    frames(40);
    EXPECT_EQ(calls_.lines, std::vector<std::string>{"announcement"});

    profile()->setDiamondNum(0);
    // Holding references to the dialog and, below, to its button keeps both alive after the first
    // tap removes them, so the second tap and isRunning() do not touch freed objects.
    engine::RefPtr<NoConnectLayer> vip(open(hub, NoConnectLayer::VipDailyHub));
    engine::Node* got = find("Button_got");
    ASSERT_NE(got, nullptr);
    engine::RefPtr<engine::Node> keep(got);
    tap(got);
    tap(got);
    // Starting from 0, a second grant would show as 100.
    EXPECT_EQ(profile()->getDiamondNum(), 50);
    EXPECT_FALSE(vip->isRunning());
}

TEST_F(NoConnectLayerTest, TheDialogSwallowsTouchesBelowIt) {
    StartSceneNEW* hub = runHub(false);
    // A button under the dialog, outside the dialog's own frame but under its shade.
    auto* below = engine::ui::Widget::create();
    below->setContentSize({100, 100});
    below->setPosition(50, 50);
    below->setTouchEnabled(true);
    int touched = 0;
    // Counts each event, not each tap: a press and a release make 2, which is the figure expected
    // whenever touches get through.
    below->addTouchEventListener([&](engine::ui::Widget*, engine::ui::TouchEventType) { ++touched; });
    hub->addChild(below, 0);
    frames(1);
    tap(below);
    EXPECT_EQ(touched, 2);
    touched = 0;
    open(hub, NoConnectLayer::NoNetwork);
    tap(below);
    EXPECT_EQ(touched, 0);
    // Gone, it lets them through again.
    tap("Button_OK");
    frames(31);
    tap(below);
    EXPECT_EQ(touched, 2);
}

// Clears the recorders that SetUp installed. Each follow-up must then log a single line, while the
// dialog still closes and the hub stays the running scene.
TEST_F(NoConnectLayerTest, WithoutItsHooksAFollowUpOnlyLogs) {
    MenuHooks::reset();
    struct Row {
        int kind;
        const char* button;
        const char* line;
    } rows[] = {
        {5, "Button_OK", "NoConnectLayer: no start-up chain to go on with"},
        {6, "Button_NO", "NoConnectLayer: no start-up chain to go on with"},
        {7, "Button_OK", "MenuHooks: the after-fail recommendation could not be opened"},
        {11, "Button_OK", "MenuHooks: no run scene to start"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        engine::Director::instance().reset();
        StartSceneNEW* hub = runHub(false);
        // The chest lottery under the dialog sent its play report: its answer
        // (and its log lines) come before the capture.
        for (int i = 0; i < 2000 && engine::HttpClient::instance().pendingCount() > 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            frames(1);
        }
        open(hub, row.kind);
        engine::LogCapture log;
        tap(row.button);
        // Enough for the OK rows, which close after 0.5 s; the Button_NO row has closed by then
        // anyway.
        frames(31);
        EXPECT_EQ(log.lines(), std::vector<std::string>{row.line});
        EXPECT_EQ(holder_->getChildByTag(888), nullptr);
        EXPECT_EQ(engine::Director::instance().getRunningScene(), hub);
    }
}

} // namespace
