#pragma once

namespace engine {
class Node;
class Ref;
} // namespace engine

// What the run asks of its HUD. The HUD sits above run/ and implements this;
// the run finds it as the run scene's child with tag 2.
class RunHud {
public:
    // The player's pause: true pauses the HUD and opens the pause dialog.
    virtual void setGamePause(bool pause) = 0;
    // The HUD's animations and updates, without the pause dialog.
    virtual void setPauseArmatrue(bool pause) = 0;
    // A sprint was bought while the run stood still; due when the countdown ends.
    virtual bool getBuySuccessFlyDeductDiamond() const = 0;
    virtual void setBuySuccessFlyDeductDiamond(bool value) = 0;
    // Leaves the competition's bonus stage (the sender is not used).
    virtual void loadOutRewardLevel(engine::Ref* sender) = 0;

    // What the hero's pick-ups ask; neutral defaults until the HUD gives them.
    // The item tip: 0..7 the item types, 8 the spirit ball, 9 the chest.
    virtual void uiPropsTips(int /*index*/) {}
    // A pet's first-meeting introduction (pets 0..5).
    virtual void teachPet(int /*pet*/) {}
    // The "free" label of the sprint control: the next HUD sprint costs nothing.
    virtual bool getFreeFont() const { return false; }
    virtual void setFreeFont() {}
    // The tutorial steps' controls and prompts.
    virtual void teachSet1() {}
    virtual void teachSet2() {}
    virtual void teachSet4() {}
    virtual void teachSet5() {}
    virtual void teachSet6() {}
    // The chest has come in: the chest tip of the target's picture.
    virtual void setBoxImage() {}

    // The HUD behind a node, or null.
    static RunHud* of(engine::Node* node);

protected:
    RunHud() = default;
    ~RunHud() = default;
};
