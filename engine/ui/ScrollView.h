#pragma once

#include "engine/ui/Panel.h"

namespace engine::ui {

enum class ScrollDirection { Vertical, Horizontal, Both };

// A clipped window onto a larger inner container. Children added to the
// scroll view go into the inner container, and lookups by name or tag look
// there. The inner container's position runs from (view - inner) to 0 on
// each axis: y = view height - inner height shows the top, y = 0 the bottom.
//
// Dragging moves the container along the scroll direction and follows the
// finger from where the touch began. A drag starts once the finger has moved
// more than kDragThreshold along that direction; a child widget that held the
// touch then gets Cancelled and the scroll view keeps the rest of the touch.
// Without bounce the container stays within bounds; with bounce it follows
// past them at half the finger's speed and slides back in kBounceBackTime
// after release.
class ScrollView : public Panel {
public:
    static constexpr float kDragThreshold = 5;
    static constexpr float kBounceBackTime = 0.3f;

    static ScrollView* create();
    ScrollView();

    std::string getClassName() const override { return "ScrollView"; }

    void setDirection(ScrollDirection d) { direction_ = d; }
    ScrollDirection getDirection() const { return direction_; }
    void setBounceEnabled(bool enabled) { bounce_ = enabled; }
    bool isBounceEnabled() const { return bounce_; }

    // The view's size; a new size shows the top-left of the inner container.
    void setContentSize(const Size& size) override;
    Panel* getInnerContainer() const { return inner_.get(); }
    // Never smaller than the view on either axis; the container's top edge stays put.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    Vec2 getInnerContainerPosition() const;
    // Held within bounds.
    void setInnerContainerPosition(Vec2 position);

    // Moves the inner container to an edge over time seconds of scaled frame
    // time, starting next frame; attenuated slows down towards the end. A time
    // of 0 or less jumps at once. A drag stops a scroll in progress.
    void scrollToTop(float time, bool attenuated);
    void scrollToBottom(float time, bool attenuated);
    void scrollToLeft(float time, bool attenuated);
    void scrollToRight(float time, bool attenuated);
    // 0 is the top (left) edge, 100 the bottom (right) edge.
    void scrollToPercentVertical(float percent, float time, bool attenuated);
    void scrollToPercentHorizontal(float percent, float time, bool attenuated);

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);

    // An automatic move (scrollTo or a bounce back) is under way.
    bool isAutoScrolling() const { return autoScrolling_; }
    // The finger is dragging the container.
    bool isDragging() const { return dragging_; }

    // Children go into the inner container.
    void addChild(Node* child) override;
    void addChild(Node* child, int z) override;
    void addChild(Node* child, int z, int tag) override;
    void addChild(Node* child, int z, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void reorderChild(Node* child, int z) override;
    Node* getChildByTag(int tag) const override;
    Node* getChildByName(const std::string& name) const override;

    void onExit() override;

protected:
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

private:
    void handleDrag(TouchEventType type, Widget* sender, Touch* touch);
    Vec2 clampToBounds(Vec2 p) const;
    Vec2 minPosition() const;
    Vec2 percentPosition(float vertical, float horizontal, bool useVertical, bool useHorizontal) const;
    void startAutoScroll(Vec2 target, float time, bool attenuated);
    void stopAutoScroll();
    void stepAutoScroll(float dt);

    RefPtr<Panel> inner_;
    Size requestedInnerSize_;
    ScrollDirection direction_ = ScrollDirection::Vertical;
    bool bounce_ = false;

    bool dragTracking_ = false;
    bool dragging_ = false;
    Vec2 dragStartTouch_;
    Vec2 dragStartInner_;
    WeakRef<Widget> dragSender_;

    bool autoScrolling_ = false;
    Vec2 autoStart_;
    Vec2 autoTarget_;
    double autoTime_ = 0;
    double autoElapsed_ = 0;
    bool autoAttenuated_ = false;
};

} // namespace engine::ui
