/*
 * Sets up the Director and runs a scene with a single empty layer, then stops and restarts the
 * animation as the application goes to the background and returns.
 */
#include "tools/runner/EmptyApplication.h"

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace runner {

bool EmptyApplication::applicationDidFinishLaunching() {
    engine::Director& director = engine::Director::instance();
    director.setDesignResolutionSize({800, 480});
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60);
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    // Both are checked before either is used; returning false reports to the caller that the
    // launch failed.
    if (!scene || !layer) {
        engine::log("EmptyApplication: could not create the first scene");
        return false;
    }
    scene->addChild(layer);
    director.runWithScene(scene);
    return true;
}

void EmptyApplication::applicationDidEnterBackground() { engine::Director::instance().stopAnimation(); }

void EmptyApplication::applicationWillEnterForeground() { engine::Director::instance().startAnimation(); }

} // namespace runner
