#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

// Hides and shows the target `times` times over its duration: each blink is
// hidden for its first half and shown for the second. The visibility the
// node had at the start comes back when the blink ends or is stopped.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int times);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    int times_ = 0;
    bool originalVisible_ = true;
};

} // namespace engine
