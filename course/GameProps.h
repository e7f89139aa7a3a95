#pragma once

#include "course/CoursePropsList.h"
#include "engine/scene/Scene.h"

#include <string>
#include <vector>

class PropsSprite;

// The item layer of a run: lays out the item map of the current map variant
// as the course scrolls, starts the magnet pull, takes in the items monsters
// and the boss drop and those of the game-over shower, and removes items
// gone off the left or taken. The layer stays at the play layer's origin and
// each item moves itself, so item positions are screen positions; the layout
// cursor is a course x. Registered in Global's gameProps from construction
// to destruction.
class GameProps : public engine::Layer, public CoursePropsList {
public:
    static GameProps* createGameProps();
    ~GameProps() override;

    std::string getClassName() const override { return "GameProps"; }
    // updateProps, propsMagnet, propsScreenOutRemove; the frame time is not used.
    void update(float dt) override;

    void setPause(bool pause);
    // The ground begins a further map: its item map starts offset points past
    // the right edge. Items already laid stay.
    void startLoop(int offset);
    // One boss drop, just beyond the right edge at one of two heights.
    void boosAddProps(int tileId);
    // The game-over shower: three items, 0.5 s apart, the first after 0.5 s.
    void gameFail();
    // An item made elsewhere (a monster's drop) joins the layer.
    void addDroppedProps(PropsSprite* item);

    int getPropsCount() const override { return static_cast<int>(props.size()); }
    CourseProps* getPropsAt(int index) const override;
    CourseProps* getTouchedProps(const engine::Rect& heroBox) const override;
    // Live items, in child order.
    const std::vector<PropsSprite*>& getProps() const { return props; }
    int getPropsX() const { return propsX; }
    int getPropsIndex() const { return propsIndex; }
    bool getIsMore() const { return isMore; }
    const std::vector<std::string>& getPropsTileIds() const { return propsTileIdVector; }
    const std::vector<std::string>& getPropsTileLengths() const { return propsTileLengthVector; }
    // A magnet works this frame: the hero flies, has the magnet power-up, or
    // pet 7 runs along.
    bool getMagnetActive() const;

private:
    GameProps();
    bool gamePropsInit();
    void propsTileInit();
    void initProps();
    void updateProps();
    void addProps(int tileId);
    void propsMagnet();
    void propsScreenOutRemove();
    void gameFailAddProps();
    void addItem(PropsSprite* item);
    size_t listSize() const;

    int propsX = 0;
    int propsIndex = 0;
    bool isMore = true;
    std::vector<std::string> propsTileIdVector;
    std::vector<std::string> propsTileLengthVector;
    // Children of the layer, which owns them.
    std::vector<PropsSprite*> props;
};
