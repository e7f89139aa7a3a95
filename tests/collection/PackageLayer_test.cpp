// The gift-pack offer: every kind's panel and goods, its grant and follow-up
// through taps and fixed frames, and where declining leads.
#include "collection/PackageLayer.h"

#include "app/GameSound.h"
#include "app/GameTypes.h"
#include "app/GamedataUI.h"
#include "app/Global.h"
#include "app/HubScene.h"
#include "collection/PackageHooks.h"
#include "collection/ShopLayer.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/ColorLayer.h"
#include "engine/resource/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/UiHelper.h"
#include "online/HTTPManager.h"
#include "tests/support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <tuple>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using Calls = std::vector<std::string>;

// The hub as the offer sees it: it records the views asked for.
class FakeHub : public HubScene {
public:
    // The new node is handed to the autorelease pool, so it lives on only if something retains it.
    // Here that is the director, once the hub runs as its scene.
    static FakeHub* create() {
        auto* hub = new FakeHub();
        hub->init();
        hub->autorelease();
        return hub;
    }
    // Only records the request and builds no screen, so a test can check which view was asked for
    // without loading it.
    void ShowView(int view) override { views.push_back(view); }
    std::vector<int> views;
};

// The screen that opened the offer: counts the frames its update runs.
class Holder : public engine::Layer {
public:
    static Holder* create() {
        auto* holder = new Holder();
        holder->init();
        holder->autorelease();
        return holder;
    }
    // No test schedules this update, so a count above zero means that the offer set the holder
    // running again.
    void update(float) override { ++updates; }
    int updates = 0;
};

constexpr int kHolderTag = 30;
constexpr int kOfferTag = 200;

