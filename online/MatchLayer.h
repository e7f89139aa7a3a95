#pragma once

#include "app/BasicLayer.h"

#include <string>

// The competition screen (hub view 6). Only its creation so far.
class MatchLayer : public BasicLayer {
public:
    // Null when the initialisation fails.
    static MatchLayer* createLayer();
    bool init() override;
    std::string getClassName() const override { return "MatchLayer"; }
    // No buttons yet.
    void menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) override;
};
