// The desktop host: runs the game headless, driven by a script.
#include "engine/core/Log.h"
#include "tools/runner/AppFactory.h"
#include "tools/runner/Host.h"
#include "tools/runner/HostOptions.h"

#include <cstdio>
#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    runner::HostOptions options;
    std::string error;
    if (!runner::HostOptions::parse(args, options, error)) {
        engine::log("runner: %s", error.c_str());
        std::fputs(runner::HostOptions::usage().c_str(), stderr);
        return 2;
    }
    if (options.help) {
        std::fputs(runner::HostOptions::usage().c_str(), stdout);
        return 0;
    }
    std::unique_ptr<engine::Application> app = runner::makeApplication();
    int status = runner::Host::run(options, *app, std::cin, std::cout);
    // The application goes before static teardown, while the engine still stands.
    app.reset();
    return status;
}
