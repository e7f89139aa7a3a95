// frames, seconds, background, foreground, quit: time and the application's lifecycle.
#include "engine/app/Application.h"
#include "tools/runner/CommandTable.h"
#include "tools/runner/NumberFormat.h"
#include "tools/runner/ScriptHost.h"

#include <cmath>

namespace runner {

// Registers the commands that move time forward or drive the application's lifecycle. Both time
// commands end in stepFrames(), so a duration is first turned into a number of frames. A bad
// argument gives an error line and steps nothing.
void addFrameCommands(CommandTable& table) {
    table.add("frames", [](ScriptHost& host, const CommandLine& cmd, Answer& out) {
        uint64_t n = 0;
        if (cmd.argCount() != 1 || !parseUnsigned(cmd.arg(0), n)) {
            out.push_back("error: frames needs a count of frames");
            return;
        }
        host.stepFrames(n);
        out.push_back(host.frameAnswer());
    });
    table.add("seconds", [](ScriptHost& host, const CommandLine& cmd, Answer& out) {
        double s = 0;
        if (cmd.argCount() != 1 || !parseDouble(cmd.arg(0), s) || s < 0) {
            out.push_back("error: seconds needs a duration in seconds");
            return;
        }
        // Rounds to the nearest whole frame. With a step of 1/60, 0.5 seconds is 30 frames, 0.01
        // is 0.6 and becomes 1, and 0.005 is 0.3 and becomes none.
        host.stepFrames(static_cast<uint64_t>(std::llround(s / host.dt())));
        out.push_back(host.frameAnswer());
    });
    table.add("background", [](ScriptHost& host, const CommandLine&, Answer& out) {
        host.application().applicationDidEnterBackground();
        out.push_back("ok background");
    });
    table.add("foreground", [](ScriptHost& host, const CommandLine&, Answer& out) {
        host.application().applicationWillEnterForeground();
        out.push_back("ok foreground");
    });
    table.add("quit", [](ScriptHost& host, const CommandLine&, Answer& out) {
        // This only asks the host to quit; the handler goes on to write its answer.
        host.requestQuit();
        out.push_back("ok quit");
    });
}

} // namespace runner
