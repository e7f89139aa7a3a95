/*
 * Moves a callable into the main queue; an empty one is logged and dropped before it gets there.
 */
#include "engine/platform/NativeCalls.h"

#include "engine/core/Log.h"
#include "engine/core/MainQueue.h"

namespace engine {

void NativeCalls::post(std::function<void()> call) {
    if (!call) {
        log("NativeCalls: ignoring an empty call");
        return;
    }
    MainQueue::instance().post(std::move(call));
}

} // namespace engine
