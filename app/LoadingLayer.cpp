/*
 * Shows an animated loading screen with a counter, a pet and a tip, and in mode 1 also runs the
 * loading pass. Asynchronous callbacks raise loadCount; when the armatures are through, the last
 * callback starts the textures, brings the profile up to date and schedules the server requests.
 * The frame update watches the same count and, once it reaches kHandOverCount, schedules the
 * switch to the hub scene. Other modes show the screen but start no loading here.
 */
#include "app/LoadingLayer.h"

#include "app/BasicLayer.h"
#include "app/GameSound.h"
#include "app/GamedataUI.h"
#include "app/ResourceTables.h"
#include "app/StartSceneNEW.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/render/AtlasLabel.h"
#include "engine/render/TextLabel.h"
#include "engine/resource/TextureCache.h"
#include "engine/scene/Director.h"
#include "online/HTTPManager.h"

#include <cstdlib>

namespace {

const char* const kTips[15] = {
    "Tip:可爱的皮卡皮卡能让你每局免费使用一次快捷冲刺", // 1
    "Tip:打Boss臣妾做不到啊?萌宠‘伊贝儿'对Boss攻击力翻倍", // 2
    "Tip:小呆能让所有金币都变成HMB,拿高分必备", // 3
    "Tip:Boss级萌宠梦妖、暗法师都能开局冲刺哦", // 4
    "Tip:最优雅美丽的花仙儿,拥有神圣牺牲的技能呢", // 5
    "Tip:终极坐骑‘创世神’有好多技能啊", // 6
    "Tip:可爱的小夏拥有‘点石成金’的魔力", // 7
    "Tip:性感的小妩每局都能复活1次", // 8
    "Tip:全国争霸赛模式不消耗体力哦", // 9
    "Tip:可爱的皮卡皮卡能让你每局免费使用一次快捷冲刺", // 10
    "Tip:精灵球可以随机获得宠物，但只能在本局中有效.", // 11
    "Tip:升级角色坐骑，分数才能更高呢", // 12
    "Tip:最多可以带6只宠物入场", // 13
    "Tip:一局中,有6只宠物后再获得精灵球就能进入‘暴走’啦", // 14
    "Tip:宠物外援可以在本局额外获得3只随机宠物", // 15
};

// One movement of the pet armature, with the scale that goes with it and an offset relative to the
// loading animation, which is the pet's parent.
struct PetPose {
    const char* movement;
    float scale;
    float x;
    float y;
};

// The pet shown under the counter, by getRandom(0, 9).
const PetPose kPetPoses[10] = {
    {"yezi", 0.6f, 5, -25},         {"piakqiu", 0.8f, 0, -35},      {"mnf", 0.6f, 0, -15},
    {"yibu", 0.6f, 0, -15},         {"pd", 0.6f, 0, -20},           {"boss2chong", 0.6f, 5, -25},
    {"boss3chong", 0.5f, -5, -15},  {"boss4chong", 0.5f, 0, -18},   {"boss1chong", 0.7f, 0, -13},
    {"miaowazhongzi", 0.7f, 0, -13},
};

// A synchronously loaded armature, or null (the engine has logged why).
engine::Armature* loadArmatureNow(const std::string& file, const std::string& name) {
    // Registration comes first because the armature is then created by name from the registered
    // data.
    if (!engine::ArmatureDataManager::instance().addArmatureFileInfo(file)) return nullptr;
    return engine::Armature::create(name);
}

} // namespace

std::string LoadingLayer::tipText(int index) {
    // Tips are numbered from 1: index 1 gives kTips[0], 15 gives kTips[14], and 0 or 16 gives an
    // empty text.
    if (index < 1 || index > 15) return "";
    return kTips[index - 1];
}

