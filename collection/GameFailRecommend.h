#pragma once

#include "engine/scene/Scene.h"

#include <string>

namespace engine::ui {
class Widget;
enum class TouchEventType;
} // namespace engine::ui

// The recommendation pop-up: it sells one still-locked character, mount or
// pet for diamonds on the spot, or a pack of 400 diamonds when nothing of its
// list is locked any more; a second button leads to the character or the
// mount screen. The kind (RecommendKind, 1 to 4) names its host: where the up
// button leads back to and which pack offer a short balance opens. A plain
// engine layer built from a layout; its buttons have their own listeners.
class GameFailRecommend : public engine::Layer {
public:
    static constexpr int TagRoot = 1;
    static constexpr int TagDimming = 1234;
    static constexpr int TagClose = 2;
    static constexpr int TagUp = 3;
    static constexpr int TagOpen = 14;
    static constexpr int TagBuy = 20;
    static constexpr int TagItem = 100;
    static constexpr int TagSparkle = 1002;
    static constexpr int TagOffer = 200;
    static constexpr int PackDiamonds = 400;
    // Where the up button leads: the character or the mount screen.
    enum ButtonUpType { UpToRole = 0, UpToRide = 1 };

    // One row of the recommendation list.
    struct Row {
        int id;
        // 0 character, 1 mount, 2 pet.
        int itemKind;
        int price;
        const char* animation;
        const char* movement;
        const char* text;
    };
    static const Row kRows[6];
    // What a kind leads back to: the hub tag it removes, the returnScreen it
    // sets and the pack offer of a short balance; null for an unknown kind.
    struct KindRoute {
        int hostTag;
        int returnScreen;
        int offerKind;
    };
    static const KindRoute* routeFor(int kind);

    // Null when the engine layer's initialisation or the layout fails; the
    // pop-up keeps one extra reference until it is removed, whichever way.
    static GameFailRecommend* createLayer(int kind);
    ~GameFailRecommend() override;
    virtual bool init(int kind);
    virtual ButtonUpType getButtonUp() const { return buttonUp_; }
    virtual void setButtonUp(ButtonUpType value) { buttonUp_ = value; }
    std::string getClassName() const override { return "GameFailRecommend"; }
    void cleanup() override;

    bool initView();
    void updateView();
    void touchEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void closeWindow();

    int getKind() const { return kind_; }
    // The row on show, or -1 when the pack of diamonds is offered instead.
    int getShownRow() const { return shownRow_; }
    // Whether row i was locked when the pop-up was built.
    bool isRowLocked(int row) const { return row >= 0 && row < 6 && locked_[row]; }
    engine::ui::Widget* getRoot() const;

private:
    static bool rowLocked(int row);
    // The row to show: the drawn or kept one while its item is still locked,
    // else a fresh draw among the locked rows; -1 when none is locked.
    int pickRow(int lockedCount);
    void listen(const char* name);
    void openOffer();
    void buyRow();
    void buyPack();
    void goUp();

    int kind_ = 0;
    bool ownReference_ = false;
    ButtonUpType buttonUp_ = UpToRole;
    bool locked_[6] = {};
    int shownRow_ = -1;
};
