// inspect topbar and levelmap: the level map of the hub and its top bar, read
// through the host.
#include "tests/tools/runner/RunHostFixture.h"

#include "app/GamedataUI.h"
#include "app/StartSceneNEW.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

class MenuInspectTest : public RunHostFixture {
protected:
    MenuInspectTest() : RunHostFixture("runner_menus") {}
};

TEST_F(MenuInspectTest, LevelMapAndTopBar) {
    runner::ScriptHost host(app);
    // Without the hub scene there is neither a map nor a bar, and each query answers with an error
    // line.
    EXPECT_EQ(host.execute("inspect levelmap").front(), "error: nothing to inspect named levelmap");
    EXPECT_EQ(host.execute("inspect topbar").front(), "error: nothing to inspect named topbar");

    GamedataUI* profile = GamedataUI::getInstance();
    profile->Setisteach(false);
    // True means open here, despite the setter's name: levels 0 and 1 come back open and level 2
    // closed. All thirty are written, so the result does not lean on the profile's earlier state.
    for (int i = 0; i < 30; ++i) profile->setLv_lock(i, i < 2);
    profile->setMapLvStarNum(0, 3);
    profile->setCoinNum(1234);
    engine::Director::instance().runWithScene(StartSceneNEW::create());
    host.execute("frames 1");
    // The hub has to be running with hubScene set before its view can be switched; view 8 puts up
    // the level map and the bar read below.
    profile->hubScene->ShowView(8);
    host.execute("frames 2");

    const runner::Answer map = host.execute("inspect levelmap");
    EXPECT_EQ(field(map, "totalStars"), "3");
    EXPECT_EQ(field(map, "0.open"), "true");
    EXPECT_EQ(field(map, "0.stars"), "3");
    EXPECT_EQ(field(map, "1.open"), "true");
    EXPECT_EQ(field(map, "2.open"), "false");
    EXPECT_EQ(field(map, "29.stars"), "0");

    const runner::Answer bar = host.execute("inspect topbar");
    EXPECT_EQ(field(bar, "tag"), "117");
    // The coins come back as quoted text, unlike the bare numbers of the map.
    EXPECT_EQ(field(bar, "coins"), "\"1234\"");
    EXPECT_EQ(field(bar, "spendPending"), "false");
}

} // namespace
