// The entry strip on the real hub: its gates and locks on the level map and
// on the pre-run screen, where each button leads and what it records for the
// way back, the star total, and the settings and shop buttons.
#include "menus/RoPeRiUI.h"

#include "collection/PackageLayer.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Scene.h"
#include "engine/ui/AtlasLabel.h"
#include "menus/NoConnectLayer.h"
#include "menus/StartLayer.h"
#include "tests/menus/MenusTestFixture.h"

#include <climits>
#include <string>

namespace {

using menustest::MenusTest;

// Runs the strip where it is used: the hub's screens make it through the createEntryStrip hook and
// choose its mode themselves, 2 on the level map and 1 on the pre-run screen. onLevelMap() and
// onPrerun() both start a new hub and return null if the strip is not there, which the tests check
// first.
class RoPeRiUITest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        // Animations are loaded before a hub is opened, because the screens and the strip are
        // built from them. The space in the first name belongs to the file name.
        for (const char* a : {"shangchengtexiao wahahaha", "zuoji1daiji", "xiaozhidaiji", "guangtiao", "shengjitexiao"}) {
            ASSERT_TRUE(engine::ArmatureDataManager::instance().addArmatureFileInfo(std::string(a) + ".ExportJson"));
        }
        // Must be in place before runHub(), since the hub's screens call it while they are being
        // built. The cast gives the lambda the node type that the hook returns.
        MenuHooks::createEntryStrip = [](int mode) { return static_cast<engine::Node*>(RoPeRiUI::createLayer(mode)); };
    }

    // The hub on the level map, its strip in place.
    RoPeRiUI* onLevelMap() {
        hub = runHub(true);
        frames(30);
        engine::Node* map = hub->getChildByTag(ViewLevelMap);
        return map ? findStrip(map) : nullptr;
    }

    // The hub on the pre-run screen, its strip in place.
    RoPeRiUI* onPrerun() {
        // Started on the level map, then switched. The map is taken off by hand, so the strip of
        // the pre-run screen is the one left to tap.
        hub = runHub(true);
        hub->ShowView(ViewStart);
        hub->removeChildByTag(ViewLevelMap, true);
        frames(30);
        engine::Node* prerun = hub->getChildByTag(ViewStart);
        return prerun ? dynamic_cast<RoPeRiUI*>(prerun->getChildByTag(StartLayer::TagEntryStrip)) : nullptr;
    }

    // Looks at direct children only and returns the first strip found.
    static RoPeRiUI* findStrip(engine::Node* host) {
        for (engine::Node* child : host->getChildren()) {
            if (auto* strip = dynamic_cast<RoPeRiUI*>(child)) return strip;
        }
        return nullptr;
    }

    // Searches in this strip's layout, so a widget of the same name elsewhere on the hub cannot be
    // picked up by mistake.
    static engine::Node* under(RoPeRiUI* strip, const std::string& name) {
        return engine::ui::UiHelper::findWidgetByName(strip->getLayout(), name);
    }

    // The three buttons each have a child called Image_suo, so the search begins at the button.
    // isVisibleInTree() also takes hidden parents into account; a missing lock counts as not
    // shown.
    static bool lockShown(RoPeRiUI* strip, const char* button) {
        engine::Node* lock = engine::ui::UiHelper::findWidgetByName(under(strip, button), "Image_suo");
        return lock && lock->isVisibleInTree();
    }

    StartSceneNEW* hub = nullptr;
};