// Base of the offer tests. The offer lies on a holder, the holder on a fake hub, and whatever the
// offer sets off outside itself is written to calls in the order it happens. Tests open an offer,
// tap it, run frames and compare that list.
class PackageLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops the scene and whatever else the director still held before new nodes are made.
        engine::Director::instance().reset();
        dir = testsupport::freshTempDir("package");
        // Saved data goes to a fresh temporary folder, so a test neither reads what another one
        // saved nor leaves anything in the real folder. The path has to be set before the settings
        // file is opened.
        engine::FileUtils::instance().setWritablePath(dir.string());
        engine::FileUtils::instance().setAssetRoot(std::string(GAME_SOURCE_DIR) + "/assets");
        ASSERT_TRUE(engine::SettingsStore::instance().open((dir / "settings.db").string()));
        engine::AudioEngine::instance().reset();
        ASSERT_TRUE(engine::ArmatureDataManager::instance().addArmatureFileInfo("pikaqiudaiji.ExportJson"));
        ASSERT_TRUE(engine::ArmatureDataManager::instance().addArmatureFileInfo("xiaozhidaiji.ExportJson"));

        // Both first, as at launch: the server client sets the VIP report hook
        // when it is created, the sound player preloads when it is.
        HTTPManager::getInstance()->online = true;
        GameSound::getInstance();
        GamedataUI* profile = GamedataUI::getInstance();
        profile->setYinXiao(true);
        profile->setisfail(false);
        profile->newRecommend = false;
        profile->vipDaysLeft = 0;
        for (int& shown : profile->levelOfferShown) shown = 0;
        // Kept before the next line replaces it, so TearDown can put back the hook that the server
        // client installed.
        savedVipReport = profile->reportVipCard;
        profile->reportVipCard = [this] { calls.push_back("PostVIP"); };
        // Declining on the fail screen counts the offer under the current level, so the level
        // needs a known value.
        Global::getInstance()->setLevelId(2);

        hub = FakeHub::create();
        engine::Director::instance().runWithScene(hub);
        // The profile holds a plain pointer through which the offer reaches the hub. TearDown
        // clears it before the hub is destroyed.
        profile->hubScene = hub;
        holder = Holder::create();
        hub->addChild(holder.get(), 1, kHolderTag);

        PackageHooks hooks;
        // The hook removes the screen it is given, as closing a fail screen would, and notes
        // whether that was the holder. The "(other)" form makes a wrong or null node show up in
        // the list.
        hooks.removeFailLayer = [this](engine::Node* from) {
            calls.push_back(from == holder.get() ? "failClosed" : "failClosed(other)");
            if (from) from->removeFromParentAndCleanup(true);
        };
        hooks.removeAccountLayer = [this](engine::Node* from) {
            calls.push_back(from == holder.get() ? "tallyClosed" : "tallyClosed(other)");
            if (from) from->removeFromParentAndCleanup(true);
        };
        hooks.buySuccess = [this](bool bought) { calls.push_back(bought ? "buySuccess(true)" : "buySuccess(false)"); };
        hooks.reliveContinueGame = [this] { calls.push_back("relive"); };
        hooks.overScene = [this] { calls.push_back("overScene"); };
        PackageHooks::set(std::move(hooks));
    }

    // The order matters. The hooks and the report callback capture this fixture, so they are
    // replaced first. The scene goes next, then the last reference to the holder, and the settings
    // file is closed before its folder is deleted.
    void TearDown() override {
        PackageHooks::set({});
        GamedataUI* profile = GamedataUI::getInstance();
        profile->hubScene = nullptr;
        profile->reportVipCard = savedVipReport;
        profile->vipDaysLeft = 0;
        HTTPManager::getInstance()->online = true;
        engine::Director::instance().reset();
        holder = nullptr;
        engine::SettingsStore::instance().close();
        std::error_code ec;
        // Uses the error code form, so a folder that cannot be deleted does not throw out of
        // TearDown.
        std::filesystem::remove_all(dir, ec);
    }

    // Opens the offer over the holder, as its openers add it, and lets the pop-in end.
    PackageLayer* open(int kind) {
        PackageLayer* offer = PackageLayer::createLayer(kind);
        if (!offer) return nullptr;
        holder->addChild(offer, 100, kOfferTag);
        // Thirty frames are half a second, more than the 22 frames after which the pop-in is
        // expected to be at full scale. Taps therefore land on buttons that have stopped moving.
        frames(30);
        return offer;
    }

    static void frames(int n) {
        // A fixed step of 1/60 s makes delays countable: 6 frames are 0.1 s, whatever the speed of
        // the machine.
        for (int i = 0; i < n; ++i) engine::Director::instance().mainLoop(1.0 / 60);
    }

    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size& s = node->getContentSize();
        // The middle is taken in the node's own coordinates and then converted, so the position
        // and scale of its parents are counted in.
        return node->convertToWorldSpace({s.width / 2, s.height / 2});
    }

    static void tapAt(engine::Vec2 at) {
        auto& touches = engine::Director::instance().getTouchDispatcher();
        // Both phases are sent at one point with no frame between them, so a button acts before
        // this returns.
        touches.dispatch(engine::TouchPhase::Began, at);
        touches.dispatch(engine::TouchPhase::Ended, at);
    }

    // Taps the button at its centre; false when the offer shows no such button.
    static bool tap(PackageLayer* offer, const std::string& button) {
        engine::ui::Widget* widget = engine::ui::UiHelper::findWidgetByName(offer->getRoot(), button);
        // The buttons of a hidden panel keep their own visible flag, so the parent is checked too.
        // Without that, a tap could be reported for a button that nobody sees.
        if (!widget || !widget->isVisible() || !widget->getParent()->isVisible()) return false;
        tapAt(centreOf(widget));
        return true;
    }

    // Reads the six amounts of one goods panel. Both panels use the same slot names and each slot
    // the same label name, so the search is narrowed to the panel and then to the slot.
    static std::vector<std::string> goods(PackageLayer* offer, const char* panel) {
        std::vector<std::string> shown;
        engine::Node* frame = engine::ui::UiHelper::findWidgetByName(offer->getRoot(), panel);
        for (int i = 0; i < 6; ++i) {
            engine::Node* slot = engine::ui::UiHelper::findWidgetByName(frame, "Image_24_" + std::to_string(i));
            auto* label = dynamic_cast<engine::ui::AtlasLabel*>(engine::ui::UiHelper::findWidgetByName(slot, "AtlasLabel_26"));
            shown.push_back(label ? label->getString() : "?");
        }
        return shown;
    }

    static bool visible(PackageLayer* offer, const char* name) {
        engine::Node* node = engine::ui::UiHelper::findWidgetByName(offer->getRoot(), name);
        // Looks at the node's own flag only. It says nothing about whether a parent is hidden.
        return node && node->isVisible();
    }

    // What the holder and the hub show after the offer acted.
    void observeScreens() {
        // These notes are added after whatever the hooks recorded, in a fixed order: holder
        // running, shop, hub views, holder gone. The expected lists in kKinds are written in that
        // order.
        if (holder->updates > 0) calls.push_back("holderResumed");
        if (auto* shop = dynamic_cast<ShopLayer*>(hub->getChildByTag(ViewShop))) {
            // Notes the shop's origin number and its draw order, so "shop(2) z2" stands for a shop
            // opened with 2 and placed at order 2 on the hub.
            calls.push_back("shop(" + std::to_string(shop->getShopFrom()) + ") z" + std::to_string(shop->getLocalZOrder()));
        }
        for (int view : hub->views) calls.push_back("ShowView(" + std::to_string(view) + ")");
        // A holder without a parent is noted only when no hook closed it, so one removal is not
        // listed twice. Comparing with rfind at position 0 tests how the entry begins, which also
        // matches the "(other)" form.
        if (!holder->getParent() && calls.end() == std::find_if(calls.begin(), calls.end(), [](const std::string& c) {
                return c.rfind("failClosed", 0) == 0 || c.rfind("tallyClosed", 0) == 0;
            })) {
            calls.push_back("holderGone");
        }
    }

    // The profile's goods as one line: diamonds, coins, lives, life relays,
    // shields, pet helpers, the two gift counts.
    static std::string wallet() {
        // One string lets a single comparison cover the whole grant, and a failure prints all the
        // amounts side by side.
        GamedataUI* p = GamedataUI::getInstance();
        return std::to_string(p->getDiamondNum()) + " " + std::to_string(p->getCoinNum()) + " " +
               std::to_string(p->getLifeNum()) + " " + std::to_string(p->getPropNum(PropLifeRelay)) + " " +
               std::to_string(p->getPropNum(PropShield)) + " " + std::to_string(p->getPropNum(PropPetHelpers)) + " " +
               std::to_string(p->getGiftNum(1)) + "/" + std::to_string(p->getGiftNum(2));
    }

    std::filesystem::path dir;
    FakeHub* hub = nullptr;
    // Held, so the tests can look at it after the hub let it go.
    engine::RefPtr<Holder> holder;
    Calls calls;
    std::function<void()> savedVipReport;
};

