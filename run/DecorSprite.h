#pragma once

#include "engine/render/Sprite.h"

#include <string>

// One picture of a run's parallax background: the backdrop or a tile of one
// of its scrolling layers. Anchored at its lower left corner.
class DecorSprite : public engine::Sprite {
public:
    // Loads "b<variant><layer>.jpg" for layer 1 and ".png" for the others
    // (two digits each); null when the picture cannot be loaded.
    static DecorSprite* createDecorSprite(int decorType, int backgroundType, int variant, int layer);
    // The file of one picture: variant 2, layer 3 is "b0203.png".
    static std::string pictureFile(int variant, int layer);

    DecorSprite(int decorType, int backgroundType);
    std::string getClassName() const override { return "DecorSprite"; }

    virtual int getDecorType() const { return decorType; }
    virtual void setDecorType(int value) { decorType = value; }
    virtual int getBackgroundType() const { return backgroundType; }
    virtual void setBackgroundType(int value) { backgroundType = value; }

    bool decorInit(int variant, int layer);
    // Room for a decor's own set-up; the backgrounds' decors need none.
    void extraInit() {}

private:
    int decorType;
    int backgroundType;
};
