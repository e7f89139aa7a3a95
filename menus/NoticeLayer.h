#pragma once

#include "app/BasicLayer.h"

#include <string>

namespace engine {
class TouchListener;
}

// The announcement offer of the start-up chain, on one of its two pages. Only
// its least form so far: a shade, the page and its close button "Button_NO",
// whose close leads on (page 1 to page 2, page 2 to the rest of the chain).
class NoticeLayer : public BasicLayer {
public:
    static constexpr int kShadeOpacity = 200;

    // Null when the initialisation fails.
    static NoticeLayer* createLayer(int page);
    // The engine layer's own initialisation (no key handling), then the dialog.
    bool init(int page);
    std::string getClassName() const override { return "NoticeLayer"; }
    void onEnter() override;
    void onExit() override;
    void menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) override;
    void buttonEvent(engine::ui::Widget* sender, const std::string& name, bool flag) override;
    // The page's follow-up, then the close.
    void nexscene(int page);

    int getPage() const { return page_; }

private:
    int page_ = -1;
    engine::RefPtr<engine::TouchListener> swallow_;
};
