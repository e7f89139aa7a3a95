/*
 * Starts the game and joins its parts: launching sets up the director, fills the hook tables with
 * functions that build or reach concrete screens, and then runs the loading scene. The hooks hand
 * screens out as plain Node or Scene pointers, so a receiver can open one without knowing its
 * class. Hooks that act on the current run look it up through Global when they are called, since
 * none is going on at launch. Later, the background and foreground calls stop and restart the
 * frame loop and the sound.
 */
#include "app/AppDelegate.h"

#include "app/GameSound.h"
#include "app/Global.h"
#include "app/LoadingScene.h"
#include "app/StartSceneNEW.h"
#include "collection/CollectionHooks.h"
#include "collection/GameFailRecommend.h"
#include "collection/PackageHooks.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "menus/AboutLayer.h"
#include "menus/HelpLayer.h"
#include "menus/MenuHooks.h"
#include "menus/NoConnectLayer.h"
#include "menus/RoPeRiUI.h"
#include "menus/SettingLayer.h"
#include "menus/TopLight.h"
#include "online/HTTPManager.h"
#include "online/OnlineHooks.h"
#include "online/PhotoLayer.h"
#include "online/SeasonAwardLayer.h"
#include "run/GameScene.h"
#include "runui/AccountLayer.h"
#include "runui/AfterDeathLayer.h"
#include "runui/FailLayer.h"
#include "runui/GameUiLayer.h"
#include "runui/LevelTargetLayer.h"
#include "runui/TeachTip.h"

bool AppDelegate::applicationDidFinishLaunching() {
    // The host owns the window and has set the frame size already; the
    // director fits the design width to it.
    engine::Director& director = engine::Director::instance();
    director.setDesignResolutionSize({800, 480});
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60);
    // The hooks go in before the first scene is created, so whatever that scene opens finds them
    // already set.
    registerRunScreens();
    registerPackageHooks();
    registerMenuHooks();
    registerCollectionHooks();
    registerOnlineHooks();
    LoadingScene* scene = LoadingScene::createLoadingScene();
    // Without a first scene there is nothing to run, so launching reports false; the hooks
    // registered above stay set.
    if (!scene) {
        engine::log("AppDelegate: the loading scene could not be created");
        return false;
    }
    director.runWithScene(scene);
    return true;
}

void AppDelegate::registerRunScreens() {
    GameScene::RunScreens screens;
    screens.createHud = [] { return static_cast<engine::Node*>(GameUiLayer::create()); };
    screens.createTargetCard = [] { return static_cast<engine::Node*>(LevelTargetLayer::createLayer()); };
    screens.returnToMenus = [](float fade) {
        // Each return to the menus builds a new loading scene. When that fails, the current scene
        // simply stays on screen.
        LoadingScene* scene = LoadingScene::createLoadingScene();
        if (!scene) {
            engine::log("AppDelegate: the loading scene could not be created");
            return;
        }
        // A fade of 0.5 blends over half a second; zero or a negative value switches at once.
        if (fade > 0) {
            engine::Director::instance().replaceSceneWithFade(scene, fade);
        } else {
            engine::Director::instance().replaceScene(scene);
        }
    };
    screens.createReviveOffer = [] { return static_cast<engine::Node*>(AfterDeathLayer::createLayer()); };
    screens.createFailScreen = [] { return static_cast<engine::Node*>(FailLayer::createLayer()); };
    screens.createTally = [] { return static_cast<engine::Node*>(AccountLayer::createLayer()); };
    screens.postMatchScore = [] { HTTPManager::getInstance()->postMatchScore(); };
    screens.returnToHub = [] {
        StartSceneNEW* hub = StartSceneNEW::CreatScene();
        if (!hub) {
            engine::log("AppDelegate: the hub scene could not be created");
            return;
        }
        engine::Director::instance().replaceScene(hub);
    };
    // The filled struct is handed over whole, so a new screen function has to be assigned above
    // this line.
    GameScene::setRunScreens(std::move(screens));
}

