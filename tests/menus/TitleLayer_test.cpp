/*
 * Drives the title screen through the hub with stepped frames and simulated taps and keys, and
 * checks what appears on the node tree. Tests write the values the chain reads into the shared
 * profile, build the title with launch(), and step 60 frames, after which TitleChain has started
 * and records each dialog it shows. The profile, HTTPManager, TitleChain and the Director are
 * process-wide, so the fixture and the table loops reset them between cases. Values must be set
 * before the launch, except the online flag, which the build itself turns on and which therefore
 * has to be switched off afterwards.
 */
#include "menus/TitleLayer.h"

#include "collection/PackageLayer.h"
#include "engine/armature/Armature.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/render/ParticleSystem.h"
#include "menus/NoConnectLayer.h"
#include "menus/TitleChain.h"
#include "menus/Title_case.h"
#include "tests/menus/MenusTestFixture.h"
#include "tests/support/FramePump.h"

#include <string>
#include <vector>

namespace {

using menustest::MenusTest;

// The values the chain reads, as a test sets them before the title is built.
struct ChainInput {
    // The tables use designated initializers, which must follow this declaration order; a field
    // left out keeps the default given here. So {} is a returning player with no announcement, no
    // new day and no rewards, for whom the chain shows just the pack offer.
    bool firstGame = false;
    // 1 leaves the new-version step out; the table uses 2 to bring it in.
    int serverVersion = 1;
    int popNotice = 0;
    // Decides whether announcement page 1 comes first. Unlocked, an online chain opens at page 2,
    // while the offline and new-version paths still begin with page 1.
    bool pet5Locked = true;
    bool newDay = false; // a server date later than the last login
    int vipGot = 0;
    // The competition reward needs both this count and a text in rdesc: 2 with "card" shows it, 2
    // with an empty text does not.
    int overplus = -1;
    const char* rdesc = "";
    // Not written by apply(), because the build sets the online flag to true and would overwrite
    // it. The test loop acts on it after launch().
    bool offlineAtChain = false; // a request failed between the build and the chain
};

// Fixture that starts each test from the default ChainInput with the chain reset. Its helpers
// cover the three stages of a chain test: apply() sets the input, launch() builds the title,
// walkChain() closes dialogs and returns what was shown.
class TitleLayerTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        // The armature data has to be registered before a title is built, since the build creates
        // animated nodes such as the logo. ASSERT stops the setup at the first file that fails to
        // load.
        for (const char* a : {"fengmian", "maoxianmoshi", "logo"}) {
            ASSERT_TRUE(engine::ArmatureDataManager::instance().addArmatureFileInfo(std::string(a) + ".ExportJson"));
        }
        TitleChain::reset();
        // A registered player makes the build request rankings. Off by default, so that just the
        // test about those requests has to deal with them.
        HTTPManager::getInstance()->registered = false;
        apply(ChainInput{});
    }
    // Puts back the profile values that tests change, because the profile outlives a single test.
    // The date returns to 2015-8-20, the placeholder that stands for no server date yet.
    void TearDown() override {
        TitleChain::reset();
        HTTPManager::getInstance()->registered = true;
        GamedataUI* g = profile();
        g->popNotice = 1;
        g->serverVersion = 1;
        g->overplus = -1;
        g->rdesc.clear();
        g->vdesc.clear();
        g->firstLoginToday = false;
        g->matchOpen = true;
        g->todayYear = 2015;
        g->todayMonth = 8;
        g->todayDay = 20;
        MenusTest::TearDown();
    }

    static void apply(const ChainInput& in) {
        GamedataUI* g = profile();
        g->SetIsFirstGame(in.firstGame);
        g->serverVersion = in.serverVersion;
        g->popNotice = in.popNotice;
        g->setPetLock(Pet5, in.pet5Locked);
        // Today is either 2024-10-5 or 2015-8-20. The last login is set to 2015-8-20 below, so the
        // first choice counts as a new day and the second as no change.
        g->todayYear = in.newDay ? 2024 : 2015;
        g->todayMonth = in.newDay ? 10 : 8;
        g->todayDay = in.newDay ? 5 : 20;
        g->vipGot = in.vipGot;
        g->overplus = in.overplus;
        g->rdesc = in.rdesc;
        g->vdesc.clear();
        g->firstLoginToday = false;
        // The last login a day before the new day.
        g->setLastYear(2015);
        g->setLastMonth(8);
        g->setLastDay(20);
    }

    // A fresh launch's hub: the title is its first view.
    static StartSceneNEW* launch() {
        // Must be set before the hub runs, because the hub builds the title at once and this flag
        // makes it the launch's first title, the one that runs the chain.
        profile()->firstTitleOfLaunch = true;
        return runHub(true);
    }

    // Null when the hub has no title child, which lets tests use it to check presence too.
    static TitleLayer* title(StartSceneNEW* hub) { return dynamic_cast<TitleLayer*>(hub->getChildByTag(ViewTitle)); }

    // "step tag parent", plus the offer's kind.
    static std::string describe(const TitleChain::Shown& s) {
        std::string d = std::string(TitleChain::stepName(s.step)) + " " + std::to_string(s.tag) + " " + s.parent;
        // The two dialog classes that come in several kinds add theirs, as in "vipDaily 8800 hub
        // kind 6"; other dialogs stay at step, tag and parent. A dialog already gone casts to null
        // and adds nothing.
        if (auto* offer = dynamic_cast<PackageLayer*>(s.dialog.get())) d += " kind " + std::to_string(offer->getKind());
        if (auto* notice = dynamic_cast<NoConnectLayer*>(s.dialog.get())) d += " kind " + std::to_string(notice->getKind());
        return d;
    }

    // Closes the chain's dialogs one after the other, as the player would,
    // until the chain ends; what each showed, in order.
    static std::vector<std::string> walkChain() {
        std::vector<std::string> steps;
        // Number of dialogs shown at the previous pass. If a close adds no entry, the size equals
        // it and the chain has ended; an empty chain stops on the first pass with no steps.
        size_t seen = 0;
        // Bounds the loop should dialogs keep coming. The longest expected chain has six steps, so
        // 12 passes leave room.
        for (int guard = 0; guard < 12; ++guard) {
            const auto& shown = TitleChain::shown();
            if (shown.size() == seen) break;
            seen = shown.size();
            // A copy, since closing the dialog makes the chain add its next entry and a reference
            // into the list might not survive that.
            const TitleChain::Shown last = shown.back();
            steps.push_back(describe(last));
            engine::Node* dialog = last.dialog.get();
            // The offer ends the chain, so it is recorded and left open. A dialog that no longer
            // exists has nothing to tap.
            if (!dialog || last.step == TitleChain::StepPackOffer) break;
            // Taken now because the dialog may be destroyed by its own close, and the failure
            // message below still needs the name.
            const std::string cls = dialog->getClassName();
            if (cls == "NoConnectLayer") {
                const int kind = static_cast<NoConnectLayer*>(dialog)->getKind();
                // The VIP panel is declined with Button_NO, while the other notices of this class
                // are confirmed with Button_OK.
                tap(visibleNamed(dialog, kind == NoConnectLayer::VipDaily ? "Button_NO" : "Button_OK"));
                frames(32); // the closing animation
            } else if (cls == "NoticeLayer") {
                tap(visibleNamed(dialog, "Button_NO"));
                frames(32); // the page slides away
            } else if (cls == "FirstLandLayer") {
                tap(visibleNamed(dialog, "Button_OK"));
                frames(32); // the closing animation
            } else if (cls == "MRGetLayer") {
                // Its button waits for the claim's reply.
                testsupport::FramePump::runUntil([] { return engine::HttpClient::instance().pendingCount() == 0; });
                tap(visibleNamed(dialog, "Button_GOT"));
            }
            // One more frame after the tap, also for dialogs without a closing animation to wait
            // for, before the parent is checked.
            frames(1);
            // The closed dialog has left its parent.
            EXPECT_TRUE(!last.dialog.get() || !last.dialog->getParent()) << cls;
        }
        return steps;
    }
};

