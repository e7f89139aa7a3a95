#pragma once

#include "app/BasicLayer.h"

#include <string>

// The mount screen (hub view 9). Only its creation so far.
class RideLayer : public BasicLayer {
public:
    // Null when the initialisation fails.
    static RideLayer* createLayer();
    bool init() override;
    std::string getClassName() const override { return "RideLayer"; }
    // No buttons yet.
    void menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) override;
};
