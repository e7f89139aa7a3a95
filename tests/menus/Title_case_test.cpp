/*
 * Checks the title's side menu from outside: it opens the title on a hub, runs frames, taps
 * buttons by name and looks at what appears. The fixture loads the armature data before a menu is
 * built, and openTitle stores the hub in hub_ so that a test can later see which view holds which
 * tag. The menu itself is found as a tagged child of the title. Tests that tap or touch first run
 * 30 frames, because the panel starts off to the left and must reach its place. Results are read
 * from tagged children, sounds, log lines and Java bridge calls.
 */
#include "menus/Title_case.h"

#include "engine/armature/Armature.h"
#include "menus/NoConnectLayer.h"
#include "menus/TitleChain.h"
#include "menus/TitleLayer.h"
#include "tests/menus/MenusTestFixture.h"

#include <string>
#include <vector>

namespace {

using menustest::MenusTest;

// TitleChain and HTTPManager are reached through static calls, so their state outlives a single
// test. That is why the chain is reset on both sides of a test and registered is switched back to
// true afterwards.
class TitleCaseTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        // The captions are armatures and need this data when the menu is made. A fatal failure
        // here leaves SetUp at once, and the test body is then skipped.
        for (const char* a : {"fengmian", "maoxianmoshi", "logo"}) {
            ASSERT_TRUE(engine::ArmatureDataManager::instance().addArmatureFileInfo(std::string(a) + ".ExportJson"));
        }
        TitleChain::reset();
        HTTPManager::getInstance()->registered = false;
    }
    void TearDown() override {
        TitleChain::reset();
        HTTPManager::getInstance()->registered = true;
        MenusTest::TearDown();
    }

    // The title on the hub (not the launch's first: no chain).
    TitleLayer* openTitle() {
        hub_ = runHub(true);
        hub_->ShowView(ViewTitle);
        frames(1);
        // Gives null when the view is absent or has another class, which menuOf passes on, so one
        // ASSERT_NE on the menu covers both steps.
        return dynamic_cast<TitleLayer*>(hub_->getChildByTag(ViewTitle));
    }

    static Title_case* menuOf(TitleLayer* title) {
        return title ? dynamic_cast<Title_case*>(title->getChildByTag(TitleLayer::kSideMenuTag)) : nullptr;
    }

    // Null until openTitle runs; the hub is found again through it after the title may be gone.
    StartSceneNEW* hub_ = nullptr;
};

// Five captions hang under the sliding panel, while "tuichu" hangs directly under the root, so its
// holder is looked up there. It also has its own scale, 2.5 on both axes instead of 3.3 by 2.8.
TEST_F(TitleCaseTest, EachCaptionPlaysItsMovementWhereItBelongs) {
    Title_case* menu = menuOf(openTitle());
    ASSERT_NE(menu, nullptr);
    engine::Node* root = menu->getChildByTag(Title_case::kRootTag);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getPositionY(), 0);
    engine::Node* panel = root->getChildByTag(Title_case::kPanelTag);
    ASSERT_NE(panel, nullptr);
    struct Row {
        const char* movement;
        engine::Node* holder;
        float x, sx, sy;
    } rows[] = {
        {"shezhi", panel->getChildByTag(6), 200, 3.3f, 2.8f},    {"bangzhu", panel->getChildByTag(7), 220, 3.3f, 2.8f},
        {"guanyu", panel->getChildByTag(9), 220, 3.3f, 2.8f},    {"paihangbang", panel->getChildByTag(10), 250, 3.3f, 2.8f},
        {"gonggao", panel->getChildByTag(11), 220, 3.3f, 2.8f},  {"tuichu", root->getChildByTag(12), 300, 2.5f, 2.5f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.movement);
        ASSERT_NE(row.holder, nullptr);
        // The holder's child with tag 1 must be an armature; another node type there turns into
        // null and stops the test before it is used.
        auto* caption = dynamic_cast<engine::Armature*>(row.holder->getChildByTag(1));
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->getAnimation()->getCurrentMovementID(), row.movement);
        EXPECT_EQ(caption->getPosition(), engine::Vec2(row.x, 0));
        EXPECT_FLOAT_EQ(caption->getScaleX(), row.sx);
        EXPECT_FLOAT_EQ(caption->getScaleY(), row.sy);
        EXPECT_EQ(caption->getLocalZOrder(), 1);
    }
}

TEST_F(TitleCaseTest, ThePanelSlidesInFromTheLeft) {
    Title_case* menu = menuOf(openTitle());
    engine::Node* panel = menu->getChildByTag(Title_case::kRootTag)->getChildByTag(Title_case::kPanelTag);
    const float x = 60;
    // One frame has run inside openTitle, so the panel must still be left of 60 - 700 = -640.
    // After 30 more frames it must stand at 60.
    EXPECT_LT(panel->getPositionX(), x - 700);
    frames(30);
    EXPECT_FLOAT_EQ(panel->getPositionX(), x);
}