TEST_F(TitleLayerTest, TheChainShowsItsStepsInOrderAndEachCloseShowsTheNext) {
    // One chain from input to expected dialogs. Online dialogs hang on the hub; in the offline and
    // new-version rows they hang on the title, and announcement page 1 then has tag 1080 instead
    // of 1808.
    struct Row {
        const char* what;
        ChainInput in;
        // Whether the build puts the node tagged 1000 on the hub. It is decided from the values at
        // build time, so a first launch that goes offline afterwards expects none although a
        // notice follows.
        bool shield;
        // Texts as describe() forms them, in the order shown. The offer's kind depends on the
        // path: 1 when the VIP panel was closed offline, 10 in the other rows.
        std::vector<std::string> steps;
    } rows[] = {
        {"a new profile with nothing to show", {.firstGame = true}, false, {}},
        {"first launch, announcement, pet 5 locked",
         {.firstGame = true, .popNotice = 1},
         true,
         {"announcement1 1808 hub", "announcement2 1808 hub"}},
        {"pet 5 unlocked opens page 2", {.firstGame = true, .popNotice = 1, .pet5Locked = false}, true,
         {"announcement2 1808 hub"}},
        {"every step online",
         {.popNotice = 1, .newDay = true, .vipGot = 1, .overplus = 2, .rdesc = "card"},
         true,
         {"announcement1 1808 hub", "announcement2 1808 hub", "dailyReward 100 hub", "vipDaily 8800 hub kind 6",
          "competitionReward 888 hub", "packOffer 111 hub kind 10"}},
        {"offline: notice, announcement page 1 whatever pet 5, the VIP panel's offline offer",
         {.popNotice = 1, .pet5Locked = false, .newDay = true, .vipGot = 1, .offlineAtChain = true},
         true,
         {"offline 111 title kind 5", "announcement1 1080 title", "announcement2 1808 title", "dailyReward 100 title",
          "vipDaily 8800 title kind 6", "packOffer 111 title kind 1"}},
        {"offline: the daily reward leads to the online offer",
         {.popNotice = 1, .newDay = true, .offlineAtChain = true},
         true,
         {"offline 111 title kind 5", "announcement1 1080 title", "announcement2 1808 title", "dailyReward 100 title",
          "packOffer 111 title kind 10"}},
        {"offline on the first launch: no offer, and no shield was foreseen",
         {.firstGame = true, .popNotice = 0, .offlineAtChain = true},
         false,
         {"offline 111 title kind 5"}},
        {"a new version", {.serverVersion = 2, .popNotice = 1, .pet5Locked = false}, true,
         {"newVersion 111 title kind 9", "announcement1 1080 title", "announcement2 1808 title",
          "packOffer 111 title kind 10"}},
        {"VIP panel, then the competition reward, then the offer",
         {.vipGot = 1, .overplus = 2, .rdesc = "card"},
         true,
         {"vipDaily 8800 hub kind 6", "competitionReward 888 hub", "packOffer 111 hub kind 10"}},
        {"a reward count without a text is no reward", {.overplus = 2}, true, {"packOffer 111 hub kind 10"}},
        {"only the offer", {}, true, {"packOffer 111 hub kind 10"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Drops the previous row's scene and chain record before the new input is applied;
        // otherwise its dialogs would count towards this row.
        engine::Director::instance().reset();
        TitleChain::reset();
        HTTPManager::getInstance()->online = true;
        apply(row.in);
        StartSceneNEW* hub = launch();
        ASSERT_NE(title(hub), nullptr);
        EXPECT_EQ(hub->getChildByTag(1000) != nullptr, row.shield);
        // After the launch on purpose: the build has just set the flag to true, and the chain
        // reads it when it starts.
        if (row.in.offlineAtChain) HTTPManager::getInstance()->online = false;
        // Brackets the delay: after 58 frames the chain must not have started, after 60 it must
        // have.
        frames(58);
        EXPECT_FALSE(TitleChain::hasStarted()) << "one second after the build, not before";
        frames(2);
        EXPECT_TRUE(TitleChain::hasStarted());
        EXPECT_EQ(hub->getChildByTag(1000), nullptr);
        EXPECT_FALSE(profile()->isFirstGame());
        // The chain remembers the first launch on its own, as the profile's flag has already been
        // cleared by now.
        EXPECT_EQ(TitleChain::isFirstLaunch(), row.in.firstGame);
        EXPECT_EQ(walkChain(), row.steps);
        // A new day sets this flag during the build; by the end of the chain it must be cleared
        // again.
        EXPECT_FALSE(profile()->firstLoginToday);
    }
}

TEST_F(TitleLayerTest, AShieldWhoseStepsNoLongerApplyIsTakenOff) {
    // With an announcement due, the build foresees a pop-up and puts up the shield, even on a
    // first launch.
    apply({.firstGame = true, .popNotice = 1});
    StartSceneNEW* hub = launch();
    ASSERT_NE(hub->getChildByTag(1000), nullptr);
    // The configuration server switched the announcement off meanwhile.
    profile()->popNotice = 0;
    // The chain reads popNotice afresh at its start, finds no step to show, and must still remove
    // the shield or the hub would stay blocked.
    frames(60);
    EXPECT_TRUE(TitleChain::hasStarted());
    EXPECT_TRUE(TitleChain::shown().empty());
    EXPECT_EQ(hub->getChildByTag(1000), nullptr);
}

TEST_F(TitleLayerTest, ThePackOfferOfTheChainOutlivesTheShieldsRemoval) {
    // A new day without an announcement gives exactly two steps: the daily reward, then the pack
    // offer.
    apply({.newDay = true});
    StartSceneNEW* hub = launch();
    frames(60);
    ASSERT_EQ(TitleChain::shown().size(), 1u);
    tap(visibleNamed(hub, "Button_OK"));
    frames(32); // the daily reward's closing animation
    ASSERT_EQ(TitleChain::shown().size(), 2u);
    engine::Node* offer = TitleChain::shown().back().dialog.get();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getTag(), 111);
    EXPECT_EQ(hub->getChildByTag(111), offer);
    // Another screen's shield coming and going leaves the offer alone.
    TitleLayer* t = title(hub);
    // Puts a shield on the hub and takes it off again. The removal must hit the shield alone and
    // not the offer, which is a child of the same hub under tag 111.
    t->SetTouchEvent(hub);
    t->SetTouchEnable(false, hub);
    EXPECT_EQ(hub->getChildByTag(111), offer);
}

TEST_F(TitleLayerTest, TheStreakAndTheFirstLoginWaitForTheServersDate) {
    apply({});
    // Last login 2024-10-4 with a streak of 3, while today is still the 2015-8-20 placeholder.
    // Comparing or storing that date would damage both values.
    profile()->setLastYear(2024);
    profile()->setLastMonth(10);
    profile()->setLastDay(4);
    profile()->setLandCount(3);
    // No server date yet: the placeholder is neither compared nor stored.
    StartSceneNEW* hub = launch();
    EXPECT_FALSE(profile()->firstLoginToday);
    EXPECT_EQ(profile()->getLastYear(), 2024);
    EXPECT_EQ(profile()->getLastDay(), 4);
    EXPECT_EQ(profile()->getLandCount(), 3);

    // The next process, with the server's date of the next day.
    engine::Director::instance().reset();
    TitleChain::reset();
    // 2024-10-5 directly follows the stored 2024-10-4, so the streak goes from 3 to 4 and the
    // stored day becomes 5.
    profile()->todayYear = 2024;
    profile()->todayMonth = 10;
    profile()->todayDay = 5;
    hub = launch();
    EXPECT_TRUE(profile()->firstLoginToday);
    EXPECT_EQ(profile()->getLastDay(), 5);
    EXPECT_EQ(profile()->getLandCount(), 4);
    (void)hub;
}

TEST_F(TitleLayerTest, ASecondVisitRunsNoChainNoStreakAndNoShield) {
    apply({.popNotice = 1, .newDay = true});
    StartSceneNEW* hub = launch();
    frames(61);
    const size_t shownFirst = TitleChain::shown().size();
    ASSERT_GT(shownFirst, 0u);
    // Read after the first visit has counted its day, so the comparison at the end covers the
    // second visit alone.
    const int streak = profile()->getLandCount();
    const bool firstLogin = profile()->firstLoginToday;
    hub->removeChildByTag(ViewTitle, true);
    // Iterates over a copy, because each removal changes the hub's child list. This also clears
    // chain dialogs that hang on the hub rather than on the title.
    for (engine::Node* n : std::vector<engine::Node*>(hub->getChildren())) n->removeFromParentAndCleanup(true);
    frames(1);
    profile()->todayDay = 6; // a new day would count if the streak ran again
    hub->ShowView(ViewTitle);
    frames(1);
    EXPECT_NE(title(hub), nullptr);
    EXPECT_EQ(hub->getChildByTag(1000), nullptr);
    // Twice the delay of 60 frames, so a chain started by the second visit would have shown
    // itself.
    frames(120);
    EXPECT_EQ(TitleChain::shown().size(), shownFirst);
    EXPECT_EQ(profile()->getLandCount(), streak);
    EXPECT_EQ(profile()->firstLoginToday, firstLogin);
    EXPECT_EQ(profile()->getLastDay(), 5);
}

TEST_F(TitleLayerTest, TheBuildAsksForTheRankingsWhenRegisteredAndDecorates) {
    HTTPManager::getInstance()->registered = true;
    // Both start at values the build must change: online goes back to true and screenContext from
    // 2 to 0.
    HTTPManager::getInstance()->online = false;
    profile()->screenContext = 2;
    // The result is dropped so that the count below covers requests from the launch onwards.
    requests();
    StartSceneNEW* hub = launch();
    EXPECT_TRUE(HTTPManager::getInstance()->online);
    EXPECT_EQ(profile()->screenContext, 0);
    const std::vector<std::string> sent = requests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_NE(sent[0].find("/Mirvash/Match/"), std::string::npos) << sent[0];
    EXPECT_NE(sent[1].find("/Mirvash/Story/"), std::string::npos) << sent[1];

    TitleLayer* t = title(hub);
    ASSERT_NE(t, nullptr);
    engine::Node* root = t->getChildByTag(TitleLayer::kRootTag);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getLocalZOrder(), 1);
    EXPECT_EQ(root->getPosition(), engine::Vec2(400, 240));
    // The side menu is a child of the title, beside the root rather than inside it, and its
    // z-order 2 draws it over the root's 1.
    auto* menu = dynamic_cast<Title_case*>(t->getChildByTag(TitleLayer::kSideMenuTag));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getLocalZOrder(), 2);

    engine::Node* backdrop = root->getChildByTag(5);
    ASSERT_NE(backdrop, nullptr);
    int snow = 0;
    std::vector<std::pair<float, float>> sizes;
    for (engine::Node* n : backdrop->getChildren()) {
        if (auto* p = dynamic_cast<engine::ParticleSystem*>(n)) {
            ++snow;
            EXPECT_EQ(p->getLocalZOrder(), 6);
            sizes.push_back({p->getStartSize(), p->getEndSize()});
        }
    }
    EXPECT_EQ(snow, 4);
    // Start and end size of each emitter in child order, so the order matters too; just the second
    // one grows, from 25 to 30.
    EXPECT_EQ(sizes, (std::vector<std::pair<float, float>>{{25, 25}, {25, 30}, {25, 25}, {25, 25}}));
    EXPECT_EQ(backdrop->getChildByTag(6)->getLocalZOrder(), 1);
    EXPECT_EQ(backdrop->getChildByTag(7)->getLocalZOrder(), 1);
    auto* vip = dynamic_cast<engine::Armature*>(backdrop->getChildByTag(17)->getChildByTag(100));
    ASSERT_NE(vip, nullptr);
    EXPECT_EQ(vip->getAnimation()->getCurrentMovementID(), "VIP");
    EXPECT_EQ(vip->getPosition(), engine::Vec2(250, 210));

    engine::Node* bg = engine::ui::UiHelper::findWidgetByName(root, "Image_BG");
    auto* logo = dynamic_cast<engine::Armature*>(bg->getChildByTag(TitleLayer::kLogoTag));
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->getAnimation()->getCurrentMovementID(), "chuchang");
    EXPECT_FLOAT_EQ(logo->getScale(), 1.2f);
    EXPECT_EQ(logo->getPosition(), engine::Vec2(345, 830));
    EXPECT_EQ(logo->getLocalZOrder(), 5);
    // The logo plays its first movement and then switches to the second. Checking at 28 and again
    // at 30 frames pins the moment of the switch to a two-frame window.
    frames(28);
    EXPECT_EQ(logo->getAnimation()->getCurrentMovementID(), "chuchang");
    frames(2);
    EXPECT_EQ(logo->getAnimation()->getCurrentMovementID(), "xunhuan");
}

