#pragma once

#include "engine/scene/Scene.h"

#include <string>

// The loading screen, shown at launch and after every run that ends through
// it. It holds one LoadingLayer, which does the work and hands over to the hub.
class LoadingScene : public engine::Scene {
public:
    static LoadingScene* create();
    static LoadingScene* createLoadingScene();

    bool init() override;
    std::string getClassName() const override { return "LoadingScene"; }

    // Adds LoadingLayer::createLoadingLayer(1) at z-order 2, tag 2.
    void addloadinglayer();
};
