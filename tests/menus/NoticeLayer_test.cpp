// The announcement offer on the real hub: its two pages, the grants of their
// buttons, the close that leads on and the references it gives back.
#include "menus/NoticeLayer.h"

#include "app/HubScene.h"
#include "collection/PackageLayer.h"
#include "engine/armature/Armature.h"
#include "engine/render/ColorLayer.h"
#include "menus/FirstLandLayer.h"
#include "menus/NoConnectLayer.h"
#include "menus/TitleChain.h"
#include "online/MRGetLayer.h"
#include "tests/menus/MenusTestFixture.h"

#include <algorithm>

namespace {

// Gives each test a profile on which the grants are visible: pets 3 and 5 locked, the slots free
// and both pet counts at 0. The daily reward and the competition reward are switched off too, so a
// test that closes page two turns on just the step it wants to see.
class NoticeLayerTest : public menustest::MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        // The pages attach animated armatures, so this one is loaded before a page is made. A
        // failed assertion in SetUp keeps the test body from running.
        ASSERT_TRUE(engine::ArmatureDataManager::instance().addArmatureFileInfo("gonggaoanniu.ExportJson"));
        // The chain's state is static and would pass from one test to the next, for instance a
        // noted first launch; it is therefore reset here and again in TearDown.
        TitleChain::reset();
        GamedataUI* g = profile();
        g->setPetLock(Pet3, true);
        g->setPetLock(Pet5, true);
        g->setFlyPetNum(0);
        g->setRunPetNum(0);
        // -1 marks a free slot. There are two slots for flying pets and four for running ones.
        for (int i = 0; i < 2; ++i) g->setPetFlyCase(i, -1);
        for (int i = 0; i < 4; ++i) g->setPetRunCase(i, -1);
        g->setCostMoney(false);
        g->firstLoginToday = false;
        g->overplus = -1;
        g->vdesc.clear();
        g->rdesc.clear();
        g->SetIsFirstGame(false);
    }
    void TearDown() override {
        TitleChain::reset();
        MenusTest::TearDown();
    }

    // A page on the hub as the chain adds it.
    NoticeLayer* open(int page) {
        // Renews hub_ as well, which matters to the tests that reset the director: the earlier
        // pointer must not be used after that.
        hub_ = runHub(true);
        NoticeLayer* notice = NoticeLayer::createLayer(page);
        EXPECT_NE(notice, nullptr);
        // The same depth and tag that page two is checked for when closing page one opens it.
        hub_->addChild(notice, 5, 1808);
        frames(30); // the pop-in
        // Throws away what the hub and the pop-in produced, so a test reads just what its own
        // presses cause.
        sounds();
        requests();
        return notice;
    }
    static bool visible(NoticeLayer* notice, const char* name) {
        // Searches in this page's layout alone. The result is false for a widget that does not
        // exist as well as for a hidden one, and it looks at the widget's own flag, not at its
        // parents.
        engine::Node* n = engine::ui::UiHelper::findWidgetByName(notice->getLayout(), name);
        return n && n->isVisible();
    }
    // Null when either the button or its glow is absent.
    static engine::Armature* glowOn(NoticeLayer* notice, const char* button) {
        engine::Node* b = engine::ui::UiHelper::findWidgetByName(notice->getLayout(), button);
        return b ? dynamic_cast<engine::Armature*>(b->getChildByTag(NoticeLayer::kGlowTag)) : nullptr;
    }
    // Goes by type rather than by tag, so two pages sharing tag 1808 would be counted as two.
    std::vector<NoticeLayer*> pagesOnHub() const {
        std::vector<NoticeLayer*> pages;
        for (engine::Node* n : hub_->getChildren()) {
            if (auto* p = dynamic_cast<NoticeLayer*>(n)) pages.push_back(p);
        }
        return pages;
    }

    StartSceneNEW* hub_ = nullptr;
};

