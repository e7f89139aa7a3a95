#pragma once

#include "app/BasicLayer.h"

#include <string>

// The competition tally. Only the creation the hub calls so far.
class AccountLayer : public BasicLayer {
public:
    // Null when the initialisation fails.
    static AccountLayer* createLayer();
    bool init() override;
    std::string getClassName() const override { return "AccountLayer"; }
    // No buttons yet.
    void menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) override;
};
