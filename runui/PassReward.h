#pragma once

#include "app/BasicLayer.h"

#include <string>

// The chest lottery after a cleared adventure level; the hub adds it at
// z-order 1, tag 10. Only its creation so far.
class PassReward : public BasicLayer {
public:
    // Null when the initialisation fails.
    static PassReward* createLayer();
    bool init() override;
    std::string getClassName() const override { return "PassReward"; }
    // No buttons yet.
    void menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) override;
};
