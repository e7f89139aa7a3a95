#pragma once

#include <iosfwd>

namespace engine {
class Application;
}

namespace runner {

struct HostOptions;

// One whole run of the desktop host: applies the options, launches the
// application, runs the frames, then the script (or prints the tree).
class Host {
public:
    // Exit status: 0 when all went well, 1 when launch failed or a command
    // answered an error, 2 when the script cannot be read. `in` is the script
    // source for "--script -".
    static int run(const HostOptions& options, engine::Application& app, std::istream& in, std::ostream& out);
};

} // namespace runner
