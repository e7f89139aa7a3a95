/*
 * Opens the settings dialog on a bare holder layer and checks what its buttons do to the profile,
 * the settings store, the sound log and the layer tree. Most tests put the profile into a starting
 * state, call open(), press buttons and then advance an exact number of frames, because closing
 * and the windows that follow run on timers. The profile outlives the dialog, so tests that loop
 * over cases set the values they depend on before the next open(). The last test builds its own
 * scene, since it needs a listener underneath the dialog.
 */
#include "menus/SettingLayer.h"

#include "collection/PackageLayer.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/render/TextLabel.h"
#include "online/NameLayer.h"
#include "tests/menus/MenusTestFixture.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace {

// The whole log line of a button click. The effects test compares it for equality, so a changed
// gain or pitch breaks that test too.
constexpr const char* kClick = "sound playEffect ui_clickbutton.mp3 loop=0 pitch=1 pan=0 gain=1";
// The dialog drops in over 0.2 s; OK's callback comes 0.3 s after the press.
constexpr int kOpenFrames = 13;
// 17 frames are 0.283 s, just short of the 0.3 s. The tests then run 3 more and stand at 20
// frames, 0.333 s, by which time the callback must have come.
constexpr int kBeforeClose = 17;

bool contains(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

class SettingLayerTest : public menustest::MenusTest {
protected:
    // The dialog on a holder layer of a plain scene, as the side menu adds it.
    SettingLayer* open() {
        // The sound player preloads its table when first used; that is not the dialog's.
        GameSound::getInstance();
        engine::Scene* scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
        holder = engine::Layer::create();
        scene->addChild(holder);
        SettingLayer* dialog = SettingLayer::createLayer();
        // EXPECT is used here because a fatal ASSERT can only stand in a function that returns
        // void.
        EXPECT_NE(dialog, nullptr);
        holder->addChild(dialog, 2, 100);
        frames(kOpenFrames);
        // The result is dropped on purpose: a test's own sounds() call should report what its
        // presses play, not what opening played.
        sounds();
        return dialog;
    }
    // Looks the part up in two steps, first the switch in the layout and then the part inside it.
    // Gives null if the layout has no child with holderTag.
    static engine::Node* switchPart(SettingLayer* dialog, int holderTag, int tag) {
        engine::Node* sw = dialog->getLayout()->getChildByTag(holderTag);
        return sw ? sw->getChildByTag(tag) : nullptr;
    }
    static engine::ui::Widget* button(SettingLayer* dialog, const char* name) {
        return engine::ui::UiHelper::findWidgetByName(dialog->getLayout(), name);
    }
    // Counts by type and not by tag, so a second name dialog under the same tag would show up as
    // 2.
    int countNameDialogs() const {
        int n = 0;
        for (engine::Node* child : holder->getChildren()) n += dynamic_cast<NameLayer*>(child) != nullptr;
        return n;
    }

    // Replaced by each open() along with the running scene, so use it only for the dialog opened
    // last.
    engine::Layer* holder = nullptr;
};

TEST_F(SettingLayerTest, AFreshProfileShowsTheHintAndTheRenameButtonDoesNotReact) {
    // 100 diamonds would pay for a rename, so if nothing opens it is not for want of money.
    profile()->setDiamondNum(100);
    SettingLayer* dialog = open();
    engine::Node* panel = dialog->getLayout()->getChildByTag(SettingLayer::TagHintPanel);
    ASSERT_NE(panel, nullptr);
    auto* hint = dynamic_cast<engine::TextLabel*>(panel->getChildByTag(SettingLayer::TagHint));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->getString(), "请参加【全国争霸赛】设置昵称");
    EXPECT_EQ(hint->getPosition(), engine::Vec2(690, 145));
    EXPECT_EQ(hint->getLocalZOrder(), 3);
    EXPECT_FALSE(button(dialog, "Button_changeName")->isTouchEnabled());

    tap(button(dialog, "Button_changeName"));
    // Half a second, longer than the 20 frames after which the other tests expect a rename window.
    frames(30);
    EXPECT_EQ(holder->getChildByTag(100), dialog);
    EXPECT_EQ(countNameDialogs(), 0);
    EXPECT_EQ(holder->getChildByTag(SettingLayer::TagOffer), nullptr);
    EXPECT_EQ(profile()->getDiamondNum(), 100);
}

TEST_F(SettingLayerTest, TheRenameButtonShowsTheLookOfItsCount) {
    struct Row {
        int count;
        bool freeShown, paidShown, touchable, hint;
    };
    // Count 0 has the free look but is locked and shows the hint, count 1 has the free look and
    // can be pressed, and count 2 has the paid look.
    const Row rows[] = {{0, true, false, false, true}, {1, true, false, true, false}, {2, false, true, true, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.count);
        profile()->setChangeNameNum(r.count);
        SettingLayer* dialog = open();
        engine::ui::Widget* rename = button(dialog, "Button_changeName");
        EXPECT_EQ(rename->getChildByTag(SettingLayer::TagRenameFree)->isVisible(), r.freeShown);
        EXPECT_EQ(rename->getChildByTag(SettingLayer::TagRenamePaid)->isVisible(), r.paidShown);
        EXPECT_EQ(rename->isTouchEnabled(), r.touchable);
        // The hint's panel is expected at each of the counts; what comes and goes is the hint
        // inside it.
        EXPECT_EQ(dialog->getLayout()->getChildByTag(SettingLayer::TagHintPanel)->getChildByTag(SettingLayer::TagHint) !=
                      nullptr,
                  r.hint);
    }
}

