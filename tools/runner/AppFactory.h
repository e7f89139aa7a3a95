#pragma once

#include "engine/app/Application.h"

#include <memory>

namespace runner {

// The application object the desktop host runs.
std::unique_ptr<engine::Application> makeApplication();

} // namespace runner
