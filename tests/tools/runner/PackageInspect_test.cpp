// inspect package: the gift-pack offer read through the host, driven by its taps.
#include "tools/runner/ScriptHost.h"

#include "app/GamedataUI.h"
#include "collection/PackageHooks.h"
#include "collection/PackageLayer.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/resource/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/storage/SettingsStore.h"
#include "online/HTTPManager.h"
#include "tests/support/TempDir.h"
#include "tools/runner/EmptyApplication.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;

// Shows gift-pack offers on the empty application's scene, without a run or the title around them.
// The purchase hook is replaced by one that records its calls, so a test can see whether and when
// a follow-up fired.
class PackageInspectTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::instance().reset();
        dir = testsupport::freshTempDir("runner_package");
        engine::FileUtils::instance().setWritablePath(dir.string());
        engine::FileUtils::instance().setAssetRoot(std::string(GAME_SOURCE_DIR) + "/assets");
        ASSERT_TRUE(engine::SettingsStore::instance().open((dir / "settings.db").string()));
        engine::AudioEngine::instance().reset();
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        // Loads the animation that offer 17 names in its fields; the other test loads its own
        // before opening its offer.
        ASSERT_TRUE(engine::ArmatureDataManager::instance().addArmatureFileInfo("xiaozhidaiji.ExportJson"));
        HTTPManager::getInstance()->online = true;
        PackageHooks hooks;
        // The lambda captures this fixture, so it must not stay installed once the test is over.
        hooks.buySuccess = [this](bool bought) { sprints.push_back(bought); };
        PackageHooks::set(std::move(hooks));
    }
    void TearDown() override {
        // Clears the hooks first, so nothing torn down afterwards can call back into this fixture.
        PackageHooks::set({});
        engine::Director::instance().reset();
        engine::SettingsStore::instance().close();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Creates an offer of the given kind and adds it to the running scene, where the host finds
    // it. A null offer fails the test but leaves only this helper; the caller's later lines still
    // run.
    void openOffer(int kind) {
        PackageLayer* offer = PackageLayer::createLayer(kind);
        ASSERT_NE(offer, nullptr);
        engine::Director::instance().getRunningScene()->addChild(offer, 100, 200);
    }

    std::filesystem::path dir;
    runner::EmptyApplication app;
    // The argument of each buySuccess call, in order.
    std::vector<bool> sprints;
};

TEST_F(PackageInspectTest, TheHaohuaSprintOfferFromOpeningToItsFollowUp) {
    runner::ScriptHost host(app);
    EXPECT_THAT(host.execute("inspect package"), ElementsAre("error: nothing to inspect named package"));
    openOffer(17);
    host.execute("seconds 0.5");
    EXPECT_THAT(host.execute("inspect package"),
                ElementsAre("field kind 17", "field panel \"bg2\"", "field goods {5,10,5,8888,300,10}",
                            "field animation \"xiaozhidaiji\"", "field movement \"xiaoxiadaiji\"",
                            "field picture \"Image_zengsongxiaoxia\"", "field answered false", "field followUp \"none\"",
                            "field followUpPending false"));
    // Only the start of the answer is compared, since the tap position that follows depends on the
    // layout.
    EXPECT_EQ(host.execute("tap Button_OKhaohua")[0].rfind("ok tap Button_OKhaohua", 0), 0u);
    // The diamonds are credited by the tap itself, before the follow-up has run: 300 is the fifth
    // number in goods.
    EXPECT_EQ(GamedataUI::getInstance()->getDiamondNum(), 300);
    const std::vector<std::string> pending = host.execute("inspect package");
    // The answer keeps its nine fields after the tap, and this check keeps end() - 3 in range.
    ASSERT_EQ(pending.size(), 9u);
    EXPECT_THAT(std::vector<std::string>(pending.end() - 3, pending.end()),
                ElementsAre("field answered true", "field followUp \"fly\"", "field followUpPending true"));
    // Within these seven frames the pending follow-up calls the hook once with true and the offer
    // leaves the scene.
    host.execute("frames 7");
    EXPECT_THAT(sprints, ElementsAre(true));
    EXPECT_THAT(host.execute("inspect package"), ElementsAre("error: nothing to inspect named package"));
}

TEST_F(PackageInspectTest, TheVipOfferShowsItsPetAndDays) {
    // Comes back as the third number of vipDays below.
    GamedataUI::getInstance()->vipDaysLeft = 2;
    runner::ScriptHost host(app);
    ASSERT_TRUE(engine::ArmatureDataManager::instance().addArmatureFileInfo("pikaqiudaiji.ExportJson"));
    openOffer(50);
    host.execute("frames 1");
    // This kind answers with the two vip fields where offer 17 had goods and picture.
    EXPECT_THAT(host.execute("inspect package"),
                ElementsAre("field kind 50", "field panel \"bg_4\"", "field animation \"pikaqiudaiji\"",
                            "field movement \"piakqiu\"", "field vipDaysShown true", "field vipDays {0,0,2,100}",
                            "field answered false", "field followUp \"none\"", "field followUpPending false"));
    // The profile is a singleton shared with later tests, so the day count goes back to 0.
    GamedataUI::getInstance()->vipDaysLeft = 0;
    EXPECT_EQ(host.execute("tap Button_NOvip")[0].rfind("ok tap", 0), 0u);
    // Declining queues no purchase, and one frame is enough for the offer to be gone.
    host.execute("frames 1");
    EXPECT_THAT(host.execute("inspect package"), ElementsAre("error: nothing to inspect named package"));
}

} // namespace
