#pragma once

#include "app/BasicLayer.h"

#include <string>

namespace engine::ui {
class ScrollView;
}

class SelectRolebgUI;

// The selected character, 1 to 3, for the whole process: the character
// screen's list writes it, its panel reads it. Each build of the screen sets
// it to the equipped character.
extern int currentrole;

// The character screen (hub view 3), its frame: the list of the three
// characters, the check mark on the equipped one and the selection. The panel
// (SelectRolebgUI, tag 112) shows the selected character and holds the buttons
// that spend; the top bar is tag 111.
class RoleLayer : public BasicLayer {
public:
    static constexpr int TagLayout = 200;
    static constexpr int TagPanel = 112;
    static constexpr int TagTopLight = 111;
    static constexpr int TagSlideIn = 11;

    ~RoleLayer() override;
    // Null when the initialisation fails.
    static RoleLayer* createLayer();
    bool init() override;
    std::string getClassName() const override { return "RoleLayer"; }
    void onEnter() override;
    void update(float dt) override;

    bool initf(float);
    void Roleeffect();
    void playAN();
    void setLoadfile();
    void duihao();
    void menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) override;
    void buttonEvent(engine::ui::Widget* sender, const std::string& name, bool flag) override;

    engine::ui::Widget* getLayout() const { return layout; }
    SelectRolebgUI* getPanel() const;
    // The equipped mark on the panel's "Button_Go".
    engine::Node* goYes() const;

private:
    engine::Node* grayCover(int role) const;
    engine::Node* listLight(int role) const;
    void highlight(int role);

    engine::ui::Widget* layout = nullptr;
    engine::ui::ScrollView* roleList = nullptr;
};