TEST_F(TitleLayerTest, TheAdventureButtonLeadsToTheLevelMap) {
    // A first launch with nothing to announce: no pop-up covers the buttons.
    ChainInput quiet;
    quiet.firstGame = true;
    apply(quiet);
    StartSceneNEW* hub = launch();
    // Goes just past the chain's start at frame 60, so the tap meets the title in its settled
    // state.
    frames(61);
    // Discards sounds from the launch, so that s[0] below is the first one caused by the tap.
    sounds();
    tap("Button_maoxian");
    frames(1);
    EXPECT_EQ(hub->getChildByTag(ViewTitle), nullptr);
    ASSERT_NE(hub->getChildByTag(ViewLevelMap), nullptr);
    EXPECT_EQ(hub->getChildByTag(ViewLevelMap)->getClassName(), "LevelSelection");
    EXPECT_FALSE(profile()->matchMode);
    const auto s = sounds();
    ASSERT_FALSE(s.empty());
    EXPECT_NE(s[0].find("ui_clickbutton.mp3"), std::string::npos);
}

TEST_F(TitleLayerTest, TheCompetitionButtonsGates) {
    // The gates are tried in order: level 4 cleared, then online, then a competition running. The
    // first row fails on both level and network and expects the level notice, which fixes that
    // order.
    struct Row {
        const char* what;
        int level4Clears;
        bool online;
        bool matchOpen;
        int kind; // 0: the competition screen
        int tag;
        // The lock shows for an uncleared level 4 or a closed competition. Being offline does not
        // show it, since the build turns the online flag on.
        bool lockShown;
    } rows[] = {
        {"level 4 not cleared, even offline", 0, false, true, NoConnectLayer::MatchLocked, 1122, true},
        {"level 4 not cleared", 0, true, true, NoConnectLayer::MatchLocked, 1122, true},
        {"offline", 1, false, true, NoConnectLayer::NoNetwork, 1122, false},
        {"no competition running", 1, true, false, NoConnectLayer::NoMatchRunning, 1121, true},
        {"open", 2, true, true, 0, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        engine::Director::instance().reset();
        // Level clears and matchOpen go in before the build, because the lock's visibility is
        // settled there.
        profile()->setLevelTime(4, row.level4Clears);
        profile()->matchOpen = row.matchOpen;
        profile()->matchMode = false;
        StartSceneNEW* hub = runHub(true);
        hub->ShowView(ViewTitle);
        frames(1);
        TitleLayer* t = title(hub);
        ASSERT_NE(t, nullptr);
        // The lock follows the values at the build (which sets the online flag itself).
        EXPECT_EQ(t->matchLock()->isVisible(), row.lockShown);
        // Set between build and tap, so that the button's handler sees the row's value instead of
        // the build's.
        HTTPManager::getInstance()->online = row.online;
        tap("Button_Match");
        frames(1);
        if (row.kind == 0) {
            EXPECT_EQ(hub->getChildByTag(ViewTitle), nullptr);
            ASSERT_NE(hub->getChildByTag(ViewMatch), nullptr);
            EXPECT_TRUE(profile()->matchMode);
        } else {
            auto* notice = dynamic_cast<NoConnectLayer*>(t->getChildByTag(row.tag));
            ASSERT_NE(notice, nullptr);
            EXPECT_EQ(notice->getKind(), row.kind);
            EXPECT_EQ(notice->getLocalZOrder(), 5);
        }
        // The flag is shared, so an offline row must not leave it off for later rows or tests.
        HTTPManager::getInstance()->online = true;
    }
    profile()->matchMode = false;
}

TEST_F(TitleLayerTest, ThePackageButtonOffersTheVipPackAndButtonsGiveFeedback) {
    // A first launch with nothing to announce: no pop-up covers the buttons.
    ChainInput quiet;
    quiet.firstGame = true;
    apply(quiet);
    StartSceneNEW* hub = launch();
    frames(61);
    TitleLayer* t = title(hub);
    engine::Node* vip = visibleNamed(t, "Button_package");
    engine::Node* adventure = visibleNamed(t, "Button_maoxian");
    ASSERT_NE(vip, nullptr);
    ASSERT_NE(adventure, nullptr);
    // The VIP button trembles by itself; stop it to read the feedback alone.
    vip->stopAllActions();
    // Measured before the press changes the button's scale, and used again for the cancel.
    const engine::Vec2 a = centreOf(adventure);
    touch(engine::TouchPhase::Began, a);
    // The feedback adds to the button's own scale: 0.8 becomes 0.83 here, and 1.0 becomes 1.02 for
    // the VIP button. Cancelling must return to 0.8, not to 1.
    EXPECT_FLOAT_EQ(adventure->getScaleX(), 0.83f);
    touch(engine::TouchPhase::Cancelled, a);
    EXPECT_FLOAT_EQ(adventure->getScaleX(), 0.8f);
    const engine::Vec2 v = centreOf(vip);
    touch(engine::TouchPhase::Began, v);
    EXPECT_FLOAT_EQ(vip->getScaleX(), 1.02f);
    // Unlike the cancel above, a release on the button counts as a click: it restores the scale
    // and opens the offer.
    touch(engine::TouchPhase::Ended, v);
    EXPECT_FLOAT_EQ(vip->getScaleX(), 1.0f);
    auto* offer = dynamic_cast<PackageLayer*>(t->getChildByTag(TitleLayer::kVipOfferTag));
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getKind(), 50);
    EXPECT_EQ(offer->getLocalZOrder(), 5);
}

