// The commands over engine modules above the core: settings, sounds, requests, text fields.
#include "tools/runner/ScriptHost.h"

#include "engine/audio/AudioEngine.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/TextField.h"
#include "tests/support/LoopbackServer.h"
#include "tools/runner/EmptyApplication.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

using ::testing::ElementsAre;
namespace fs = std::filesystem;

// Launches the empty application on a reset director, which gives each test a running scene. It
// opens no settings store, so a test that needs one opens its own file, then closes and deletes
// it.
class ModuleCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::instance().reset();
        ASSERT_TRUE(app.applicationDidFinishLaunching());
    }
    void TearDown() override { engine::Director::instance().reset(); }

    runner::EmptyApplication app;
};

TEST_F(ModuleCommandsTest, SetStoresAndFlushesAndGetReadsBackWithTheType) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // database.
    fs::path dir = fs::temp_directory_path() / ("runner_settings_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    engine::SettingsStore& store = engine::SettingsStore::instance();
    ASSERT_TRUE(store.open((dir / "settings.db").string()));
    // Written straight to the store because the set command takes only int, bool and string. The
    // get command still reports both types, with 1.0 / 3 cut to 0.333 by the number format.
    store.setFloatForKey("SPEED", 1.25f);
    store.setDoubleForKey("RATIO", 1.0 / 3);

    runner::ScriptHost host(app);
    // An unquoted string loses its outer spaces but keeps the double space inside, while quotes
    // preserve the padding too. A bool may be given as 0 and reads back as false, and a key that
    // was never set answers missing instead of an error.
    EXPECT_THAT(host.runText("set COIN_NUM int 500\n"
                             "set isMusic bool true\n"
                             "set isSound bool 0\n"
                             "set NAME string  Ash  Ketch \n"
                             "set QUOTED string \"  padded \"\n"
                             "get COIN_NUM\nget isMusic\nget isSound\nget NAME\nget QUOTED\nget SPEED\nget RATIO\n"
                             "get NOTHING\n"),
                ElementsAre("ok", "ok", "ok", "ok", "ok", "COIN_NUM int 500", "isMusic bool true",
                            "isSound bool false", "NAME string \"Ash  Ketch\"", "QUOTED string \"  padded \"",
                            "SPEED float 1.25", "RATIO double 0.333", "NOTHING missing"));

    // The values were flushed: a fresh open of the file still has them.
    store.close();
    ASSERT_TRUE(store.open((dir / "settings.db").string()));
    EXPECT_EQ(store.getIntegerForKey("COIN_NUM"), 500);
    EXPECT_EQ(store.getStringForKey("NAME"), "Ash  Ketch");
    store.close();
    fs::remove_all(dir);
}

