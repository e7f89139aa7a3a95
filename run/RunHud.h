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

    // The HUD behind a node, or null.
    static RunHud* of(engine::Node* node);

protected:
    RunHud() = default;
    ~RunHud() = default;
};
