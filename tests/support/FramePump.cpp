/*
 * Steps frames on the calling thread while it polls a condition; the condition is tested before
 * the deadline, so one that already holds succeeds even with a zero timeout.
 */
#include "tests/support/FramePump.h"

#include "engine/scene/Director.h"

#include <thread>

namespace testsupport {

bool FramePump::runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout, double dt) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        engine::Director::instance().mainLoop(dt);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace testsupport