void AppDelegate::registerPackageHooks() {
    PackageHooks hooks;
    hooks.removeFailLayer = [](engine::Node* holder) {
        // The holder arrives as a plain node. The cast makes the call do nothing for null or for
        // another type of screen.
        if (auto* fail = dynamic_cast<FailLayer*>(holder)) fail->removeSelf();
    };
    hooks.removeAccountLayer = [](engine::Node* holder) {
        if (auto* tally = dynamic_cast<AccountLayer*>(holder)) tally->removeSelf();
    };
    hooks.buySuccess = [](bool bought) {
        // The pointer is read at each call and tested, because a purchase can finish when no HUD
        // exists.
        if (GameUiLayer* hud = Global::getInstance()->gameUiLayer) hud->buySuccess(bought);
    };
    hooks.reliveContinueGame = [] {
        if (GameScene* run = Global::getInstance()->gameScene) run->reliveContinueGame();
    };
    hooks.overScene = [] {
        if (GameScene* run = Global::getInstance()->gameScene) run->overScene();
    };
    PackageHooks::set(std::move(hooks));
}

void AppDelegate::registerMenuHooks() {
    // These are assigned one by one instead of as a whole struct, which leaves the hooks set
    // elsewhere untouched.
    MenuHooks::createRunScene = [] { return static_cast<engine::Scene*>(GameScene::create()); };
    MenuHooks::createTeachTip = [] { return static_cast<engine::Node*>(TeachTip::createLayer()); };
    MenuHooks::createEntryStrip = [](int mode) { return static_cast<engine::Node*>(RoPeRiUI::createLayer(mode)); };
    MenuHooks::createRecommend = [](int kind) {
        return static_cast<engine::Node*>(GameFailRecommend::createLayer(kind));
    };
    // The title's start-up chain sets its own two hooks; the side menu's
    // dialogs are these.
    MenuHooks::createSettingLayer = [] { return static_cast<engine::Node*>(SettingLayer::createLayer()); };
    MenuHooks::createSeasonAwardLayer = [] { return static_cast<engine::Node*>(SeasonAwardLayer::createLayer()); };
    MenuHooks::createHelpLayer = [] { return static_cast<engine::Node*>(HelpLayer::createLayer()); };
    MenuHooks::createAboutLayer = [] { return static_cast<engine::Node*>(AboutLayer::createLayer()); };
}

void AppDelegate::registerCollectionHooks() {
    CollectionHooks hooks;
    hooks.createTopLight = [] { return static_cast<engine::Node*>(TopLight::createLayer()); };
    CollectionHooks::set(std::move(hooks));
}

void AppDelegate::registerOnlineHooks() {
    OnlineHooks hooks;
    hooks.createTopLight = [] { return static_cast<engine::Node*>(TopLight::createLayer()); };
    hooks.createRecommend = [](int kind) { return static_cast<engine::Node*>(GameFailRecommend::createLayer(kind)); };
    hooks.createMessage = [](int kind) { return static_cast<engine::Node*>(NoConnectLayer::createLayer(kind)); };
    hooks.createPhotoLayer = [] { return static_cast<engine::Node*>(PhotoLayer::createLayer()); };
    OnlineHooks::set(std::move(hooks));
}

void AppDelegate::applicationDidEnterBackground() {
    // A run that is going on stops as if the player had paused it.
    GameScene* run = Global::getInstance()->gameScene;
    // Three conditions must hold: a run exists, it is the scene on screen, and it has started. A
    // run that is still waiting to start, or is covered by another scene, is left as it is. The
    // pause comes before the frame loop stops, so the run is already paused when frames resume.
    if (run && run == engine::Director::instance().getRunningScene() && run->isGameStarted()) run->setGamePause(true);
    engine::Director::instance().stopAnimation();
    GameSound::getInstance()->soundPause(true);
}

void AppDelegate::applicationWillEnterForeground() {
    // Coming back does not lift the pause set on the way out; only frames and sound restart here.
    engine::Director::instance().startAnimation();
    GameSound::getInstance()->soundPause(false);
    HTTPManager::getInstance()->UserState();
}
