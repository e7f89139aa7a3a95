#pragma once

#include "app/BasicLayer.h"

#include <optional>
#include <string>

namespace engine {
class TextLabel;
class TouchListener;
} // namespace engine
namespace engine::ui {
class ScrollView;
}

// The season awards dialog of the title's side menu: the competition season's
// title, notice and rewards as the profile holds them when it opens, one below
// the other in a scroll view, with a marker beside it that follows the
// scrolling. "Button_OK" closes it.
class SeasonAwardLayer : public BasicLayer {
public:
    static constexpr int kShadeOpacity = 150;
    // Children of the layout root's child with tag kHolderTag.
    static constexpr int kHolderTag = 4;
    static constexpr int kScrollTag = 6;
    static constexpr int kMarkerTag = 7;
    static constexpr int kTextCount = 4;
    // The marker moves by the scroll offset divided by this.
    static constexpr double kMarkerRatio = 3.1;

    // Null when the initialisation fails.
    static SeasonAwardLayer* createLayer();
    bool init() override;
    std::string getClassName() const override { return "SeasonAwardLayer"; }
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) override;
    void buttonEvent(engine::ui::Widget* sender, const std::string& name, bool flag) override;
    void removeSelf() override;

    using BasicLayer::initf;
    // Builds the view; false when the layout is missing.
    bool initf(float);
    // Puts the four texts into the scroll view.
    void reload();

    engine::Node* getLayout() const { return layoutRoot.get(); }
    engine::ui::ScrollView* getScrollView() const { return scroll_.get(); }
    engine::Node* getMarker() const;
    // Text 0..3, or null.
    engine::TextLabel* getText(int i) const;

private:
    engine::RefPtr<engine::ui::ScrollView> scroll_;
    engine::RefPtr<engine::TouchListener> swallow_;
    engine::RefPtr<engine::TextLabel> texts_[kTextCount];
    float markerStart_ = 0;
    float innerStart_ = 0;
    std::optional<float> applied_;
    bool closing_ = false;
};
