/*
 * Drives the loading screen frame by frame and checks how its count of finished loads leads to the
 * start scene. In mode 1 the layer loads 22 animations, then starts a pass of 78 textures and one
 * delayed step, and the counter label follows the count on each update. Once an update sees 100, a
 * countdown of 120 frames leads to the scene change. Tests that outlive the layer hold it by weak
 * reference, because the scene change releases it. The expected frame numbers rest on 60 frames a
 * second and on updates running before the delayed step within a frame.
 */
#include "app/LoadingLayer.h"

#include "app/BasicLayer.h"
#include "app/LoadingScene.h"
#include "app/StartSceneNEW.h"
#include "engine/armature/Armature.h"
#include "engine/core/RefPtr.h"
#include "engine/render/AtlasLabel.h"
#include "engine/render/TextLabel.h"
#include "tests/app/BootTestFixture.h"

#include <map>

namespace {

using boottest::BootTest;
using boottest::kPetMovements;
namespace fs = std::filesystem;

// A loader that never reports the named textures, as a platform whose loader
// drops a completion would behave.
class StallingLoadingLayer : public LoadingLayer {
public:
    // Calls init only after construction is complete, so the stalled names are stored and the
    // override below is in force for whatever init loads. The 1 is the load mode that loads the
    // full table.
    static StallingLoadingLayer* create(std::set<std::string> stalled) {
        auto* layer = new StallingLoadingLayer(std::move(stalled));
        layer->init(1);
        layer->autorelease();
        return layer;
    }

protected:
    explicit StallingLoadingLayer(std::set<std::string> stalled) : stalled_(std::move(stalled)) {}
    // Skipping the base call means that no completion ever arrives for that name, so the count
    // ends one lower for each stalled texture. Other names load as usual.
    void loadTextureAsync(const std::string& file) override {
        if (!stalled_.count(file)) LoadingLayer::loadTextureAsync(file);
    }

private:
    std::set<std::string> stalled_;
};

// Adds ways to put a loading layer on screen and to step frames until it reaches a given state.
// The waiting helpers return 0 on a timeout or when the layer goes away, so callers check for a
// nonzero frame before computing with it.
class LoadingLayerTest : public BootTest {
protected:
    // The layer of a running loading scene.
    LoadingLayer* runLoadingScene() {
        // The scene builds its layer itself and keeps it under tag 2. The returned pointer is
        // borrowed from the scene and is null if that child is not a LoadingLayer.
        LoadingScene* scene = LoadingScene::createLoadingScene();
        engine::Director::instance().runWithScene(scene);
        return dynamic_cast<LoadingLayer*>(scene->getChildByTag(2));
    }

    // A loading scene holding the given layer, running.
    static void runWith(LoadingLayer* layer) {
        // The plain scene reports its class as "Scene", which lets tests tell the waiting state
        // from the start scene. The layer gets the same order and tag, 2, as in a real loading
        // scene.
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(layer, 2, 2);
        engine::Director::instance().runWithScene(scene);
    }

    static std::string counterText(LoadingLayer* layer) {
        auto* counter = dynamic_cast<engine::AtlasLabel*>(
            layer->getChildByTag(LoadingLayer::kLoadingAnimationTag)->getChildByTag(LoadingLayer::kCounterTag));
        return counter ? counter->getString() : "<none>";
    }

    // Frames until the counter shows at least `shown`; the frame number, or 0.
    static uint64_t frameWhenCounterShows(engine::WeakRef<LoadingLayer> layer, int shown, int limit = 400) {
        for (int i = 0; i < limit && layer; ++i) {
            frame();
            if (layer && std::stoi(counterText(layer.get())) >= shown) return frameNumber();
        }
        return 0;
    }

