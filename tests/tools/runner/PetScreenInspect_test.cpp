// inspect petscreen: the pet screen of the hub driven by the host's taps —
// unlocking at the prices, placing pets into the slots of their kinds,
// replacing through the slot dialogs, taking out — and what it leaves in the
// profile after a restart.
#include "tests/tools/runner/RunHostFixture.h"

#include "app/AppDelegate.h"
#include "app/GameTypes.h"
#include "app/GamedataUI.h"
#include "app/StartSceneNEW.h"
#include "engine/armature/ArmatureDataManager.h"
#include "online/HTTPManager.h"

#include <gtest/gtest.h>

namespace {

class PetScreenInspectTest : public RunHostFixture {
protected:
    PetScreenInspectTest() : RunHostFixture("runner_petscreen") {}

    void SetUp() override {
        RunHostFixture::SetUp();
        AppDelegate::registerCollectionHooks();
        for (const char* file : {"xiaozhidaiji", "pikaqiudaiji", "PetBox", "Chongwutexiao"}) {
            ASSERT_TRUE(engine::ArmatureDataManager::instance().addArmatureFileInfo(std::string(file) + ".ExportJson"));
        }
        HTTPManager::getInstance()->online = false;
    }
    void TearDown() override {
        GamedataUI::getInstance()->firstTitleOfLaunch = true;
        GamedataUI::getInstance()->setreturnformfailorwin(false);
        HTTPManager::getInstance()->online = true;
        RunHostFixture::TearDown();
    }

    // A new hub showing the pet screen, as after a restart of the host on the same save.
    void showPets(runner::ScriptHost& host) {
        GamedataUI::getInstance()->firstTitleOfLaunch = false;
        GamedataUI::getInstance()->setreturnformfailorwin(true);
        engine::Director::instance().runWithScene(StartSceneNEW::create());
        host.execute("frames 1");
        GamedataUI::getInstance()->hubScene->ShowView(ViewPet);
        host.execute("frames 30");
    }

    void restart() {
        const std::string store = (dir / "settings.db").string();
        engine::Director::instance().reset();
        engine::SettingsStore::instance().close();
        ASSERT_TRUE(engine::SettingsStore::instance().open(store));
    }