TEST_F(SettingLayerTest, TheMusicSwitchTurnsTheMenuMusicOnAndOff) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        profile()->setisMusic(on);
        SettingLayer* dialog = open();
        EXPECT_EQ(switchPart(dialog, SettingLayer::TagMusic, SettingLayer::TagMusicOn)->isVisible(), on);
        EXPECT_EQ(switchPart(dialog, SettingLayer::TagMusic, SettingLayer::TagMusicOff)->isVisible(), !on);
        tap(button(dialog, "Button_Music"));
        EXPECT_EQ(profile()->isMusic(), !on);
        // The default passed is the opposite of the expected value, so a key that was not written
        // fails the check instead of passing by its default.
        EXPECT_EQ(engine::SettingsStore::instance().getBoolForKey("ISMUSIC", on), !on);
        EXPECT_EQ(switchPart(dialog, SettingLayer::TagMusic, SettingLayer::TagMusicOn)->isVisible(), !on);
        EXPECT_EQ(switchPart(dialog, SettingLayer::TagMusic, SettingLayer::TagMusicOff)->isVisible(), on);
        const std::vector<std::string> calls = sounds();
        // The two calls exclude each other: switching on starts the looping menu track, switching
        // off stops it. With on = true before the press, only the stop may be logged.
        EXPECT_EQ(contains(calls, "playBackgroundMusic bg_zhucaidan.ogg loop=1"), !on);
        EXPECT_EQ(contains(calls, "stopBackgroundMusic"), on);
        EXPECT_TRUE(contains(calls, kClick));
    }
}

TEST_F(SettingLayerTest, TheEffectsSwitchClicksOnlyWhenTheEffectsWereOn) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        profile()->setYinXiao(on);
        SettingLayer* dialog = open();
        EXPECT_EQ(switchPart(dialog, SettingLayer::TagEffects, SettingLayer::TagEffectsOn)->isVisible(), on);
        EXPECT_EQ(switchPart(dialog, SettingLayer::TagEffects, SettingLayer::TagEffectsOff)->isVisible(), !on);
        tap(button(dialog, "Button_yinxiao"));
        EXPECT_EQ(engine::SettingsStore::instance().getBoolForKey("ISYINXIAO", on), !on);
        EXPECT_EQ(switchPart(dialog, SettingLayer::TagEffects, SettingLayer::TagEffectsOn)->isVisible(), !on);
        EXPECT_EQ(switchPart(dialog, SettingLayer::TagEffects, SettingLayer::TagEffectsOff)->isVisible(), on);
        // The state before the press decides: going from on to off still clicks, going from off to
        // on is silent. Comparing the whole list also rules out other sounds.
        EXPECT_EQ(sounds(), on ? std::vector<std::string>{kClick} : std::vector<std::string>{});
    }
}

TEST_F(SettingLayerTest, RenamePathsChargeAndOpenByCountDiamondsAndOnlineFlag) {
    struct Row {
        int count, diamonds;
        bool online;
        bool opensName;
        int diamondsAfter;
        int offerKind; // 0: no offer
    };
    // A rename costs 20 diamonds from count 2 on, so 20 becomes 0 and 100 becomes 80. The online
    // flag matters only when the diamonds do not suffice, where it picks the kind of offer.
    const Row rows[] = {
        {1, 0, true, true, 0, 0},       // the first rename is free
        {1, 50, false, true, 50, 0},
        {2, 20, true, true, 0, 0},      // exactly the price
        {2, 19, true, false, 19, 10},   // one short: haohua offer online
        {2, 19, false, false, 19, 1},   // chaozhi offline
        {5, 100, true, true, 80, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.count << " " << r.diamonds << " " << r.online);
        profile()->setChangeNameNum(r.count);
        profile()->setDiamondNum(r.diamonds);
        HTTPManager::getInstance()->online = r.online;
        SettingLayer* dialog = open();
        tap(button(dialog, "Button_changeName"));
        // Charged at once, before the window has left.
        EXPECT_EQ(profile()->getDiamondNum(), r.diamondsAfter);
        frames(kBeforeClose);
        EXPECT_EQ(countNameDialogs(), 0);
        frames(3);
        auto* offer = dynamic_cast<PackageLayer*>(holder->getChildByTag(SettingLayer::TagOffer));
        if (r.offerKind) {
            ASSERT_NE(offer, nullptr);
            EXPECT_EQ(offer->getKind(), r.offerKind);
            EXPECT_EQ(offer->getLocalZOrder(), 5);
            // With an offer the settings dialog stays open beneath it, while a rename that goes
            // through replaces it.
            EXPECT_EQ(holder->getChildByTag(100), dialog);
        } else {
            EXPECT_EQ(offer, nullptr);
        }
        if (r.opensName) {
            auto* name = dynamic_cast<NameLayer*>(holder->getChildByTag(SettingLayer::TagNameDialog));
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(name->getLocalZOrder(), 5);
            EXPECT_EQ(holder->getChildByTag(100), nullptr);
        } else {
            EXPECT_EQ(countNameDialogs(), 0);
        }
        EXPECT_EQ(profile()->getDiamondNum(), r.diamondsAfter);
        // Opening the name dialog does not raise the count; it still has the value the row set.
        EXPECT_EQ(profile()->getChangeNameNum(), r.count);
    }
}

