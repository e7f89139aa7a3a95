/*
 * Holds the replaceable functions through which the menus reach screens built elsewhere, together
 * with the helpers that use their results. An unset hook is an empty std::function and must be
 * tested before the call, since calling one throws std::bad_function_call. startRun makes that
 * test itself, while callers of addTo make it and pass null for a missing screen.
 */
#include "menus/MenuHooks.h"

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

std::function<engine::Scene*()> MenuHooks::createRunScene;
std::function<engine::Node*()> MenuHooks::createTeachTip;
std::function<engine::Node*(int)> MenuHooks::createRecommend;
std::function<engine::Node*(int)> MenuHooks::createEntryStrip;
std::function<void(engine::Node*)> MenuHooks::chainFromAnnouncement;
std::function<void(engine::Node*)> MenuHooks::chainFromCompetitionReward;
std::function<engine::Node*()> MenuHooks::createSettingLayer;
std::function<engine::Node*()> MenuHooks::createAboutLayer;
std::function<engine::Node*()> MenuHooks::createHelpLayer;
std::function<engine::Node*()> MenuHooks::createSeasonAwardLayer;

bool MenuHooks::startRun() {
    // An unset hook and a hook that returns null end the same way: one log line, with the current
    // scene left running.
    engine::Scene* run = createRunScene ? createRunScene() : nullptr;
    if (!run) {
        engine::log("MenuHooks: no run scene to start");
        return false;
    }
    engine::Director& director = engine::Director::instance();
    director.purgeCachedData();
    director.replaceScene(run);
    return true;
}

bool MenuHooks::addTo(engine::Node* parent, engine::Node* child, int z, int tag, const char* what) {
    if (!parent || !child) {
        engine::log("MenuHooks: the %s could not be opened", what);
        return false;
    }
    parent->addChild(child, z, tag);
    return true;
}

// A hook added to the class must be cleared here too, or it outlives the reset.
void MenuHooks::reset() {
    createRunScene = nullptr;
    createTeachTip = nullptr;
    createRecommend = nullptr;
    createEntryStrip = nullptr;
    chainFromAnnouncement = nullptr;
    chainFromCompetitionReward = nullptr;
    createSettingLayer = nullptr;
    createAboutLayer = nullptr;
    createHelpLayer = nullptr;
    createSeasonAwardLayer = nullptr;
}