TEST_F(TitleLayerTest, BackAsksToQuitTheMenuKeyPausesNothingAndTheShieldSilencesBoth) {
    apply({.popNotice = 1});
    StartSceneNEW* hub = launch();
    ASSERT_NE(hub->getChildByTag(1000), nullptr);
    // Empties the record of earlier Java calls, so the next check sees just those made by the two
    // keys.
    engine::JavaBridge::desktop().takeCalls();
    engine::KeypadDispatcher& keys = engine::Director::instance().getKeypadDispatcher();
    keys.tap(engine::KeyCode::Back);
    keys.tap(engine::KeyCode::Menu);
    EXPECT_TRUE(engine::JavaBridge::desktop().takeCalls().empty());
    frames(60);
    ASSERT_EQ(hub->getChildByTag(1000), nullptr);
    keys.tap(engine::KeyCode::Menu);
    EXPECT_FALSE(engine::Director::instance().isPaused());
    // The release (the title's own listener) and the press each ask.
    keys.dispatch(engine::KeyCode::Back, false);
    const auto calls = engine::JavaBridge::desktop().takeCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NE(calls[0].describe().find("jniGameExit"), std::string::npos);
    // A fresh hub and title separate the press from the release tested above; each alone must
    // produce one quit request.
    engine::Director::instance().reset();
    hub = runHub(true);
    hub->ShowView(ViewTitle);
    frames(1);
    keys.dispatch(engine::KeyCode::Back, true);
    EXPECT_EQ(engine::JavaBridge::desktop().takeCalls().size(), 1u);
    engine::Director::instance().reset();
}

