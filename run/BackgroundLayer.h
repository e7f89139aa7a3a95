#pragma once

#include "engine/scene/Scene.h"

#include <string>

class DecorSprite;

// The parallax background behind the play layer: a backdrop that stands still
// and two or three picture layers that scroll left at fractions of the
// course's scroll step, faster while the hero flies. Variants 2 to 4 are the
// level backgrounds; variant 1 (also asked for as 0) is the competition's
// bonus look, with a fourth layer that moves with the course itself.
// The frame time is not used: like the course, it moves by fixed steps.
class BackgroundLayer : public engine::Layer {
public:
    // Children (z-order equals the tag); a second tag is a layer's second tile.
    enum ChildTag : int {
        TagBackdrop = 1,
        TagLayer2 = 2,
        TagLayer2Next = 3,
        TagLayer3 = 4,
        TagLayer3Next = 5,
        TagLayer4 = 6,
        TagLayer4Next = 7,
    };

    // Null when the engine layer cannot be initialised; a missing picture only
    // leaves its place empty.
    static BackgroundLayer* createBackGroundLayer(int variant);
    std::string getClassName() const override { return "BackgroundLayer"; }
    void update(float dt) override;

    int getBgVariant() const { return bgVariant; }
    // true stops the scroll and holds the layer's actions; false starts both again.
    void setBackgroundPause(bool pause);
    bool getBackgroundPause() const { return paused; }
    // The picture layer (1 to 4) a child tag belongs to.
    static int layerOfTag(int tag);

    // One frame of scroll with the play layer's step.
    void scrollBackground();

private:
    BackgroundLayer() = default;
    bool initBackGroundLayer(int variant);
    void bg1stInit();
    void bg2ndInit();
    void bg3thInit();
    void bg4thInit();
    void bg2ndLogic(float step, float k);
    void bg3thLogic(float step, float k);
    void bg4thLogic(float step);
    // One picture of a layer, or null when its file is missing.
    DecorSprite* addDecor(int layer, float x, int tag);
    // One picture at a random x, or two side by side.
    void addSingleOrPair(int layer, int tag);
    // Puts a tile that has left the screen right behind the other.
    void wrapTiles(int tagA, int tagB);
    void moveTiles(int tagA, int tagB, float dx);
    bool singleDecorVariant() const { return bgVariant == 1 || bgVariant == 4; }

    int bgVariant = 1;
    bool paused = false;
};
