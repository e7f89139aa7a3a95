#include "app/AppDelegate.h"

#include "app/GameSound.h"
#include "app/LoadingScene.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "online/HTTPManager.h"

bool AppDelegate::applicationDidFinishLaunching() {
    // The host owns the window and has set the frame size already; the
    // director fits the design width to it.
    engine::Director& director = engine::Director::instance();
    director.setDesignResolutionSize({800, 480});
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60);
    LoadingScene* scene = LoadingScene::createLoadingScene();
    if (!scene) {
        engine::log("AppDelegate: the loading scene could not be created");
        return false;
    }
    director.runWithScene(scene);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::instance().stopAnimation();
    GameSound::getInstance()->soundPause(true);
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::instance().startAnimation();
    GameSound::getInstance()->soundPause(false);
    HTTPManager::getInstance()->UserState();
}
