/*
 * Gives the render tests a common start and end: the engine's singletons are reset, and the asset
 * root points at a temporary folder that put() and png() fill. Tests then start a scene with
 * runScene() and advance it with frame().
 */
#pragma once

#include "engine/core/Log.h"
#include "engine/resource/FileUtils.h"
#include "engine/resource/SpriteFrameCache.h"
#include "engine/resource/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

// A fresh director and an asset folder of its own in the temp folder.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogQuiet(true);
        engine::Director::instance().reset();
        dir_ = testsupport::freshTempDir("render");
        engine::FileUtils::instance().setAssetRoot(dir_.string());
    }
    // The singletons outlive each test, so the caches and the asset root are put back here before
    // the folder is deleted.
    void TearDown() override {
        engine::Director::instance().reset();
        engine::SpriteFrameCache::instance().removeAll();
        engine::TextureCache::instance().removeAllTextures();
        engine::FileUtils::instance().setAssetRoot("assets");
        std::filesystem::remove_all(dir_);
    }
    void put(const std::string& rel, const std::string& text) {
        std::ofstream(dir_ / rel, std::ios::binary) << text;
    }
    // Defined in Sprite_test.cpp, so a test program that calls it must also link that file.
    void png(const std::string& rel, int w, int h);
    // A running scene to add nodes to.
    engine::Scene* runScene() {
        engine::Scene* s = engine::Scene::create();
        engine::Director::instance().runWithScene(s);
        return s;
    }
    // The step is fixed, so a test can turn frames into time: 30 frames are 0.5 s.
    static void frame() { engine::Director::instance().mainLoop(1.0 / 60); }
    std::filesystem::path dir_;
};