TEST_F(NoticeLayerTest, PageOneShowsThePetWithItsGlowingButtonOverAShade) {
    NoticeLayer* notice = open(1);
    auto* shade = dynamic_cast<engine::ColorLayer*>(notice->getChildByTag(NoticeLayer::kShadeTag));
    ASSERT_NE(shade, nullptr);
    EXPECT_EQ(shade->getOpacity(), 200);
    EXPECT_EQ(shade->getLocalZOrder(), 0);
    engine::ui::Widget* layout = notice->getLayout();
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->getLocalZOrder(), 1);
    const engine::Size window = engine::Director::instance().getVisibleSize();
    EXPECT_FLOAT_EQ(layout->getPositionX(), window.width / 2);
    EXPECT_FLOAT_EQ(layout->getPositionY(), window.height / 2);
    EXPECT_FLOAT_EQ(layout->getScaleX(), 1.0f);

    EXPECT_TRUE(visible(notice, "Image_BG1"));
    EXPECT_FALSE(visible(notice, "Image_BG2"));
    engine::Armature* glow = glowOn(notice, "Button_GONGGAO1");
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->getAnimation()->getCurrentMovementID(), "gonggaobutton");
    EXPECT_FLOAT_EQ(glow->getScaleX(), 3.5f);
    EXPECT_FLOAT_EQ(glow->getScaleY(), 4.0f);
    engine::Node* button = engine::ui::UiHelper::findWidgetByName(layout, "Button_GONGGAO1");
    // The glow is a child of the button, so half the button's content size puts it in the button's
    // middle.
    EXPECT_FLOAT_EQ(glow->getPositionX(), button->getContentSize().width / 2);
    EXPECT_FLOAT_EQ(glow->getPositionY(), button->getContentSize().height / 2);

    auto* pet = dynamic_cast<engine::Armature*>(layout->getChildByTag(6)->getChildByTag(NoticeLayer::kPetTag));
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(pet->getAnimation()->getCurrentMovementID(), "yezi");
    // The negative x scale mirrors the pet; its size is doubled on both axes.
    EXPECT_FLOAT_EQ(pet->getScaleX(), -2.0f);
    EXPECT_FLOAT_EQ(pet->getScaleY(), 2.0f);
    EXPECT_EQ(pet->getPosition(), (engine::Vec2{165, 135}));
    EXPECT_EQ(pet->getLocalZOrder(), 1);
}

// The glow is checked on both buttons, since page two must add it to its own button only. The pet
// belongs to page one and must be missing here.
TEST_F(NoticeLayerTest, PageTwoShowsTheVipCardWithoutThePet) {
    NoticeLayer* notice = open(2);
    EXPECT_FALSE(visible(notice, "Image_BG1"));
    EXPECT_TRUE(visible(notice, "Image_BG2"));
    EXPECT_NE(glowOn(notice, "Button_GONGGAO2"), nullptr);
    EXPECT_EQ(glowOn(notice, "Button_GONGGAO1"), nullptr);
    EXPECT_EQ(notice->getLayout()->getChildByTag(6)->getChildByTag(NoticeLayer::kPetTag), nullptr);
}

TEST_F(NoticeLayerTest, PageOneGrantsPetFiveIntoTheFirstFreeFlySlotOnEveryPressAndStaysOpen) {
    NoticeLayer* notice = open(1);
    // Occupies slot 0, so the first free slot is 1 and the count has to go from 1 to 2. With both
    // slots empty, a grant that always wrote to slot 0 would go unnoticed.
    profile()->setPetFlyCase(0, Pet4);
    profile()->setFlyPetNum(1);
    tap("Button_GONGGAO1");
    EXPECT_FALSE(profile()->getPetLock(Pet5));
    EXPECT_EQ(profile()->getPetFlyCase(1), Pet5);
    EXPECT_EQ(profile()->getFlyPetNum(), 2);
    EXPECT_TRUE(profile()->isCostMoney());
    // The order counts: first the click, then the purchase sound.
    EXPECT_EQ(sounds(), (std::vector<std::string>{
                            "sound playEffect ui_clickbutton.mp3 loop=0 pitch=1 pan=0 gain=1",
                            "sound playEffect ui_buy_success.mp3 loop=0 pitch=1 pan=0 gain=1"}));
    // Again, with the pet already unlocked: the sound and the flag, no pet changes.
    profile()->setCostMoney(false);
    tap("Button_GONGGAO1");
    EXPECT_EQ(sounds().size(), 2u);
    EXPECT_TRUE(profile()->isCostMoney());
    EXPECT_EQ(profile()->getPetFlyCase(0), Pet4);
    EXPECT_EQ(profile()->getPetFlyCase(1), Pet5);
    EXPECT_EQ(profile()->getFlyPetNum(), 2);
    frames(30);
    // 30 frames are more than the 19 that a closing page needs, so a page that had begun to close
    // would be off the hub by now.
    EXPECT_EQ(notice->getParent(), hub_);
    EXPECT_EQ(pagesOnHub().size(), 1u);
}

