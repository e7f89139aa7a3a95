// The game from launch to the hub, as the host runs it: the application
// object, the real settings store, the loopback server as the game and
// configuration server, frames of 1/60 s.

#include "app/AppDelegate.h"
#include "app/GamedataUI.h"
#include "app/LoadingLayer.h"
#include "app/LoadingScene.h"
#include "app/StartSceneNEW.h"
#include "tests/app/BootTestFixture.h"

#include <utility>

namespace {

using boottest::BootTest;

// Compared as part of whole strings, so order and spelling must equal what the game sends. The
// registration carries the same three values as JSON instead.
const std::string kPlayer = "gameid=28&channel=qv&accountid=199528566";

// Adds the application object and a log of requests by frame. Launching is left to each test, so
// that it can first look at the untouched profile or change the server.
class BootEndToEnd : public BootTest {
protected:
    // The layer of the running loading scene, or null.
    static LoadingLayer* loadingLayer() {
        engine::Scene* s = engine::Director::instance().getRunningScene();
        // The cast gives null for a missing child as well as for one of another type, so callers
        // need a single null check.
        return s && s->getClassName() == "LoadingScene" ? dynamic_cast<LoadingLayer*>(s->getChildByTag(2)) : nullptr;
    }

    // Frames until the hub runs, noting each request with the frame it was sent in.
    std::vector<std::pair<uint64_t, std::string>> runToHubNotingRequests(uint64_t& animationsFrame) {
        // Stops at the hub or after 1000 frames and returns what it has in both cases, so the
        // caller has to check which scene runs. The out parameter stays 0 if the load count never
        // reaches 22 in an observed frame.
        std::vector<std::pair<uint64_t, std::string>> sent;
        animationsFrame = 0;
        for (int i = 0; i < 1000 && runningClass() != "StartSceneNEW"; ++i) {
            frame();
            // The test for 0 keeps the first such frame; later frames, where the count is still 22
            // or more, do not move it.
            if (LoadingLayer* layer = loadingLayer(); layer && !animationsFrame && layer->getLoadCount() >= 22) {
                animationsFrame = frameNumber();
            }
            // Emptied after each frame, so a line belongs to the frame just run. Requests sent
            // before the first call, such as during launch, would be counted to the first frame.
            for (std::string& line : engine::HttpClient::instance().takeSentLog()) {
                sent.emplace_back(frameNumber(), std::move(line));
            }
        }
        return sent;
    }

    // Builds a line in the form of the client's log, with the full address including the port,
    // which is known only at run time.
    std::string get(const std::string& pathAndQuery) const { return "request GET " + server_.url(pathAndQuery); }

    // Reads the file again: only what was flushed counts.
    void reopenStore() {
        store().close();
        ASSERT_TRUE(store().open((save() / "settings.db").string()));
    }

