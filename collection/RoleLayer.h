#pragma once

#include "app/BasicLayer.h"

#include <string>

// The character screen (hub view 3). Only its creation so far.
class RoleLayer : public BasicLayer {
public:
    // Null when the initialisation fails.
    static RoleLayer* createLayer();
    bool init() override;
    std::string getClassName() const override { return "RoleLayer"; }
    // No buttons yet.
    void menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) override;
};
