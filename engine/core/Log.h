#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// printf-style log to stderr. Outside text always goes in as an argument.
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Every logged line also goes to the hook, when one is set (tests, the host).
using LogHook = std::function<void(const std::string& line)>;
void setLogHook(LogHook hook);
// Silences stderr (the hook still sees every line).
void setLogQuiet(bool quiet);

// Collects the lines logged while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& text) const;
    // Lines logged since the last take.
    std::vector<std::string> take();

private:
    std::vector<std::string> lines_;
    size_t taken_ = 0;
    LogHook previous_;
};

} // namespace engine