TEST_F(NoticeLayerTest, EachPressOfPageTwoReportsTheVipCardAndAsksForTheVipPanelAgain) {
    NoticeLayer* notice = open(2);
    // Returns how many VIP panels hang on the hub and checks the kind, tag and depth of each one
    // found on the way.
    auto panels = [this] {
        int count = 0;
        for (engine::Node* n : hub_->getChildren()) {
            auto* dialog = dynamic_cast<NoConnectLayer*>(n);
            if (!dialog) continue;
            ++count;
            EXPECT_EQ(dialog->getKind(), NoConnectLayer::VipDailyHub);
            EXPECT_EQ(dialog->getTag(), 8088);
            EXPECT_EQ(dialog->getLocalZOrder(), 1000);
        }
        return count;
    };
    // The hub adds the panel 0.1 s after each ask; it covers the page until it is closed.
    for (int press = 0; press < 2; ++press) {
        SCOPED_TRACE(press);
        tap("Button_GONGGAO2");
        // 0.1 s is 6 frames; 8 leave two to spare.
        frames(8);
        EXPECT_EQ(panels(), 1);
        // Takes the panel away by its tag so that the next tap reaches the page's button again,
        // and so that the next count starts from zero.
        hub_->removeChildByTag(8088, true);
    }
    // Read once after both presses, hence one report for each of the two.
    const std::vector<std::string> sent = requests();
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(),
                            [](const std::string& r) { return r.find("/Mirvash/Player/AddVipMonthCard?") != std::string::npos; }),
              2);
    // The card also brings pet 3. The second press finds it unlocked already, so it occupies run
    // slot 0 and the count stays at 1 instead of rising to 2.
    EXPECT_FALSE(profile()->getPetLock(Pet3));
    EXPECT_EQ(profile()->getPetRunCase(0), Pet3);
    EXPECT_EQ(profile()->getRunPetNum(), 1);
    EXPECT_EQ(notice->getParent(), hub_);
}

// Touches are sent phase by phase, because a whole tap would be over before the pressed size could
// be read. In both rows a press adds 0.02 to each axis: 0.6 becomes 0.62, and 0.4 by 0.3 becomes
// 0.42 by 0.32.
TEST_F(NoticeLayerTest, ThePressedButtonShrinksToItsSizesAndBack) {
    open(1);
    struct Row {
        const char* button;
        float pressedX, pressedY, normalX, normalY;
    } rows[] = {
        {"Button_GONGGAO1", 0.62f, 0.62f, 0.6f, 0.6f}, // tag 15
        {"Button_NO", 0.42f, 0.32f, 0.4f, 0.3f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button);
        engine::Node* b = visibleNamed(engine::Director::instance().getRunningScene(), row.button);
        ASSERT_NE(b, nullptr);
        const engine::Vec2 p = centreOf(b);
        touch(engine::TouchPhase::Began, p);
        EXPECT_FLOAT_EQ(b->getScaleX(), row.pressedX);
        EXPECT_FLOAT_EQ(b->getScaleY(), row.pressedY);
        // Moved off and let go: cancelled, nothing granted or closed.
        touch(engine::TouchPhase::Moved, {1, 1});
        touch(engine::TouchPhase::Ended, {1, 1});
        EXPECT_FLOAT_EQ(b->getScaleX(), row.normalX);
        EXPECT_FLOAT_EQ(b->getScaleY(), row.normalY);
    }
    // Button_GONGGAO1 was pressed above, but the touch ended away from it, so pet 5 must still be
    // locked.
    EXPECT_TRUE(profile()->getPetLock(Pet5));
    frames(30);
    EXPECT_EQ(pagesOnHub().size(), 1u);
}

