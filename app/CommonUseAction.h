#pragma once

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"

#include <functional>

// The stock animations of the menus and dialogs. Each call sets the node's
// starting state at once and starts its actions on the node; the animation
// then plays in the engine's action system. A null node is skipped.
//
// Callbacks come in two forms: a target object with one of its member
// functions, or a function object. A target that is gone by then is not called.
class CommonUseAction {
public:
    using Callback = std::function<void()>;

    // Binds a target's member function; the call is dropped once the target is gone.
    template <class T, class M>
    static Callback bind(T* target, void (M::*member)()) {
        if (!target || !member) return {};
        engine::WeakRef<T> weak(target);
        return [weak, member]() {
            if (T* alive = weak.get()) {
                engine::RefPtr<T> keep(alive);
                (alive->*member)();
            }
        };
    }

    // Squash and stretch (eleven 0.1 s steps), then the callback.
    static void buttonTrembleAction(engine::Node* node, Callback callback);
    template <class T, class M>
    static void buttonTrembleAction(engine::Node* node, T* target, void (M::*member)()) {
        buttonTrembleAction(node, bind(target, member));
    }
    // The steps once, or forever with a 2 s pause after each round.
    static void buttonTrembleActionForever(engine::Node* node, bool forever);
    // The same about the scale `base`.
    static void buttonTrembleActionForever(engine::Node* node, bool forever, float base);

    // Pop-in from scale 0.1 and opacity 0 with a fade-in; the callback at 1.09 s.
    static void windowTrembleAction(engine::Node* node, Callback callback);
    template <class T, class M>
    static void windowTrembleAction(engine::Node* node, T* target, void (M::*member)()) {
        windowTrembleAction(node, bind(target, member));
    }
    // Pop-in from scale 0.1: false to 1.1 in 0.2 s and 1.0 in 0.15 s; true a
    // longer wobble with a 2 s pause, forever.
    static void windowTrembleActionForever(engine::Node* node, bool forever);
    // Swell, shrink and fade out; the callback 0.5 s after the start.
    static void closeWindowTrembleAction(engine::Node* node, Callback callback);
    template <class T, class M>
    static void closeWindowTrembleAction(engine::Node* node, T* target, void (M::*member)()) {
        closeWindowTrembleAction(node, bind(target, member));
    }

    // a, b, c slide in from 800 to the right, d, e, f from 800 to the left,
    // each fading in from 0.
    static void showWindowRadeAction(engine::Node* a, engine::Node* b = nullptr, engine::Node* c = nullptr,
                                     engine::Node* d = nullptr, engine::Node* e = nullptr,
                                     engine::Node* f = nullptr);
    // Moves nothing: runs the callback through an action on the runner.
    static void closeWindowRadeAction(engine::Node* a, engine::Node* b, engine::Node* c, engine::Node* d,
                                      engine::Node* e, engine::Node* f, engine::Node* runner, Callback callback);
    // From (visible width / 2, 800) to the centre of the visible area in 0.2 s.
    static void showWindowTopAction(engine::Node* node);
    // The node leaves 800 up in 0.2 s; the runner calls back after 0.3 s.
    static void closeWindowTopAction(engine::Node* node, engine::Node* runner, Callback callback);
    // Drops from the top with a 20-degree swing and bounces of 45, 25 and 15.
    static void showWindowTopTrembleAction(engine::Node* node);
    // From 800 to the left, 850 right in 0.24 s, 50 back in 0.12 s.
    static void showWindowHuiTan(engine::Node* node);
    // From 180 above, 200 down in 0.3 s, 20 up in 0.2 s.
    static void ShowWindowTopHuiTan(engine::Node* node);
    // From 400 below, up 400 in 0.4 s.
    static void ShowNodeBottom(engine::Node* node);
    // Leaves the node as it is.
    static void ShowWindowScale(engine::Node* node);

    // A tip sliding in 600 from the right, shown 3 s, then gone at once.
    static void TipTishi(engine::Node* node);
    // A hint: fades in over 0.075 s, holds 0.9 s, fades out over 0.72 s.
    static void UITishi(engine::Node* node);
    // An item gain: rises 150 in 0.3 s, fades out, drops back at once.
    static void PropaddAction(engine::Node* node);
    // Shown at once, then fades out over 0.5 s.
    static void downAction(engine::Node* node);
    // From scale 0 to 2.2 in 0.1 s, then 2.0 in 0.2 s.
    static void Scale(engine::Node* node);
    // A slow opacity shimmer (6 s a round), once or forever.
    static void buttonVagueAction(engine::Node* node, bool forever);
    // Two arrows pointing apart, fading as they move 30 out, forever.
    static void jiantoueffect(engine::Node* left, engine::Node* right);
    // A tutorial arrow bobbing 50 down and back, forever.
    static void jiantouAction(engine::Node* node);
    // A boss floating 20 up and back, forever.
    static void bossfudong(engine::Node* node);
    // An opacity pulse between 255 and 150, forever.
    static void RadeAction(engine::Node* node);
    // A full turn in 5 s, once or forever.
    static void Rotateeffect(engine::Node* node, bool forever);
};
