#pragma once

#include "app/BasicLayer.h"

#include <string>

// The fail screen of an adventure run. Only its creation and its closing so
// far: every closing counts one fail of the run's level.
class FailLayer : public BasicLayer {
public:
    // Null when the initialisation fails.
    static FailLayer* createLayer();
    bool init() override;
    std::string getClassName() const override { return "FailLayer"; }
    // No buttons yet.
    void menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) override;
    void removeSelf() override;
};