    // Constructed before SetUp and destroyed after TearDown, as a member of the fixture, so its
    // constructor runs before the asset paths and the store are set.
    AppDelegate app_;
};

TEST_F(BootEndToEnd, FreshFolderReadsDefaultsAndTheFirstPassResetsTheProfile) {
    GamedataUI* g = GamedataUI::getInstance();
    // Nothing is stored yet, so the values below are the getters' defaults. Several differ from
    // those after the reset, which shows that the reset really wrote them: role 0 turns from
    // locked to open, and the last day from 20 to 18.
    EXPECT_EQ(store().size(), 0u);
    EXPECT_EQ(g->getLifeNum(), 0);
    EXPECT_EQ(g->getCoinNum(), 0);
    EXPECT_TRUE(g->Is_Role_Ride_Lock(0));
    EXPECT_FALSE(g->Is_Role_Ride_Go(0));
    EXPECT_FALSE(g->getLv_lock(0));
    EXPECT_EQ(g->getLastDay(), 20);
    EXPECT_EQ(g->_getSS(), 599);
    EXPECT_TRUE(g->isFirstGame());

    ASSERT_TRUE(app_.applicationDidFinishLaunching());
    ASSERT_TRUE(runUntilScene("StartSceneNEW"));
    // Without this the checks could pass on values held in memory that never reached the file.
    reopenStore();
    EXPECT_EQ(g->getLifeNum(), 10);
    EXPECT_TRUE(g->Is_Role_Ride_Go(0));
    EXPECT_FALSE(g->Is_Role_Ride_Lock(0));
    EXPECT_TRUE(g->Is_Role_Ride_Lock(1));
    EXPECT_TRUE(g->getLv_lock(0));
    EXPECT_FALSE(g->getLv_lock(1));
    EXPECT_EQ(g->getLastDay(), 18);
    EXPECT_EQ(g->getVersion(), 1);
    EXPECT_TRUE(g->isFirstGame()) << "the reset leaves the flag to the menus";

    // A fresh process opens on the title, which clears the flag; the
    // announcement of its pop-up chain is due, so the touch shield is up.
    engine::Scene* hub = engine::Director::instance().getRunningScene();
    EXPECT_EQ(g->hubScene, hub);
    // Exactly the title and the touch shield. The shield's order of 1000 against the title's 1
    // puts it on top, and a further pop-up added directly to the hub would break the count.
    ASSERT_EQ(hub->getChildrenCount(), 2u);
    ASSERT_NE(hub->getChildByTag(7), nullptr);
    EXPECT_EQ(hub->getChildByTag(7)->getClassName(), "TitleLayer");
    EXPECT_EQ(hub->getChildByTag(7)->getLocalZOrder(), 1);
    ASSERT_NE(hub->getChildByTag(1000), nullptr);
    EXPECT_EQ(hub->getChildByTag(1000)->getLocalZOrder(), 1000);
    EXPECT_FALSE(g->firstTitleOfLaunch);
}

TEST_F(BootEndToEnd, EveryPassResetsWhileTheFirstGameFlagStaysSet) {
    GamedataUI* g = GamedataUI::getInstance();
    ASSERT_TRUE(app_.applicationDidFinishLaunching());
    ASSERT_TRUE(runUntilScene("StartSceneNEW"));

    // Both rows start from 500 coins, 3 lives and level 6 open. With the flag set the pass wipes
    // them to 0 coins, 10 lives and a closed level; without it all three survive.
    struct Pass {
        bool firstGame;
        int coinsAfter;
        int livesAfter;
        bool level6OpenAfter;
    } passes[] = {
        {true, 0, 10, false},
        {false, 500, 3, true},
    };
    for (const Pass& pass : passes) {
        SCOPED_TRACE(pass.firstGame);
        // Set anew in each round, because the title shown after the launch has already cleared the
        // flag.
        g->SetIsFirstGame(pass.firstGame);
        g->setCoinNum(500);
        g->setLifeNum(3);
        // Levels count from 0 here, so index 5 is the level 6 of the table.
        g->setLv_lock(5, true);
        // As a finished run returns.
        engine::Director::instance().replaceScene(LoadingScene::createLoadingScene());
        ASSERT_TRUE(runUntilScene("StartSceneNEW"));
        reopenStore();
        EXPECT_EQ(g->getCoinNum(), pass.coinsAfter);
        EXPECT_EQ(g->getLifeNum(), pass.livesAfter);
        EXPECT_EQ(g->getLv_lock(5), pass.level6OpenAfter);
    }
    // No longer the first title of the launch: the level map.
    EXPECT_EQ(engine::Director::instance().getRunningScene()->getChildByTag(8)->getClassName(), "LevelSelection");
}

TEST_F(BootEndToEnd, StartUpRequestsGoOutInOrderAtTheirFrames) {
    ASSERT_TRUE(app_.applicationDidFinishLaunching());
    uint64_t animations = 0;
    auto sent = runToHubNotingRequests(animations);
    // All expected frames are offsets from this one, so a 0 would make the comparison below
    // meaningless.
    ASSERT_NE(animations, 0u);
    ASSERT_EQ(runningClass(), "StartSceneNEW");

    // Compares frame, order and text together. At 1/60 s, 108 frames are 1.8 seconds after the
    // load count reached 22, and the title's two requests follow 13 frames later. Within one frame
    // the order of the entries counts too.
    const std::vector<std::pair<uint64_t, std::string>> expected = {
        {animations, get("/Mirvash/Player/Login?" + kPlayer)},
        {animations + 108, get("/Mirvash/Match/RankReference?" + kPlayer + "&front=5&back=5")},
        {animations + 108, get("/Mirvash/Story/RankReference?" + kPlayer + "&front=5&back=5")},
        {animations + 108, get("/GameARGV/ARGV?gameId=28&channelId=qv")},
        {animations + 108, get("/Mirvash/Utils/GetDate")},
        {animations + 108, get("/Mirvash/Match/EventInfo?" + kPlayer)},
        {animations + 108, get("/Mirvash/Match/RewardInfo?" + kPlayer)},
        {animations + 108, get("/Mirvash/Match/RankRange?" + kPlayer + "&begin=1&end=3")},
        // The title, built with the hub, asks for both boards of the registered player.
        {animations + 121, get("/Mirvash/Match/RankReference?" + kPlayer + "&front=5&back=5")},
        {animations + 121, get("/Mirvash/Story/RankReference?" + kPlayer + "&front=5&back=5")},
    };
    EXPECT_EQ(sent, expected);

    // The client's log tells what was sent, not what arrived, so the server gets time to receive
    // all ten before its own list is read.
    ASSERT_TRUE(server_.waitForRequests(expected.size()));
    std::vector<std::string> seen;
    for (const auto& r : server_.requests()) seen.push_back(r.method + " " + r.target());
    // The same requests from the server's side, without host and port, which shows that they also
    // arrive in the order they were sent.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "GET /Mirvash/Player/Login?" + kPlayer,
                        "GET /Mirvash/Match/RankReference?" + kPlayer + "&front=5&back=5",
                        "GET /Mirvash/Story/RankReference?" + kPlayer + "&front=5&back=5",
                        "GET /GameARGV/ARGV?gameId=28&channelId=qv",
                        "GET /Mirvash/Utils/GetDate",
                        "GET /Mirvash/Match/EventInfo?" + kPlayer,
                        "GET /Mirvash/Match/RewardInfo?" + kPlayer,
                        "GET /Mirvash/Match/RankRange?" + kPlayer + "&begin=1&end=3",
                        "GET /Mirvash/Match/RankReference?" + kPlayer + "&front=5&back=5",
                        "GET /Mirvash/Story/RankReference?" + kPlayer + "&front=5&back=5",
                    }));
}