    // Taps each name in turn, a frame after each.
    static void taps(runner::ScriptHost& host, std::initializer_list<const char*> names) {
        for (const char* name : names) {
            const runner::Answer a = host.execute(std::string("tap ") + name);
            EXPECT_TRUE(!a.empty() && a[0].rfind("ok", 0) == 0) << name << ": " << (a.empty() ? "" : a[0]);
            host.execute("frames 12");
        }
    }
};

TEST_F(PetScreenInspectTest, PetsUnlockedSlottedReplacedAndTakenOutByTapsStayAfterARestart) {
    runner::ScriptHost host(app);
    EXPECT_EQ(host.execute("inspect petscreen").front(), "error: nothing to inspect named petscreen");
    host.execute("set COIN_NUM int 2999");
    showPets(host);
    runner::Answer screen = host.execute("inspect petscreen");
    EXPECT_EQ(field(screen, "selected"), "0");
    EXPECT_EQ(field(screen, "goShows"), "\"unlock\"");
    EXPECT_EQ(field(screen, "price"), "\"3000\"");
    EXPECT_EQ(field(screen, "priceIcon"), "\"coin\"");
    EXPECT_EQ(field(screen, "stars"), "2");
    EXPECT_EQ(field(screen, "0.locked"), "true");
    EXPECT_EQ(field(screen, "0.lockIcon"), "true");

    // One coin short: offer 41, chaozhi while offline, and nothing bought.
    taps(host, {"Button_Go"});
    EXPECT_EQ(field(host.execute("inspect petscreen"), "offer"), "41");
    EXPECT_EQ(field(host.execute("inspect package"), "panel"), "\"bg_1\"");
    EXPECT_EQ(host.execute("get COIN_NUM").front(), "COIN_NUM int 2999");
    EXPECT_EQ(host.execute("get PET_LOCK0").front(), "PET_LOCK0 missing");

    host.execute("set COIN_NUM int 8000");
    host.execute("set DIAMOND_NUM int 390");
    restart();
    showPets(host);
    // Pets 0 (3000 coins), 2 (60 diamonds) and 1 (5000 coins) into the run
    // slots, pet 4 (50 diamonds) into a fly slot, pet 6 (120) into the last
    // run slot and pet 7 (120) into the last fly slot.
    taps(host, {"Button_Go", "Button_BOTTOMrun3", "Button_Go", "Button_BOTTOMrun2", "Button_Go", "Button_BOTTOMfly1",
                "Button_Go", "Button_RIGHT", "Button_BOTTOMboss1", "Button_Go", "Button_BOTTOMboss2", "Button_Go"});
    screen = host.execute("inspect petscreen");
    EXPECT_EQ(field(screen, "run"), "{0,2,1,6}");
    EXPECT_EQ(field(screen, "fly"), "{4,7}");
    EXPECT_EQ(field(screen, "runPetNum"), "4");
    EXPECT_EQ(field(screen, "flyPetNum"), "2");
    EXPECT_EQ(field(screen, "6.list"), "\"run\"");
    EXPECT_EQ(field(screen, "7.list"), "\"fly\"");
    EXPECT_EQ(field(screen, "7.check"), "true");
    EXPECT_EQ(field(screen, "goShows"), "\"takeOut\"");
    EXPECT_EQ(host.execute("get COIN_NUM").front(), "COIN_NUM int 0");
    EXPECT_EQ(host.execute("get DIAMOND_NUM").front(), "DIAMOND_NUM int 40");

    // Every slot full: pet 8 (140 diamonds) through the dialog for pets 6 to 9, into run slot 1.
    host.execute("set DIAMOND_NUM int 140");
    taps(host, {"Button_BOTTOMboss3", "Button_Go"});
    screen = host.execute("inspect petscreen");
    EXPECT_EQ(field(screen, "dialog"), "\"PetChangeBossLayer\"");
    EXPECT_EQ(field(screen, "dialogPet"), "8");
    EXPECT_EQ(field(screen, "8.locked"), "false");
    taps(host, {"Button_TOPrun1", "Button_queding"});
    host.execute("seconds 0.6");
    screen = host.execute("inspect petscreen");
    EXPECT_EQ(field(screen, "dialog"), "\"none\"");
    EXPECT_EQ(field(screen, "run"), "{8,2,1,6}");
    EXPECT_EQ(field(screen, "0.go"), "false");
    EXPECT_EQ(field(screen, "0.check"), "false");
    EXPECT_EQ(field(screen, "8.go"), "true");
    EXPECT_EQ(field(screen, "runPetNum"), "4");

    // Pet 0 back through the run-slot dialog, over pet 6 in run slot 4.
    taps(host, {"Button_LEFT", "Button_BOTTOMrun1", "Button_Go"});
    EXPECT_EQ(field(host.execute("inspect petscreen"), "dialog"), "\"PetChangeRunLayer\"");
    taps(host, {"Button_TOPrun4", "Button_queding"});
    host.execute("seconds 0.6");
    // Pet 7 out of its fly slot through its slot button.
    taps(host, {"Button_TopFly2", "Button_Go"});
    screen = host.execute("inspect petscreen");
    EXPECT_EQ(field(screen, "run"), "{8,2,1,0}");
    EXPECT_EQ(field(screen, "fly"), "{4,-1}");
    EXPECT_EQ(field(screen, "flyPetNum"), "1");
    EXPECT_EQ(field(screen, "6.go"), "false");
    EXPECT_EQ(field(screen, "7.go"), "false");
    EXPECT_EQ(field(screen, "selected"), "7");
    EXPECT_EQ(field(screen, "goShows"), "\"go\"");

    restart();
    showPets(host);
    screen = host.execute("inspect petscreen");
    EXPECT_EQ(field(screen, "run"), "{8,2,1,0}");
    EXPECT_EQ(field(screen, "fly"), "{4,-1}");
    EXPECT_EQ(field(screen, "runPetNum"), "4");
    EXPECT_EQ(field(screen, "flyPetNum"), "1");
    for (int pet : {0, 1, 2, 4, 6, 7, 8}) EXPECT_EQ(field(screen, std::to_string(pet) + ".locked"), "false") << pet;
    for (int pet : {3, 5, 9}) EXPECT_EQ(field(screen, std::to_string(pet) + ".locked"), "true") << pet;
    EXPECT_EQ(field(screen, "8.check"), "true");
    EXPECT_EQ(host.execute("get PETRUNCASE0").front(), "PETRUNCASE0 int 8");
    EXPECT_EQ(host.execute("get PET_ISGO6").front(), "PET_ISGO6 bool false");
    EXPECT_EQ(host.execute("get BOSS_TYPE3").front(), "BOSS_TYPE3 bool false");
    EXPECT_EQ(host.execute("get BOSS_TYPE2").front(), "BOSS_TYPE2 bool true");
}

} // namespace
