#pragma once

#include "engine/core/Log.h"
#include "tools/runner/CommandTable.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace engine {
class Application;
}

namespace runner {

// Drives the director at a fixed frame step and answers script commands, one
// line in, one or more lines out. It captures the engine's log from its
// construction on, for the `log` command. While it lives, HTTP replies reach
// the game a fixed number of frames after their request, so that a run repeats.
class ScriptHost {
public:
    // The application is not owned and must outlive the host.
    explicit ScriptHost(engine::Application& app, double dt = 1.0 / 60);
    ~ScriptHost();
    ScriptHost(const ScriptHost&) = delete;
    ScriptHost& operator=(const ScriptHost&) = delete;

    // Frames from a request to its reply (1 or more; default 1).
    void setReplyFrames(uint64_t frames);

    // When on, every frame moves the engine clock on by dt (the --clock mode).
    void setAdvanceClock(bool on) { advanceClock_ = on; }

    // The application's launch call; false when it refuses to start.
    bool launch();
    // Runs n frames of dt, fewer when the director ends.
    void stepFrames(uint64_t n);

    // One script line; blank lines and comments answer nothing.
    Answer execute(const std::string& line);
    // Runs a whole script, writing answers to out, until its end, quit or the
    // director ending. True when no command answered an error.
    bool run(std::istream& in, std::ostream& out);
    // Convenience for tests: every answer line of a script given as text.
    Answer runText(const std::string& script);

    // A quit command was run or the director has ended.
    bool isFinished() const;
    void requestQuit() { quit_ = true; }

    uint64_t frames() const { return frames_; }
    double time() const { return static_cast<double>(frames_) * dt_; }
    double dt() const { return dt_; }
    int errorCount() const { return errors_; }
    engine::Application& application() { return app_; }
    // Log lines since the last call.
    std::vector<std::string> takeLog() { return log_.take(); }
    const CommandTable& commands() const { return commands_; }

    // "ok frame=<frames> time=<seconds>"
    std::string frameAnswer() const;

private:
    engine::Application& app_;
    double dt_;
    bool advanceClock_ = false;
    bool quit_ = false;
    bool endReported_ = false;
    uint64_t frames_ = 0;
    int errors_ = 0;
    engine::LogCapture log_;
    CommandTable commands_;
};

} // namespace runner