    // Frames until the count reaches `count`; the frame number, or 0.
    static uint64_t frameWhenCountReaches(engine::WeakRef<LoadingLayer> layer, int count, int limit = 400) {
        // Watches the count itself, not the label, so it also works when the counter picture is
        // missing and sees the delayed step in the frame in which it happens.
        for (int i = 0; i < limit && layer; ++i) {
            frame();
            if (layer && layer->getLoadCount() >= count) return frameNumber();
        }
        return 0;
    }
};

TEST_F(LoadingLayerTest, BuildsTheLoadingScreen) {
    LoadingScene* scene = LoadingScene::createLoadingScene();
    ASSERT_NE(scene, nullptr);
    auto* layer = dynamic_cast<LoadingLayer*>(scene->getChildByTag(2));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(scene->getClassName(), "LoadingScene");
    EXPECT_EQ(layer->getLocalZOrder(), 2);
    EXPECT_EQ(layer->getLoadMode(), 1);
    // The pet's file, loaded for the pet itself, is already known to the
    // engine when the table's loads start, so it counts at once.
    EXPECT_EQ(layer->getLoadCount(), 1);

    auto* loading = dynamic_cast<engine::Armature*>(layer->getChildByTag(2200));
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getArmatureName(), "loadingAN");
    EXPECT_EQ(loading->getAnimation()->getCurrentMovementID(), "Animation1");
    EXPECT_EQ(loading->getLocalZOrder(), 101);
    EXPECT_EQ(loading->getPosition(), engine::Vec2(400, 240));

    auto* counter = dynamic_cast<engine::AtlasLabel*>(loading->getChildByTag(400));
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->getString(), "0");
    EXPECT_EQ(counter->getLocalZOrder(), 10000);
    EXPECT_EQ(counter->getPosition(), engine::Vec2(50, -116));
    EXPECT_FLOAT_EQ(counter->getScale(), 0.5f);
    EXPECT_EQ(counter->getGlyphWidth(), 26);
    EXPECT_EQ(counter->getGlyphHeight(), 23);
    EXPECT_EQ(counter->getFirstChar(), '0');

    auto* pet = dynamic_cast<engine::Armature*>(loading->getChildByTag(2201));
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(pet->getArmatureName(), "pikaqiudaiji");
    EXPECT_EQ(pet->getLocalZOrder(), 102);

    auto* tip = dynamic_cast<engine::TextLabel*>(layer->getChildByTag(1022));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip, layer->getTipLabel());
    EXPECT_EQ(tip->getLocalZOrder(), 5);
    EXPECT_EQ(tip->getPosition(), engine::Vec2(400, 40));
    EXPECT_FLOAT_EQ(tip->getFontSize(), 20);
    EXPECT_EQ(tip->getVerticalAlignment(), engine::TextVerticalAlignment::Center);
    // The tip is a random draw, so the test checks the range of the stored index and that the
    // label shows the text belonging to it.
    int index = GamedataUI::getInstance()->loadingTipIndex;
    EXPECT_GE(index, 1);
    EXPECT_LE(index, 15);
    EXPECT_EQ(tip->getString(), LoadingLayer::tipText(index));
}

TEST_F(LoadingLayerTest, TipTextsAreExact) {
    struct Row {
        int index;
        const char* text;
    } rows[] = {
        {1, "Tip:可爱的皮卡皮卡能让你每局免费使用一次快捷冲刺"},
        {2, "Tip:打Boss臣妾做不到啊?萌宠‘伊贝儿'对Boss攻击力翻倍"},
        {6, "Tip:终极坐骑‘创世神’有好多技能啊"},
        {10, "Tip:可爱的皮卡皮卡能让你每局免费使用一次快捷冲刺"},
        {11, "Tip:精灵球可以随机获得宠物，但只能在本局中有效."},
        {14, "Tip:一局中,有6只宠物后再获得精灵球就能进入‘暴走’啦"},
        {15, "Tip:宠物外援可以在本局额外获得3只随机宠物"},
        {0, ""},
        {16, ""},
    };
    // Index 10 repeats the text of index 1, so a text does not identify its index. The numbers
    // just outside the range, 0 and 16, give an empty string.
    for (const Row& row : rows) EXPECT_EQ(LoadingLayer::tipText(row.index), row.text) << row.index;
}

