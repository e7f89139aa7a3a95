/*
 * Formats a line once, then passes it to stderr unless quiet and to the hook if set, all under one
 * mutex so lines from several threads do not mix. LogCapture puts itself in as the hook and
 * forwards to the one it replaced.
 */
#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {

namespace {
std::mutex logMutex;
LogHook hook;
bool quiet = false;
} // namespace

void log(const char* fmt, ...) {
    char buffer[4096];
    va_list args;
    va_start(args, fmt);
    int n = std::vsnprintf(buffer, sizeof buffer, fmt, args);
    va_end(args);
    // vsnprintf returns the full length even when it cut the text, so 5000 characters are limited
    // to the 4095 in the buffer.
    std::string line = n < 0 ? std::string() : std::string(buffer, std::min<size_t>(static_cast<size_t>(n), sizeof buffer - 1));
    std::lock_guard lock(logMutex);
    if (!quiet) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    if (hook) {
        // Runs with logMutex held, so a hook must not call log() or the setters.
        hook(line);
    }
}

void setLogHook(LogHook h) {
    std::lock_guard lock(logMutex);
    hook = std::move(h);
}

void setLogQuiet(bool q) {
    std::lock_guard lock(logMutex);
    quiet = q;
}

LogCapture::LogCapture() {
    std::lock_guard lock(logMutex);
    previous_ = hook;
    hook = [this](const std::string& line) {
        lines_.push_back(line);
        if (previous_) previous_(line);
    };
}

LogCapture::~LogCapture() {
    std::lock_guard lock(logMutex);
    // Puts back the hook found at construction, so nested captures must end in reverse order.
    hook = previous_;
}

bool LogCapture::contains(const std::string& text) const {
    std::lock_guard lock(logMutex);
    for (const auto& l : lines_) {
        if (l.find(text) != std::string::npos) return true;
    }
    return false;
}

std::vector<std::string> LogCapture::take() {
    std::lock_guard lock(logMutex);
    std::vector<std::string> out(lines_.begin() + static_cast<std::ptrdiff_t>(taken_), lines_.end());
    // Only the mark moves; taken lines stay in lines_, where contains() still finds them.
    taken_ = lines_.size();
    return out;
}

} // namespace engine
