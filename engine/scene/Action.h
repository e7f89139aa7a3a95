#pragma once

#include "engine/core/Ref.h"

#include <cstdint>

namespace engine {

class Node;

// Something that changes a node over time. An action is a step function: it
// takes the frame time, uses what it needs and returns the rest, so chains of
// actions never drift however the frames slice time.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // Binds to the node and resets the action to its beginning.
    virtual void startWithTarget(Node* target);
    // Advances by dt seconds and returns the part of dt not used (0 while running).
    virtual double step(double dt) = 0;
    // Not virtual: read after every step of every action. An endless action never sets done_.
    bool isDone() const { return done_; }
    // Called when the action ends or is stopped; the target is unbound.
    virtual void stop();
    // Total length in seconds (0 for instant actions, negative for endless ones).
    virtual double getDuration() const { return 0; }

    // The classes a composite steps by a direct call rather than the virtual
    // step: a repeat over a sequence of eased moves then costs one virtual call.
    enum class StepKind : uint8_t { Virtual, Ease, Sequence };
    StepKind getStepKind() const { return stepKind_; }

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;
    bool done_ = false;
    // Set by the constructor of a class whose step is final.
    StepKind stepKind_ = StepKind::Virtual;

private:
    int tag_ = kInvalidTag;
};

} // namespace engine
