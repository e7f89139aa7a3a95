#pragma once

#include "app/BasicLayer.h"

#include <string>

// The rank-up pop-up (hub view 12). Only its creation so far.
class AddRankLayer : public BasicLayer {
public:
    // Null when the initialisation fails.
    static AddRankLayer* createLayer();
    bool init() override;
    std::string getClassName() const override { return "AddRankLayer"; }
    // No buttons yet.
    void menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) override;
};
