/*
 * Exercises the runner's host at two levels. The first tests call it in this process with a probe
 * application and read its answers from a string stream; the later ones start the built program in
 * a fresh process and compare what it wrote to its output and log. Status 0 means a clean run, 1
 * that a command or the launch answered an error, and 2 that the script could not be read.
 * Director, clock, random generator and log are shared by the in-process tests, so each test must
 * leave them as the next one expects.
 */
#include "tools/runner/Host.h"

#include "engine/app/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tools/runner/EmptyApplication.h"
#include "tools/runner/HostOptions.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves the declaration of this variable to the program; it passes the test's own
// environment on to the spawned runner.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Records what the engine looked like at each lifecycle call.
class ProbeApp : public engine::Application {
public:
    // The values are taken before any scene exists, so they show what the host had set up before
    // it called the application.
    bool applicationDidFinishLaunching() override {
        calls.push_back("launch");
        launchClock = engine::Clock::now();
        launchVisible = engine::Director::instance().getVisibleSize();
        // This draw uses up one number of the sequence, which the seed test later repeats with the
        // same seed.
        launchRandom = engine::Random::arc4random();
        // A refused launch still records its call and readings but leaves the director without a
        // scene.
        if (!launches) return false;
        engine::Scene* scene = engine::Scene::create();
        auto* label = engine::Node::create();
        // The name gives scripts something to look up with the find command.
        label->setName("Hello");
        scene->addChild(label);
        engine::Director::instance().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {
        calls.push_back("background");
        // The time of this call shows how far the clock has moved since launch.
        backgroundClock = engine::Clock::now();
    }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }

    bool launches = true;
    std::vector<std::string> calls;
    double launchClock = 0;
    double backgroundClock = 0;
    engine::Size launchVisible;
    uint32_t launchRandom = 0;
};

class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::instance().reset();
        // Process id and test name keep the folders apart when several test processes run at once.
        dir = fs::temp_directory_path() / ("runner_host_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override {
        engine::Director::instance().reset();
        // The error code overload does not throw, so a failed cleanup cannot end the teardown with
        // an exception.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    std::string writeScript(const std::string& text) {
        fs::path p = dir / "play.txt";
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the path is returned.
        std::ofstream(p) << text;
        return p.string();
    }

    // Parses the arguments as the program would and hands the input text over as standard input.
    // The result is the host's exit status.
    int run(const std::vector<std::string>& args, engine::Application& app, const std::string& input = "") {
        runner::HostOptions opts;
        std::string error;
        EXPECT_TRUE(runner::HostOptions::parse(args, opts, error)) << error;
        std::istringstream in(input);
        // Clears the answers of an earlier run, so a test that runs twice sees just the latest
        // output.
        out.str("");
        return runner::Host::run(opts, app, in, out);
    }

    fs::path dir;
    std::ostringstream out;
};

TEST_F(HostTest, WithoutAScriptRunsSixtyFramesAndPrintsTheTree) {
    runner::EmptyApplication app;
    EXPECT_EQ(run({}, app), 0);
    EXPECT_EQ(out.str(), "Scene name= tag=-1 z=0 pos=(0,0) visible=1\n  Layer name= tag=-1 z=0 pos=(0,0) visible=1\n");
    EXPECT_EQ(engine::Director::instance().getTotalFrames(), 60u);
    // The host ends the director when it is done.
    EXPECT_TRUE(engine::Director::instance().isEnded());
}

// Ten frames run before the script, so its first command, which runs none, already reports frame
// 10 at 10/60 = 0.167 s. The unknown command does not stop the script: 60 more frames lead to
// frame 70 at 1.167 s. It does turn the exit status into 1.
TEST_F(HostTest, RunsTheFramesAfterLaunchThenTheScriptFile) {
    ProbeApp app;
    std::string script = writeScript("# after ten frames\nframes 0\nfind Hello\nbackground\nbogus\nseconds 1\n");
    EXPECT_EQ(run({"--frames", "10", "--script", script}, app), 1);
    EXPECT_EQ(out.str(),
              "ok frame=10 time=0.167\n"
              "found Scene/Hello Node name=Hello tag=-1 z=0 pos=(0,0) visible=1\n"
              "ok background\n"
              "error: unknown command bogus\n"
              "ok frame=70 time=1.167\n");
    EXPECT_EQ(app.calls, (std::vector<std::string>{"launch", "background"}));
}

