// The mount and character screens on a fake hub, with the real top bar and
// gift-pack offer, a fresh save folder and the bundled assets; touches go
// through the touch dispatcher at the centres of the screens' widgets.
#pragma once

#include "app/GameSound.h"
#include "app/GamedataUI.h"
#include "app/HubScene.h"
#include "collection/CollectionHooks.h"
#include "collection/PackageLayer.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/resource/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/UiHelper.h"
#include "menus/TopLight.h"
#include "online/HTTPManager.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// A derived fixture passes the name of its temporary folder and gets a running fake hub. Most of
// what SetUp touches is a process-wide singleton, so values are set explicitly instead of relying
// on defaults, and TearDown puts back what could leak into the next test.
class CollectionTestFixture : public ::testing::Test {
protected:
    // The hub as the screens see it: it records the views asked for.
    class FakeHub : public HubScene {
    public:
        // The result is autoreleased, so the caller owns no reference. SetUp hands it to the
        // director before running a frame.
        static FakeHub* create() {
            auto* hub = new FakeHub();
            hub->init();
            hub->autorelease();
            return hub;
        }
        // Nothing is opened. A test reads the list to see which views a screen asked for and in
        // what order.
        void ShowView(int view) override { views.push_back(view); }
        std::vector<int> views;
    };

    explicit CollectionTestFixture(std::string folder) : folder_(std::move(folder)) {}

    // The writable path and settings store are set up before the profile is used. A failed ASSERT
    // here skips the test body, but TearDown still runs, so it has to cope with a partial setup.
    void SetUp() override {
        engine::Director::instance().reset();
        dir = testsupport::freshTempDir(folder_);
        engine::FileUtils::instance().setWritablePath(dir.string());
        engine::FileUtils::instance().setAssetRoot(std::string(GAME_SOURCE_DIR) + "/assets");
        ASSERT_TRUE(engine::SettingsStore::instance().open((dir / "settings.db").string()));
        engine::AudioEngine::instance().reset();
        for (const char* file : {"zuoji1daiji", "xiaozhidaiji", "guangtiao", "shengjitexiao", "pikaqiudaiji", "CoinAn"}) {
            ASSERT_TRUE(engine::ArmatureDataManager::instance().addArmatureFileInfo(std::string(file) + ".ExportJson"));
        }
        HTTPManager::getInstance()->online = true;
        GamedataUI* profile = GamedataUI::getInstance();
        GameSound::getInstance();
        profile->setYinXiao(true);
        profile->teachGuide = false;
        profile->shownCoins = 0;
        profile->shownDiamonds = 0;
        CollectionHooks hooks;
        hooks.createTopLight = [] { return static_cast<engine::Node*>(TopLight::createLayer()); };
        CollectionHooks::set(std::move(hooks));
        hub = FakeHub::create();
        engine::Director::instance().runWithScene(hub);
        profile->hubScene = hub;
    }

    // The hub pointer is cleared before the reset drops the hub it names, and the store is closed
    // before its folder goes, since some platforms refuse to delete an open file.
    void TearDown() override {
        CollectionHooks::set({});
        GamedataUI::getInstance()->hubScene = nullptr;
        HTTPManager::getInstance()->online = true;
        engine::Director::instance().reset();
        engine::SettingsStore::instance().close();
        std::error_code ec;
        // The error-code overload keeps a failed delete from throwing out of TearDown.
        std::filesystem::remove_all(dir, ec);
    }

    // Each step is a fixed 1/60 second, so frames(60) is one second of engine time whatever the
    // machine's speed.
    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::instance().mainLoop(1.0 / 60);
    }

    // A null parent gives null, and shown and tap accept null, so calls can be nested without
    // checks between them.
    static engine::Node* find(engine::Node* under, const std::string& name) {
        return under ? engine::ui::UiHelper::findWidgetByName(under, name) : nullptr;
    }

    static bool shown(const engine::Node* node) { return node && node->isVisibleInTree(); }

    // Taps the widget at its centre; false when it is not shown.
    static bool tap(engine::Node* widget) {
        if (!shown(widget)) return false;
        const engine::Size& s = widget->getContentSize();
        // The centre is worked out in the widget's own space and then converted: a 100 by 40
        // widget is touched at its local point (50, 20).
        const engine::Vec2 at = widget->convertToWorldSpace({s.width / 2, s.height / 2});
        auto& touches = engine::Director::instance().getTouchDispatcher();
        touches.dispatch(engine::TouchPhase::Began, at);
        touches.dispatch(engine::TouchPhase::Ended, at);
        // Lets work that the touch started run once before the caller looks. True means the touch
        // was sent, not that this widget took it.
        frames(1);
        return true;
    }

    static std::string text(engine::Node* node) {
        auto* label = dynamic_cast<engine::ui::AtlasLabel*>(node);
        // A missing node or one of another class gives "?", so a comparison fails readably instead
        // of crashing.
        return label ? label->getString() : "?";
    }

    static float percent(engine::Node* under, int bar) {
        auto* loading = dynamic_cast<engine::ui::LoadingBar*>(find(under, "ProgressBar_" + std::to_string(bar)));
        // -1 lies below any real percentage, so a missing bar cannot pass for an empty one.
        return loading ? loading->getPercent() : -1;
    }

    // The sound effects played since the last call.
    static std::vector<std::string> effects() {
        std::vector<std::string> played;
        for (const std::string& line : engine::AudioEngine::instance().takeCallLog()) {
            // The prefix is 17 characters long, and the name runs from there to the next space.
            // With no further space the length is huge and substr stops at the end of the line.
            // Other log lines are taken too and dropped.
            if (line.rfind("sound playEffect ", 0) == 0) played.push_back(line.substr(17, line.find(' ', 17) - 17));
        }
        return played;
    }

    // Locks, levels and equipment of the six characters and mounts as one line.
    static std::string roster() {
        GamedataUI* p = GamedataUI::getInstance();
        std::string s;
        // An unlocked, equipped entry at level 3 reads "uG3", and a locked, unequipped one at
        // level 1 "L-1". A space separates entries, with none before the first.
        for (int id = 0; id < RoleRideMaxNum; ++id) {
            if (id) s += ' ';
            s += p->Is_Role_Ride_Lock(id) ? 'L' : 'u';
            s += p->Is_Role_Ride_Go(id) ? 'G' : '-';
            s += std::to_string(p->getRole_Ride_LV(id));
        }
        return s;
    }

    // Borrowed: the director keeps the scene alive, so this must not be used after the reset in
    // TearDown.
    FakeHub* hub = nullptr;
    std::filesystem::path dir;

private:
    std::string folder_;
};