// The player-state reply says the account is unknown: the delayed step
// registers instead of fetching the two rankings.
TEST_F(BootEndToEnd, UnknownPlayerRegistersInsteadOfFetchingTheRankings) {
    // Has to be in place before the launch, since the login is the first request to go out.
    server_.on("/Mirvash/Player/Login", testsupport::HttpReply(200, "{\"ret\":3}", "application/json"));
    ASSERT_TRUE(app_.applicationDidFinishLaunching());
    uint64_t animations = 0;
    auto sent = runToHubNotingRequests(animations);
    // The normal start sends ten requests. Here both pairs of ranking requests drop out, that of
    // the delayed step and that of the title, and one registration is added: 10 - 4 + 1 = 7.
    ASSERT_EQ(sent.size(), 7u);
    EXPECT_EQ(sent[0], std::make_pair(animations, get("/Mirvash/Player/Login?" + kPlayer)));
    EXPECT_EQ(sent[1].first, animations + 108);
    // Searching backwards from position 0 can match at the start alone, so this is a prefix test.
    // The rest of the body holds a player name the test does not fix; it is compared in full
    // below.
    EXPECT_EQ(sent[1].second.rfind("request POST " + server_.url("/Mirvash/Player/Register") + " body=data=", 0), 0u)
        << sent[1].second;
    EXPECT_EQ(sent[2], std::make_pair(animations + 108, get("/GameARGV/ARGV?gameId=28&channelId=qv")));
    EXPECT_EQ(sent[6], std::make_pair(animations + 108, get("/Mirvash/Match/RankRange?" + kPlayer + "&begin=1&end=3")));

    ASSERT_TRUE(server_.waitForRequests(7));
    std::vector<testsupport::RecordedRequest> posts = server_.requestsTo("/Mirvash/Player/Register");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].method, "POST");
    // Read from the profile after the run, since the name is chosen during registration; the body
    // must carry the very name that was kept.
    std::string name = GamedataUI::getInstance()->getName();
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(posts[0].body, "data={\"gameid\":28,\"channel\":\"qv\",\"accountid\":199528566,\"name\":\"" + name +
                                 "\",\"face\":0}");
    // Confirms at the server that neither the delayed step nor the title asked for a board.
    EXPECT_TRUE(server_.requestsTo("/Mirvash/Match/RankReference").empty());
    EXPECT_TRUE(server_.requestsTo("/Mirvash/Story/RankReference").empty());
}

// With no server at all the loading screen still hands over.
TEST_F(BootEndToEnd, HandsOverWithoutAServer) {
    // Replaces the addresses from SetUp before the launch, so that the very first request already
    // meets a port where nothing listens.
    ASSERT_TRUE(ServerConfig::getInstance().setServer(ServerConfig::Game, "127.0.0.1",
                                                      testsupport::LoopbackServer::closedPort()));
    ASSERT_TRUE(ServerConfig::getInstance().setServer(ServerConfig::Configuration, "127.0.0.1",
                                                      testsupport::LoopbackServer::closedPort()));
    ASSERT_TRUE(app_.applicationDidFinishLaunching());
    EXPECT_TRUE(runUntilScene("StartSceneNEW"));
    // The hub opens on the same title as with a server, so failed requests do not change which
    // screen comes first.
    EXPECT_EQ(engine::Director::instance().getRunningScene()->getChildByTag(7)->getClassName(), "TitleLayer");
}

} // namespace
