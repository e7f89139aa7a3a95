/*
 * Checks what launching the application sets up and how it behaves when sent to the background and
 * back. Each test launches its own AppDelegate, then looks at the shared director, sound, HTTP
 * client and hook tables that the launch has filled. The hook tests call the installed functions
 * and test the class of what comes back, since the hooks hand out base pointers. Hook tables
 * outlive a test, so the tests that clear them first also clear them at the end.
 */
#include "app/AppDelegate.h"

#include "app/GameSound.h"
#include "app/GamedataUI.h"
#include "app/Global.h"
#include "collection/PackageHooks.h"
#include "collection/GameFailRecommend.h"
#include "collection/PackageLayer.h"
#include "menus/AboutLayer.h"
#include "menus/HelpLayer.h"
#include "menus/MenuHooks.h"
#include "menus/RoPeRiUI.h"
#include "menus/SettingLayer.h"
#include "menus/NoConnectLayer.h"
#include "online/OnlineHooks.h"
#include "online/PhotoLayer.h"
#include "run/GameScene.h"
#include "runui/TeachTip.h"
#include "runui/AccountLayer.h"
#include "runui/FailLayer.h"
#include "app/LoadingLayer.h"
#include "tests/app/BootTestFixture.h"

namespace {

using boottest::BootTest;

// Each test gets a fresh delegate that has not been launched; the scene, frame and server helpers
// come from BootTest.
class AppDelegateTest : public BootTest {
protected:
    AppDelegate app_;
};

TEST_F(AppDelegateTest, LaunchSetsUpTheDirectorAndRunsTheLoadingScene) {
    engine::Director& director = engine::Director::instance();
    // These settings differ on purpose from the ones expected below, so the checks can pass only
    // if the launch itself changes them.
    director.setDisplayStats(true);
    director.setAnimationInterval(1.0 / 30);
    director.setDesignResolutionSize({1024, 768});
    // A frame 1600 wide over a design width of 800 gives a factor of 2, and 720 / 2 is the visible
    // height of 360 expected below.
    director.setFrameSize({1600, 720});

    ASSERT_TRUE(app_.applicationDidFinishLaunching());
    EXPECT_EQ(director.getDesignResolutionSize(), engine::Size(800, 480));
    // The width fills the frame; the visible height follows its aspect.
    EXPECT_EQ(director.getVisibleSize(), engine::Size(800, 360));
    EXPECT_FALSE(director.isDisplayStats());
    EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 60);
    EXPECT_EQ(runningClass(), "LoadingScene");
    auto* layer = dynamic_cast<LoadingLayer*>(director.getRunningScene()->getChildByTag(2));
    ASSERT_NE(layer, nullptr);
    // The centre of the visible 800 x 360 area, not of the 800 x 480 design size.
    EXPECT_EQ(layer->getChildByTag(2200)->getPosition(), engine::Vec2(400, 180));
}