TEST_F(HostTest, ReadsTheScriptFromStandardInput) {
    ProbeApp app;
    // The frames after quit must not run: the last report is frame 2, at 2/60 = 0.033 s.
    EXPECT_EQ(run({"--script", "-"}, app, "scene\nframes 2\nquit\nframes 9\n"), 0);
    EXPECT_EQ(out.str(), "scene Scene\nok frame=2 time=0.033\nok quit\n");
}

// The script is read before the application launches, so a wrong path costs no launch and prints
// no answer.
TEST_F(HostTest, AnUnreadableScriptStopsBeforeLaunch) {
    ProbeApp app;
    engine::LogCapture log;
    // Quiet mode does not keep the capture from recording the line, as the checks below rely on.
    // It is switched back right after the run because the setting is global.
    engine::setLogQuiet(true);
    EXPECT_EQ(run({"--script", (dir / "missing.txt").string()}, app), 2);
    engine::setLogQuiet(false);
    EXPECT_TRUE(app.calls.empty());
    EXPECT_EQ(out.str(), "");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "runner: cannot read script " + (dir / "missing.txt").string());
}

TEST_F(HostTest, AFailedLaunchAnswersAnErrorAndRunsNothing) {
    ProbeApp app;
    // With the launch refused, the script's five frames must not run either.
    app.launches = false;
    EXPECT_EQ(run({"--script", "-"}, app, "frames 5\n"), 1);
    EXPECT_EQ(out.str(), "error: the application did not launch\n");
    EXPECT_EQ(engine::Director::instance().getTotalFrames(), 0u);
}

// With a step of 0.5 s, two seconds take 4 frames.
TEST_F(HostTest, AppliesFrameSizeSeedAndStepBeforeLaunch) {
    ProbeApp app;
    EXPECT_EQ(run({"--frame", "1000x600", "--seed", "77", "--dt", "0.5", "--script", "-"}, app, "seconds 2\n"), 0);
    EXPECT_EQ(out.str(), "ok frame=4 time=2\n");
    // Fixed-width fit: the 800-point width fills a 1000x600 frame.
    EXPECT_EQ(app.launchVisible, engine::Size(800, 480));
    // Seeding again and drawing once gives the application's number only if the host seeded before
    // launch and nothing drew from the generator in between.
    engine::Random::seed(77);
    EXPECT_EQ(app.launchRandom, engine::Random::arc4random());

    ProbeApp tall;
    // The first run has ended the director, so it is reset before the second application launches.
    engine::Director::instance().reset();
    EXPECT_EQ(run({"--frame", "800x600", "--frames", "0"}, tall), 0);
    EXPECT_EQ(tall.launchVisible, engine::Size(800, 600));
}

TEST_F(HostTest, AFixedClockMovesWithTheFramesEvenInTheBackground) {
    ProbeApp app;
    EXPECT_EQ(run({"--clock", "1700000000", "--frames", "30", "--script", "-"}, app,
                  "seconds 0.5\nbackground\n"),
              0);
    EXPECT_DOUBLE_EQ(app.launchClock, 1700000000);
    // 30 frames after launch and 30 from the script, at 1/60 s each, make one second. The
    // tolerance allows for the rounding of 60 additions.
    EXPECT_NEAR(app.backgroundClock, 1700000001.0, 1e-6);
    // The host gives the system clock back when it is done.
    EXPECT_FALSE(engine::Clock::isFixed());
}

