/*
 * Scrolls by moving one inner panel beneath a clipping view; children given to the view go into
 * that panel. Its position runs from view size minus inner size, which shows the top and right
 * ends, up to 0, which shows the bottom and left ends. Touches on the view itself and those
 * intercepted from widgets inside both lead to handleDrag. Timed scrolls, the return after an
 * overdrag included, go through startAutoScroll, and a new drag stops one that is running.
 */
#include "engine/ui/ScrollView.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {
// Start and stop must use the same key.
const char* const kAutoScrollKey = "ScrollView.autoScroll";
} // namespace

ScrollView* ScrollView::create() {
    auto* s = new ScrollView();
    if (!s->init()) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

ScrollView::ScrollView() : inner_(RefPtr<Panel>::adopt(new Panel())) {
    setTouchEnabled(true);
    setClippingEnabled(true);
    // Made here rather than in init, so the container is there however the view was made.
    Node::addChild(inner_.get(), 0);
}

void ScrollView::setContentSize(const Size& size) {
    Panel::setContentSize(size);
    if (!inner_) return;
    // The container grows to fill the view but never drops below the requested size.
    const Size inner(std::max(requestedInnerSize_.width, size.width),
                     std::max(requestedInnerSize_.height, size.height));
    inner_->setContentSize(inner);
    // Returns to the top left: a 100 high view with a 300 high container puts it at y -200.
    inner_->setPosition(0, size.height - inner.height);
}

void ScrollView::setInnerContainerSize(const Size& size) {
    requestedInnerSize_ = size;
    const Size old = inner_->getContentSize();
    const Size inner(std::max(size.width, size_.width), std::max(size.height, size_.height));
    Vec2 p = inner_->getPosition();
    // Keeps the top edge in place, as y is measured from the bottom: growing from 300 to 400 at y
    // -50 gives -150, and the top stays at 250.
    p.y += old.height - inner.height;
    inner_->setContentSize(inner);
    inner_->setPosition(clampToBounds(p));
}

const Size& ScrollView::getInnerContainerSize() const { return inner_->getContentSize(); }

Vec2 ScrollView::getInnerContainerPosition() const { return inner_->getPosition(); }

void ScrollView::setInnerContainerPosition(Vec2 position) { inner_->setPosition(clampToBounds(position)); }

Vec2 ScrollView::minPosition() const {
    const Size& inner = inner_->getContentSize();
    // With the container at least as large as the view, both values are 0 or less, as the clamp's
    // lower bound requires.
    return {std::min(0.0f, size_.width - inner.width), std::min(0.0f, size_.height - inner.height)};
}

Vec2 ScrollView::clampToBounds(Vec2 p) const {
    const Vec2 lo = minPosition();
    return {std::clamp(p.x, lo.x, 0.0f), std::clamp(p.y, lo.y, 0.0f)};
}

// An axis not in use keeps its present position, apart from the final clamp.
Vec2 ScrollView::percentPosition(float vertical, float horizontal, bool useVertical, bool useHorizontal) const {
    const Vec2 lo = minPosition();
    Vec2 p = inner_->getPosition();
    // Vertical percent counts from the top, where y is lowest: with a minimum of -200, 0 gives
    // -200, 25 gives -150 and 100 gives 0. Horizontal percent starts at 0 and runs down to the
    // minimum.
    if (useVertical) p.y = lo.y - lo.y * vertical / 100.0f;
    if (useHorizontal) p.x = lo.x * horizontal / 100.0f;
    return clampToBounds(p);
}

void ScrollView::scrollToTop(float time, bool attenuated) { scrollToPercentVertical(0, time, attenuated); }
void ScrollView::scrollToBottom(float time, bool attenuated) { scrollToPercentVertical(100, time, attenuated); }
void ScrollView::scrollToLeft(float time, bool attenuated) { scrollToPercentHorizontal(0, time, attenuated); }
void ScrollView::scrollToRight(float time, bool attenuated) { scrollToPercentHorizontal(100, time, attenuated); }

void ScrollView::scrollToPercentVertical(float percent, float time, bool attenuated) {
    startAutoScroll(percentPosition(percent, 0, true, false), time, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float time, bool attenuated) {
    startAutoScroll(percentPosition(0, percent, false, true), time, attenuated);
}

void ScrollView::jumpToTop() { jumpToPercentVertical(0); }
void ScrollView::jumpToBottom() { jumpToPercentVertical(100); }
void ScrollView::jumpToLeft() { jumpToPercentHorizontal(0); }
void ScrollView::jumpToRight() { jumpToPercentHorizontal(100); }

void ScrollView::jumpToPercentVertical(float percent) {
    startAutoScroll(percentPosition(percent, 0, true, false), 0, false);
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    startAutoScroll(percentPosition(0, percent, false, true), 0, false);
}

void ScrollView::startAutoScroll(Vec2 target, float time, bool attenuated) {
    // Comes first even for a jump, or a running scroll would move the container away again on its
    // next step.
    stopAutoScroll();
    target = clampToBounds(target);
    if (time <= 0) {
        inner_->setPosition(target);
        return;
    }
    autoStart_ = inner_->getPosition();
    autoTarget_ = target;
    autoTime_ = time;
    autoElapsed_ = 0;
    autoAttenuated_ = attenuated;
    autoScrolling_ = true;
    schedule([this](float dt) { stepAutoScroll(dt); }, kAutoScrollKey);
}

void ScrollView::stopAutoScroll() {
    if (!autoScrolling_) return;
    autoScrolling_ = false;
    unschedule(kAutoScrollKey);
}

void ScrollView::stepAutoScroll(float dt) {
    autoElapsed_ += dt;
    // The last step sets the exact target, so rounding cannot leave the container slightly off.
    if (autoElapsed_ >= autoTime_ - Scheduler::kEpsilon) {
        inner_->setPosition(autoTarget_);
        stopAutoScroll();
        return;
    }
    double t = autoElapsed_ / autoTime_;
    // Eases out: half the time covers 1 - 0.5 cubed, or 0.875 of the way.
    if (autoAttenuated_) t = 1 - std::pow(1 - t, 3);
    const auto f = static_cast<float>(t);
    inner_->setPosition(autoStart_ + (autoTarget_ - autoStart_) * f);
}

void ScrollView::addChild(Node* child) { inner_->addChild(child); }
void ScrollView::addChild(Node* child, int z) { inner_->addChild(child, z); }
void ScrollView::addChild(Node* child, int z, int tag) { inner_->addChild(child, z, tag); }
void ScrollView::addChild(Node* child, int z, const std::string& name) { inner_->addChild(child, z, name); }

void ScrollView::removeChild(Node* child, bool cleanup) {
    // The container itself cannot be removed, since nearly every method here uses it.
    if (!child || child == inner_.get()) return;
    if (child->getParent() == inner_.get()) {
        inner_->removeChild(child, cleanup);
    } else {
        Panel::removeChild(child, cleanup);
    }
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) { inner_->removeAllChildrenWithCleanup(cleanup); }

void ScrollView::reorderChild(Node* child, int z) {
    if (child && child->getParent() == inner_.get()) {
        inner_->reorderChild(child, z);
    } else {
        Panel::reorderChild(child, z);
    }
}

Node* ScrollView::getChildByTag(int tag) const { return inner_->getChildByTag(tag); }
Node* ScrollView::getChildByName(const std::string& name) const { return inner_->getChildByName(name); }

void ScrollView::onExit() {
    // Leaving the scene ends the drag, so a later move is ignored until a new touch begins.
    dragTracking_ = false;
    dragging_ = false;
    Panel::onExit();
}

bool ScrollView::onTouchBegan(Touch* touch) {
    const bool claimed = Panel::onTouchBegan(touch);
    if (claimed && isTouchActive()) handleDrag(TouchEventType::Began, this, touch);
    return claimed;
}

void ScrollView::onTouchMoved(Touch* touch) {
    // Read before the base handler, which may end the touch, so the drag still hears this event.
    // Ended and cancelled touches follow the same order.
    const bool active = isTouchActive();
    Panel::onTouchMoved(touch);
    if (active) handleDrag(TouchEventType::Moved, this, touch);
}

void ScrollView::onTouchEnded(Touch* touch) {
    const bool active = isTouchActive();
    Panel::onTouchEnded(touch);
    if (active) handleDrag(TouchEventType::Ended, this, touch);
}

void ScrollView::onTouchCancelled(Touch* touch) {
    const bool active = isTouchActive();
    Panel::onTouchCancelled(touch);
    if (active) handleDrag(TouchEventType::Cancelled, this, touch);
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    // Lets a drag that starts on a widget inside scroll the view; the sender is remembered so its
    // touch can be cancelled.
    if (isTouchEnabled()) handleDrag(type, sender, touch);
    Panel::interceptTouchEvent(type, sender, touch);
}

void ScrollView::handleDrag(TouchEventType type, Widget* sender, Touch* touch) {
    switch (type) {
    case TouchEventType::Began:
        stopAutoScroll();
        dragTracking_ = true;
        dragging_ = false;
        dragStartTouch_ = touch->getLocation();
        dragStartInner_ = inner_->getPosition();
        dragSender_ = sender;
        return;
    case TouchEventType::Moved: {
        if (!dragTracking_) return;
        Vec2 d = touch->getLocation() - dragStartTouch_;
        if (direction_ == ScrollDirection::Vertical) d.x = 0;
        if (direction_ == ScrollDirection::Horizontal) d.y = 0;
        if (!dragging_) {
            // Small movements stay a tap, and movement across the scroll direction does not count,
            // as it was zeroed above.
            if (d.length() <= kDragThreshold) return;
            dragging_ = true;
            Widget* held = dragSender_.get();
            // Once scrolling starts, the widget under the finger gives up its touch, so its
            // release does not act as a tap. The view must not cancel itself.
            if (held && held != this) held->cancelTouch();
        }
        // Measured from the start of the drag and not from the last move, so the halving below
        // does not build up.
        const Vec2 raw = dragStartInner_ + d;
        const Vec2 lo = minPosition();
        // Past an edge the container follows at half speed: with a minimum of -200, a raw 40
        // becomes 20 and -240 becomes -220. Without bounce it stops at the edge.
        auto follow = [this](float v, float min) {
            if (!bounce_) return std::clamp(v, min, 0.0f);
            if (v > 0) return v * 0.5f;
            if (v < min) return min + (v - min) * 0.5f;
            return v;
        };
        inner_->setPosition(follow(raw.x, lo.x), follow(raw.y, lo.y));
        return;
    }
    case TouchEventType::Ended:
    case TouchEventType::Cancelled: {
        if (!dragTracking_) return;
        dragTracking_ = false;
        dragging_ = false;
        const Vec2 p = inner_->getPosition();
        const Vec2 inside = clampToBounds(p);
        // Also covers a touch that halted a return midway: releasing it without a move starts the
        // return again.
        if (!(inside == p)) startAutoScroll(inside, kBounceBackTime, true);
        return;
    }
    }
}

} // namespace engine::ui
