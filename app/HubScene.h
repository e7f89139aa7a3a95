#pragma once

#include "engine/scene/Scene.h"

// The hub scene as the layers below it see it: the profile's hubScene points
// here, so the profile and the screens can ask for the next view, add pop-ups
// and remove their own layer by tag without including the hub, which sits on
// top of them. StartSceneNEW is the one implementation.
class HubScene : public engine::Scene {
public:
    // Adds the layer of one view (HubView); unknown numbers add nothing.
    virtual void ShowView(int view) = 0;
};