// With no level cleared, each of the three buttons has to show its lock and answer a tap with a
// message instead of a screen. The pet button has a message of its own; role and ride share one.
TEST_F(RoPeRiUITest, AFreshProfileShowsEveryLockAndEachButtonItsMessage) {
    RoPeRiUI* strip = onLevelMap();
    ASSERT_NE(strip, nullptr);
    engine::Node* map = hub->getChildByTag(ViewLevelMap);
    EXPECT_EQ(strip->getLocalZOrder(), 4);
    EXPECT_EQ(strip->getTag(), 117);
    EXPECT_EQ(strip->getMode(), 2);
    ASSERT_EQ(strip->getChildByTag(RoPeRiUI::TagLayout), strip->getLayout());
    EXPECT_FLOAT_EQ(strip->getLayout()->getScale(), 1.5f);
    EXPECT_FLOAT_EQ(strip->getLayout()->getPositionX(), -517.5f);
    EXPECT_FLOAT_EQ(strip->getLayout()->getPositionY(), -138.0f);
    for (const char* b : {"Button_Role", "Button_Ride", "Button_Pet"}) EXPECT_TRUE(lockShown(strip, b)) << b;
    EXPECT_EQ(dynamic_cast<engine::ui::AtlasLabel*>(under(strip, "AtlasLabel_starnum"))->getString(), "0");
    EXPECT_TRUE(strip->getLayout()->getChildByTag(RoPeRiUI::TagExtras)->isVisibleInTree());

    struct Locked {
        const char* button;
        int kind;
    };
    for (const Locked& l : {Locked{"Button_Pet", NoConnectLayer::PetScreenLocked},
                            Locked{"Button_Role", NoConnectLayer::RoleRideLocked},
                            Locked{"Button_Ride", NoConnectLayer::RoleRideLocked}}) {
        SCOPED_TRACE(l.button);
        sounds();
        tap(under(strip, l.button));
        frames(1);
        // The message is attached to the map, the strip's host, and not to the strip.
        auto* message = dynamic_cast<NoConnectLayer*>(map->getChildByTag(RoPeRiUI::TagMessage));
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->getKind(), l.kind);
        EXPECT_EQ(message->getLocalZOrder(), 5);
        // Compared with the pointer taken at the start, so a map that had been removed and built
        // anew would fail too.
        EXPECT_EQ(hub->getChildByTag(ViewLevelMap), map);
        for (int view : {ViewRole, ViewRide, ViewPet}) EXPECT_EQ(hub->getChildByTag(view), nullptr) << view;
        // A refused tap must not record a way back, as no screen was left.
        EXPECT_EQ(profile()->returnScreen, 0);
        bool clicked = false;
        // Looks for the click among whatever sounds came with the tap, rather than expecting it to
        // be the only one.
        for (const std::string& s : sounds()) clicked = clicked || s.find("ui_clickbutton.mp3") != std::string::npos;
        EXPECT_TRUE(clicked);
        // Cleared away so that it neither covers the next button nor answers for it in the next
        // lookup by tag.
        message->removeFromParentAndCleanup(true);
        frames(1);
    }
}

struct Gate {
    int level1Clears;
    int level3Clears;
    const char* button;
    // The view it opens, or 0 when the message of messageKind shows instead.
    int view;
    int messageKind;
};

// Level 1 opens the pet screen and level 3 opens role and ride, independently of each other. With
// 0 and 2 clears, ride opens although the pet button is still locked; with 1 and 0 it is the other
// way round.
constexpr Gate kGates[] = {
    {1, 0, "Button_Pet", ViewPet, 0},
    {1, 0, "Button_Role", 0, NoConnectLayer::RoleRideLocked},
    {1, 0, "Button_Ride", 0, NoConnectLayer::RoleRideLocked},
    {2, 2, "Button_Role", ViewRole, 0},
    {2, 2, "Button_Ride", ViewRide, 0},
    {2, 2, "Button_Pet", ViewPet, 0},
    {0, 2, "Button_Pet", 0, NoConnectLayer::PetScreenLocked},
    {0, 2, "Button_Ride", ViewRide, 0},
};

TEST_F(RoPeRiUITest, OnTheLevelMapEachGateOpensItsScreenAtOnceInPlaceOfTheMap) {
    for (const Gate& g : kGates) {
        SCOPED_TRACE(std::string(g.button) + " level1=" + std::to_string(g.level1Clears) +
                     " level3=" + std::to_string(g.level3Clears));
        // Set before the hub is built, because the lock pictures are checked before anything is
        // tapped.
        profile()->setLevelTime(1, g.level1Clears);
        profile()->setLevelTime(3, g.level3Clears);
        profile()->returnScreen = 0;
        RoPeRiUI* strip = onLevelMap();
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(lockShown(strip, "Button_Pet"), g.level1Clears == 0);
        EXPECT_EQ(lockShown(strip, "Button_Role"), g.level3Clears == 0);
        EXPECT_EQ(lockShown(strip, "Button_Ride"), g.level3Clears == 0);
        engine::WeakRef<RoPeRiUI> weak(strip);
        // Taken before the tap. When a view opens, the map is gone afterwards, so only the branch
        // with the message uses this pointer.
        engine::Node* map = hub->getChildByTag(ViewLevelMap);
        tap(under(strip, g.button));
        if (g.view) {
            // No frame needed: the map goes with the tap, the strip with it.
            EXPECT_NE(hub->getChildByTag(g.view), nullptr);
            EXPECT_EQ(hub->getChildByTag(ViewLevelMap), nullptr);
            // The recorded value equals the strip's mode: 2 for the level map here, 1 for the
            // pre-run screen in the next test.
            EXPECT_EQ(profile()->returnScreen, 2);
            frames(2);
            EXPECT_TRUE(weak.expired());
        } else {
            frames(1);
            auto* message = dynamic_cast<NoConnectLayer*>(map->getChildByTag(RoPeRiUI::TagMessage));
            ASSERT_NE(message, nullptr);
            EXPECT_EQ(message->getKind(), g.messageKind);
            EXPECT_EQ(profile()->returnScreen, 0);
        }
        engine::Director::instance().reset();
    }
}