// Listed in slot order, which is not the order of wallet(). For this pack the slots read 2, 2, 1,
// 2500, 100, 5, while the wallet line starts with 100 2500 5 and continues with 2 2 1.
const std::vector<std::string> kChaozhiGoods = {"2", "2", "1", "2500", "100", "5"};
const std::vector<std::string> kHaohuaGoods = {"5", "10", "5", "8888", "300", "10"};
const std::string kEmptyWallet = "0 0 0 0 0 0 0/0";
// The part after the goods counts accepted packs: 1/0 after one chaozhi pack and 0/1 after one
// haohua pack.
const std::string kChaozhiWallet = "100 2500 5 2 2 1 1/0";
const std::string kHaohuaWallet = "300 8888 10 5 10 5 0/1";

// One kind with one online state and everything expected from it. The three parameterised tests
// read the same rows, so a new kind needs only a row in kKinds.
struct KindRow {
    int kind;
    bool online;
    const char* panel;
    const char* accept;
    const char* decline;
    // The profile after accepting, and what the offer did 0.1 s later.
    std::string granted;
    Calls followUp;
    // What declining did.
    Calls declined;
};

// Lets the test framework name a failing row as, for example, "kind 41 offline". It must stay in
// the namespace of KindRow to be found.
std::ostream& operator<<(std::ostream& os, const KindRow& row) {
    return os << "kind " << row.kind << (row.online ? " online" : " offline");
}

