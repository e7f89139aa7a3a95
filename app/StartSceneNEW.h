#pragma once

#include "app/HubScene.h"

#include <string>

// The hub scene of the menus. It plays the menu music, runs the life clock,
// resets the blessing values and adds menu views on request by number. The
// views it adds remove themselves; the hub never removes one.
class StartSceneNEW : public HubScene {
public:
    // The profile's hubScene names the new hub from its construction on.
    StartSceneNEW();
    ~StartSceneNEW() override;

    static StartSceneNEW* create();
    // The hub after its initialisation, or null when that fails.
    static StartSceneNEW* CreatScene();

    bool init() override;
    std::string getClassName() const override { return "StartSceneNEW"; }
    void update(float dt) override;

    // Adds the layer of one view (HubView); unknown numbers add nothing.
    void ShowView(int view) override;

    void addStartLayer();
    void addRoleLayer();
    void addShopLayer();
    // true: view 13 (Return leads to the title); false: view 5 (to the map).
    void addRankLayer(bool fromTitle);
    void addMatchLayer();
    void addTitleLayer();
    void addRideLayer();
    void addWinLayer();
    void addAddRank();
    void addLevelLayer();
    void addPetLayer();
    void addAccountLayer();
    // The VIP daily panel; ShowView(15) schedules it 0.1 s later.
    void addvipget();

protected:
    // Adds a view's layer, or logs one line when its create operation failed.
    void addView(engine::Node* layer, int z, int tag, const char* what);
};