TEST_F(AppDelegateTest, BackgroundStopsFramesAndSoundForegroundRestartsThemAndAsksForThePlayerState) {
    ASSERT_TRUE(app_.applicationDidFinishLaunching());
    engine::Director& director = engine::Director::instance();
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    auto* layer = dynamic_cast<LoadingLayer*>(director.getRunningScene()->getChildByTag(2));
    ASSERT_NE(layer, nullptr);
    GameSound::getInstance();
    audio.playBackgroundMusic("bg_zhucaidan.ogg", true);
    frame();
    // Loading progress and frame number are noted before the pause, to be compared once 30 frames
    // have been asked for.
    int count = layer->getLoadCount();
    uint64_t at = frameNumber();
    // Both logs are emptied here so that the later checks see nothing but the calls caused by the
    // switch itself.
    audio.takeCallLog();
    engine::HttpClient::instance().takeSentLog();

    app_.applicationDidEnterBackground();
    EXPECT_FALSE(director.isAnimating());
    EXPECT_TRUE(audio.isBackgroundMusicPaused());
    EXPECT_EQ(audio.takeCallLog(), (std::vector<std::string>{"sound pauseBackgroundMusic -", "sound pauseAllEffects -"}));
    // The main loop is still called 30 times; the stopped director has to ignore those calls.
    frames(30);
    EXPECT_EQ(frameNumber(), at) << "no frame runs in the background";
    EXPECT_EQ(layer->getLoadCount(), count) << "the loading waits";
    EXPECT_TRUE(engine::HttpClient::instance().takeSentLog().empty());

    app_.applicationWillEnterForeground();
    EXPECT_TRUE(director.isAnimating());
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.takeCallLog(), (std::vector<std::string>{"sound resumeBackgroundMusic -", "sound resumeAllEffects -"}));
    std::vector<std::string> sent = engine::HttpClient::instance().takeSentLog();
    // Coming back sends exactly one request; a second one would fail here.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], "request GET " + server_.url("/Mirvash/Player/Login?gameid=28&channel=qv&accountid=199528566"));
    // The client's log shows what was sent, while the server may receive it a little later, so the
    // test waits before reading its list.
    ASSERT_TRUE(server_.waitForRequests(1));
    EXPECT_EQ(server_.requests()[0].path, "/Mirvash/Player/Login");

    // The loading goes on where it stood and still hands over.
    EXPECT_TRUE(runUntilScene("StartSceneNEW"));
}

TEST_F(AppDelegateTest, TheGiftPackOfferClosesTheFailScreenOrTallyThatHoldsIt) {
    ASSERT_TRUE(app_.applicationDidFinishLaunching());
    const PackageHooks& hooks = PackageHooks::get();
    ASSERT_TRUE(hooks.removeFailLayer);
    ASSERT_TRUE(hooks.removeAccountLayer);
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    Global::getInstance()->setLevelId(7);
    GamedataUI* profile = GamedataUI::getInstance();
    // The count is compared with this starting value, so the test does not depend on what the
    // profile already holds.
    const int fails = profile->getfailnum(7);

    // The reference keeps the screen alive after its removal, so that its parent can still be
    // asked for.
    engine::RefPtr<FailLayer> fail(FailLayer::createLayer());
    scene->addChild(fail.get(), 4, 4);
    // The offer sits on the fail screen as it would in play, and the hook is given the screen that
    // holds it.
    fail->addChild(PackageLayer::createLayer(3), 100, 200);
    hooks.removeFailLayer(fail.get());
    EXPECT_EQ(fail->getParent(), nullptr);
    // Closing the fail screen counts a fail of the level.
    EXPECT_EQ(profile->getfailnum(7), fails + 1);

    engine::RefPtr<AccountLayer> tally(AccountLayer::createLayer());
    scene->addChild(tally.get(), 4, 4);
    // Closing the tally takes it off the scene but leaves the fail count where the fail screen put
    // it.
    hooks.removeAccountLayer(tally.get());
    EXPECT_EQ(tally->getParent(), nullptr);
    EXPECT_EQ(profile->getfailnum(7), fails + 1);
    // Anything else is left alone.
    engine::RefPtr<AccountLayer> other(AccountLayer::createLayer());
    scene->addChild(other.get(), 4, 4);
    // The fail screen's hook is given a tally here: it has to check the class of the node and
    // leave this one on the scene.
    hooks.removeFailLayer(other.get());
    EXPECT_EQ(other->getParent(), scene);
    // The sprint outcome goes to the run's HUD, and to nothing without a run.
    ASSERT_TRUE(hooks.buySuccess);
    // Makes sure that no run is present, so the call below exercises the case without a HUD and
    // must simply return.
    ASSERT_EQ(Global::getInstance()->gameUiLayer, nullptr);
    hooks.buySuccess(true);
}

