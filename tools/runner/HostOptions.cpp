/*
 * Turns the argument list into a HostOptions value. Each option that takes a value has a setter in
 * one table, which parses the text, checks its range and stores it. The loop pairs each option
 * with the argument after it and stops at the first error. Results gather in a local object and
 * reach the caller only when the whole list was accepted.
 */
#include "tools/runner/HostOptions.h"

#include "tools/runner/NumberFormat.h"

#include <functional>
#include <map>

namespace runner {

namespace {

// A day of frames at 60 per second; more is surely a mistake.
constexpr uint64_t kMaxReplyFrames = 24 * 3600 * 60;

// Splits at the first x, so "800x480" gives 800 and 480. Both sides must be numbers from 1 to
// 100000, and out is written only after all checks have passed.
bool parseFrame(const std::string& text, engine::Size& out) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    uint64_t w = 0;
    uint64_t h = 0;
    if (!parseUnsigned(std::string_view(text).substr(0, x), w) ||
        !parseUnsigned(std::string_view(text).substr(x + 1), h)) {
        return false;
    }
    if (w == 0 || h == 0 || w > 100000 || h > 100000) return false;
    out = {static_cast<float>(w), static_cast<float>(h)};
    return true;
}

} // namespace

bool HostOptions::parse(const std::vector<std::string>& args, HostOptions& out, std::string& error) {
    HostOptions opts;
    using Setter = std::function<bool(const std::string&)>;
    // The setters hold opts by reference, which is fine because the map does not outlive this
    // call. A setter returning false makes the loop report a bad value.
    const std::map<std::string, Setter> withValue = {
        {"--assets", [&](const std::string& v) { opts.assetRoot = v; return !v.empty(); }},
        {"--save", [&](const std::string& v) { opts.writablePath = v; return !v.empty(); }},
        {"--frame", [&](const std::string& v) { return parseFrame(v, opts.frameSize); }},
        {"--seed", [&](const std::string& v) {
             uint64_t n = 0;
             if (!parseUnsigned(v, n)) return false;
             opts.seed = n;
             return true;
         }},
        {"--clock", [&](const std::string& v) {
             double t = 0;
             if (!parseDouble(v, t) || t < 0) return false;
             opts.clockEpoch = t;
             return true;
         }},
        {"--frames", [&](const std::string& v) {
             uint64_t n = 0;
             if (!parseUnsigned(v, n)) return false;
             opts.frames = n;
             return true;
         }},
        {"--reply-frames", [&](const std::string& v) {
             // Accepts 1 to 5184000, the limit worked out above.
             uint64_t n = 0;
             // A reply cannot come back in the frame its request went out in.
             if (!parseUnsigned(v, n) || n < 1 || n > kMaxReplyFrames) return false;
             opts.replyFrames = n;
             return true;
         }},
        {"--script", [&](const std::string& v) { opts.script = v; return !v.empty(); }},
        {"--dt", [&](const std::string& v) {
             double dt = 0;
             // Over a second per frame is surely a typo for milliseconds.
             if (!parseDouble(v, dt) || dt <= 0 || dt > 1) return false;
             opts.dt = dt;
             return true;
         }},
    };

    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Help takes no value and does not end the parse, so a later bad option still fails.
        if (arg == "--help" || arg == "-h") {
            opts.help = true;
            continue;
        }
        auto it = withValue.find(arg);
        if (it == withValue.end()) {
            error = "unknown option " + arg;
            return false;
        }
        if (i + 1 >= args.size()) {
            error = "missing value for " + arg;
            return false;
        }
        // Steps past the value so the loop does not read it as an option. Whatever follows is
        // taken as the value, even text starting with dashes: "--assets --save" sets the asset
        // root to "--save". An option given twice keeps the later value.
        const std::string& value = args[++i];
        if (!it->second(value)) {
            error = "bad value for " + arg + ": " + value;
            return false;
        }
    }
    // On failure out keeps what the caller had, and only error is set.
    out = opts;
    return true;
}

std::string HostOptions::usage() {
    return "usage: runner [--assets DIR] [--save DIR] [--frame WxH] [--seed N] [--clock EPOCH]\n"
           "              [--frames N] [--dt S] [--reply-frames N] [--script FILE|-]\n"
           "Runs the game headless at a fixed frame step; without a script it runs\n"
           "--frames frames (60) and prints the scene tree. Each HTTP reply reaches\n"
           "the game --reply-frames frames (1) after its request was sent.\n";
}

} // namespace runner
