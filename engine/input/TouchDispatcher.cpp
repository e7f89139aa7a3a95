/*
 * Runs one touch from Began to Ended or Cancelled. Began offers it to the listeners in reverse
 * drawing order and collects those that claim it in claimed_; the later phases go to that list
 * alone, without ordering the scene again. Handlers may remove listeners, free nodes or cancel the
 * touch, so both loops work on copies, hold references and check the state again before each call.
 */
#include "engine/input/TouchDispatcher.h"

#include "engine/core/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

TouchListener* TouchListener::create() { return makeAutoreleased<TouchListener>(); }

void TouchDispatcher::addListener(TouchListener* listener, Node* node) { listeners_.add(listener, node); }

void TouchDispatcher::removeListener(TouchListener* listener) { listeners_.remove(listener); }

void TouchDispatcher::removeListenersFor(const Node* node) { listeners_.removeFor(node); }

bool TouchDispatcher::hasListeners(const Node* node) const { return listeners_.hasFor(node); }

namespace {

// Drawing order: negative-z children, the node, then the other children.
void drawOrder(Node* n, std::vector<Node*>& out) {
    const auto& kids = n->getChildren();
    size_t i = 0;
    // Stops at the first child whose z is not negative, so the children must be sorted by z. With
    // z values -1, 0 and 2 the order is -1, the node itself, 0, 2.
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) drawOrder(kids[i], out);
    out.push_back(n);
    for (; i < kids.size(); ++i) drawOrder(kids[i], out);
}

} // namespace

std::vector<TouchListener*> TouchDispatcher::orderedFor(Node* root) const {
    std::vector<Node*> nodes;
    drawOrder(root, nodes);
    std::unordered_map<const Node*, size_t> rank;
    for (size_t i = 0; i < nodes.size(); ++i) rank[nodes[i]] = i;
    std::vector<TouchListener*> out;
    listeners_.forEach([&](NodeListener* l) {
        // A listener whose node is not under root has no rank and is left out.
        if (!l->isRemoved() && rank.count(l->getNode())) out.push_back(static_cast<TouchListener*>(l));
    });
    // Last drawn first; listeners of one node in the order they were added.
    std::stable_sort(out.begin(), out.end(), [&](const TouchListener* a, const TouchListener* b) {
        return rank[a->getNode()] > rank[b->getNode()];
    });
    return out;
}

void TouchDispatcher::dispatch(TouchPhase phase, Vec2 point) {
    Director& director = Director::instance();
    if (phase == TouchPhase::Began) {
        if (active_) cancelActiveTouch();
        // enabled_ is read only here, so a touch claimed before input was switched off still gets
        // its moves and its end.
        if (!enabled_ || director.isInTransition()) return;
        Scene* scene = director.getRunningScene();
        if (!scene) return;
        touch_ = Touch();
        // A fresh id lets the loops notice that a handler has ended this touch and begun another.
        touch_.id_ = nextId_++;
        touch_.location_ = touch_.previous_ = touch_.start_ = point;
        active_ = true;
        const int id = touch_.id_;
        listeners_.beginWalk();
        std::vector<RefPtr<TouchListener>> order;
        for (TouchListener* l : orderedFor(scene)) order.emplace_back(l);
        for (auto& l : order) {
            // An earlier handler may have removed or hidden this one.
            if (l->isRemoved() || !l->isEnabled() || !l->onBegan) continue;
            Node* node = l->getNode();
            if (!node->isRunning() || !node->isVisibleInTree()) continue;
            RefPtr<Node> keep(node);
            const bool claims = l->onBegan(&touch_);
            // The handler may have cancelled this touch (a fade does): it goes no further.
            if (!active_ || touch_.id_ != id) break;
            if (claims) {
                // claimed_ owns this reference, separate from the list's own, so a listener
                // removed in mid-touch stays valid until the touch ends.
                l->retain();
                claimed_.push_back(l.get());
                if (l->isSwallowTouches()) break;
            }
        }
        listeners_.endWalk();
        return;
    }

    if (!active_) return;
    const int id = touch_.id_;
    // Moves on before the new point is stored, so getDelta covers just this step: from x 10 to x
    // 14 it gives 4.
    touch_.previous_ = touch_.location_;
    touch_.location_ = point;
    std::vector<TouchListener*> targets = claimed_;
    if (phase != TouchPhase::Moved) {
        // The references pass from claimed_ to targets. The touch is already over when the
        // handlers run, so a handler that calls cancelActiveTouch has no effect.
        claimed_.clear();
        active_ = false;
    } else {
        // After a move claimed_ keeps its references, so targets takes its own; a handler that
        // cancels the touch releases those of claimed_ while this loop still runs.
        for (TouchListener* l : targets) l->retain();
    }
    listeners_.beginWalk();
    for (TouchListener* l : targets) {
        // A moved handler that cancels the touch ends it for those after it too.
        const bool current = phase != TouchPhase::Moved || (active_ && touch_.id_ == id);
        if (current && !l->isRemoved()) {
            RefPtr<Node> keep(l->getNode());
            switch (phase) {
            case TouchPhase::Moved:
                if (l->onMoved) l->onMoved(&touch_);
                break;
            case TouchPhase::Ended:
                if (l->onEnded) l->onEnded(&touch_);
                break;
            case TouchPhase::Cancelled:
                if (l->onCancelled) l->onCancelled(&touch_);
                break;
            case TouchPhase::Began:
                break;
            }
        }
        // Done for skipped listeners too, since each entry of targets holds a reference.
        l->release();
    }
    listeners_.endWalk();
}

void TouchDispatcher::cancelActiveTouch() {
    if (!active_) return;
    // Reuses the last point, so handlers of the cancel see a delta of zero.
    dispatch(TouchPhase::Cancelled, touch_.location_);
}

void TouchDispatcher::reset() {
    // Drops the touch without calling onCancelled, unlike cancelActiveTouch.
    for (TouchListener* l : claimed_) l->release();
    claimed_.clear();
    active_ = false;
    listeners_.removeAll();
    enabled_ = true;
}

} // namespace engine
