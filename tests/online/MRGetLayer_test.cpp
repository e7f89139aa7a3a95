/*
 * Runs the reward dialog on the real hub against a loopback server and checks what reaches the
 * player's balance. The path under test starts when the dialog is opened: a claim goes to the
 * server, the reply leaves an amount in the profile's rewardNum, and pressing Button_GOT credits
 * it, closes the dialog and calls MRGetLayer::nextStep with the hub. The tests vary the reply
 * (prompt, late, failed, without an amount) and the profile texts that decide between diamonds and
 * a card. The server reply and the profile must be set before openDialog(), because the claim is
 * sent while the dialog is being opened.
 */
#include "online/MRGetLayer.h"

#include "engine/render/TextLabel.h"
#include "tests/online/OnlineScreenTestFixture.h"

#include <functional>

namespace {

using engine::ui::UiHelper;

constexpr const char* kClaim = "/Mirvash/Match/RewardGet";

class MRGetLayerTest : public onlinetest::OnlineScreenTest {
protected:
    void SetUp() override {
        OnlineScreenTest::SetUp();
        // nextStep is static and outlives a test, so the previous value is kept here and put back
        // in TearDown. The replacement captures this and must not stay installed once the fixture
        // is gone.
        savedNext_ = MRGetLayer::nextStep;
        MRGetLayer::nextStep = [this](engine::Node* parent) { followed_.push_back(parent); };
        followed_.clear();
        HTTPManager::getInstance()->online = true;
        // The start-up set loads the dialog's figure.
        ASSERT_TRUE(engine::ArmatureDataManager::instance().addArmatureFileInfo("xiaozhidaiji.ExportJson"));
    }
    void TearDown() override {
        MRGetLayer::nextStep = savedNext_;
        OnlineScreenTest::TearDown();
    }

    // The dialog as the chain adds it: on the hub at z-order 5, tag 888.
    MRGetLayer* openDialog() {
        hub_ = runHub(true);
        MRGetLayer* dialog = MRGetLayer::createLayer(0);
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return nullptr;
        hub_->addChild(dialog, 5, 888);
        held_ = dialog;
        return dialog;
    }

    // held_ keeps a reference of its own, so the parent can still be asked for after the dialog
    // has removed itself from the hub.
    bool open() const { return held_ && held_->getParent() != nullptr; }

    void pressGot() {
        ASSERT_TRUE(held_);
        // Calls the handler directly instead of tapping, so a press can also be delivered to a
        // dialog that is no longer on screen.
        held_->buttonEvent(nullptr, "Button_GOT", false);
        frames(1);
    }

    StartSceneNEW* hub_ = nullptr;
    engine::RefPtr<MRGetLayer> held_;
    std::vector<engine::Node*> followed_;
    std::function<void(engine::Node*)> savedNext_;
};

TEST_F(MRGetLayerTest, TheClaimsRewardIsCreditedOnceAndTheChainGoesOn) {
    // With both texts set the diamond text wins: the third row credits 30 and shows no card. With
    // only rdesc set the card picture shows and the balance stays at 100.
    struct Row {
        const char* vdesc;
        const char* rdesc;
        int diamondsAdded;
        bool card;
        const char* text;
    } rows[] = {
        {"30 钻石", "", 30, false, "30 钻石"},
        {"", "充值卡 10", 0, true, "充值卡 10"},
        {"30 钻石", "充值卡 10", 30, false, "30 钻石"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        engine::Director::instance().reset();
        followed_.clear();
        server_.on(kClaim, testsupport::HttpReply(200, R"({"ret":0,"num":30})", "application/json"));
        profile()->vdesc = row.vdesc;
        profile()->rdesc = row.rdesc;
        profile()->setDiamondNum(100);
        // Drops what was logged so far, so that the list read after opening holds the claim alone.
        requests();
        MRGetLayer* dialog = openDialog();
        ASSERT_NE(dialog, nullptr);
        // Read before any frame is stepped, which pins the claim to the opening itself and not to
        // a later update.
        const std::vector<std::string> sent = requests();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_NE(sent[0].find(kClaim), std::string::npos) << sent[0];
        frames(1);
        engine::Node* bg = UiHelper::findWidgetByName(dialog, "Image_BG");
        ASSERT_NE(bg, nullptr);
        auto* label = dynamic_cast<engine::TextLabel*>(bg->getChildByTag(MRGetLayer::kTextTag));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), row.text);
        EXPECT_EQ(label->getPosition(), engine::Vec2(550, 130));
        EXPECT_EQ(label->getFontSize(), 35);
        EXPECT_NE(bg->getChildByTag(MRGetLayer::kFigureTag), nullptr);
        EXPECT_EQ(UiHelper::findWidgetByName(bg, "Image_chongzhika")->isVisible(), row.card);
        EXPECT_EQ(UiHelper::findWidgetByName(bg, "Image_zuanshi")->isVisible(), !row.card);

        ASSERT_TRUE(waitForReplies());
        // The reply only parks the amount in the profile. The balance changes at the press, from
        // 100 to 130 in the diamond rows.
        EXPECT_EQ(profile()->rewardNum, 30);
        pressGot();
        EXPECT_FALSE(open());
        EXPECT_EQ(profile()->getDiamondNum(), 100 + row.diamondsAdded);
        ASSERT_EQ(followed_.size(), 1u);
        EXPECT_EQ(followed_[0], hub_);
        // A second press of the gone dialog pays nothing more.
        pressGot();
        EXPECT_EQ(profile()->getDiamondNum(), 100 + row.diamondsAdded);
        EXPECT_EQ(followed_.size(), 1u);
        EXPECT_EQ(profile()->rewardNum, 0);
        held_.reset();
    }
}