// The tip is drawn first, then the pet; each pet movement has its own pose.
TEST_F(LoadingLayerTest, TipAndPetFollowTheDrawsInOrder) {
    struct Pose {
        float scale;
        engine::Vec2 pos;
    };
    // The keys must match the movement names letter for letter, odd spellings included, because
    // the lookup below throws on an unknown name.
    const std::map<std::string, Pose> poses = {
        {"yezi", {0.6f, {5, -25}}},         {"piakqiu", {0.8f, {0, -35}}},     {"mnf", {0.6f, {0, -15}}},
        {"yibu", {0.6f, {0, -15}}},         {"pd", {0.6f, {0, -20}}},          {"boss2chong", {0.6f, {5, -25}}},
        {"boss3chong", {0.5f, {-5, -15}}},  {"boss4chong", {0.5f, {0, -18}}},  {"boss1chong", {0.7f, {0, -13}}},
        {"miaowazhongzi", {0.7f, {0, -13}}},
    };
    std::set<int> tips;
    std::set<std::string> pets;
    // Tries seeds until all 15 tips and all 10 pets have turned up. The limit of 400 keeps the
    // loop finite, and the size checks at the end fail if some value never appeared.
    for (uint64_t seed = 1; seed <= 400 && (tips.size() < 15 || pets.size() < 10); ++seed) {
        engine::Random::seed(seed);
        // Draws the two numbers the layer is expected to draw, then seeds again so that the layer
        // gets the same sequence. An extra draw in the layer before or between these two would
        // shift the numbers and break the test.
        int tip = getRandom(1, 15);
        int k = getRandom(0, 9);
        engine::Random::seed(seed);
        // Mode 0 builds the same screen without starting loads. The layer is in no scene here, so
        // the RefPtr keeps it alive.
        engine::RefPtr<LoadingLayer> layer(LoadingLayer::createLoadingLayer(0));
        ASSERT_TRUE(layer);
        EXPECT_EQ(GamedataUI::getInstance()->loadingTipIndex, tip);
        EXPECT_EQ(layer->getTipLabel()->getString(), LoadingLayer::tipText(tip));
        auto* pet = dynamic_cast<engine::Armature*>(layer->getChildByTag(2200)->getChildByTag(2201));
        ASSERT_NE(pet, nullptr);
        const std::string& movement = pet->getAnimation()->getCurrentMovementID();
        EXPECT_EQ(movement, kPetMovements[k]) << "seed " << seed;
        const Pose& pose = poses.at(movement);
        EXPECT_FLOAT_EQ(pet->getScale(), pose.scale) << movement;
        EXPECT_EQ(pet->getPosition(), pose.pos) << movement;
        tips.insert(tip);
        pets.insert(movement);
    }
    EXPECT_EQ(tips.size(), 15u);
    EXPECT_EQ(pets.size(), 10u);
}

TEST_F(LoadingLayerTest, ModeZeroLoadsNothing) {
    engine::RefPtr<LoadingLayer> layer(LoadingLayer::createLoadingLayer(0));
    ASSERT_TRUE(layer);
    runWith(layer.get());
    // 200 frames are more than the 108 of the delayed step, so a pass started by mistake would
    // show in the count.
    frames(200);
    EXPECT_EQ(layer->getLoadCount(), 0);
    EXPECT_EQ(counterText(layer.get()), "0");
    EXPECT_TRUE(engine::HttpClient::instance().takeSentLog().empty());
    EXPECT_EQ(runningClass(), "Scene");
}

