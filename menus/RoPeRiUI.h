#pragma once

#include "app/BasicLayer.h"

#include <string>

// The entry strip to the character, mount and pet screens; mode 1 on the
// pre-run screen, 2 on the level map. Only its creation so far.
class RoPeRiUI : public BasicLayer {
public:
    // Null when the initialisation fails.
    static RoPeRiUI* createLayer(int mode);
    bool init(int mode);
    std::string getClassName() const override { return "RoPeRiUI"; }
    // No buttons yet.
    void menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) override;

    int getMode() const { return mode_; }

private:
    int mode_ = 0;
};
