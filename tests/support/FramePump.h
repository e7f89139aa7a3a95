#pragma once

#include <chrono>
#include <functional>

namespace testsupport {

// Steps the director's frames until something another thread does has arrived.
class FramePump {
public:
    // Runs Director::mainLoop(dt) frames, with a short sleep between them,
    // until done() is true (checked before each frame) or the wall-clock
    // timeout passes. True when done() became true.
    static bool runUntil(const std::function<bool()>& done,
                         std::chrono::milliseconds timeout = std::chrono::seconds(5), double dt = 1.0 / 60);
};

} // namespace testsupport