// 22 animations, 78 textures and the delayed step: 101. The hand-over comes
// 120 frames after the first frame whose update saw 100.
TEST_F(LoadingLayerTest, CountsEveryLoadAndHandsOverTwoSecondsAfterHundred) {
    engine::WeakRef<LoadingLayer> layer(runLoadingScene());
    ASSERT_TRUE(layer);
    uint64_t animations = frameWhenCountReaches(layer, 22);
    ASSERT_NE(animations, 0u);
    // The count is exactly 22 in this frame: no texture completes in the same frame as the last
    // animation.
    EXPECT_EQ(layer->getLoadCount(), 22);

    uint64_t hundred = frameWhenCounterShows(layer, 100);
    ASSERT_NE(hundred, 0u);
    // Every texture is in before the delayed step.
    EXPECT_EQ(counterText(layer.get()), "100");
    // 22 animations and 78 textures make 100 without the delayed step, which comes 1.8 s, or 108
    // frames, after the animations.
    EXPECT_LT(hundred, animations + 108);

    while (frameNumber() < animations + 107) frame();
    EXPECT_EQ(layer->getLoadCount(), 100);
    frame();
    EXPECT_EQ(layer->getLoadCount(), 101) << "the delayed step comes 1.8 s after the animations";
    frame();
    // The label needs one more frame, because the update had already run when the delayed step
    // raised the count.
    EXPECT_EQ(counterText(layer.get()), "101");

    while (frameNumber() < hundred + 119) frame();
    // The countdown runs from the first 100 on the label. The later rise to 101 does not restart
    // it: at 119 frames the loading scene is still there, and at 120 it is gone.
    EXPECT_EQ(runningClass(), "LoadingScene");
    frame();
    EXPECT_EQ(runningClass(), "StartSceneNEW");
    EXPECT_FALSE(layer) << "the loading scene and its layer are released";
}

// A missing file completes as a failure, and failures count like the rest.
TEST_F(LoadingLayerTest, MissingFilesStillCount) {
    // The trailing space is part of the name. std::filesystem::remove only returns false for a
    // name that does not exist, so without the space the test could pass with the file still in
    // place.
    fs::remove(assets() / "GQSB_dikuang ");
    fs::remove(assets() / "daditu2.jpg");
    fs::remove(assets() / "logo.ExportJson");
    engine::WeakRef<LoadingLayer> layer(runLoadingScene());
    ASSERT_NE(frameWhenCountReaches(layer, 22), 0u);
    // The total stays 22 + 78 + 1 even though three of the loads fail.
    ASSERT_NE(frameWhenCountReaches(layer, 101), 0u);
    EXPECT_EQ(layer->getLoadCount(), 101);
    EXPECT_TRUE(runUntilScene("StartSceneNEW", 200));
}

// Without its pictures the screen still loads and hands over.
TEST_F(LoadingLayerTest, MissingScreenFilesCostOnlyTheirDisplay) {
    fs::remove(assets() / "loadingAN.ExportJson");
    fs::remove(assets() / "pikaqiudaiji.ExportJson");
    fs::remove(assets() / "loadingziti.png");
    // The capture has to exist before the scene is created, because the failures checked below are
    // logged while the layer is being built.
    engine::LogCapture logs;
    engine::WeakRef<LoadingLayer> layer(runLoadingScene());
    ASSERT_TRUE(layer);
    // One line per failed load: the pet's file fails for the pet and as entry 7 of the table.
    EXPECT_EQ(logs.lines().size(), 4u);
    for (const char* file : {"loadingAN.ExportJson", "pikaqiudaiji.ExportJson", "loadingziti.png"}) {
        EXPECT_TRUE(logs.contains(file)) << file;
    }
    // The node under tag 2200 remains, in its usual place, when its animation file is gone, but it
    // has neither counter nor pet. The test therefore waits on the load count, since there is no
    // label to read.
    engine::Node* loading = layer->getChildByTag(2200);
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getPosition(), engine::Vec2(400, 240));
    EXPECT_EQ(loading->getChildrenCount(), 0u);
    ASSERT_NE(layer->getTipLabel(), nullptr);
    EXPECT_EQ(layer->getTipLabel()->getString(), LoadingLayer::tipText(GamedataUI::getInstance()->loadingTipIndex));
    ASSERT_NE(frameWhenCountReaches(layer, 101), 0u);
    EXPECT_TRUE(runUntilScene("StartSceneNEW", 200));
}

