#pragma once

#include "engine/app/Application.h"

// The game's application object: the engine's three lifecycle calls.
class AppDelegate : public engine::Application {
public:
    // 800 x 480 design points fitted to the width, no statistics, 1/60 s
    // frames, and the loading scene first. Always true.
    bool applicationDidFinishLaunching() override;
    // Pauses a running run as the player's pause would, stops the frame loop,
    // then pauses all sound.
    void applicationDidEnterBackground() override;
    // Restarts the frame loop, resumes all sound, then asks the game server for
    // the player's state again.
    void applicationWillEnterForeground() override;

    // Gives the run scene what it needs from the layers above it: the HUD, the
    // target card and the way back to the menus. Launching does it.
    static void registerRunScreens();
    // Gives the gift-pack offer what it reaches of the run's screens: the
    // fail screen and the tally it closes. Launching does it.
    static void registerPackageHooks();
    // Gives the menus the screens they open but do not build: the run scene,
    // the tutorial question, the entry strip and the after-fail
    // recommendation. Launching does it.
    static void registerMenuHooks();
    // Gives the collection screens the top bar they carry. Launching does it.
    static void registerCollectionHooks();
    // Gives the online screens the top bar, the recommendation, the message
    // dialog and the avatar dialog they open. Launching does it.
    static void registerOnlineHooks();
};
