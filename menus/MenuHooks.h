#pragma once

#include <functional>

namespace engine {
class Node;
class Scene;
} // namespace engine

// The screens the menus open but do not build themselves: the run scene, the
// tutorial question of the run's dialogs, the after-fail recommendation, the
// entry strip, the rest of the title's start-up pop-up chain and the dialogs of
// the title's side menu. Whoever builds
// one sets its hook once; a hook that is not set opens nothing, with one log
// line, so a missing screen never takes the menus down.
class MenuHooks {
public:
    // A new run scene (the competition run of the message dialog).
    static std::function<engine::Scene*()> createRunScene;
    // The tutorial question of the level map's first level.
    static std::function<engine::Node*()> createTeachTip;
    // The after-fail recommendation of a kind.
    static std::function<engine::Node*(int kind)> createRecommend;
    // The entry strip to the collection screens of a mode (2 on the level map).
    static std::function<engine::Node*(int mode)> createEntryStrip;
    // The start-up chain from its announcement step, or from its competition
    // reward step, adding its next dialog to parent.
    static std::function<void(engine::Node* parent)> chainFromAnnouncement;
    static std::function<void(engine::Node* parent)> chainFromCompetitionReward;
    // The dialogs of the title's side menu: settings, about, help and the
    // season awards.
    static std::function<engine::Node*()> createSettingLayer;
    static std::function<engine::Node*()> createAboutLayer;
    static std::function<engine::Node*()> createHelpLayer;
    static std::function<engine::Node*()> createSeasonAwardLayer;

    // Purges the engine's cached data and replaces the running scene, without
    // a transition, by a new run scene. False when there is none to start.
    static bool startRun();
    // Adds what a creation hook made to parent; false when nothing was made.
    static bool addTo(engine::Node* parent, engine::Node* child, int z, int tag, const char* what);
    // Every hook back to unset.
    static void reset();
};
