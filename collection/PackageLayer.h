#pragma once

#include "app/BasicLayer.h"

#include <string>

// The gift-pack offer; the kind picks the pack and the way back. Only its
// creation so far: closing it declines.
class PackageLayer : public BasicLayer {
public:
    // Null when the initialisation fails.
    static PackageLayer* createLayer(int kind);
    bool init(int kind);
    std::string getClassName() const override { return "PackageLayer"; }
    // No buttons yet.
    void menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) override;

    int getKind() const { return kind_; }

private:
    int kind_ = 0;
};
