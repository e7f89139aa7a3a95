#pragma once

#include "app/BasicLayer.h"

#include <string>

namespace engine {
class Touch;
}

// The gift-pack offer: one of four packs shown over the screen that opened it.
// Accepting grants the pack at once through the profile; for the kinds opened
// during a run a follow-up then revives the run or resumes it with the paid
// sprint. Declining leads back by the kind: to the fail screen or the tally,
// the run, the shop or the screen that asked. The kind never changes.
//
// Kinds: 1-9 the chaozhi panel, 10-19 haohua, 20-29 youya, 40-49 haohua while
// the server client is online (else chaozhi), 50-59 VIP, any other chaozhi.
class PackageLayer : public BasicLayer {
public:
    // The black backdrop under the panels.
    static constexpr int TagBackdrop = 1;
    // The character animation of the haohua panel, the pet animation of the
    // youya and VIP panels.
    static constexpr int TagCharacter = 101;
    static constexpr int TagPet = 105;

    // The follow-up an accepted pack runs 0.1 s after its grant.
    enum class FollowUp { None, ReliveFromFail, ReliveFromTally, Fly };

    // Null when the initialisation fails (the layout cannot be loaded).
    static PackageLayer* createLayer(int kind);
    PackageLayer();
    ~PackageLayer() override;

    bool init(int kind);
    std::string getClassName() const override { return "PackageLayer"; }
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch);
    void menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) override;
    void buttonEvent(engine::ui::Widget* sender, const std::string& name, bool flag) override;

    // Builds the view from "NewUI_1.json", then fills it for the kind.
    bool initf(int kind);
    void reload(int kind);
    void Haohua_UI();

    // The follow-ups, each run once by a one-shot timer 0.1 s after the grant.
    void fly();
    void fuhuo(int which);
    void fly_1();
    void fuhuo_1();
    void fuhuo_2();

    int getKind() const { return kind_; }
    // "bg_1", "bg2", "bg_3" or "bg_4": the panel shown.
    std::string getPanelShown() const;
    engine::Node* getRoot() const { return layoutRoot.get(); }
    FollowUp getFollowUp() const { return followUp_; }
    // A follow-up waits for its timer.
    bool isFollowUpPending() const { return followUp_ != FollowUp::None && !followUpDone_; }
    // A button has acted: the pack was granted or the offer declined.
    bool isAnswered() const { return answered_; }

private:
    using BasicLayer::initf;

    void accept(int pack, FollowUp followUp);
    void startFollowUp(FollowUp followUp);
    // The declines of Algorithms' kinds, by the group they fall in.
    void declineAndEndRun();
    void declineToHolderCountdown();
    void declineToRun();
    void declineToShop(int shopKind);
    void declineToShopView();
    void removeHolderFromHub();

    int kind_ = 0;
    FollowUp followUp_ = FollowUp::None;
    bool followUpDone_ = false;
    bool answered_ = false;
};