// The online flag changes the panel for kinds such as 41, 45 and 46, which show bg2 online and
// bg_1 offline, while kind 10 shows bg2 either way. Declining 41 to 45 opens the shop, but the
// origin does not follow the kind: 41 gives 2 and 45 gives 1.
const KindRow kKinds[] = {
    {1, true, "bg_1", "Button_OKchaozhi", "Button_NOchaozhi", kChaozhiWallet, {}, {}},
    {2, true, "bg_1", "Button_OKchaozhi", "Button_NOchaozhi", kChaozhiWallet, {}, {}},
    {3, true, "bg_1", "Button_OKchaozhi", "Button_NOchaozhi", kChaozhiWallet, {"failClosed", "relive"},
     {"failClosed", "overScene"}},
    {6, true, "bg_1", "Button_OKchaozhi", "Button_NOchaozhi", kChaozhiWallet, {"failClosed", "relive"},
     {"holderResumed"}},
    {7, false, "bg_1", "Button_OKchaozhi", "Button_NOchaozhi", kChaozhiWallet, {"buySuccess(true)"},
     {"buySuccess(false)"}},
    {8, true, "bg_1", "Button_OKchaozhi", "Button_NOchaozhi", kChaozhiWallet, {"tallyClosed", "relive"},
     {"holderResumed"}},
    {9, true, "bg_1", "Button_OKchaozhi", "Button_NOchaozhi", kChaozhiWallet, {}, {}},
    {10, true, "bg2", "Button_OKhaohua", "Button_NOhaohua", kHaohuaWallet, {}, {}},
    {10, false, "bg2", "Button_OKhaohua", "Button_NOhaohua", kHaohuaWallet, {}, {}},
    {13, true, "bg2", "Button_OKhaohua", "Button_NOhaohua", kHaohuaWallet, {"failClosed", "relive"},
     {"failClosed", "overScene"}},
    {16, true, "bg2", "Button_OKhaohua", "Button_NOhaohua", kHaohuaWallet, {"failClosed", "relive"}, {"holderResumed"}},
    {17, true, "bg2", "Button_OKhaohua", "Button_NOhaohua", kHaohuaWallet, {"buySuccess(true)"}, {"buySuccess(false)"}},
    {18, true, "bg2", "Button_OKhaohua", "Button_NOhaohua", kHaohuaWallet, {"tallyClosed", "relive"},
     {"holderResumed"}},
    {19, true, "bg2", "Button_OKhaohua", "Button_NOhaohua", kHaohuaWallet, {}, {}},
    {21, true, "bg_3", "Button_youyaOK", "Button_youyaNO", kEmptyWallet, {}, {}},
    {40, true, "bg2", "Button_OKhaohua", "Button_NOhaohua", kHaohuaWallet, {}, {}},
    {41, true, "bg2", "Button_OKhaohua", "Button_NOhaohua", kHaohuaWallet, {}, {"shop(2) z2", "holderGone"}},
    {41, false, "bg_1", "Button_OKchaozhi", "Button_NOchaozhi", kChaozhiWallet, {}, {"shop(2) z2", "holderGone"}},
    {42, true, "bg2", "Button_OKhaohua", "Button_NOhaohua", kHaohuaWallet, {}, {"shop(3) z2", "holderGone"}},
    {43, true, "bg2", "Button_OKhaohua", "Button_NOhaohua", kHaohuaWallet, {}, {"shop(4) z2", "holderGone"}},
    {44, false, "bg_1", "Button_OKchaozhi", "Button_NOchaozhi", kChaozhiWallet, {}, {"shop(5) z2", "holderGone"}},
    {45, true, "bg2", "Button_OKhaohua", "Button_NOhaohua", kHaohuaWallet, {}, {"shop(1) z2", "holderGone"}},
    {45, false, "bg_1", "Button_OKchaozhi", "Button_NOchaozhi", kChaozhiWallet, {}, {"shop(1) z2", "holderGone"}},
    {46, true, "bg2", "Button_OKhaohua", "Button_NOhaohua", kHaohuaWallet, {}, {"ShowView(4)", "holderGone"}},
    {46, false, "bg_1", "Button_OKchaozhi", "Button_NOchaozhi", kChaozhiWallet, {}, {"ShowView(4)", "holderGone"}},
    {49, false, "bg_1", "Button_OKchaozhi", "Button_NOchaozhi", kChaozhiWallet, {}, {}},
    {50, true, "bg_4", "Button_OKvip", "Button_NOvip", kEmptyWallet, {"PostVIP", "ShowView(15)"}, {}},
    {59, false, "bg_4", "Button_OKvip", "Button_NOvip", kEmptyWallet, {"PostVIP", "ShowView(15)"}, {}},
    // Outside every range: the chaozhi panel, and declining only closes.
    {0, true, "bg_1", "Button_OKchaozhi", "Button_NOchaozhi", kChaozhiWallet, {}, {}},
    {30, true, "bg_1", "Button_OKchaozhi", "Button_NOchaozhi", kChaozhiWallet, {}, {}},
    {-5, true, "bg_1", "Button_OKchaozhi", "Button_NOchaozhi", kChaozhiWallet, {}, {}},
    {100, true, "bg_1", "Button_OKchaozhi", "Button_NOchaozhi", kChaozhiWallet, {}, {}},
};

class PackageKindTest : public PackageLayerTest, public ::testing::WithParamInterface<KindRow> {};

TEST_P(PackageKindTest, OpensWithItsPanelAndGoods) {
    const KindRow& row = GetParam();
    // Set before the offer is opened, because the flag has a part in choosing the panel. Kind 45
    // is in the table once for each state.
    HTTPManager::getInstance()->online = row.online;
    PackageLayer* offer = open(row.kind);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getKind(), row.kind);
    EXPECT_EQ(offer->getPanelShown(), row.panel);
    for (const char* panel : {"bg_1", "bg2", "bg_3", "bg_4"}) {
        // Checks all four panels, so a second panel left visible fails as surely as the right one
        // missing.
        EXPECT_EQ(visible(offer, panel), std::string(panel) == row.panel) << panel;
    }
    // Both goods panels are filled for every kind.
    EXPECT_EQ(goods(offer, "bg_1"), kChaozhiGoods);
    EXPECT_EQ(goods(offer, "bg2"), kHaohuaGoods);
    auto* backdrop = dynamic_cast<engine::ColorLayer*>(offer->getChildByTag(PackageLayer::TagBackdrop));
    ASSERT_NE(backdrop, nullptr);
    // Below zero, so the backdrop is drawn behind the offer's other children.
    EXPECT_EQ(backdrop->getLocalZOrder(), -1);
    EXPECT_EQ(backdrop->getOpacity(), 200);
    EXPECT_EQ(offer->getRoot()->getScale(), 1.0f);
}

