#pragma once

#include "app/BasicLayer.h"

#include <string>

// The level-clear screen (hub view 11). Only its creation so far.
class WinLayer : public BasicLayer {
public:
    // Null when the initialisation fails.
    static WinLayer* createLayer();
    bool init() override;
    std::string getClassName() const override { return "WinLayer"; }
    // No buttons yet.
    void menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) override;
};