TEST_F(SettingLayerTest, TheRenameChargesOnceHoweverOftenItIsPressed) {
    profile()->setChangeNameNum(2);
    profile()->setDiamondNum(60);
    SettingLayer* dialog = open();
    tap(button(dialog, "Button_changeName"));
    tap(button(dialog, "Button_changeName"));
    // These 5 frames put the third press inside the closing time. Of the presses only the first
    // may charge: 60 - 20 = 40, where a second charge would leave 20.
    frames(5);
    tap(button(dialog, "Button_changeName"));
    tap(button(dialog, "Button_OK"));
    EXPECT_EQ(profile()->getDiamondNum(), 40);
    frames(40);
    EXPECT_EQ(countNameDialogs(), 1);
    EXPECT_EQ(profile()->getDiamondNum(), 40);
}

TEST_F(SettingLayerTest, OKClosesAfterThreeTenthsAndGivesTheExtraReferenceBack) {
    SettingLayer* dialog = open();
    // Keeps the dialog alive after it has left the layer, so that its state and reference count
    // can still be read.
    engine::RefPtr<SettingLayer> watch(dialog);
    engine::ui::Widget* ok = button(dialog, "Button_OK");
    touch(engine::TouchPhase::Began, centreOf(ok));
    EXPECT_FLOAT_EQ(ok->getScale(), 0.52f);
    touch(engine::TouchPhase::Ended, centreOf(ok));
    EXPECT_FLOAT_EQ(ok->getScale(), 0.5f);
    EXPECT_TRUE(dialog->isClosing());
    frames(kBeforeClose);
    EXPECT_EQ(holder->getChildByTag(100), dialog);
    frames(3);
    EXPECT_EQ(holder->getChildByTag(100), nullptr);
    EXPECT_FALSE(dialog->holdsOwnReference());
    frames(1);
    // The one reference left is watch; 2 would mean the dialog still held itself.
    EXPECT_EQ(dialog->referenceCount(), 1);
}

TEST_F(SettingLayerTest, ADialogRemovedAnyWayGivesItsReferenceBackAndHasNoKeyListener) {
    // Three ways to leave the tree without pressing OK. The last removes the holder, so the dialog
    // goes along with its parent; the next pass gets a new holder from open().
    const std::pair<const char*, std::function<void(engine::Layer*, SettingLayer*)>> ways[] = {
        {"removeSelf", [](engine::Layer*, SettingLayer* d) { d->removeSelf(); }},
        {"by tag", [](engine::Layer* h, SettingLayer*) { h->removeChildByTag(100, true); }},
        {"with its parent", [](engine::Layer* h, SettingLayer*) { h->removeFromParent(); }},
    };
    for (const auto& [way, remove] : ways) {
        SCOPED_TRACE(way);
        SettingLayer* dialog = open();
        engine::RefPtr<SettingLayer> watch(dialog);
        // Checked while the dialog is still shown, as a listener found only after the removal
        // would prove less.
        EXPECT_FALSE(engine::Director::instance().getKeypadDispatcher().hasListeners(dialog));
        remove(holder, dialog);
        frames(1);
        EXPECT_FALSE(dialog->holdsOwnReference());
        EXPECT_EQ(dialog->referenceCount(), 1);
    }
}

TEST_F(SettingLayerTest, TouchesBelowTheDialogDoNotGetThrough) {
    int below = 0;
    engine::Scene* scene = engine::Scene::create();
    engine::Director::instance().runWithScene(scene);
    engine::TouchListener* listener = engine::TouchListener::create();
    // Returning true would claim the touch, so the listener is a real rival for it. The counter
    // staying at 0 means the touch was swallowed above.
    listener->onBegan = [&](engine::Touch*) {
        ++below;
        return true;
    };
    engine::Director::instance().getTouchDispatcher().addListener(listener, scene);
    scene->addChild(SettingLayer::createLayer(), 2, 100);
    frames(kOpenFrames);
    touch(engine::TouchPhase::Began, {20, 20});
    touch(engine::TouchPhase::Ended, {20, 20});
    EXPECT_EQ(below, 0);
}

} // namespace
