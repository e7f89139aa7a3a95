// The settings dialog, the rename and the nickname and avatar dialogs through
// the host: the side menu's settings button on the title, the switches' sounds,
// the rename's prices, and the nickname update with its reply from a loopback
// game server; inspect settings reads what they left.
#include "tests/tools/runner/RunHostFixture.h"

#include "app/GamedataUI.h"
#include "app/StartSceneNEW.h"
#include "engine/core/MainQueue.h"
#include "engine/network/HttpClient.h"
#include "menus/MenuHooks.h"
#include "online/HTTPManager.h"
#include "online/PhotoLayer.h"
#include "online/ServerConfig.h"
#include "tests/support/LoopbackServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>

// POSIX leaves this declaration to the program that uses it. It hands the test's own environment
// on to the spawned runner.
extern char** environ;

namespace {

using ::testing::ElementsAre;

// The full answer line for one click, arguments included. Matching it as the sole element also
// proves that nothing else sounded.
constexpr const char* kClick = "sound playEffect ui_clickbutton.mp3 loop=0 pitch=1 pan=0 gain=1";

// For answers that may hold further lines, where just the presence or absence of a part matters.
bool anyContains(const runner::Answer& answer, const std::string& part) {
    return std::any_of(answer.begin(), answer.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// Adds to the run host a loopback server that stands for all three game servers, along with the
// menu hooks. Requests thus stay on this machine, and a test can choose the reply for a path.
class SettingsInspectTest : public RunHostFixture {
protected:
    SettingsInspectTest() : RunHostFixture("runner_settings") {}

    void SetUp() override {
        // Must come first: it creates the save folder that server.json is written into and
        // launches the application.
        RunHostFixture::SetUp();
        AppDelegate::registerMenuHooks();
        // Answers each path for which a test sets no reply of its own.
        server.setDefaultReply(testsupport::HttpReply(200, "{\"ret\":0}", "application/json"));
        // The three servers from server.json in the save folder, as the host reads them.
        const std::string p = std::to_string(server.port());
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete when reload reads it.
        std::ofstream(dir / "server.json") << "{\"game\":{\"host\":\"127.0.0.1\",\"port\":" << p
                                           << "},\"statistics\":{\"host\":\"127.0.0.1\",\"port\":" << p
                                           << "},\"configuration\":{\"host\":\"127.0.0.1\",\"port\":" << p << "}}";
        ASSERT_TRUE(ServerConfig::getInstance().reload());
        GamedataUI* profile = GamedataUI::getInstance();
        // The profile is a singleton, so both flags are set for each test rather than taken as
        // they were left.
        profile->firstTitleOfLaunch = false;
        profile->setreturnformfailorwin(false);
    }
    void TearDown() override {
        MenuHooks::reset();
        ServerConfig::getInstance().resetToDefaults();
        // Nothing of this test's requests may reach the next one.
        engine::HttpClient::instance().shutdown();
        // Comes after the shutdown, so that finished requests can add nothing more behind it. The
        // server stops last, when no client is using it any longer.
        engine::MainQueue::instance().drain();
        RunHostFixture::TearDown();
        server.stop();
    }

    // The title on a new hub, its side menu in, then the settings dialog
    // dropped in; sounds and requests so far are taken.
    void openSettings(runner::ScriptHost& host) {
        engine::Director::instance().runWithScene(StartSceneNEW::create());
        host.execute("frames 1");
        GamedataUI::getInstance()->hubScene->ShowView(7);
        // Thirty frames let the side menu finish coming in before its button is tapped.
        host.execute("seconds 0.5");
        // Compares just the start of the answer, so the button's position on the screen does not
        // matter here.
        EXPECT_EQ(host.execute("tap Button_shezhi").front().rfind("ok tap Button_shezhi", 0), 0u);
        host.execute("seconds 0.3");
        // Both commands hand over what has collected and empty it. The answers are dropped, so the
        // next sounds or requests command reports just what the test itself caused.
        host.execute("sounds");
        host.execute("requests");
    }

    testsupport::LoopbackServer server;
};

TEST_F(SettingsInspectTest, TheSwitchesPlayWhatTheyShouldAndPersist) {
    runner::ScriptHost host(app);
    // A fresh profile: music on, effects off, never named.
    runner::Answer before = host.execute("inspect settings");
    // music and effects are the stored settings and can be read with no dialog open; musicOn and
    // effectsOn, read further down, are what the open dialog shows.
    EXPECT_EQ(field(before, "music"), "true");
    EXPECT_EQ(field(before, "effects"), "false");
    EXPECT_EQ(field(before, "dialog"), "false");
    openSettings(host);
    runner::Answer shown = host.execute("inspect settings");
    EXPECT_EQ(field(shown, "dialog"), "true");
    EXPECT_EQ(field(shown, "musicOn"), "true");
    EXPECT_EQ(field(shown, "effectsOn"), "false");
    EXPECT_EQ(field(shown, "hint"), "true");
    // With a rename count of 0 the button takes no touches, which is why the rename tests set the
    // count to 1 or more first.
    EXPECT_EQ(field(shown, "renameTouchable"), "false");
    EXPECT_EQ(field(shown, "renameCount"), "0");

    // Effects on: that press is silent; off again: it clicks.
    host.execute("tap Button_yinxiao");
    // The click goes by the setting as it was before the press. Effects were still off here, so
    // turning them on is silent, and turning them off again can be heard.
    EXPECT_THAT(host.execute("sounds"), ElementsAre("ok sounds 0"));
    EXPECT_THAT(host.execute("get ISYINXIAO"), ElementsAre("ISYINXIAO bool true"));
    host.execute("tap Button_yinxiao");
    EXPECT_THAT(host.execute("sounds"), ElementsAre(kClick));
    EXPECT_THAT(host.execute("get ISYINXIAO"), ElementsAre("ISYINXIAO bool false"));

    host.execute("tap Button_Music");
    runner::Answer off = host.execute("sounds");
    EXPECT_TRUE(anyContains(off, "stopBackgroundMusic")) << ::testing::PrintToString(off);
    // Effects are off again by now, so the music switch makes no click of its own.
    EXPECT_FALSE(anyContains(off, "playEffect"));
    EXPECT_THAT(host.execute("get ISMUSIC"), ElementsAre("ISMUSIC bool false"));
    host.execute("tap Button_Music");
    runner::Answer on = host.execute("sounds");
    EXPECT_TRUE(anyContains(on, "sound playBackgroundMusic bg_zhucaidan.ogg loop=1")) << ::testing::PrintToString(on);
    EXPECT_EQ(field(host.execute("inspect settings"), "musicOn"), "true");

    host.execute("tap Button_OK");
    // The dialog is still there while it closes; 0.4 s later it is gone.
    EXPECT_EQ(field(host.execute("inspect settings"), "closing"), "true");
    host.execute("seconds 0.4");
    EXPECT_EQ(field(host.execute("inspect settings"), "dialog"), "false");
}

// At a count of 1 the rename is free and 5 diamonds stay 5. At 2 it costs 20, so 20 become 0,
// while 19 are one short: nothing is taken and an offer opens, of kind 10 online and kind 1
// offline.
TEST_F(SettingsInspectTest, TheRenameChargesItsPriceOrOpensTheOffer) {
    struct Row {
        int count, diamonds;
        bool online;
        const char* diamondsAfter;
        const char* offerKind; // "" when the nickname dialog opens
    };
    const Row rows[] = {
        {1, 5, true, "5", ""},
        {2, 20, true, "0", ""},
        {2, 19, true, "19", "10"},
        {2, 19, false, "19", "1"},
    };
    for (const Row& r : rows) {
        // Names the row in the message when a check inside the loop fails.
        SCOPED_TRACE(testing::Message() << r.count << " " << r.diamonds << " " << r.online);
        runner::ScriptHost host(app);
        host.execute("set CHANGE_NAME_COUNT int " + std::to_string(r.count));
        host.execute("set DIAMOND_NUM int " + std::to_string(r.diamonds));
        openSettings(host);
        // Set after the dialog has opened, so nothing that happens while the title starts can
        // change it before the tap.
        HTTPManager::getInstance()->online = r.online;
        EXPECT_EQ(field(host.execute("inspect settings"), "renamePaidLook"), r.count > 1 ? "true" : "false");
        host.execute("tap Button_changeName");
        host.execute("seconds 0.4");
        runner::Answer after = host.execute("inspect settings");
        EXPECT_EQ(field(after, "diamonds"), r.diamondsAfter);
        // An empty string starts with its terminating zero, so this is true just for the rows that
        // expect an offer.
        if (*r.offerKind) {
            EXPECT_EQ(field(host.execute("inspect package"), "kind"), r.offerKind);
            // The offer comes on top of the settings dialog, whereas the nickname dialog takes its
            // place.
            EXPECT_EQ(field(after, "dialog"), "true");
            EXPECT_EQ(field(after, "nameDialog"), "false");
        } else {
            EXPECT_EQ(field(after, "dialog"), "false");
            EXPECT_EQ(field(after, "nameDialog"), "true");
            EXPECT_EQ(field(after, "nameDialogTag"), "113");
        }
        // Neither the charge nor the opening of a dialog sends anything; a request goes out when
        // the name is confirmed.
        EXPECT_THAT(host.execute("requests"), ElementsAre("ok requests 0"));
    }
}

TEST_F(SettingsInspectTest, TheNicknameUpdateCarriesTheTypedNameAndItsReplyIsRead) {
    // Just the update gets the reply 3, on which the player counts as no longer registered. The
    // registration further down gets the default reply.
    server.on("/Mirvash/Player/Update", testsupport::HttpReply(200, "{\"ret\":3}", "application/json"));
    runner::ScriptHost host(app);
    host.execute("set CHANGE_NAME_COUNT int 1");
    host.execute("set PHOTONAME int 4");
    host.execute("set NAME string Old1");
    openSettings(host);
    host.execute("tap Button_changeName");
    host.execute("seconds 0.4");
    EXPECT_THAT(host.execute("type TextField_name 小明"), ElementsAre("ok type TextField_name"));
    // Typing changes the text field alone. The stored name stays the old one until OK is tapped.
    EXPECT_EQ(field(host.execute("inspect settings"), "name"), "\"Old1\"");
    host.execute("tap Button_OK");
    // The expected record in full, with its keys in the order they are sent. It is used twice,
    // because the later registration has to carry the same data as the update.
    const std::string record = R"({"gameid":28,"channel":"qv","accountid":)" +
                               std::to_string(GamedataUI::getInstance()->accountId) +
                               R"(,"name":"小明","face":4})";
    EXPECT_THAT(host.execute("requests"),
                ElementsAre("request POST " + server.url("/Mirvash/Player/Update") + " body=data=" + record));
    // No frame has run since the tap, so the name, the count going from 1 to 2 and the login flag
    // are stored at once, without waiting for the server.
    runner::Answer stored = host.execute("inspect settings");
    EXPECT_EQ(field(stored, "name"), "\"小明\"");
    EXPECT_EQ(field(stored, "renameCount"), "2");
    EXPECT_EQ(field(stored, "islogin"), "true");
    // Set before the frames that read the reply, so that finding it false afterwards can be put
    // down to the reply.
    HTTPManager::getInstance()->registered = true;
    host.execute("seconds 0.6");
    EXPECT_EQ(field(host.execute("inspect settings"), "nameDialog"), "false");
    // The server forgot the player: the next registration keeps the name and avatar.
    EXPECT_FALSE(HTTPManager::getInstance()->registered);
    HTTPManager::getInstance()->login();
    EXPECT_THAT(host.execute("requests"),
                ElementsAre("request POST " + server.url("/Mirvash/Player/Register") + " body=data=" + record));
    // The manager is shared by the tests in the process, so the flag is not left as the server's
    // reply made it.
    HTTPManager::getInstance()->registered = true;
}

TEST_F(SettingsInspectTest, TheAvatarDialogLeadsToTheNicknameDialog) {
    runner::ScriptHost host(app);
    engine::Scene* scene = engine::Scene::create();
    engine::Director::instance().runWithScene(scene);
    // The dialog is put on a bare scene, so this path needs neither the title nor the side menu.
    scene->addChild(PhotoLayer::createLayer(), 2);
    host.execute("seconds 0.4");
    host.execute("tap Button_photo5");
    // Faces count from 0, so the fifth button selects face 4. It is just a selection so far; OK
    // stores it as photo.
    EXPECT_EQ(field(host.execute("inspect settings"), "selectedFace"), "4");
    host.execute("tap Button_OK");
    host.execute("seconds 0.6");
    runner::Answer after = host.execute("inspect settings");
    EXPECT_EQ(field(after, "photo"), "4");
    EXPECT_EQ(field(after, "photoDialog"), "false");
    EXPECT_EQ(field(after, "nameDialog"), "true");
    // The tag tells how the nickname dialog was reached: 114 from the avatar dialog, 113 from the
    // settings.
    EXPECT_EQ(field(after, "nameDialogTag"), "114");
    host.execute("tap Button_OK");
    runner::Answer sent = host.execute("requests");
    // Guards the index below. The size alone proves no request, as an empty log also answers with
    // one line, "ok requests 0"; the path in the next check does.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_THAT(sent[0], ::testing::HasSubstr("/Mirvash/Player/Update body=data="));
    EXPECT_THAT(sent[0], ::testing::HasSubstr(R"("face":4})"));
}

// The program itself on a fresh save folder, offline (server.json names a
// port where nothing listens): the start-up chain walked by taps, then the
// side menu's settings button.
TEST(SettingsProgramTest, TheSettingsDialogOfTheTitleThroughTheProgram) {
    namespace fs = std::filesystem;
    const fs::path work = testsupport::freshTempDir("runner_settings_program");
    const fs::path save = work / "save";
    fs::create_directories(save);
    // A port with no listener makes every connection fail, which is what offline means to the
    // program.
    const std::string port = std::to_string(testsupport::LoopbackServer::closedPort());
    std::ofstream(save / "server.json") << "{\"game\":{\"host\":\"127.0.0.1\",\"port\":" << port
                                        << "},\"statistics\":{\"host\":\"127.0.0.1\",\"port\":" << port
                                        << "},\"configuration\":{\"host\":\"127.0.0.1\",\"port\":" << port << "}}";
    // The three taps with their pauses get through the start-up dialogs to the title. The first
    // sounds command throws away what was played on the way, so the two after the taps report one
    // press each.
    std::ofstream(work / "script.txt") << "seconds 5\ntap Button_OK\nseconds 0.6\ntap Button_NO\nseconds 0.6\n"
                                          "tap Button_NO\nseconds 0.6\ntap Button_shezhi\nseconds 0.3\nsounds\n"
                                          "tap Button_yinxiao\nsounds\ntap Button_yinxiao\nsounds\n"
                                          "inspect settings\ntap Button_OK\nseconds 0.4\ninspect settings\nquit\n";
    // A fixed seed and clock make the run repeatable, and "-" makes the program read the script
    // from its standard input.
    std::vector<std::string> args = {RUNNER_PATH, "--assets", std::string(GAME_SOURCE_DIR) + "/assets", "--save",
                                     save.string(), "--seed", "1", "--clock", "1700000000", "--script", "-"};
    // The pointers lead into the strings of args, which must not change or go away before the
    // spawn. The list has to end with a null pointer.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, (work / "script.txt").c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, (work / "stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Standard error is dropped, so that just the answers end up in the file that is compared.
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // posix_spawn returns the error number itself instead of setting errno, and takes the
    // program's path as it is without searching PATH.
    ASSERT_EQ(posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ), 0);
    int status = 0;
    ::waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&files);
    std::ifstream in(work / "stdout.txt");
    std::vector<std::string> lines;
    // The lines are read into memory before the folder is removed, so the checks can fail without
    // leaving files behind.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::error_code ec;
    fs::remove_all(work, ec);

    // Gives the index of the first equal line, or the number of lines when there is none; "less
    // than the size" therefore means found.
    auto at = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) - lines.begin(); };
    const long opened = at("ok tap Button_shezhi at (60,390)");
    ASSERT_LT(opened, static_cast<long>(lines.size()));
    // Turning the effects on is silent, turning them off clicks.
    const long first = at("ok tap Button_yinxiao at (550,320)");
    // Makes sure the three lines after the first tap exist before they are indexed. Both taps
    // print the same line, and the search stops at the first.
    ASSERT_LT(first + 3, static_cast<long>(lines.size()));
    EXPECT_EQ(lines[first + 1], "ok sounds 0");
    EXPECT_EQ(lines[first + 2], "ok tap Button_yinxiao at (550,320)");
    EXPECT_EQ(lines[first + 3], kClick);
    EXPECT_LT(at("field dialog true"), static_cast<long>(lines.size()));
    EXPECT_LT(at("field hint true"), static_cast<long>(lines.size()));
    // Comes from the second inspect, after OK has closed the dialog; the first one printed true.
    EXPECT_LT(at("field dialog false"), static_cast<long>(lines.size()));
    // As the last line, this shows that the program got through the whole script instead of
    // stopping early.
    EXPECT_EQ(lines.back(), "ok quit");
}

} // namespace