// Each bad line gets its own message and the script carries on after it. 1.5 fails as an int for
// its fraction and 99999999999 because it exceeds the 32-bit limit of 2147483647. The closing get
// A answers missing, which shows that none of the rejected lines stored a value.
TEST_F(ModuleCommandsTest, SetRejectsBadTypesAndValues) {
    fs::path dir = fs::temp_directory_path() / ("runner_settings_bad_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    engine::SettingsStore& store = engine::SettingsStore::instance();
    ASSERT_TRUE(store.open((dir / "settings.db").string()));
    runner::ScriptHost host(app);
    EXPECT_THAT(host.runText("set A int\nset A float 1.5\nset A int 1.5\nset A int 99999999999\n"
                             "set A bool yes\nset A int 1 2\nget\nget A\n"),
                ElementsAre("error: set needs KEY int|bool|string VALUE", "error: set type must be int, bool or "
                                                                         "string, not float",
                            "error: not an int: 1.5", "error: not an int: 99999999999", "error: not a bool: yes",
                            "error: set int takes one value", "error: get needs a key", "A missing"));
    store.close();
    fs::remove_all(dir);
}

TEST_F(ModuleCommandsTest, SoundsAnswersTheAudioCallsSinceTheLastSounds) {
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    // The first answer below must be empty, so calls from earlier tests are dropped before the
    // host is made.
    audio.reset();
    runner::ScriptHost host(app);
    EXPECT_THAT(host.execute("sounds"), ElementsAre("ok sounds 0"));
    audio.pauseBackgroundMusic();
    audio.stopBackgroundMusic(true);
    // Calls are listed in the order they were made, and the true passed to stopBackgroundMusic
    // appears as release=1. Reading the list also empties it, hence the zero on the next query.
    EXPECT_THAT(host.execute("sounds"),
                ElementsAre("sound pauseBackgroundMusic -", "sound stopBackgroundMusic - release=1"));
    EXPECT_THAT(host.execute("sounds"), ElementsAre("ok sounds 0"));
}

TEST_F(ModuleCommandsTest, RequestsAnswersWhatWasSent) {
    testsupport::LoopbackServer server;
    server.on("/ping", {200, "pong"});
    runner::ScriptHost host(app);
    EXPECT_THAT(host.execute("requests"), ElementsAre("ok requests 0"));

    int replies = 0;
    // Both requests carry the same data, but only the POST line shows a body.
    for (auto type : {engine::HttpRequest::Type::Get, engine::HttpRequest::Type::Post}) {
        engine::HttpRequest* request = engine::HttpRequest::create();
        request->setRequestType(type);
        request->setUrl(server.url("/ping?n=1"));
        request->setRequestData("data={}");
        // The callback holds a reference to replies, so that counter has to live until both
        // answers are in.
        request->setResponseCallback([&](engine::HttpClient*, engine::HttpResponse*) { ++replies; });
        engine::HttpClient::instance().send(request);
    }
    // The requests are listed from the moment they are sent; no frame has run yet to deliver a
    // reply.
    EXPECT_THAT(host.execute("requests"),
                ElementsAre("request GET " + server.url("/ping?n=1"),
                            "request POST " + server.url("/ping?n=1") + " body=data={}"));
    EXPECT_THAT(host.execute("requests"), ElementsAre("ok requests 0"));
    // The host's frames wait for the replies: both are in with the next frame.
    host.execute("frames 1");
    EXPECT_EQ(replies, 2);
    // The client is a singleton that outlives this test, while the server and the counter are
    // locals, so it is shut down before they go.
    engine::HttpClient::instance().shutdown();
}

TEST_F(ModuleCommandsTest, TypeInsertsTextIntoTheNamedTextField) {
    engine::ui::TextField* field = engine::ui::TextField::create("your name", 20);
    ASSERT_NE(field, nullptr);
    field->setName("TextField_Name");
    // A plain node with a name: type must refuse it for its kind, with the same error as for a
    // name that does not exist.
    engine::Node* decoy = engine::Node::create();
    decoy->setName("Plain");
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    // The field goes under the scene's first child, the layer, which gives the path
    // Scene/Layer/TextField_Name expected below.
    scene->getChildren().front()->addChild(field);
    scene->addChild(decoy);

    runner::ScriptHost host(app);
    // Typing appends to what the field holds and puts no space between: Ash, then the  Great,
    // gives Ashthe  Great. Extra spaces before the text are dropped, those inside it stay.
    EXPECT_THAT(host.runText("type TextField_Name Ash\ntype TextField_Name  the  Great\nfind TextField_Name\n"
                             "type Plain hi\ntype Nobody hi\ntype TextField_Name\n"),
                ElementsAre("ok type TextField_Name", "ok type TextField_Name",
                            "found Scene/Layer/TextField_Name TextField name=TextField_Name tag=-1 z=0 pos=(0,0) "
                            "visible=1 text=\"Ashthe  Great\"",
                            "error: no text field named Plain", "error: no text field named Nobody",
                            "error: type needs a text field name and the text"));
    EXPECT_EQ(field->getString(), "Ashthe  Great");
}


} // namespace
