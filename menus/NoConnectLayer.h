#pragma once

#include "app/BasicLayer.h"

#include <string>

// The message dialog of the menus; the kind picks its message (12 is the VIP
// daily panel of hub view 15). Only its creation so far.
class NoConnectLayer : public BasicLayer {
public:
    // Null when the initialisation fails.
    static NoConnectLayer* createLayer(int kind);
    bool init(int kind);
    std::string getClassName() const override { return "NoConnectLayer"; }
    // No buttons yet.
    void menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) override;

    int getKind() const { return kind_; }

private:
    int kind_ = 0;
};