// Follows one accepted offer to its end. The goods must arrive during the tap, the follow-up comes
// at once or after 0.1 s depending on the kind, and neither may happen twice.
TEST_P(PackageKindTest, AcceptingGrantsThePackAndRunsTheFollowUpOnce) {
    const KindRow& row = GetParam();
    HTTPManager::getInstance()->online = row.online;
    PackageLayer* offer = open(row.kind);
    ASSERT_NE(offer, nullptr);
    // The offer takes itself off the holder in this test. The extra reference keeps it alive so
    // its state can still be read.
    engine::RefPtr<PackageLayer> keep(offer);
    engine::LogCapture log;
    ASSERT_TRUE(tap(offer, row.accept));
    EXPECT_EQ(wallet(), row.granted);
    // Read straight after the tap. An offer that does not wait skips the block below and must
    // already be closed when its parent is checked.
    const bool waits = offer->isFollowUpPending();
    if (waits) {
        // The offer stays for 0.1 s, and a second tap grants nothing more.
        EXPECT_EQ(offer->getParent(), holder.get());
        ASSERT_TRUE(tap(offer, row.accept));
        EXPECT_EQ(wallet(), row.granted);
        // Five frames are about 0.083 s, still short of the 0.1 s delay. The two frames further
        // down bring the total to about 0.117 s, which is past it.
        frames(5);
        EXPECT_THAT(calls, IsEmpty());
        frames(2);
        EXPECT_FALSE(offer->isFollowUpPending());
    }
    observeScreens();
    EXPECT_EQ(calls, row.followUp);
    EXPECT_EQ(offer->getParent(), nullptr);
    // The offer must have given up the reference it holds on itself, or it would stay in memory
    // once the test lets go.
    EXPECT_FALSE(offer->holdsOwnReference());
    // Nothing more follows.
    const Calls after = calls;
    // Another half second, long enough for a follow-up that was wrongly scheduled twice to show
    // itself.
    frames(30);
    EXPECT_EQ(calls, after);
    EXPECT_EQ(wallet(), row.granted);
    // Each hook is set in this fixture, so a logged line would mean that a step found nothing to
    // call.
    EXPECT_THAT(log.lines(), IsEmpty());
}

TEST_P(PackageKindTest, DecliningLeadsBack) {
    const KindRow& row = GetParam();
    HTTPManager::getInstance()->online = row.online;
    PackageLayer* offer = open(row.kind);
    ASSERT_NE(offer, nullptr);
    engine::RefPtr<PackageLayer> keep(offer);
    ASSERT_TRUE(tap(offer, row.decline));
    // One frame gives a resumed holder the chance to run its update, which is how "holderResumed"
    // is noticed.
    frames(1);
    observeScreens();
    EXPECT_EQ(calls, row.declined);
    EXPECT_EQ(offer->getParent(), nullptr);
    // Whatever the decline leads to, no goods and no pack count may change.
    EXPECT_EQ(wallet(), kEmptyWallet);
    EXPECT_FALSE(offer->isFollowUpPending());
}

INSTANTIATE_TEST_SUITE_P(EveryKind, PackageKindTest, ::testing::ValuesIn(kKinds));

} // namespace

