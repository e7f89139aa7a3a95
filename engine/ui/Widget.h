#pragma once

#include "engine/core/RefPtr.h"
#include "engine/resource/Texture.h"
#include "engine/scene/Node.h"

#include <functional>
#include <string>

namespace engine {
class Touch;
class TouchListener;
} // namespace engine

namespace engine::ui {

enum class TouchEventType { Began, Moved, Ended, Cancelled };

// The base of every UI widget: a node that takes touches through the core
// touch dispatcher and reports them to one handler.
//
// A touch-enabled, enabled widget claims (and swallows) a touch that begins
// inside its content rectangle, in world space, and inside every clipping
// panel above it. It then reports Began, Moved for every move (inside or
// not), and Ended when released inside or Cancelled when released outside or
// when the touch is cancelled. Widgets that are not touch-enabled let touches
// through to whatever lies below.
class Widget : public Node {
public:
    using TouchCallback = std::function<void(Widget* sender, TouchEventType type)>;

    static Widget* create();
    Widget();
    ~Widget() override;

    std::string getClassName() const override { return "Widget"; }
    // The kind of widget, as layout files name it ("Button", "ScrollView"...).
    std::string getKind() const { return getClassName(); }

    // Replaces the handler; one set during a touch gets the rest of that touch.
    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }

    // Switching touches off during a touch drops that touch silently: no end comes.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // A disabled widget takes no new touches (its look is setBright's business).
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // Bright is the normal look; not bright shows the disabled look.
    virtual void setBright(bool bright);
    bool isBright() const { return bright_; }
    // True while a touch that began on the widget is inside it.
    bool isHighlighted() const { return highlighted_; }

    // The pressed zoom: while highlighted the widget is shown at kPressedZoom
    // times the scale it had when pressed; that scale comes back on release.
    static constexpr float kPressedZoom = 1.1f;
    void setPressedActionEnabled(bool enabled);
    bool isPressedActionEnabled() const { return pressedAction_; }

    // Whether a world-space point lies in the content rectangle.
    virtual bool hitTest(Vec2 worldPoint) const;
    // Whether every clipping panel above lets the point through.
    bool isClippingParentContainsPoint(Vec2 worldPoint) const;

    // True while the widget follows a touch it claimed.
    bool isTouchActive() const { return tracking_; }
    // Ends the widget's part in the current touch with Cancelled; the moves
    // that follow still reach the widgets above (a scroll view taking a drag).
    void cancelTouch();

    Vec2 getTouchBeganPosition() const { return touchBegan_; }
    Vec2 getTouchMovePosition() const { return touchMoved_; }
    Vec2 getTouchEndPosition() const { return touchEnded_; }

    // The nearest ancestor that is a widget.
    Widget* getParentWidget() const;

    void onEnter() override;
    void onExit() override;

protected:
    // Touch phases, as the listener delivers them.
    virtual bool onTouchBegan(Touch* touch);
    virtual void onTouchMoved(Touch* touch);
    virtual void onTouchEnded(Touch* touch);
    virtual void onTouchCancelled(Touch* touch);
    // A child widget's touch passing up; the default hands it further up.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
    void propagateToParent(TouchEventType type, Touch* touch);

    // Hooks for kinds that change with the pressed state or act on a tap.
    virtual void onPressStateChanged() {}
    virtual void onReleasedInside() {}
    // Panels that clip also keep touches to their rectangle.
    virtual bool clipsTouches() const { return false; }

    void setHighlighted(bool on);
    void fireTouchEvent(TouchEventType type);

    // The texture of an image file, or null. A missing file logs one line that
    // names the widget; an empty name means no image and logs nothing.
    Texture* loadImage(const std::string& file);

private:
    void releaseTouch();

    TouchCallback touchCallback_;
    RefPtr<TouchListener> listener_;
    bool touchEnabled_ = false;
    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    bool pressedAction_ = false;
    // Claimed the touch in progress (moves are passed up while set).
    bool tracking_ = false;
    // Reports its own events for the touch in progress.
    bool reporting_ = false;
    bool zoomed_ = false;
    float zoomBaseX_ = 1;
    float zoomBaseY_ = 1;
    Vec2 touchBegan_;
    Vec2 touchMoved_;
    Vec2 touchEnded_;
};

} // namespace engine::ui
