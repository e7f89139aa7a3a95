#pragma once

namespace engine {

// The game's application object; the host creates one and calls these three.
class Application {
public:
    virtual ~Application() = default;
    // Sets up the director and runs the first scene; false stops the host.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

} // namespace engine
