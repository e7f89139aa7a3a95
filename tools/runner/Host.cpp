/*
 * Takes a run from options to exit status. The script source is opened first, then the options are
 * applied to the engine's shared objects, and a ScriptHost launches the application and steps it.
 * Scenes are torn down while that host still exists, and the clock is put back last.
 */
#include "tools/runner/Host.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resource/FileUtils.h"
#include "engine/scene/Director.h"
#include "tools/runner/HostOptions.h"
#include "tools/runner/ScriptHost.h"

#include <fstream>
#include <istream>
#include <ostream>

namespace runner {

namespace {

// Empty paths and unset options leave the engine's current values alone. This has to come before
// launch, so that the application starts with the chosen paths, seed and clock.
void applyOptions(const HostOptions& options) {
    if (!options.assetRoot.empty()) engine::FileUtils::instance().setAssetRoot(options.assetRoot);
    if (!options.writablePath.empty()) engine::FileUtils::instance().setWritablePath(options.writablePath);
    engine::Director::instance().setFrameSize(options.frameSize);
    if (options.seed) engine::Random::seed(*options.seed);
    if (options.clockEpoch) engine::Clock::setFixed(*options.clockEpoch);
}

} // namespace

int Host::run(const HostOptions& options, engine::Application& app, std::istream& in, std::ostream& out) {
    std::ifstream file;
    std::istream* script = nullptr;
    if (options.script == "-") {
        script = &in;
    } else if (!options.script.empty()) {
        file.open(options.script);
        // Checked before the options are applied, so an unreadable script returns 2 with the
        // engine untouched.
        if (!file) {
            engine::log("runner: cannot read script %s", options.script.c_str());
            return 2;
        }
        script = &file;
    }

    applyOptions(options);
    int status = 0;
    {
        // The block ends the host's life before the clock returns to system time.
        ScriptHost host(app, options.dt);
        // Only a fixed clock has to be moved along by the host; system time runs by itself.
        host.setAdvanceClock(options.clockEpoch.has_value());
        host.setReplyFrames(options.replyFrames);
        // A failed launch does not return early, because the cleanup below must still run.
        if (!host.launch()) {
            out << "error: the application did not launch\n";
            status = 1;
        } else {
            host.stepFrames(options.framesAfterLaunch());
            if (script) {
                if (!host.run(*script, out)) status = 1;
            } else {
                for (const std::string& line : host.execute("tree")) out << line << '\n';
            }
        }
        out.flush();
        engine::Director::instance().end();
        // end() leaves the scenes to the pool; no frame follows to drain it.
        engine::AutoreleasePool::instance().drain();
    }
    if (options.clockEpoch) engine::Clock::useSystem();
    return status;
}

} // namespace runner
