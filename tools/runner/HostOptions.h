#pragma once

#include "engine/core/Geometry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace runner {

// The desktop host's command line.
struct HostOptions {
    std::string assetRoot;     // --assets DIR; empty keeps the engine's default
    std::string writablePath;  // --save DIR; empty keeps the engine's default
    engine::Size frameSize{800, 480};  // --frame WxH
    std::optional<uint64_t> seed;      // --seed N
    std::optional<double> clockEpoch;  // --clock EPOCH: fixed clock, advanced by dt each frame
    std::optional<uint64_t> frames;    // --frames N; 60 without a script, 0 with one
    std::string script;                // --script FILE, or "-" for standard input
    double dt = 1.0 / 60;              // --dt S
    uint64_t replyFrames = 1;          // --reply-frames N: frames from a request to its reply
    bool help = false;                 // --help

    // Frames to run after launch when --frames is not given.
    uint64_t framesAfterLaunch() const { return frames ? *frames : (script.empty() ? 60 : 0); }

    // Reads the arguments after the program name. On a bad option or value it
    // returns false and says why in `error` (one line).
    static bool parse(const std::vector<std::string>& args, HostOptions& out, std::string& error);
    static std::string usage();
};

} // namespace runner
