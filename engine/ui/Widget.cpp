/*
 * Turns dispatcher touches into a widget's Began, Moved, Ended and Cancelled events and its
 * pressed look. onEnter registers a listener whose calls reach the onTouch methods; each phase
 * goes first to the widget above through propagateToParent, then to the widget's own handler. Two
 * flags steer this: tracking_ means the touch was claimed and is still passed up, reporting_ that
 * the widget still sends its own events. An ancestor can clear reporting_ with cancelTouch during
 * the upward pass, so the flag is read after it.
 */
#include "engine/ui/Widget.h"

#include "engine/core/Log.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/resource/FileUtils.h"
#include "engine/resource/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine::ui {

Widget* Widget::create() {
    auto* w = new Widget();
    if (!w->init()) {
        delete w;
        return nullptr;
    }
    w->autorelease();
    return w;
}

Widget::Widget() { anchor_ = {0.5f, 0.5f}; }

Widget::~Widget() {
    // The listener's lambdas hold a bare this, so it has to leave the dispatcher before the widget
    // is gone.
    if (listener_) Director::instance().getTouchDispatcher().removeListener(listener_.get());
}

void Widget::onEnter() {
    Node::onEnter();
    // The listener lives while the widget is in the running tree; leaving drops it.
    if (!listener_) {
        TouchListener* l = TouchListener::create();
        l->setSwallowTouches(true);
        l->onBegan = [this](Touch* t) { return onTouchBegan(t); };
        l->onMoved = [this](Touch* t) { onTouchMoved(t); };
        l->onEnded = [this](Touch* t) { onTouchEnded(t); };
        l->onCancelled = [this](Touch* t) { onTouchCancelled(t); };
        Director::instance().getTouchDispatcher().addListener(l, this);
        listener_ = l;
    }
}

void Widget::onExit() {
    if (listener_) {
        Director::instance().getTouchDispatcher().removeListener(listener_.get());
        listener_.reset();
    }
    tracking_ = false;
    reporting_ = false;
    setHighlighted(false);
    Node::onExit();
}

void Widget::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    if (!enabled) releaseTouch();
}

void Widget::setBright(bool bright) {
    if (bright_ == bright) return;
    bright_ = bright;
    onPressStateChanged();
}

void Widget::setPressedActionEnabled(bool enabled) {
    // Switching the zoom off mid-press restores the scale here, since setHighlighted skips its
    // restore once pressedAction_ is false.
    if (!enabled && zoomed_) {
        setScale(zoomBaseX_, zoomBaseY_);
        zoomed_ = false;
    }
    pressedAction_ = enabled;
}

bool Widget::hitTest(Vec2 worldPoint) const {
    AffineTransform t = nodeToWorldTransform();
    // A widget scaled to nothing covers no point.
    if (t.a * t.d - t.b * t.c == 0) return false;
    // Working in local space lets one upright rectangle serve for rotated and scaled widgets.
    Vec2 local = t.inverse().apply(worldPoint);
    return Rect(0, 0, size_.width, size_.height).containsPoint(local);
}

bool Widget::isClippingParentContainsPoint(Vec2 worldPoint) const {
    for (Node* p = parent_; p; p = p->getParent()) {
        auto* w = dynamic_cast<Widget*>(p);
        if (w && w->clipsTouches() && !w->hitTest(worldPoint)) return false;
    }
    return true;
}

Widget* Widget::getParentWidget() const {
    for (Node* p = parent_; p; p = p->getParent()) {
        if (auto* w = dynamic_cast<Widget*>(p)) return w;
    }
    return nullptr;
}

void Widget::cancelTouch() {
    if (!reporting_) return;
    RefPtr<Widget> keep(this);
    // Cleared before the event, so a handler that calls cancelTouch again gets no second
    // Cancelled; tracking_ stays set, so later moves still go up.
    reporting_ = false;
    setHighlighted(false);
    fireTouchEvent(TouchEventType::Cancelled);
}

void Widget::releaseTouch() {
    tracking_ = false;
    reporting_ = false;
    setHighlighted(false);
}

