#pragma once

#include "app/BasicLayer.h"
#include "app/BuffTime.h"

#include <string>

namespace engine {
class Armature;
}
namespace engine::ui {
class ScrollView;
}

// The mount screen (hub view 9): the three mounts in a list and the selected
// one's details, with the buttons to unlock, equip or unequip it, level it up
// for coins or raise it to its top level for 100 diamonds. It keeps no game
// state: every frame it redraws from the profile, and every action writes the
// profile at once. At most one mount is equipped after any action here.
class RideLayer : public BasicLayer {
public:
    static constexpr int TagLayout = 449;
    static constexpr int TagTopLight = 118;
    static constexpr int TagOffer = 200;
    static constexpr int TagLevelUpEffect = 222;
    // The offer's kind: haohua while the server client is online, else chaozhi.
    static constexpr int OfferKind = 42;
    static constexpr int FullLevelPrice = 100;
    // Layout children by tag.
    static constexpr int TagPanel = 6;
    static constexpr int TagListSide = 28;
    static constexpr int TagGo = 8;
    static constexpr int TagYes = 9;
    static constexpr int TagUnlock = 10;
    static constexpr int TagLevelUp = 11;
    static constexpr int TagFullLevel = 12;
    static constexpr int TagBars = 13;
    static constexpr int TagLevel = 55;
    static constexpr int TagMaxLevel = 56;
    static constexpr int TagCost = 89;
    static constexpr int TagAtMax = 178;
    static constexpr int TagDropChance = 70;
    static constexpr int TagLadder = 75;

    ~RideLayer() override;
    // Null when the initialisation fails.
    static RideLayer* createLayer();
    bool init() override;
    std::string getClassName() const override { return "RideLayer"; }
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    bool initf(float);
    void menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) override;
    void buttonEvent(engine::ui::Widget* sender, const std::string& name, bool flag) override;

    // Building.
    void Roleeffect();
    void playAN();
    void rotateeffect();
    void Effects();
    void setLoadFile();
    void Uplevel_effect();
    // The actions on the selected mount.
    void SetGoButton(engine::Node* yes);
    void SetRideLock();
    void levelUp();
    void costCoinUpRide();
    // The redraw.
    void reload();
    void SetButtonVisable();
    void setProperty();
    void SetRide() {}

    // The coin cost of one level-up at level, by list position 1 to 3; the
    // character screen prices its list the same way.
    static int getcostEachLevel(int position, int level);
    // The sparkle path (a, b, c, d) and the light sweep on a button, and both
    // decorations on a panel's "Button_full_level" and "Button_unlock".
    static void MyPathFun(engine::Node* sparkle, float a, float b, float c, float d);
    static void lightSweep(engine::Node* light, float stroke, engine::Vec2 back);
    static void decorateUpgradeButtons(engine::Node* panel);
    // A bonus as "whole:tenth", rounded to the nearest tenth (1.8 reads "1:8").
    static std::string tenths(float value);

    int getCurrentRide() const { return currentRide; }
    engine::ui::Widget* getLayout() const { return layout; }
    engine::Node* getPanel() const;
    engine::Armature* getLevelUpEffect() const { return levelUpEffect; }

private:
    // The selected mount's profile index, Ride1 to Ride3.
    int rideId() const { return currentRide + 2; }
    engine::Node* panelChild(int tag) const;
    engine::Node* grayCover(int mount) const;
    engine::Node* listLight(int mount) const;
    // Mount n highlighted in the list: its light on and cover off, the others the reverse.
    void highlight(int mount);
    // Equips the selected mount and unequips the other two.
    void equipOnly();
    void openOffer(int z);

    engine::ui::Widget* layout = nullptr;
    engine::ui::ScrollView* rideList = nullptr;
    int currentRide = 1;
    engine::Armature* levelUpEffect = nullptr;
};