// Both levels are cleared, so no gate interferes. Unlike on the level map, the tap itself changes
// nothing: the pre-run screen is still there right after it, and one frame later the chosen view
// has replaced it.
TEST_F(RoPeRiUITest, OnThePrerunScreenOnlyTheThreeButtonsShowAndTheMoveWaitsAFrame) {
    profile()->setLevelTime(1, 1);
    profile()->setLevelTime(3, 1);
    for (const Gate& g : {Gate{1, 1, "Button_Role", ViewRole, 0}, Gate{1, 1, "Button_Ride", ViewRide, 0},
                          Gate{1, 1, "Button_Pet", ViewPet, 0}}) {
        SCOPED_TRACE(g.button);
        profile()->returnScreen = 0;
        RoPeRiUI* strip = onPrerun();
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->getMode(), 1);
        EXPECT_EQ(strip->getLocalZOrder(), 2);
        EXPECT_FALSE(strip->getLayout()->getChildByTag(RoPeRiUI::TagExtras)->isVisibleInTree());
        // Anchored in its middle, raised by (H - 425) / 2 on the 480-high window.
        EXPECT_FLOAT_EQ(strip->getLayout()->getPositionX(), 400.0f);
        // (480 - 425) / 2 = 27.5 above the middle of the window at 240 gives 267.5.
        EXPECT_FLOAT_EQ(strip->getLayout()->getPositionY(), 267.5f);
        engine::WeakRef<RoPeRiUI> weak(strip);
        tap(under(strip, g.button));
        EXPECT_NE(hub->getChildByTag(ViewStart), nullptr);
        EXPECT_EQ(hub->getChildByTag(g.view), nullptr);
        frames(1);
        EXPECT_NE(hub->getChildByTag(g.view), nullptr);
        EXPECT_EQ(hub->getChildByTag(ViewStart), nullptr);
        EXPECT_EQ(profile()->returnScreen, 1);
        frames(2);
        EXPECT_TRUE(weak.expired());
        engine::Director::instance().reset();
    }
}

// The first case uses indexes 0, 1 and 29, so a sum that missed either end of the range would not
// reach 3 + 2 + 1 = 6. An empty set gives each level 3 stars, 30 * 3 = 90. Two values of INT_MAX
// must stop at that limit instead of overflowing.
TEST_F(RoPeRiUITest, TheStarTotalCountsAllThirtyLevels) {
    struct Stars {
        std::vector<std::pair<int, int>> set;
        const char* shown;
    };
    const Stars cases[] = {
        {{{0, 3}, {1, 2}, {29, 1}}, "6"},
        {{}, "90"},
        // A damaged store: the total stays at the largest int.
        {{{0, INT_MAX}, {1, INT_MAX}}, "2147483647"},
    };
    for (const Stars& c : cases) {
        // Writes all thirty entries before the chosen ones, so the stars of the previous case do
        // not leak into this sum.
        for (int i = 0; i < 30; ++i) profile()->setMapLvStarNum(i, c.set.empty() ? 3 : 0);
        for (const auto& [index, stars] : c.set) profile()->setMapLvStarNum(index, stars);
        RoPeRiUI* strip = onLevelMap();
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->countstarnum(), std::stoi(c.shown));
        EXPECT_EQ(dynamic_cast<engine::ui::AtlasLabel*>(under(strip, "AtlasLabel_starnum"))->getString(), c.shown);
        engine::Director::instance().reset();
    }
}

