#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/core/RefPtr.h"

namespace engine {

// The base of the easing wrappers: runs over the inner action's duration and
// places it at eased progress. Subclasses supply only the curve.
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    // False (and one log line naming the wrapper) when the action is null.
    bool initWithAction(ActionInterval* action, const char* wrapper);
    virtual float ease(float t) const = 0;

    RefPtr<ActionInterval> inner_;
};

} // namespace engine