namespace {

// The look of the haohua panel for a number of haohua packs already accepted. The two flags say
// which of the extra pictures is visible with the character.
struct HaohuaRow {
    int granted;
    engine::Vec2 position;
    float scale;
    const char* movement;
    bool secondPicture;
    bool thirdPicture;
};

// The character the next haohua pack unlocks.
const HaohuaRow kHaohuaLooks[] = {
    {0, {800, -70}, 1.5f, "xiaoxiadaiji", true, false},
    {1, {830, -60}, 1.3f, "meiniangdaiji", false, true},
    {2, {800, -70}, 1.5f, "xiaoxiadaiji", false, false},
    {5, {800, -70}, 1.5f, "xiaoxiadaiji", false, false},
};

TEST_F(PackageLayerTest, HaohuaViewShowsTheCharacterTheNextPackUnlocks) {
    // The look does not simply advance with the count. It differs for 0 and 1, and from 2 on the
    // character of the first row returns without either extra picture, as the rows for 2 and 5
    // show.
    for (const HaohuaRow& row : kHaohuaLooks) {
        SCOPED_TRACE(row.granted);
        // Set before opening, since the panel is dressed while the offer is being made.
        GamedataUI::getInstance()->setGiftNum(2, row.granted);
        PackageLayer* offer = open(10);
        ASSERT_NE(offer, nullptr);
        engine::Node* panel = engine::ui::UiHelper::findWidgetByName(offer->getRoot(), "bg2");
        auto* character = dynamic_cast<engine::Armature*>(panel->getChildByTag(PackageLayer::TagCharacter));
        ASSERT_NE(character, nullptr);
        // The armature is the same in every row. It is the movement that selects which character
        // appears.
        EXPECT_EQ(character->getArmatureName(), "xiaozhidaiji");
        EXPECT_EQ(character->getAnimation()->getCurrentMovementID(), row.movement);
        EXPECT_EQ(character->getLocalZOrder(), 5);
        EXPECT_EQ(character->getScale(), row.scale);
        EXPECT_EQ(character->getPosition(), row.position);
        EXPECT_EQ(visible(offer, "Image_zengsongxiaoxia"), row.secondPicture);
        EXPECT_EQ(visible(offer, "Image_zengsongxiaowu"), row.thirdPicture);
        // Clears the holder for the next round, so two offers do not lie on it under the same tag.
        offer->removeSelf();
    }
}

TEST_F(PackageLayerTest, YouyaAndVipPanelsShowTheirPet) {
    struct Row {
        int kind;
        const char* panel;
        const char* movement;
        float scale;
        engine::Vec2 position;
    };
    // Both panels use one armature and one tag for the pet, and differ in movement, scale and
    // place.
    for (const Row& row : {Row{21, "bg_3", "yezi", 2.0f, {700, 100}}, Row{50, "bg_4", "piakqiu", 1.5f, {800, 100}}}) {
        SCOPED_TRACE(row.kind);
        PackageLayer* offer = open(row.kind);
        ASSERT_NE(offer, nullptr);
        engine::Node* panel = engine::ui::UiHelper::findWidgetByName(offer->getRoot(), row.panel);
        auto* pet = dynamic_cast<engine::Armature*>(panel->getChildByTag(PackageLayer::TagPet));
        ASSERT_NE(pet, nullptr);
        EXPECT_EQ(pet->getArmatureName(), "pikaqiudaiji");
        EXPECT_EQ(pet->getAnimation()->getCurrentMovementID(), row.movement);
        EXPECT_EQ(pet->getLocalZOrder(), 1);
        EXPECT_EQ(pet->getScale(), row.scale);
        EXPECT_EQ(pet->getPosition(), row.position);
        offer->removeSelf();
    }
}

TEST_F(PackageLayerTest, VipPanelShowsTheDaysLeftOnlyWhileThereAreAny) {
    GamedataUI* profile = GamedataUI::getInstance();
    // Three rewards have been taken while vipDaysLeft is still 0 from SetUp. The strip must stay
    // hidden, so it depends on the days left and not on the rewards.
    profile->setvipdaynum(3);
    PackageLayer* none = open(50);
    ASSERT_NE(none, nullptr);
    EXPECT_FALSE(visible(none, "Image_vipshengyu"));
    none->removeSelf();

    profile->vipDaysLeft = 27;
    PackageLayer* offer = open(50);
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(visible(offer, "Image_vipshengyu"));
    std::vector<std::string> shown;
    engine::Node* days = engine::ui::UiHelper::findWidgetByName(offer->getRoot(), "Image_vipshengyu");
    // These labels are numbered from 1, unlike the goods slots, which start at 0.
    for (int i = 1; i <= 4; ++i) {
        auto* label = dynamic_cast<engine::ui::AtlasLabel*>(
            engine::ui::UiHelper::findWidgetByName(days, "AtlasLabel_" + std::to_string(i)));
        shown.push_back(label ? label->getString() : "?");
    }
    // Rewards taken, their diamonds, days left, the diamonds still to come.
    EXPECT_THAT(shown, ElementsAre("3", "150", "27", "1350"));
}

TEST_F(PackageLayerTest, YouyaAndVipPacksUnlockTheirPet) {
    GamedataUI* profile = GamedataUI::getInstance();
    PackageLayer* youya = open(21);
    ASSERT_TRUE(tap(youya, "Button_youyaOK"));
    // A false lock means the pet is owned. The pack also puts it in the first flying slot, so both
    // the slot and the count are checked.
    EXPECT_FALSE(profile->getPetLock(Pet5));
    EXPECT_EQ(profile->getPetFlyCase(0), Pet5);
    EXPECT_EQ(profile->getFlyPetNum(), 1);

    // This offer closes during the tap, with no frame in between. The reference keeps it valid for
    // the parent check at the end.
    engine::RefPtr<PackageLayer> vip(open(50));
    ASSERT_TRUE(tap(vip.get(), "Button_OKvip"));
    EXPECT_FALSE(profile->getPetLock(Pet3));
    EXPECT_EQ(profile->getPetRunCase(0), Pet3);
    EXPECT_EQ(profile->getRunPetNum(), 1);
    EXPECT_EQ(vip->getParent(), nullptr);
}

TEST_F(PackageLayerTest, YouyaButtonsActForKind21Alone) {
    PackageLayer* offer = open(25);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getPanelShown(), "bg_3");
    // tap() returns true because the button is visible, not because it did anything. Kind 25 shows
    // the same panel as 21, yet both buttons must leave the offer open and Pet5 locked.
    ASSERT_TRUE(tap(offer, "Button_youyaOK"));
    ASSERT_TRUE(tap(offer, "Button_youyaNO"));
    frames(10);
    EXPECT_TRUE(GamedataUI::getInstance()->getPetLock(Pet5));
    EXPECT_EQ(offer->getParent(), holder.get());
    EXPECT_FALSE(offer->isAnswered());
}

