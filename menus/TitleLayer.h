#pragma once

#include "app/BasicLayer.h"

#include <string>

// The title screen (hub view 7). Only its creation so far: building it marks
// the title of this launch as shown. The pop-up chain comes with the screen.
class TitleLayer : public BasicLayer {
public:
    // Null when the initialisation fails.
    static TitleLayer* createLayer();
    bool init() override;
    std::string getClassName() const override { return "TitleLayer"; }
    // No buttons yet.
    void menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) override;
};
