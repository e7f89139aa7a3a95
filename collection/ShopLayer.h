#pragma once

#include "app/BasicLayer.h"

#include <string>

// The shop (hub view 4); the kind says where its Return leads. Only its
// creation so far.
class ShopLayer : public BasicLayer {
public:
    // Null when the initialisation fails.
    static ShopLayer* createLayer(int shopFrom);
    bool init(int shopFrom);
    std::string getClassName() const override { return "ShopLayer"; }
    // No buttons yet.
    void menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) override;

    int getShopFrom() const { return shopFrom_; }

private:
    int shopFrom_ = 0;
};
