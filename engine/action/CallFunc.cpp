#include "engine/action/CallFunc.h"

#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> fn) {
    if (!fn) {
        log("CallFunc::create: empty function");
        return nullptr;
    }
    auto* a = new CallFunc();
    a->fn_ = std::move(fn);
    a->autorelease();
    return a;
}

void CallFunc::update(float /*t*/) {
    if (!target_) return;
    // Held for the call: the function may drop the last other reference to this action.
    RefPtr<CallFunc> keep(this);
    fn_();
}

} // namespace engine
