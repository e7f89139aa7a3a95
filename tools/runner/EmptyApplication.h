#pragma once

#include "engine/app/Application.h"

namespace runner {

// The host's stand-in until the game's application object is wired in: an
// empty scene holding one layer, at the game's design size and frame rate.
class EmptyApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

} // namespace runner
