#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/core/RefVector.h"

#include <vector>

namespace engine {

// Runs actions side by side, each given the same frame time. Done when the
// longest child is, handing back what that child left over.
class Spawn : public ActionInterval {
public:
    // Null (and one log line) when an action is null. An empty list is done at once.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }

    void startWithTarget(Node* target) override;
    double step(double dt) override;
    void update(float t) override;
    void stop() override;

    size_t getActionCount() const { return actions_.size(); }

private:
    void stopChildren();

    RefVector<FiniteTimeAction> actions_;
    std::vector<char> running_;
};

} // namespace engine
