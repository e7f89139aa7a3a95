/*
 * Turns script lines into handler calls and moves the director on frame by frame. The constructor
 * fills the command table; execute finds a line's handler there, lets it write the answer, then
 * counts the error lines. run feeds execute from a stream, and runText wraps run for scripts held
 * in a string. The director, the loaders and the HTTP client are shared instances, so what the
 * host sets on them reaches beyond the host itself.
 */
#include "tools/runner/ScriptHost.h"

#include "engine/app/Application.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Clock.h"
#include "engine/network/HttpClient.h"
#include "engine/resource/TextureCache.h"
#include "engine/scene/Director.h"
#include "tools/runner/NumberFormat.h"

#include <istream>
#include <ostream>
#include <sstream>

namespace runner {

ScriptHost::ScriptHost(engine::Application& app, double dt) : app_(app), dt_(dt) {
    addFrameCommands(commands_);
    addInputCommands(commands_);
    addSceneCommands(commands_);
    addLogCommands(commands_);
    addSettingsCommands(commands_);
    addSoundCommands(commands_);
    addRequestCommands(commands_);
    addTextFieldCommands(commands_);
    addRunCommands(commands_);
    addInspectCommands(commands_);
    engine::HttpClient::instance().setDeterministicDelivery(true, 1);
}

// The delivery mode lives in the shared client, not in the host, so it has to be switched off here
// or it would outlast the host.
ScriptHost::~ScriptHost() { engine::HttpClient::instance().setDeterministicDelivery(false); }

void ScriptHost::setReplyFrames(uint64_t frames) { engine::HttpClient::instance().setDeterministicDelivery(true, frames); }

bool ScriptHost::launch() { return app_.applicationDidFinishLaunching(); }

// The end is tested before each frame, so the frame in which the director ends is still counted in
// frames_ and the ones after it are not run.
void ScriptHost::stepFrames(uint64_t n) {
    engine::Director& director = engine::Director::instance();
    for (uint64_t i = 0; i < n && !director.isEnded(); ++i) {
        // Headless frames take no time, so the loaders get the time a frame
        // would give them: what was started before a frame completes in it,
        // and every run of a script is the same.
        engine::ArmatureDataManager::instance().waitForAsync();
        engine::TextureCache::instance().waitForAsync();
        // Likewise the replies due in this frame, whatever the network's pace.
        engine::HttpClient::instance().beginFrame();
        director.mainLoop(dt_);
        ++frames_;
        // Real time goes on while the director is stopped in the background.
        if (advanceClock_) engine::Clock::advance(dt_);
    }
}

bool ScriptHost::isFinished() const { return quit_ || engine::Director::instance().isEnded(); }

std::string ScriptHost::frameAnswer() const {
    return "ok frame=" + std::to_string(frames_) + " time=" + formatNumber(time());
}

Answer ScriptHost::execute(const std::string& line) {
    CommandLine cmd(line);
    Answer out;
    // Returning here skips the "ok" fallback below, which is what keeps blank lines and comments
    // silent.
    if (cmd.name().empty() || cmd.name().front() == '#') return out;
    if (const CommandHandler* handler = commands_.find(cmd.name())) {
        (*handler)(*this, cmd, out);
    } else {
        out.push_back("error: unknown command " + cmd.name());
    }
    if (out.empty()) out.push_back("ok");
    for (const std::string& l : out) {
        // Counting goes by answer line, not by command: a handler that writes two "error:" lines
        // adds 2.
        if (l.rfind("error:", 0) == 0) ++errors_;
    }
    // The end is reported once, on the first command that finds the director ended, and not after
    // a quit. substr(3) cuts the leading "ok ", so "ok frame=120 time=2" is sent as "ended
    // frame=120 time=2".
    if (!quit_ && !endReported_ && engine::Director::instance().isEnded()) {
        endReported_ = true;
        out.push_back("ended " + frameAnswer().substr(3));
    }
    return out;
}

bool ScriptHost::run(std::istream& in, std::ostream& out) {
    int before = errors_;
    std::string line;
    while (!isFinished() && std::getline(in, line)) {
        for (const std::string& answer : execute(line)) out << answer << '\n';
        out.flush();
    }
    // errors_ runs on over the host's whole life, so only errors added since the start of this
    // script decide the result.
    return errors_ == before;
}

Answer ScriptHost::runText(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    run(in, out);
    Answer lines;
    std::istringstream back(out.str());
    for (std::string l; std::getline(back, l);) lines.push_back(l);
    return lines;
}

} // namespace runner
