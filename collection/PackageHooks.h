#pragma once

#include <functional>

namespace engine {
class Node;
}

// What the gift-pack offer asks of the run's screens, which sit above the
// collection: the fail screen, the competition tally, the HUD and the run
// scene. The application registers them at launch; tests set fakes. An unset
// hook is skipped with one log line, and the offer still closes.
struct PackageHooks {
    // Closes the fail screen that holds the offer (it counts a fail of the level).
    std::function<void(engine::Node* failLayer)> removeFailLayer;
    // Closes the competition tally that holds the offer.
    std::function<void(engine::Node* tally)> removeAccountLayer;
    // The HUD's outcome of its quick-sprint offer: true resumes the run with the
    // paid sprint, false without one.
    std::function<void(bool bought)> buySuccess;
    // The run scene: revive the hero where the run stands, or end the run.
    std::function<void()> reliveContinueGame;
    std::function<void()> overScene;

    static void set(PackageHooks hooks);
    static const PackageHooks& get();
};