// The button is tapped twice before any frame passes. The slide, the opening of page two and the
// request for the player state must each still happen once.
TEST_F(NoticeLayerTest, ClosingPageOneSlidesItAwayAndOpensPageTwoOnceWhateverThePresses) {
    NoticeLayer* first = open(1);
    // Does not keep the page alive, so its expiry shows that the last reference has been given up.
    engine::WeakRef<NoticeLayer> weak(first);
    const float y = first->getLayout()->getPositionY();
    tap("Button_NO");
    tap("Button_NO");
    frames(12); // 0.2 s: up and out
    EXPECT_FLOAT_EQ(first->getLayout()->getPositionY(), y + 800);
    EXPECT_EQ(pagesOnHub().size(), 1u);
    // 12 + 7 = 19 frames, one more than the 18 that make 0.3 s. The first page has left the hub
    // and the second has taken its place.
    frames(7); // 0.3 s after the press
    const std::vector<NoticeLayer*> pages = pagesOnHub();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0]->getPage(), 2);
    EXPECT_EQ(pages[0]->getTag(), 1808);
    EXPECT_EQ(pages[0]->getLocalZOrder(), 5);
    // The old page is off the hub already; one more frame passes before its memory is expected to
    // be released.
    frames(1);
    EXPECT_TRUE(weak.expired());
    // Leaving the scene asked for the player state again.
    const std::vector<std::string> sent = requests();
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(),
                            [](const std::string& r) { return r.find("/Mirvash/Player/Login?") != std::string::npos; }),
              1);
}

// The rows walk down the chain: each one switches off the step that won in the row before, so the
// next in line must open. In the first row three steps are ready at once, which shows that the
// daily reward goes first.
TEST_F(NoticeLayerTest, ClosingPageTwoGoesOnFromTheDailyReward) {
    struct Row {
        const char* what;
        bool firstLogin;
        int vipGot;
        bool reward;
        bool firstLaunch;
        const char* cls;
        int tag;
    } rows[] = {
        {"daily reward first", true, 1, true, false, "FirstLandLayer", 100},
        {"then the VIP panel", false, 1, true, false, "NoConnectLayer", 8800},
        {"then the competition reward", false, 0, true, false, "MRGetLayer", 888},
        {"then the pack offer", false, 0, false, false, "PackageLayer", 111},
        {"nothing on the first launch", false, 0, false, true, nullptr, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        engine::Director::instance().reset();
        TitleChain::reset();
        profile()->firstLoginToday = row.firstLogin;
        profile()->vipGot = row.vipGot;
        profile()->overplus = row.reward ? 2 : -1;
        // A reward needs both values in this table: a non-negative overplus and a text. The rows
        // without one get -1 and an empty text.
        profile()->rdesc = row.reward ? "第1名" : "";
        NoticeLayer* page = open(2);
        if (row.firstLaunch) {
            // The chain, started on a new profile with nothing to show, notes the first launch.
            profile()->SetIsFirstGame(true);
            // popNotice is zeroed only while the chain starts, then the old value is put back, so
            // the close below runs with the setting it would normally have.
            const int popNotice = profile()->popNotice;
            profile()->popNotice = 0;
            TitleChain::start(page);
            profile()->popNotice = popNotice;
            ASSERT_TRUE(TitleChain::isFirstLaunch());
        }
        tap("Button_NO");
        // 19 frames again: the 0.3 s of the close and one more.
        frames(19);
        engine::Node* next = nullptr;
        // The chain's layers sit at depth 5 like the page itself, so the page type is excluded and
        // whatever remains at that depth is the follow-up.
        for (engine::Node* n : hub_->getChildren()) {
            if (n->getLocalZOrder() == 5 && !dynamic_cast<NoticeLayer*>(n)) next = n;
        }
        if (!row.cls) {
            EXPECT_EQ(next, nullptr);
            continue;
        }
        ASSERT_NE(next, nullptr);
        // Compared as text, so one table can cover four unrelated layer types.
        EXPECT_EQ(next->getClassName(), row.cls);
        EXPECT_EQ(next->getTag(), row.tag);
        // Meaningful in the first row, where the flag started as true: showing the daily reward
        // has to use it up.
        EXPECT_FALSE(profile()->firstLoginToday);
    }
}

// The page may remove itself, be removed by its parent, or go down with its scene. In all three
// cases it must be destroyed, which would fail if something still held a reference to it.
TEST_F(NoticeLayerTest, APageGivesItsReferenceBackHoweverItIsRemoved) {
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        engine::Director::instance().reset();
        NoticeLayer* notice = open(1);
        engine::WeakRef<NoticeLayer> weak(notice);
        if (way == 0) notice->removeSelf();
        else if (way == 1) hub_->removeChildByTag(1808, true);
        else engine::Director::instance().replaceScene(engine::Scene::create());
        // A replaced scene is not gone at once, so frames pass before the page is expected to be
        // freed.
        frames(2);
        EXPECT_TRUE(weak.expired());
    }
}

} // namespace