TEST_F(PackageLayerTest, DecliningTheFailScreenOfferCountsItAndRecommendsOnlyAfterLevel3WasCleared) {
    struct Row {
        int kind;
        int level3Clears;
        int levelId;
        bool recommended;
        int shownIndex; // -1: no entry of levelOfferShown changes
    };
    // The counter index is the level number minus one: level 5 uses entry 4 and level 30 the last
    // entry, 29. Level 0 would give -1, so nothing may be counted there, although the
    // recommendation still follows.
    const Row rows[] = {
        {3, 0, 5, false, 4}, {3, 1, 5, true, 4}, {13, 2, 1, true, 0}, {13, 0, 30, false, 29}, {3, 1, 0, true, -1},
    };
    GamedataUI* profile = GamedataUI::getInstance();
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "kind " << row.kind << " level " << row.levelId);
        // Stored for level 3 whatever level is being played. One clear is enough to bring the
        // recommendation, and none leaves both flags false.
        profile->setLevelTime(3, row.level3Clears);
        profile->setisfail(false);
        profile->newRecommend = false;
        for (int& shown : profile->levelOfferShown) shown = 0;
        Global::getInstance()->setLevelId(row.levelId);
        // The hook took the holder off the hub in the round before. It survived through the
        // fixture's reference and can be put back.
        if (!holder->getParent()) hub->addChild(holder.get(), 1, kHolderTag);
        calls.clear();
        PackageLayer* offer = open(row.kind);
        ASSERT_TRUE(tap(offer, row.kind == 3 ? "Button_NOchaozhi" : "Button_NOhaohua"));
        // The fail screen has to close before the run is ended, so the order is part of the check.
        EXPECT_THAT(calls, ElementsAre("failClosed", "overScene"));
        EXPECT_EQ(profile->getisfail(), row.recommended);
        EXPECT_EQ(profile->newRecommend, row.recommended);
        // Starts as thirty zeros with at most one entry set, so a count written to a wrong level
        // fails as well.
        int expected[30] = {};
        if (row.shownIndex >= 0) expected[row.shownIndex] = 1;
        EXPECT_THAT(profile->levelOfferShown, ElementsAreArray(expected));
    }
}

TEST_F(PackageLayerTest, TheSprintOfferChargesNothingItself) {
    GamedataUI* profile = GamedataUI::getInstance();
    profile->setDiamondNum(4);
    // The balance carries over between the two rounds: 4 and 100 make 104, and the second pack
    // adds 300 to reach 404.
    for (auto [kind, button, diamonds] : {std::tuple{7, "Button_OKchaozhi", 104}, std::tuple{17, "Button_OKhaohua", 404}}) {
        SCOPED_TRACE(kind);
        calls.clear();
        PackageLayer* offer = open(kind);
        ASSERT_TRUE(tap(offer, button));
        // Seven frames are about 0.117 s, enough for the delayed follow-up to run.
        frames(7);
        // The HUD charges the sprint's 10 when it resumes the run; the offer only grants.
        EXPECT_EQ(profile->getDiamondNum(), diamonds);
        EXPECT_THAT(calls, ElementsAre("buySuccess(true)"));
    }
}

TEST_F(PackageLayerTest, AFollowUpDiesWithItsHolder) {
    PackageLayer* offer = open(3);
    ASSERT_TRUE(tap(offer, "Button_OKchaozhi"));
    // Two frames are about 0.033 s, so the follow-up is still waiting when the holder is removed.
    frames(2);
    // The fail screen is taken away before the follow-up is due.
    holder->removeFromParentAndCleanup(true);
    frames(30);
    EXPECT_THAT(calls, IsEmpty());
    // Only the follow-up is lost. The goods were granted during the tap and stay with the player.
    EXPECT_EQ(wallet(), kChaozhiWallet);
}

