#pragma once

#include "app/BasicLayer.h"

#include <string>

// The pet screen (hub view 14). Only its creation so far.
class PetLayer : public BasicLayer {
public:
    // Null when the initialisation fails.
    static PetLayer* createLayer();
    bool init() override;
    std::string getClassName() const override { return "PetLayer"; }
    // No buttons yet.
    void menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) override;
};
