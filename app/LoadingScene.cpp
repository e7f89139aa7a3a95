/*
 * Builds the loading scene, whose init puts a mode 1 loading layer in it at once. A layer that
 * cannot be created is logged and init still succeeds, so the scene then comes up empty.
 */
#include "app/LoadingScene.h"

#include "app/LoadingLayer.h"
#include "engine/core/Log.h"

LoadingScene* LoadingScene::create() {
    auto* scene = new LoadingScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

LoadingScene* LoadingScene::createLoadingScene() { return create(); }

bool LoadingScene::init() {
    if (!engine::Scene::init()) return false;
    addloadinglayer();
    return true;
}

void LoadingScene::addloadinglayer() {
    LoadingLayer* layer = LoadingLayer::createLoadingLayer(1);
    if (!layer) {
        engine::log("LoadingScene: the loading layer could not be created");
        return;
    }
    addChild(layer, 2, 2);
}
