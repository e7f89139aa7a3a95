/*
 * Builds a background picture in two steps, the bare sprite and then its texture, named from
 * variant and layer; a failure in either deletes the half-made sprite.
 */
#include "run/DecorSprite.h"

#include <cstdio>

DecorSprite* DecorSprite::createDecorSprite(int decorType, int backgroundType, int variant, int layer) {
    auto* decor = new DecorSprite(decorType, backgroundType);
    if (!decor->init() || !decor->decorInit(variant, layer)) {
        delete decor;
        return nullptr;
    }
    if (decorType == 1 && backgroundType == 1) decor->extraInit();
    decor->autorelease();
    return decor;
}

std::string DecorSprite::pictureFile(int variant, int layer) {
    // A name such as "b0203.png" takes nine characters, and snprintf cuts longer ones instead of
    // overrunning the buffer.
    char name[32];
    std::snprintf(name, sizeof name, layer == 1 ? "b%02d%02d.jpg" : "b%02d%02d.png", variant, layer);
    return name;
}

DecorSprite::DecorSprite(int decorType, int backgroundType) : decorType(decorType), backgroundType(backgroundType) {}

bool DecorSprite::decorInit(int variant, int layer) {
    // The texture cache logs the one line when the picture is missing.
    if (!setTexture(pictureFile(variant, layer))) return false;
    setAnchorPoint({0, 0});
    return true;
}
