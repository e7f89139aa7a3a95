#pragma once

#include "app/BasicLayer.h"

#include <string>

// The dialog after the tutorial run; the hub adds it at z-order 1, tag 15.
// Only its creation so far.
class TeachFinish : public BasicLayer {
public:
    // Null when the initialisation fails.
    static TeachFinish* createLayer();
    bool init() override;
    std::string getClassName() const override { return "TeachFinish"; }
    // No buttons yet.
    void menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) override;
};