// Returns an autoreleased layer, or null when init fails; the caller has to attach or retain it to
// keep it.
LoadingLayer* LoadingLayer::createLoadingLayer(int mode) {
    auto* layer = new LoadingLayer();
    if (!layer->init(mode)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

LoadingLayer::~LoadingLayer() {
    // A layer that is destroyed has no parent left (the parent held it).
    removeAllChildren();
}

bool LoadingLayer::init(int mode) {
    if (!engine::Layer::init()) return false;
    loadMode = mode;
    engine::Director& director = engine::Director::instance();
    // Purged before this layer loads anything, so its own resources are not among those dropped.
    director.purgeCachedData();

    engine::Size visible = director.getVisibleSize();
    engine::Node* loading = loadArmatureNow("loadingAN.ExportJson", "loadingAN");
    if (loading) {
        static_cast<engine::Armature*>(loading)->getAnimation()->play("Animation1");
    } else {
        // An empty stand-in keeps the counter and the pet in their places.
        loading = engine::Node::create();
    }
    loading->setPosition(visible.width / 2, visible.height / 2);
    // Attached before addpet() runs, since addpet() and laongadd() find this node by its tag.
    addChild(loading, 101, kLoadingAnimationTag);

    // A missing counter image is tolerated: laongadd() then finds no counter and skips the text.
    if (engine::AtlasLabel* counter = engine::AtlasLabel::create("0", "loadingziti.png", 26, 23, '0')) {
        counter->setString(std::to_string(0));
        counter->setScale(0.5f);
        counter->setPosition(50, -116);
        loading->addChild(counter, 10000, kCounterTag);
    }

    addpet();
    scheduleUpdate();
    // Comes last because callbacks may run inside this call and need the screen to be complete.
    if (loadMode == 1) LoadFile();
    return true;
}

// Also adds the tip, which therefore appears even when the pet armature cannot be loaded.
void LoadingLayer::addpet() {
    engine::Armature* pet = loadArmatureNow("pikaqiudaiji.ExportJson", "pikaqiudaiji");
    engine::Node* loading = getChildByTag(kLoadingAnimationTag);
    if (pet && loading) loading->addChild(pet, 102, kPetTag);
    addtip();
    // Drawn whether or not the pet could be shown, so the draws stay in step.
    const PetPose& pose = kPetPoses[getRandom(0, 9)];
    if (!pet || !loading) return;
    pet->setScale(pose.scale);
    pet->setPosition(pose.x, pose.y);
    pet->getAnimation()->play(pose.movement);
}

void LoadingLayer::addtip() {
    engine::Size visible = engine::Director::instance().getVisibleSize();
    tipLabel = engine::TextLabel::create("", "Arial", 20);
    int index = getRandom(1, 15);
    // Stored before the label is checked, so the profile gets the index even if no label could be
    // made.
    GamedataUI::getInstance()->loadingTipIndex = index;
    if (!tipLabel) return;
    tipLabel->setPosition(visible.width / 2, visible.height / 2 - 200);
    tipLabel->setVerticalAlignment(engine::TextVerticalAlignment::Center);
    addChild(tipLabel, 5, kTipTag);
    tipLabel->setString(tipText(index));
}

void LoadingLayer::LoadFile() {
    for (int i = 0; i < ArmatureFileNum; ++i) loadArmatureAsync(armatureJsonNames[i]);
}

void LoadingLayer::loadArmatureAsync(const std::string& file) {
    // Loading can outlast the layer. The weak reference then yields null and the late callback
    // does nothing, where a captured this would dangle.
    engine::WeakRef<LoadingLayer> self(this);
    // The result flag is ignored, so a file that fails still counts and does not hold up the pass.
    engine::ArmatureDataManager::instance().addArmatureFileInfoAsync(file, [self](bool /*ok*/) {
        if (LoadingLayer* layer = self.get()) layer->imageAsyncCallback();
    });
}

void LoadingLayer::loadTextureAsync(const std::string& file) {
    engine::WeakRef<LoadingLayer> self(this);
    engine::TextureCache::instance().addImageAsync(file, [self](engine::Texture* texture) {
        if (LoadingLayer* layer = self.get()) layer->imageCallback(texture);
    });
}

// Counts one finished armature; the call that brings the count to kArmatureCount starts the second
// half of the pass.
void LoadingLayer::imageAsyncCallback() {
    ++loadCount;
    // Testing for equality lets the rest run once: the count only grows, and the textures and
    // connect(), which raise it too, are started from below this line.
    if (loadCount != kArmatureCount) return;
    // On a return pass the animations are known and complete inside their
    // calls, so this may already run during init.
    for (int i = 0; i < PreloadTextureNum; ++i) loadTextureAsync(preloadTextureNames[i]);
    // The profile is updated before the first server request of the pass goes out.
    _initdata();
    HTTPManager::getInstance()->UserState();
    scheduleOnce([this](float dt) { connect(dt); }, 1.8f, "connect");
}

// The texture itself is not looked at, so a failed load counts as well.
void LoadingLayer::imageCallback(engine::Texture* /*texture*/) { ++loadCount; }

void LoadingLayer::connect(float /*dt*/) {
    // Counted before the requests are sent, so the hand-over does not wait for any reply.
    ++loadCount;
    HTTPManager* http = HTTPManager::getInstance();
    // A registered player asks for the rankings straight away, any other logs in instead; the
    // requests after the branch go out in both cases.
    if (http->registered) {
        http->getRank();
        http->getLevelRank();
    } else {
        http->login();
    }
    http->Notice_Up();
    http->getTime();
    http->getReward_1();
    http->getReward_2();
    http->getRank123();
}

void LoadingLayer::update(float /*dt*/) {
    laongadd();
    // Several callbacks may land between two frames and carry the count past the threshold, hence
    // >= and not ==. The flag keeps later frames from scheduling the switch again.
    if (!handOverScheduled && loadCount >= kHandOverCount) {
        handOverScheduled = true;
        scheduleOnce([this](float dt) { gostart(dt); }, 2.0f, "gostart");
    }
}

// Shows the raw number of finished steps, not a percentage.
void LoadingLayer::laongadd() {
    engine::Node* loading = getChildByTag(kLoadingAnimationTag);
    auto* counter = loading ? dynamic_cast<engine::AtlasLabel*>(loading->getChildByTag(kCounterTag)) : nullptr;
    if (counter) counter->setString(std::to_string(loadCount));
}

void LoadingLayer::gostart(float /*dt*/) {
    // Only the loading pass of mode 1 leads to the hub; in other modes the current scene stays.
    if (loadMode != 1) return;
    StartSceneNEW* hub = StartSceneNEW::CreatScene();
    if (!hub) {
        engine::log("LoadingLayer: the hub scene could not be created");
        return;
    }
    engine::Director::instance().replaceScene(hub);
}

// The sound player is fetched after the profile's pass, which may have just rewritten the stored
// values in a first-game reset.
void LoadingLayer::_initdata() {
    // The profile's pass starts with the offline regeneration (settime).
    GamedataUI::getInstance()->_initdata();
    GameSound::getInstance();
}

// Gives the offline life credit alone; the loading pass already gets it through _initdata().
void LoadingLayer::settime() { GamedataUI::getInstance()->settime(); }

void LoadingLayer::updateData(float /*dt*/) {}

void LoadingLayer::reConnect() {}

// Ends the process from within the call, without returning to the caller or unwinding its stack.
void LoadingLayer::exitGame() { std::exit(0); }
