#pragma once

#include "app/BasicLayer.h"

#include <string>

// The adventure level map (hub view 8). Only its creation so far.
class LevelSelection : public BasicLayer {
public:
    // Null when the initialisation fails.
    static LevelSelection* createLayer();
    bool init() override;
    std::string getClassName() const override { return "LevelSelection"; }
    // No buttons yet.
    void menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) override;
};
