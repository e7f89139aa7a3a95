/*
 * Builds the game's AppDelegate and passes its ownership to the caller.
 */
#include "tools/runner/AppFactory.h"

#include "app/AppDelegate.h"

namespace runner {

std::unique_ptr<engine::Application> makeApplication() { return std::make_unique<AppDelegate>(); }

} // namespace runner
