#include "engine/input/TouchDispatcher.h"

#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

TouchListener* TouchListener::create() { return makeAutoreleased<TouchListener>(); }

void TouchDispatcher::addListener(TouchListener* listener, Node* node) {
    if (!listener || !node) {
        log("%s::addListener: null %s", "TouchDispatcher", listener ? "node" : "listener");
        return;
    }
    if (listener->node_) {
        log("%s::addListener: listener already belongs to a node", "TouchDispatcher");
        return;
    }
    listener->retain();
    listener->node_ = node;
    listener->removed_ = false;
    listeners_.push_back(listener);
}

void TouchDispatcher::removeListener(TouchListener* listener) {
    for (TouchListener* l : listeners_) {
        if (l == listener) l->removed_ = true;
    }
    compact();
}

void TouchDispatcher::removeListenersFor(const Node* node) {
    for (TouchListener* l : listeners_) {
        if (l->node_ == node) l->removed_ = true;
    }
    compact();
}

bool TouchDispatcher::hasListeners(const Node* node) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [&](const TouchListener* l) { return !l->removed_ && l->node_ == node; });
}

namespace {

// Drawing order: negative-z children, the node, then the other children.
void drawOrder(Node* n, std::vector<Node*>& out) {
    const auto& kids = n->getChildren();
    size_t i = 0;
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
    for (TouchListener* l : listeners_) {
        if (!l->removed_ && rank.count(l->node_)) out.push_back(l);
    }
    // Last drawn first; listeners of one node in the order they were added.
    std::stable_sort(out.begin(), out.end(), [&](const TouchListener* a, const TouchListener* b) {
        return rank[a->node_] > rank[b->node_];
    });
    return out;
}

void TouchDispatcher::dispatch(TouchPhase phase, Vec2 point) {
    Director& director = Director::instance();
    if (phase == TouchPhase::Began) {
        if (active_) cancelActiveTouch();
        if (!enabled_ || director.isInTransition()) return;
        Scene* scene = director.getRunningScene();
        if (!scene) return;
        touch_ = Touch();
        touch_.id_ = nextId_++;
        touch_.location_ = touch_.previous_ = touch_.start_ = point;
        active_ = true;
        const int id = touch_.id_;
        ++dispatching_;
        std::vector<RefPtr<TouchListener>> order;
        for (TouchListener* l : orderedFor(scene)) order.emplace_back(l);
        for (auto& l : order) {
            // An earlier handler may have removed or hidden this one.
            if (l->removed_ || !l->enabled_ || !l->onBegan) continue;
            Node* node = l->node_;
            if (!node->isRunning() || !node->isVisibleInTree()) continue;
            RefPtr<Node> keep(node);
            const bool claims = l->onBegan(&touch_);
            // The handler may have cancelled this touch (a fade does): it goes no further.
            if (!active_ || touch_.id_ != id) break;
            if (claims) {
                l->retain();
                claimed_.push_back(l.get());
                if (l->swallow_) break;
            }
        }
        --dispatching_;
        compact();
        return;
    }

    if (!active_) return;
    const int id = touch_.id_;
    touch_.previous_ = touch_.location_;
    touch_.location_ = point;
    std::vector<TouchListener*> targets = claimed_;
    if (phase != TouchPhase::Moved) {
        claimed_.clear();
        active_ = false;
    } else {
        for (TouchListener* l : targets) l->retain();
    }
    ++dispatching_;
    for (TouchListener* l : targets) {
        // A moved handler that cancels the touch ends it for those after it too.
        const bool current = phase != TouchPhase::Moved || (active_ && touch_.id_ == id);
        if (current && !l->removed_) {
            RefPtr<Node> keep(l->node_);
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
        l->release();
    }
    --dispatching_;
    compact();
}

void TouchDispatcher::cancelActiveTouch() {
    if (!active_) return;
    dispatch(TouchPhase::Cancelled, touch_.location_);
}

void TouchDispatcher::reset() {
    for (TouchListener* l : claimed_) l->release();
    claimed_.clear();
    active_ = false;
    for (TouchListener* l : listeners_) l->removed_ = true;
    compact();
    enabled_ = true;
}

void TouchDispatcher::compact() {
    if (dispatching_ > 0) return;
    std::vector<TouchListener*> dead;
    std::erase_if(listeners_, [&](TouchListener* l) {
        if (!l->removed_) return false;
        dead.push_back(l);
        return true;
    });
    for (TouchListener* l : dead) {
        l->node_ = nullptr;
        l->release();
    }
}

} // namespace engine
