#pragma once

#include "app/BasicLayer.h"
#include "engine/core/Geometry.h"

#include <string>
#include <vector>

namespace engine {
class Node;
}

// The chest lottery after a cleared adventure level; the hub adds it at
// z-order 1, tag 10. It books the clear (the next level opens, the best score
// is kept), sends the play report, lets the player open one of four chests for
// free and sells what the other three hold. Closing it leads to the clear
// screen (hub view 11).
class PassReward : public BasicLayer {
public:
    // Layout tags the lottery relies on.
    enum Tag : int {
        TagDimmer = 1,
        // The lottery's own tag on the hub.
        TagLottery = 10,
        TagChestPanel = 4,
        TagClosedHidden = 6,
        TagAllBuy = 28,
        TagOpenedShown = 151,
        TagChestAnimation = 100,
        TagMascot = 104,
        TagOffer = 200,
        TagOwnedStamp = 300,
    };
    // What a chest holds, with the picture that shows it and its price in
    // diamonds (0 for the free prize).
    struct Prize {
        int kind = -1;
        int amount = 0;
        int picture = 0;
        int price = 0;
    };
    // Kind 24, the pet trial: its picture depends on the pet drawn.
    static constexpr int kKindPetTrial = 24;

    // Null when the initialisation fails.
    static PassReward* createLayer();
    PassReward();
    bool init() override;
    void onEnter() override;
    void update(float dt) override;
    std::string getClassName() const override { return "PassReward"; }
    void menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) override;
    void buttonEvent(engine::ui::Widget* sender, const std::string& name, bool flag) override;

    void clearLock();
    void GiftButtonEffects();
    void addAN_MNF();
    void addeffectstar(int n);
    void playchest(int tag);
    void openreward();
    void closechest();
    void Reward(int n);
    void PetTryUse(int n);
    int judgePetLock();
    int Reward_no(int k, int freeKind);
    void SetUI_rewardyes(int n, int pictureTag, int freeKind);
    void SetUI_rewardno(int n, int freeKind);
    void ALLcost();
    void Buything(int kind);
    void ExitLayer();
    void NextScene(int type);

    // The prize tables, by the number drawn.
    // The free prize for r (1..100); kind 24 stands for the pet trial.
    static Prize freePrizeFor(int r, bool costMoney, int levelId);
    // Other prize 2 for s (1..8) next to a free prize of kind freeKind.
    static Prize itemPrizeFor(int s, int freeKind);
    // Other prize 3 for t (1..2).
    static Prize coinPrizeFor(int t, int freeKind);
    // Other prize 1: a locked pet for sale; kind -1 for a pet not sold.
    static Prize petPrizeFor(int pet);
    // The picture of a trial of that pet, 0 for a pet without one.
    static int trialPictureFor(int pet);
    // The purchase message of a kind, "" for a kind that is never sold.
    static const char* boughtMessageFor(int kind);

    int getChestKind(int chest) const { return chestKind[chest]; }
    int getChestPrice(int chest) const { return chestPrice[chest]; }
    int getAllTotal() const { return allTotal; }
    int getPrizeAmount() const { return prizeAmount; }
    // The chest opened for free (1..4), 0 before one is opened.
    int getOpenedChest() const { return openedChest; }
    bool isClosing() const { return closing; }
    engine::Node* getRoot() const { return layoutRoot.get(); }
    engine::Node* getChestPanel() const;

private:
    // Adds the goods of a kind to the profile.
    static void grantGoods(int kind);
    // Whether a pet among 2, 4, 6, 7, 8 and 9 is still locked (the list is left as it is).
    static bool hasLockedCandidate();
    void placePicture(int pictureTag, engine::Vec2 at);
    void setLabel(const std::string& name, const std::string& text);
    void buyChest(engine::ui::Widget* button, int chest);
    void buyAll();
    void openOffer();

    int chestKind[4] = {-1, -1, -1, -1};
    int chestPrice[4] = {};
    engine::Vec2 chestPos[4];
    int allTotal = 0;
    bool allBuying = false;
    int prizeAmount = 0;
    int freePicture = 0;
    int otherPrice[3] = {};
    int otherAmount[3] = {};
    int otherKind[3] = {-1, -1, -1};
    std::vector<int> trialCandidates;

    // One free chest per lottery, one way out, one play report.
    int openedChest = 0;
    bool closing = false;
    bool entered = false;
};
