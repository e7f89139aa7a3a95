#include "tools/runner/AppFactory.h"

#include "tools/runner/EmptyApplication.h"

namespace runner {

std::unique_ptr<engine::Application> makeApplication() { return std::make_unique<EmptyApplication>(); }

} // namespace runner