// The runner program, run as a player would run it: a fresh process each time.
struct ProgramRun {
    // Stays -1 when the program could not be started or did not exit normally, for instance when a
    // signal ended it.
    int status = -1;
    std::string out;
    std::string log;
};

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the program with files as its standard streams. Unlike pipes, files need no reader while
// the child runs, so long output cannot block it.
ProgramRun runProgram(std::vector<std::string> args, const std::string& script, const fs::path& work) {
    fs::path in = work / "script.txt";
    fs::path out = work / "stdout.txt";
    fs::path err = work / "stderr.txt";
    std::ofstream(in, std::ios::binary) << script;
    // The program's path comes first in the argument list, as the child expects, and is also the
    // path to start.
    args.insert(args.begin(), RUNNER_PATH);
    std::vector<char*> argv;
    // The pointers refer to the strings in args, so args must not change from here until the
    // spawn.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // These actions take place in the child, where they replace descriptors 0, 1 and 2; the test's
    // own streams stay as they are.
    posix_spawn_file_actions_addopen(&files, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    ProgramRun run;
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) == 0) {
        int wstatus = 0;
        // Waiting for the exit also makes sure that both output files are complete before they are
        // read.
        if (::waitpid(pid, &wstatus, 0) == pid && WIFEXITED(wstatus)) run.status = WEXITSTATUS(wstatus);
    }
    posix_spawn_file_actions_destroy(&files);
    run.out = readFile(out);
    run.log = readFile(err);
    return run;
}

// The servers of docs/server-config.md, all three on one port.
void writeServerConfig(const fs::path& save, int port) {
    fs::create_directories(save);
    std::string p = std::to_string(port);
    std::ofstream(save / "server.json") << "{\"game\":{\"host\":\"127.0.0.1\",\"port\":" << p
                                        << "},\"statistics\":{\"host\":\"127.0.0.1\",\"port\":" << p
                                        << "},\"configuration\":{\"host\":\"127.0.0.1\",\"port\":" << p << "}}";
}

// Gives each run a work folder of its own below one temporary folder, so saved data from one run
// cannot change the next.
class HostRepeatTest : public ::testing::Test {
protected:
    void SetUp() override { dir = testsupport::freshTempDir("runner_repeat"); }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // One run on a fresh save folder holding server.json for that port.
    ProgramRun run(const std::string& name, int port, const std::vector<std::string>& options,
                   const std::string& script) {
        // The name has to be new within a test: a repeated one would reuse the save folder and
        // break the fresh start.
        fs::path work = dir / name;
        writeServerConfig(work / "save", port);
        std::vector<std::string> args = {"--assets", std::string(GAME_SOURCE_DIR) + "/assets", "--save",
                                         (work / "save").string()};
        // The caller's options follow the asset and save folders, which this method supplies
        // itself.
        args.insert(args.end(), options.begin(), options.end());
        return runProgram(args, script, work);
    }

    fs::path dir;
};

// Starts the program twice with a server and twice without, and expects each pair to match byte
// for byte. Seed, clock and a fixed reply delay in frames take out what would otherwise vary
// between runs.
TEST_F(HostRepeatTest, TheSameScriptGivesTheSameBytesWithAndWithoutAServer) {
    testsupport::LoopbackServer server;
    // A failing status, so that the game logs the reply's arrival.
    server.on("/Mirvash/Player/Login", testsupport::HttpReply(500, "{}", "application/json"));
    // Slower than a whole run of frames: the host has to wait for it.
    server.on("/Mirvash/Utils/GetDate",
              testsupport::HttpReply(200, "{\"year\":2024,\"month\":10,\"day\":5}", "application/json").withDelay(0.3));
    const int closed = testsupport::LoopbackServer::closedPort();
    // Past the loading screen's requests and their replies, two frames each.
    const std::string script = "frames 2\nrequests\nframes 1\nlog\nframes 1\nlog\nframes 119\nscene\nrequests\n"
                               "log\nbackground\nforeground\nrequests\nframes 3\nlog\nquit\n";
    // Two reply frames mean that a request sent in frame 2 is delivered in frame 4, however long
    // the server really takes.
    const std::vector<std::string> options = {"--seed", "7", "--clock", "1700000000", "--reply-frames", "2",
                                              "--script", "-"};

    ProgramRun served[2];
    ProgramRun unserved[2];
    for (int i = 0; i < 2; ++i) {
        served[i] = run("served" + std::to_string(i), server.port(), options, script);
        unserved[i] = run("unserved" + std::to_string(i), closed, options, script);
    }
    // Both arrays decay to pointers to their first run, so the loop compares the two runs of each
    // pair.
    for (const ProgramRun* pair : {served, unserved}) {
        EXPECT_EQ(pair[0].status, 0) << pair[0].out << pair[0].log;
        EXPECT_EQ(pair[0].out, pair[1].out);
        EXPECT_EQ(pair[0].log, pair[1].log);
    }
    // The login sent in frame 2 is answered in frame 4, not before.
    EXPECT_NE(served[0].out.find("ok frame=3 time=0.05\n"
                                 "log TextureCache: cannot load GQSB_dikuang : image not found\n"
                                 "ok frame=4 time=0.067\n"
                                 "log response code:HTTP Status Code:500 , tag = ret\n"),
              std::string::npos)
        << served[0].out;
    // One date request for each of the two served runs.
    EXPECT_EQ(server.requestsTo("/Mirvash/Utils/GetDate").size(), 2u);
    EXPECT_EQ(served[0].out.find("Couldn't connect"), std::string::npos) << served[0].out;
    EXPECT_NE(unserved[0].out.find("log HttpClient: request 'ret' failed: Couldn't connect to server\n"),
              std::string::npos)
        << unserved[0].out;
    // Guards against a hollow success: if the program ignored the server, the pairs would still
    // match but the two outputs would be equal.
    EXPECT_NE(served[0].out, unserved[0].out);
}