// Puts a counting listener on the holder, under the offer, and checks that it hears nothing until
// the offer is closed.
TEST_F(PackageLayerTest, SwallowsEveryTouchWhileShown) {
    int below = 0;
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->onBegan = [&below](engine::Touch*) {
        ++below;
        return true;
    };
    // Bound to the holder, so it takes its place below the offer that is opened next.
    engine::Director::instance().getTouchDispatcher().addListener(listener, holder.get());
    PackageLayer* offer = open(1);
    ASSERT_NE(offer, nullptr);
    // The backdrop's corner and a goods slot: neither is a button.
    tapAt({5, 5});
    tapAt({220, 320});
    EXPECT_EQ(below, 0);
    EXPECT_FALSE(offer->isAnswered());
    ASSERT_TRUE(tap(offer, "Button_NOchaozhi"));
    tapAt({5, 5});
    // Proves that the listener works, so the zero above came from the offer. A count of exactly 1
    // also shows that the tap on the decline button did not get through.
    EXPECT_EQ(below, 1);
}

TEST_F(PackageLayerTest, ATapPlaysTheClickThenTheGrantSound) {
    PackageLayer* offer = open(1);
    // Taking the log empties it, so sounds played while the offer opened are not counted below.
    engine::AudioEngine::instance().takeCallLog();
    ASSERT_TRUE(tap(offer, "Button_OKchaozhi"));
    const std::vector<std::string> sounds = engine::AudioEngine::instance().takeCallLog();
    // Stops the test before the two entries are read if there are fewer or more of them.
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_NE(sounds[0].find("ui_clickbutton.mp3"), std::string::npos) << sounds[0];
    EXPECT_NE(sounds[1].find("ui_buy_success.mp3"), std::string::npos) << sounds[1];
}

TEST_F(PackageLayerTest, TheServerClientKnowsTheLastOfferWhileItLives) {
    HTTPManager* client = HTTPManager::getInstance();
    PackageLayer* offer = open(1);
    // The client keeps a plain pointer to the offer, so it has to be cleared when the offer is
    // destroyed. No extra reference is held here, so that the offer really goes.
    EXPECT_EQ(client->packageLayer, offer);
    ASSERT_TRUE(tap(offer, "Button_NOchaozhi"));
    frames(1);
    EXPECT_EQ(client->packageLayer, nullptr);
}

TEST_F(PackageLayerTest, WithoutTheRunScreensAFollowUpLogsAndStillCloses) {
    // Empties the hooks that SetUp installed. Accepting kind 3 needs two of them, one to close the
    // fail screen and one to revive the run.
    PackageHooks::set({});
    engine::LogCapture log;
    PackageLayer* offer = open(3);
    engine::RefPtr<PackageLayer> keep(offer);
    ASSERT_TRUE(tap(offer, "Button_OKchaozhi"));
    frames(7);
    // Each missing hook costs one log line and does not stop the step after it, so the offer still
    // closes. The lines come in the order of the steps.
    EXPECT_THAT(log.lines(), ElementsAre("PackageLayer: no fail screen to close", "PackageLayer: no run to revive"));
    EXPECT_EQ(offer->getParent(), nullptr);
}

TEST_F(PackageLayerTest, AMissingLayoutGivesNoOffer) {
    const std::filesystem::path empty = dir / "no-assets";
    std::filesystem::create_directories(empty);
    // Points the engine at an empty folder, so the layout cannot be found. SetUp sets the real
    // folder again for the next test.
    engine::FileUtils::instance().setAssetRoot(empty.string());
    engine::LogCapture log;
    EXPECT_EQ(PackageLayer::createLayer(1), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
    // An offer that could not be built must not be left registered with the client, where its
    // pointer would lead nowhere.
    EXPECT_EQ(HTTPManager::getInstance()->packageLayer, nullptr);
}

} // namespace

namespace {

TEST_F(PackageLayerTest, PopsInWhenItEnters) {
    PackageLayer* offer = PackageLayer::createLayer(1);
    ASSERT_NE(offer, nullptr);
    // Added by hand, since open() would run thirty frames and the pop-in would be over before it
    // could be looked at.
    holder->addChild(offer, 100, kOfferTag);
    frames(1);
    // After a single frame the root must still be smaller than full size, which shows that the
    // animation starts by itself when the offer enters.
    EXPECT_LT(offer->getRoot()->getScale(), 1.0f);
    EXPECT_EQ(offer->getRoot()->getPosition(), (engine::Vec2{400, 240}));
    // Makes 22 frames in all, about 0.37 s, by which time the root must be back at full scale.
    frames(21);
    EXPECT_FLOAT_EQ(offer->getRoot()->getScale(), 1.0f);
}

} // namespace
