#pragma once

#include "app/BasicLayer.h"

#include <string>

namespace engine {
class Armature;
}

// The character screen's panel, a child of its frame (RoleLayer): the selected
// character's animation, level, bars and bonus values, its price or level-up
// cost, and the buttons to unlock, equip, level up for coins or raise it to its
// top level for 100 diamonds. Redraws from the profile every frame. Equipping
// moves the equipment; nothing here leaves no character equipped.
class SelectRolebgUI : public BasicLayer {
public:
    static constexpr int TagLayout = 130;
    static constexpr int TagCase = 131;
    static constexpr int TagOffer = 200;
    static constexpr int TagLevelUpEffect = 222;
    // The offer's kind: haohua while the server client is online, else chaozhi.
    static constexpr int OfferKind = 43;
    static constexpr int FullLevelPrice = 100;
    // "Image_case" children by tag.
    static constexpr int TagGo = 19;
    static constexpr int TagLevelUp = 66;
    static constexpr int TagFullLevel = 67;
    static constexpr int TagUnlock = 68;
    static constexpr int TagBars = 70;
    static constexpr int TagLevel = 138;
    static constexpr int TagMaxLevel = 139;
    static constexpr int TagCost = 149;
    static constexpr int TagAtMax = 185;
    static constexpr int TagDropChance = 143;

    ~SelectRolebgUI() override;
    // Null when the initialisation fails.
    static SelectRolebgUI* createLayer();
    // The engine layer's own initialisation: the frame has the keys.
    bool init() override;
    std::string getClassName() const override { return "SelectRolebgUI"; }
    void onEnter() override;
    void update(float dt) override;

    bool initf(float);
    void rotateeffect();
    void Effects();
    void Uplevel_effect();
    void menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) override;
    void buttonEvent(engine::ui::Widget* sender, const std::string& name, bool flag) override;
    void SetGoButton();
    void SetRoleLock();
    void levelUp();
    void costCoin();
    static int eachLevelcost(int role, int level);
    void reload();
    void SetButtonVisable();
    void setProperty();
    void SetRole() {}

    engine::ui::Widget* getLayout() const { return layout; }
    // "Image_case".
    engine::Node* getCase() const;
    engine::Armature* getLevelUpEffect() const { return levelUpEffect; }

private:
    engine::Node* caseChild(int tag) const;
    // The offer of kind 43 on the frame.
    void openOffer();
    void equipOnly();

    engine::ui::Widget* layout = nullptr;
    engine::Armature* levelUpEffect = nullptr;
};