// The README's example session, read from the README itself so that it cannot go stale.
TEST_F(HostRepeatTest, TheReadmesExampleSessionPrintsWhatTheReadmeShows) {
    std::istringstream readme(readFile(fs::path(GAME_SOURCE_DIR) / "README.md"));
    std::string line;
    std::string command;
    while (std::getline(readme, line)) {
        // The first line that begins with this prompt is taken as the example; later ones are not
        // looked at.
        if (line.rfind("$ printf '", 0) != 0) continue;
        command = line;
        // A trailing backslash continues the command, so it is dropped and the next line joined
        // on, until a line ends without one.
        while (!command.empty() && command.back() == '\\' && std::getline(readme, line)) {
            command.pop_back();
            command += line;
        }
        break;
    }
    ASSERT_FALSE(command.empty()) << "README.md has no \"$ printf '...'\" example";
    // The stream now stands just after the command, so the lines up to the closing fence are the
    // output that the README promises.
    std::string expected;
    while (std::getline(readme, line) && line.rfind("```", 0) != 0) expected += line + "\n";

    size_t open = command.find('\'');
    // The script ends at the next single quote, so the example's text cannot contain one.
    size_t close = command.find('\'', open + 1);
    ASSERT_NE(close, std::string::npos);
    std::string script;
    std::string printed = command.substr(open + 1, close - open - 1);
    for (size_t i = 0; i < printed.size(); ++i) {
        // Does the shell printf's work for the one escape handled here: a backslash followed by n
        // becomes a line break, and other characters are copied as they are.
        if (printed[i] == '\\' && i + 1 < printed.size() && printed[i + 1] == 'n') {
            script += '\n';
            ++i;
        } else {
            script += printed[i];
        }
    }

    // The host's options after scripts/run; the fresh save folder is ours.
    const std::string run = "scripts/run ";
    const std::string fresh = "--save \"$(mktemp -d)\" ";
    // The search starts after the quoted script, so the same words inside it cannot match.
    size_t at = command.find(run, close);
    ASSERT_NE(at, std::string::npos) << command;
    std::string rest = command.substr(at + run.size());
    size_t freshAt = rest.find(fresh);
    ASSERT_NE(freshAt, std::string::npos) << "the example must run on a fresh save folder: " << command;
    // The helper passes its own save folder, so the example's option is cut out instead of being
    // given twice.
    rest.erase(freshAt, fresh.size());
    std::vector<std::string> options;
    std::istringstream words(rest);
    // Splitting at white space means that an option value containing spaces would not survive; the
    // redirection ends the list.
    for (std::string w; words >> w && w != "2>/dev/null";) options.push_back(w);

    // No server is listening in the example; a closed port stands for it
    // whatever runs on this machine's default ports.
    ProgramRun result = this->run("readme", testsupport::LoopbackServer::closedPort(), options, script);
    EXPECT_EQ(result.status, 1) << "the example's last commands answer errors";
    EXPECT_EQ(result.out, expected);
}

} // namespace