bool Widget::onTouchBegan(Touch* touch) {
    tracking_ = false;
    reporting_ = false;
    if (!touchEnabled_ || !isVisibleInTree()) return false;
    // A disabled ancestor widget blocks new touches for its whole subtree.
    for (const Widget* w = this; w; w = w->getParentWidget()) {
        if (!w->enabled_) return false;
    }
    const Vec2 p = touch->getLocation();
    if (!hitTest(p) || !isClippingParentContainsPoint(p)) return false;
    RefPtr<Widget> keep(this);
    touchBegan_ = touchMoved_ = p;
    tracking_ = true;
    reporting_ = true;
    setHighlighted(true);
    propagateToParent(TouchEventType::Began, touch);
    if (reporting_) fireTouchEvent(TouchEventType::Began);
    // The touch stays claimed even if an ancestor took over during Began, because the later phases
    // must still arrive to be passed up.
    return true;
}

void Widget::onTouchMoved(Touch* touch) {
    if (!tracking_) return;
    RefPtr<Widget> keep(this);
    const Vec2 p = touch->getLocation();
    touchMoved_ = p;
    if (reporting_) setHighlighted(hitTest(p) && isClippingParentContainsPoint(p));
    propagateToParent(TouchEventType::Moved, touch);
    // The move may have passed the touch to a scroll view above.
    if (reporting_) fireTouchEvent(TouchEventType::Moved);
}

void Widget::onTouchEnded(Touch* touch) {
    if (!tracking_) return;
    RefPtr<Widget> keep(this);
    const Vec2 p = touch->getLocation();
    touchEnded_ = p;
    propagateToParent(TouchEventType::Ended, touch);
    // Both values are taken before releaseTouch, which clears reporting_ and undoes the pressed
    // zoom. A widget 100 wide at scale 1 with a centred anchor reaches 55 from its centre while
    // zoomed, so a release at 52 counts as inside.
    const bool report = reporting_;
    const bool inside = hitTest(p) && isClippingParentContainsPoint(p);
    releaseTouch();
    if (!report) return;
    if (inside) {
        fireTouchEvent(TouchEventType::Ended);
        onReleasedInside();
    } else {
        fireTouchEvent(TouchEventType::Cancelled);
    }
}

void Widget::onTouchCancelled(Touch* touch) {
    if (!tracking_) return;
    RefPtr<Widget> keep(this);
    touchEnded_ = touch->getLocation();
    propagateToParent(TouchEventType::Cancelled, touch);
    const bool report = reporting_;
    releaseTouch();
    if (report) fireTouchEvent(TouchEventType::Cancelled);
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (Widget* parent = getParentWidget()) {
        RefPtr<Widget> keep(parent);
        // The sender stays the widget that was touched, however many levels the call climbs, so an
        // ancestor can cancel the right one.
        parent->interceptTouchEvent(type, sender, touch);
    }
}

void Widget::propagateToParent(TouchEventType type, Touch* touch) {
    if (Widget* parent = getParentWidget()) {
        RefPtr<Widget> keep(parent);
        parent->interceptTouchEvent(type, this, touch);
    }
}

void Widget::setHighlighted(bool on) {
    if (highlighted_ == on) return;
    highlighted_ = on;
    if (pressedAction_) {
        if (on) {
            // The scale is saved at each press, so one changed between presses survives: 0.5 shows
            // as 0.55 and returns to 0.5.
            zoomBaseX_ = scaleX_;
            zoomBaseY_ = scaleY_;
            setScale(zoomBaseX_ * kPressedZoom, zoomBaseY_ * kPressedZoom);
            zoomed_ = true;
        } else if (zoomed_) {
            // zoomed_ guards this because a zoom enabled mid-press has saved no scale to go back
            // to.
            setScale(zoomBaseX_, zoomBaseY_);
            zoomed_ = false;
        }
    }
    onPressStateChanged();
}

void Widget::fireTouchEvent(TouchEventType type) {
    if (!touchCallback_) return;
    // A copy: the handler may replace itself, or remove and free this widget's last owner.
    TouchCallback callback = touchCallback_;
    RefPtr<Widget> keep(this);
    callback(this, type);
}

Texture* Widget::loadImage(const std::string& file) {
    if (file.empty()) return nullptr;
    TextureCache& cache = TextureCache::instance();
    // The cache is asked first, so a texture already held under this key needs no file on disk.
    if (Texture* cached = cache.getTextureForKey(file)) return cached;
    if (!FileUtils::instance().isFileExist(file)) {
        log("%s \"%s\": image \"%s\" not found", getClassName().c_str(), name_.c_str(), file.c_str());
        return nullptr;
    }
    // An unreadable file is reported by the cache itself.
    return cache.addImage(file);
}

} // namespace engine::ui