TEST_F(MRGetLayerTest, BeforeTheClaimsReplyTheButtonWaitsAndAClaimThatNeverComesLetsThePlayerOut) {
    server_.on(kClaim, testsupport::HttpReply(200, R"({"ret":0,"num":30})", "application/json").withDelay(3.0));
    profile()->vdesc = "30 钻石";
    profile()->setDiamondNum(100);
    ASSERT_NE(openDialog(), nullptr);
    frames(1);
    pressGot();
    EXPECT_TRUE(open()) << "the reply is still awaited";
    // At 60 frames a second, with N the whole wait in frames, the second press falls at frame N -
    // 8 (1 + 1 + N - 10) and must still be refused. The third falls at N + 3 and must close the
    // dialog, with the balance still 100 because no amount arrived.
    frames(static_cast<int>(MRGetLayer::kClaimWaitSeconds * 60) - 10);
    pressGot();
    EXPECT_TRUE(open());
    frames(10);
    pressGot();
    EXPECT_FALSE(open());
    EXPECT_EQ(profile()->getDiamondNum(), 100);
    EXPECT_EQ(followed_.size(), 1u);
}

TEST_F(MRGetLayerTest, OfflineOrAReplyWithoutARewardClosesWithoutCrediting) {
    struct Row {
        const char* what;
        bool online;
        const char* reply;
        bool waitForReply;
    } rows[] = {
        {"offline", false, R"({"ret":0,"num":30})", false},
        {"no reward in the reply", true, R"({"ret":0,"num":0})", true},
        {"a reply without num", true, R"({"ret":0})", true},
        {"a negative amount", true, R"({"ret":0,"num":-50})", true},
        {"the claim fails", true, nullptr, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        engine::Director::instance().reset();
        followed_.clear();
        if (row.reply) server_.on(kClaim, testsupport::HttpReply(200, row.reply, "application/json"));
        else server_.on(kClaim, testsupport::HttpReply(500, "oops"));
        HTTPManager::getInstance()->online = row.online;
        profile()->vdesc = "30 钻石";
        // Cleared for each row, so that an amount left from an earlier reply cannot be credited
        // here.
        profile()->rewardNum = 0;
        profile()->setDiamondNum(100);
        ASSERT_NE(openDialog(), nullptr);
        if (row.waitForReply) {
            ASSERT_TRUE(waitForReplies());
        }
        pressGot();
        EXPECT_FALSE(open());
        EXPECT_EQ(profile()->getDiamondNum(), 100);
        EXPECT_EQ(followed_.size(), 1u);
        // Lets outstanding requests finish before the next row, whose profile a late reply could
        // otherwise change.
        ASSERT_TRUE(waitForReplies());
        held_.reset();
        HTTPManager::getInstance()->online = true;
    }
}

TEST_F(MRGetLayerTest, TheDialogSwallowsTouchesAndTapsReachItsButton) {
    server_.on(kClaim, testsupport::HttpReply(200, R"({"ret":0,"num":12})", "application/json"));
    profile()->vdesc = "12 钻石";
    profile()->setDiamondNum(5);
    MRGetLayer* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(waitForReplies());
    frames(60); // popped in
    EXPECT_EQ(dialog->getChildByTag(1)->getOpacity(), 150);
    // Empties the sound log, so the comparison below sees the click sound and nothing from the
    // opening.
    sounds();
    tap("Button_GOT");
    frames(1);
    EXPECT_FALSE(open());
    // 5 held plus 12 from the reply.
    EXPECT_EQ(profile()->getDiamondNum(), 17);
    EXPECT_EQ(sounds(), std::vector<std::string>{"sound playEffect ui_clickbutton.mp3 loop=0 pitch=1 pan=0 gain=1"});
}

} // namespace