TEST_F(AppDelegateTest, LaunchGivesTheOnlineScreensTheDialogsAboveThem) {
    // Emptied first, so that hooks found afterwards must come from this launch.
    OnlineHooks::set({});
    ASSERT_TRUE(app_.applicationDidFinishLaunching());
    const OnlineHooks& hooks = OnlineHooks::get();
    ASSERT_TRUE(hooks.createRecommend);
    ASSERT_TRUE(hooks.createMessage);
    EXPECT_TRUE(hooks.createTopLight);
    // A first visit of the competition screen opens the avatar dialog.
    ASSERT_TRUE(hooks.createPhotoLayer);
    engine::RefPtr<engine::Node> photo(hooks.createPhotoLayer());
    ASSERT_NE(dynamic_cast<PhotoLayer*>(photo.get()), nullptr);
    // The node was never added to a parent, so cleanup is called by hand to make the dialog give
    // up the reference it keeps on itself.
    photo->cleanup();
    engine::RefPtr<engine::Node> recommend(hooks.createRecommend(2));
    auto* pop = dynamic_cast<GameFailRecommend*>(recommend.get());
    ASSERT_NE(pop, nullptr);
    // The number passed to the hook has to arrive as the dialog's kind; the message dialog is
    // checked with 3 in the same way.
    EXPECT_EQ(pop->getKind(), 2);
    engine::RefPtr<engine::Node> message(hooks.createMessage(3));
    auto* dialog = dynamic_cast<NoConnectLayer*>(message.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getKind(), 3);
    for (engine::Node* n : {recommend.get(), message.get()}) n->cleanup();
    // The table is shared by the whole process; clearing it keeps later tests from using these
    // functions.
    OnlineHooks::set({});
}

// Each hook is asserted before it is called, because calling an empty one would end the test run
// instead of failing this test.
TEST_F(AppDelegateTest, LaunchGivesTheMenusTheScreensThatExist) {
    MenuHooks::reset();
    ASSERT_TRUE(app_.applicationDidFinishLaunching());
    ASSERT_TRUE(MenuHooks::createRunScene);
    ASSERT_TRUE(MenuHooks::createTeachTip);
    ASSERT_TRUE(MenuHooks::createEntryStrip);
    ASSERT_TRUE(MenuHooks::createRecommend);
    engine::RefPtr<engine::Scene> run(MenuHooks::createRunScene());
    // The hook returns a plain scene pointer, so the cast is what proves that the run scene was
    // made.
    EXPECT_NE(dynamic_cast<GameScene*>(run.get()), nullptr);
    engine::RefPtr<engine::Node> tip(MenuHooks::createTeachTip());
    ASSERT_NE(dynamic_cast<TeachTip*>(tip.get()), nullptr);
    engine::RefPtr<engine::Node> strip(MenuHooks::createEntryStrip(2));
    auto* entry = dynamic_cast<RoPeRiUI*>(strip.get());
    ASSERT_NE(entry, nullptr);
    // The argument 2 has to reach the strip as its mode.
    EXPECT_EQ(entry->getMode(), 2);
    engine::RefPtr<engine::Node> recommend(MenuHooks::createRecommend(3));
    auto* pop = dynamic_cast<GameFailRecommend*>(recommend.get());
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->getKind(), 3);
    // The season awards and the side menu's help and about dialogs.
    EXPECT_TRUE(MenuHooks::createSeasonAwardLayer);
    ASSERT_TRUE(MenuHooks::createHelpLayer);
    ASSERT_TRUE(MenuHooks::createAboutLayer);
    engine::RefPtr<engine::Node> help(MenuHooks::createHelpLayer());
    engine::RefPtr<engine::Node> about(MenuHooks::createAboutLayer());
    ASSERT_NE(dynamic_cast<HelpLayer*>(help.get()), nullptr);
    ASSERT_NE(dynamic_cast<AboutLayer*>(about.get()), nullptr);
    help->cleanup();
    about->cleanup();
    // Each made screen gives its extra reference back when it goes away.
    for (engine::Node* n : {tip.get(), strip.get(), recommend.get()}) n->cleanup();
    // The side menu's settings dialog.
    ASSERT_TRUE(MenuHooks::createSettingLayer);
    engine::RefPtr<engine::Node> settings(MenuHooks::createSettingLayer());
    ASSERT_NE(dynamic_cast<SettingLayer*>(settings.get()), nullptr);
    settings->cleanup();
    MenuHooks::reset();
}

} // namespace