TEST_F(TitleLayerTest, TheTitleAndItsSideMenuGoWithTheirKeyListenerWhicheverWayTheyLeave) {
    // Way 0 removes the title from a hub that stays; way 1 replaces the whole scene.
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way == 0 ? "by tag" : "with the hub");
        engine::Director::instance().reset();
        StartSceneNEW* hub = runHub(true);
        hub->ShowView(ViewTitle);
        frames(1);
        // Weak references do not keep the nodes alive and turn false once they are destroyed, so a
        // reference still held elsewhere would show up as a failure below.
        engine::WeakRef<TitleLayer> t(title(hub));
        ASSERT_TRUE(t);
        engine::WeakRef<engine::Node> menu(t->getChildByTag(TitleLayer::kSideMenuTag));
        ASSERT_TRUE(menu);
        // Shows that the title really is listening before it leaves; without that the test would
        // prove little.
        EXPECT_TRUE(engine::Director::instance().getKeypadDispatcher().hasListeners(t.get()));
        if (way == 0) {
            hub->removeChildByTag(ViewTitle, true);
        } else {
            engine::Director::instance().replaceScene(engine::Scene::create());
        }
        // Both ways get two frames to complete the removal before the references are checked.
        frames(2);
        EXPECT_FALSE(t);
        EXPECT_FALSE(menu);
    }
}

} // namespace