TEST_F(LoadingLayerTest, OneLoadNeverReportingStopsAtHundredAndStillHandsOver) {
    engine::WeakRef<LoadingLayer> layer(StallingLoadingLayer::create({"daditu2.jpg"}));
    runWith(layer.get());
    uint64_t animations = frameWhenCountReaches(layer, 22);
    ASSERT_NE(animations, 0u);
    frames(20);
    // One texture of 78 is held back, so 22 + 77 = 99 is as far as the loads alone can get.
    EXPECT_EQ(layer->getLoadCount(), 99);

    while (frameNumber() < animations + 108) frame();
    // The delayed step supplies the missing one, so the count reaches 100 at 108 frames after the
    // animations.
    EXPECT_EQ(layer->getLoadCount(), 100);
    EXPECT_EQ(counterText(layer.get()), "99") << "the update ran before the delayed step";
    frame();
    EXPECT_EQ(counterText(layer.get()), "100");
    // This is frame 109 after the animations, the first whose update saw 100, and the 120 frames
    // to the start scene are counted from here.
    uint64_t hundred = frameNumber();

    while (frameNumber() < hundred + 119) frame();
    EXPECT_EQ(runningClass(), "Scene");
    EXPECT_EQ(layer->getLoadCount(), 100);
    frame();
    EXPECT_EQ(runningClass(), "StartSceneNEW");
}

TEST_F(LoadingLayerTest, TwoLoadsNeverReportingKeepTheScreen) {
    engine::WeakRef<LoadingLayer> layer(StallingLoadingLayer::create({"BG_4.jpg", "daditu1.jpg"}));
    runWith(layer.get());
    frames(600);
    ASSERT_TRUE(layer);
    // With two textures held back, 22 + 76 + 1 = 99 is the final count. It never reaches 100, so
    // no countdown starts, even after 600 frames.
    EXPECT_EQ(layer->getLoadCount(), 99);
    EXPECT_EQ(counterText(layer.get()), "99");
    EXPECT_EQ(runningClass(), "Scene");
}

// The completions of a layer that has gone are dropped: nothing of the
// loading pass happens.
TEST_F(LoadingLayerTest, CompletionsAfterTheLayerIsGoneAreDropped) {
    engine::WeakRef<LoadingLayer> layer(runLoadingScene());
    // The scene is replaced before a single frame has run, so the loads begun during the build can
    // only finish after their layer has left the screen.
    engine::Director::instance().replaceScene(engine::Scene::create());
    frames(200);
    EXPECT_FALSE(layer);
    // The loading pass sends a login request and writes to the profile. An empty log and an absent
    // LIFE_COUNT together show that it never started.
    EXPECT_TRUE(engine::HttpClient::instance().takeSentLog().empty());
    engine::SettingsStore::Entry entry;
    EXPECT_FALSE(store().lookup("LIFE_COUNT", entry)) << "the profile's loading pass did not run";
    EXPECT_EQ(runningClass(), "Scene");
}

// After a run the animations are known to the engine: they complete inside
// their calls, so the count is 22 and the pass has started when the layer is built.
TEST_F(LoadingLayerTest, ReturnPassCountsKnownAnimationsAtOnce) {
    runLoadingScene();
    ASSERT_TRUE(runUntilScene("StartSceneNEW"));
    // Empties the log of the first run, so that the single request found below can only come from
    // the second layer.
    engine::HttpClient::instance().takeSentLog();

    LoadingScene* again = LoadingScene::createLoadingScene();
    engine::WeakRef<LoadingLayer> layer(dynamic_cast<LoadingLayer*>(again->getChildByTag(2)));
    ASSERT_TRUE(layer);
    // No frame has run since the scene was created, so these 22 were counted while the layer was
    // being built.
    EXPECT_EQ(layer->getLoadCount(), 22);
    std::vector<std::string> sent = engine::HttpClient::instance().takeSentLog();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("/Mirvash/Player/Login?"), std::string::npos) << sent[0];

    engine::Director::instance().replaceScene(again);
    // Creating the scene and reading this number happen between the same two frames, so the 108
    // frames of the delayed step count from here. Reaching 101 exactly then shows that the
    // textures were finished earlier.
    uint64_t start = frameNumber();
    ASSERT_NE(frameWhenCountReaches(layer, 101), 0u);
    // The delayed step was scheduled during the layer's build.
    EXPECT_EQ(frameNumber(), start + 108);
    EXPECT_TRUE(runUntilScene("StartSceneNEW", 200));
}

} // namespace
