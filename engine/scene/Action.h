#pragma once

#include "engine/core/Ref.h"

#include <cstddef>
#include <cstdint>
#include <new>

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
    // True when stepping and stopping the action run nothing but the engine's
    // own moves (plain moves, easings, sequences and endless repeats of them):
    // no callback, so nothing that could remove the node mid-step.
    virtual bool movesOnly() const { return false; }

    // The classes a composite steps (or, for a plain MoveBy, an easing places)
    // by a direct call rather than a virtual one: a repeat over a sequence of
    // eased moves then costs one virtual call.
    enum class StepKind : uint8_t { Virtual, Ease, Sequence, Move };
    StepKind getStepKind() const { return stepKind_; }

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // Actions come from a pool of their own: the actions of one tree, made one
    // after another, lie together, and a frame stepping thousands of trees
    // reads them in order.
    static void* operator new(std::size_t bytes);
    static void operator delete(void* p, std::size_t bytes) noexcept;
    // An over-aligned action takes the global heap.
    static void* operator new(std::size_t bytes, std::align_val_t align) { return ::operator new(bytes, align); }
    static void operator delete(void* p, std::size_t, std::align_val_t align) noexcept { ::operator delete(p, align); }

protected:
    // The flags first: they fill the space the reference count leaves.
    bool done_ = false;
    // Set by the constructor of a class whose step is final.
    StepKind stepKind_ = StepKind::Virtual;
    Node* target_ = nullptr;

private:
    friend class ActionManager;
    static constexpr uint32_t kNoSlot = UINT32_MAX;

    int tag_ = kInvalidTag;
    // The action's entry in the runner, kNoSlot while it is not run there.
    uint32_t slot_ = kNoSlot;
};

} // namespace engine