TEST_F(RoPeRiUITest, TheShopButtonOpensOffer45AndTheSettingsButtonTheSettingsDialog) {
    // Filled by the hook, so the test can check that the very layer it made is the one attached to
    // the map.
    engine::Node* settingsMade = nullptr;
    MenuHooks::createSettingLayer = [&settingsMade] {
        settingsMade = engine::Layer::create();
        return settingsMade;
    };
    for (bool online : {true, false}) {
        SCOPED_TRACE(online ? "online" : "offline");
        // Decides which panel the offer shows, bg2 online and bg_1 offline, so it is set before
        // the offer is opened.
        HTTPManager::getInstance()->online = online;
        RoPeRiUI* strip = onLevelMap();
        ASSERT_NE(strip, nullptr);
        engine::Node* map = hub->getChildByTag(ViewLevelMap);
        tap(under(strip, "Button_shop"));
        auto* offer = dynamic_cast<PackageLayer*>(map->getChildByTag(RoPeRiUI::TagOffer));
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->getKind(), 45);
        EXPECT_EQ(offer->getLocalZOrder(), 5);
        EXPECT_EQ(offer->getPanelShown(), online ? "bg2" : "bg_1");
        // The offer lies over the strip and has to go before the settings button is touched.
        offer->removeSelf();
        frames(1);

        engine::Node* settings = under(strip, "Button_set");
        EXPECT_FLOAT_EQ(settings->getScale(), 0.2f);
        // Split into press and release in order to read the scale in between: 0.2 grows to 0.21
        // and returns.
        touch(engine::TouchPhase::Began, centreOf(settings));
        EXPECT_FLOAT_EQ(settings->getScale(), 0.21f);
        touch(engine::TouchPhase::Ended, centreOf(settings));
        EXPECT_FLOAT_EQ(settings->getScale(), 0.2f);
        ASSERT_NE(settingsMade, nullptr);
        EXPECT_EQ(map->getChildByTag(RoPeRiUI::TagSetting), settingsMade);
        EXPECT_EQ(settingsMade->getLocalZOrder(), 2000);
        engine::Director::instance().reset();
        // Forgotten along with the hub it hung on; otherwise the null check in the second round
        // could pass on the old pointer.
        settingsMade = nullptr;
    }
}

TEST_F(RoPeRiUITest, APressedButtonIsDrawnOverItsNeighboursUntilReleased) {
    RoPeRiUI* strip = onLevelMap();
    ASSERT_NE(strip, nullptr);
    engine::Node* role = under(strip, "Button_Role");
    touch(engine::TouchPhase::Began, centreOf(role));
    EXPECT_EQ(role->getLocalZOrder(), 1);
    // A cancelled touch must lower the button again as a normal release does, or it would stay
    // above its neighbours.
    touch(engine::TouchPhase::Cancelled, centreOf(role));
    EXPECT_EQ(role->getLocalZOrder(), 0);
}

TEST_F(RoPeRiUITest, DuringTheMenuGuideOnlyThePetButtonIsWired) {
    // Level 3 is cleared on purpose: the role gate is open, so a tap on that button that opens
    // nothing must be due to the guide and not to the lock.
    profile()->setLevelTime(3, 2);
    profile()->teachGuide = true;
    hub = runHub(true);
    hub->ShowView(ViewStart);
    frames(30);
    // Made directly with mode 2 and placed on a host layer of its own, above the hub's views,
    // instead of being fetched from a screen.
    RoPeRiUI* strip = RoPeRiUI::createLayer(2);
    ASSERT_NE(strip, nullptr);
    // Keeps the strip valid for the later lookups even if a tap were to take it off its host.
    engine::RefPtr<RoPeRiUI> keep(strip);
    engine::Node* host = engine::Layer::create();
    hub->addChild(host, 50, 77);
    host->addChild(strip, 1);
    frames(30);
    tap(under(strip, "Button_Role"));
    frames(1);
    EXPECT_EQ(hub->getChildByTag(ViewRole), nullptr);
    // Changed after the strip was built. The locked message that follows shows that the gate is
    // read at the moment of the tap, and that the pet button does respond during the guide.
    profile()->setLevelTime(1, 0);
    tap(under(strip, "Button_Pet"));
    frames(1);
    auto* message = dynamic_cast<NoConnectLayer*>(host->getChildByTag(RoPeRiUI::TagMessage));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getKind(), NoConnectLayer::PetScreenLocked);
    profile()->teachGuide = false;
}

} // namespace
