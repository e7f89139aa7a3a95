#pragma once

#include "app/BasicLayer.h"

#include <string>

// The pre-run screen (hub view 1). Only its creation so far.
class StartLayer : public BasicLayer {
public:
    // Null when the initialisation fails.
    static StartLayer* createLayer();
    bool init() override;
    std::string getClassName() const override { return "StartLayer"; }
    // No buttons yet.
    void menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) override;
};
