#pragma once

// The online screens on the real hub, over the menus' fixture (bundled assets,
// a fresh settings store, the loopback server as game server), with the
// screens' hooks recorded instead of opening the layers above.

#include "engine/core/MainQueue.h"
#include "engine/scene/Scene.h"
#include "online/OnlineHooks.h"
#include "tests/menus/MenusTestFixture.h"
#include "tests/support/FramePump.h"

#include <string>
#include <vector>

namespace onlinetest {

// What a hook made: a plain layer named after the dialog, with its kind as tag.
struct Opened {
    std::string what;
    int kind;
};

class OnlineScreenTest : public menustest::MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        opened_.clear();
        OnlineHooks hooks;
        hooks.createTopLight = [this] { return made("topLight", 0); };
        hooks.createRecommend = [this](int kind) { return made("recommend", kind); };
        hooks.createMessage = [this](int kind) { return made("message", kind); };
        hooks.createPhotoLayer = [this] { return made("photo", 0); };
        OnlineHooks::set(std::move(hooks));
        GamedataUI* g = profile();
        g->setChangeNameNum(1);
        g->set_islogin(true);
        g->myMatchRank = 0;
        g->myLevelRank = 0;
        g->matchBoardLayout = false;
        g->levelBoardLayout = 0;
        for (int i = 0; i < 12; ++i) {
            g->boardRank[i] = i % 6;
            g->boardFace[i] = i % 6;
            g->boardName[i].clear();
            g->boardScore[i] = 0;
        }
        for (std::string& text : g->eventTexts) text.clear();
        g->rewardNum = 0;
        g->vdesc.clear();
        g->rdesc.clear();
        g->setLevelTime(3, 0);
        g->SetIsFirstGame(false);
    }

    void TearDown() override {
        OnlineHooks::set({});
        MenusTest::TearDown();
    }

    engine::Node* made(const std::string& what, int kind) {
        opened_.push_back({what, kind});
        engine::Layer* layer = engine::Layer::create();
        layer->setName(what);
        return layer;
    }

    // Steps frames until every request handed to the HTTP client has been answered.
    static bool waitForReplies() {
        return testsupport::FramePump::runUntil([] { return engine::HttpClient::instance().pendingCount() == 0; });
    }

    static std::string reply(const std::string& json) { return json; }

    std::vector<Opened> opened_;
};

} // namespace onlinetest