// Two different moments are covered: the lock follows the online flag as it was when the menu was
// created, and the button follows the flag as it is when pressed.
TEST_F(TitleCaseTest, TheRankingsLockShowsWhileOfflineAndItsButtonShowsTheMessage) {
    HTTPManager::getInstance()->online = false;
    Title_case* menu = Title_case::createLayer();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->rankLock()->isVisible());
    EXPECT_EQ(menu->rankLock()->getLocalZOrder(), 5);
    HTTPManager::getInstance()->online = true;
    Title_case* onlineMenu = Title_case::createLayer();
    EXPECT_FALSE(onlineMenu->rankLock()->isVisible());
    menu->removeSelf();
    onlineMenu->removeSelf();

    // On the title: offline at the press, the message goes on the side menu.
    TitleLayer* title = openTitle();
    Title_case* shown = menuOf(title);
    frames(30);
    // Switched off after the menu was built online, so the message can come only from a check made
    // at the press. The title must stay in place beneath it.
    HTTPManager::getInstance()->online = false;
    tap("Button_rank");
    frames(1);
    auto* notice = dynamic_cast<NoConnectLayer*>(shown->getChildByTag(Title_case::kNoNetworkTag));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getKind(), NoConnectLayer::NoNetwork);
    EXPECT_EQ(notice->getLocalZOrder(), 5);
    EXPECT_EQ(hub_->getChildByTag(ViewTitle), title);
    HTTPManager::getInstance()->online = true;
}

TEST_F(TitleCaseTest, OnlineTheRankingsReplaceTheTitle) {
    openTitle();
    frames(30);
    tap("Button_rank");
    frames(1);
    EXPECT_EQ(hub_->getChildByTag(ViewTitle), nullptr);
    ASSERT_NE(hub_->getChildByTag(ViewRankingFromTitle), nullptr);
    EXPECT_EQ(hub_->getChildByTag(ViewRankingFromTitle)->getClassName(), "RankingLayer");
}

TEST_F(TitleCaseTest, TheDialogButtonsOpenOverTheTitleAndTheActivityButtonsCallIt) {
    std::vector<std::string> opened;
    auto hook = [&opened](const char* name) {
        return [&opened, name]() -> engine::Node* {
            opened.push_back(name);
            engine::Layer* layer = engine::Layer::create();
            layer->setName(name);
            return layer;
        };
    };
    MenuHooks::createSettingLayer = hook("settings");
    MenuHooks::createAboutLayer = hook("about");
    MenuHooks::createHelpLayer = hook("help");
    MenuHooks::createSeasonAwardLayer = hook("season");
    TitleLayer* title = openTitle();
    frames(30);
    struct Row {
        const char* button;
        const char* opened;
        int tag;
    } rows[] = {
        {"Button_shezhi", "settings", 100},
        {"Button_about", "about", 101},
        {"Button_help", "help", 102},
        {"Button_saijijiangli", "season", 103},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button);
        opened.clear();
        // Read once before the tap so that the count below belongs to this press alone; the dialog
        // must open with exactly one sound.
        sounds();
        tap(row.button);
        EXPECT_EQ(opened, std::vector<std::string>{row.opened});
        engine::Node* dialog = title->getChildByName(row.opened);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getTag(), row.tag);
        EXPECT_EQ(dialog->getLocalZOrder(), 2);
        EXPECT_EQ(sounds().size(), 1u);
        // Closing it leaves the title as it was.
        dialog->removeFromParentAndCleanup(true);
        frames(1);
        EXPECT_EQ(hub_->getChildByTag(ViewTitle), title);
        EXPECT_NE(menuOf(title), nullptr);
    }
    // Takes away bridge calls made earlier, leaving just the two taps below. Their order matters:
    // the first call must be the More button's, the second the end button's.
    engine::JavaBridge::desktop().takeCalls();
    tap("Button_More");
    tap("Button_end");
    const auto calls = engine::JavaBridge::desktop().takeCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_NE(calls[0].describe().find("jniGameMore"), std::string::npos);
    EXPECT_NE(calls[1].describe().find("jniGameExit"), std::string::npos);
    engine::Director::instance().reset();
}

// No factory is installed here, so the press must leave the title's child count unchanged and
// report the reason once.
TEST_F(TitleCaseTest, ADialogWithoutItsScreenOpensNothingWithOneLine) {
    TitleLayer* title = openTitle();
    frames(30);
    const size_t children = title->getChildrenCount();
    // Starts after the title is up, so lines logged while opening it do not count towards the
    // single expected one.
    engine::LogCapture log;
    tap("Button_shezhi");
    EXPECT_EQ(title->getChildrenCount(), children);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "MenuHooks: the settings dialog could not be opened");
}

// A press adds 0.01 to the button's own resting scale on each axis: 0.2 becomes 0.21, and
// Button_help goes from 0.3 by 0.35 to 0.31 by 0.36, so the two axes must not be forced equal.
TEST_F(TitleCaseTest, PressFeedbackByTag) {
    openTitle();
    frames(30);
    struct Row {
        const char* button;
        float downX, downY, upX, upY;
    } rows[] = {
        {"Button_end", 0.21f, 0.21f, 0.2f, 0.2f},
        {"Button_More", 0.51f, 0.51f, 0.5f, 0.5f},
        {"Button_help", 0.31f, 0.36f, 0.3f, 0.35f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button);
        engine::Node* button = visibleNamed(engine::Director::instance().getRunningScene(), row.button);
        ASSERT_NE(button, nullptr);
        const engine::Vec2 p = centreOf(button);
        touch(engine::TouchPhase::Began, p);
        EXPECT_FLOAT_EQ(button->getScaleX(), row.downX);
        EXPECT_FLOAT_EQ(button->getScaleY(), row.downY);
        // Ending the touch as cancelled must restore the resting scale too, and the title stays up
        // for the next row.
        touch(engine::TouchPhase::Cancelled, p);
        EXPECT_FLOAT_EQ(button->getScaleX(), row.upX);
        EXPECT_FLOAT_EQ(button->getScaleY(), row.upY);
    }
}

} // namespace
