#include "tools/runner/Host.h"

#include "engine/app/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tools/runner/EmptyApplication.h"
#include "tools/runner/HostOptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Records what the engine looked like at each lifecycle call.
class ProbeApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        calls.push_back("launch");
        launchClock = engine::Clock::now();
        launchVisible = engine::Director::instance().getVisibleSize();
        launchRandom = engine::Random::arc4random();
        if (!launches) return false;
        engine::Scene* scene = engine::Scene::create();
        auto* label = engine::Node::create();
        label->setName("Hello");
        scene->addChild(label);
        engine::Director::instance().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {
        calls.push_back("background");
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
        dir = fs::temp_directory_path() / ("runner_host_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override {
        engine::Director::instance().reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    std::string writeScript(const std::string& text) {
        fs::path p = dir / "play.txt";
        std::ofstream(p) << text;
        return p.string();
    }

    int run(const std::vector<std::string>& args, engine::Application& app, const std::string& input = "") {
        runner::HostOptions opts;
        std::string error;
        EXPECT_TRUE(runner::HostOptions::parse(args, opts, error)) << error;
        std::istringstream in(input);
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
    EXPECT_EQ(run({"--script", "-"}, app, "scene\nframes 2\nquit\nframes 9\n"), 0);
    EXPECT_EQ(out.str(), "scene Scene\nok frame=2 time=0.033\nok quit\n");
}

TEST_F(HostTest, AnUnreadableScriptStopsBeforeLaunch) {
    ProbeApp app;
    engine::LogCapture log;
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
    app.launches = false;
    EXPECT_EQ(run({"--script", "-"}, app, "frames 5\n"), 1);
    EXPECT_EQ(out.str(), "error: the application did not launch\n");
    EXPECT_EQ(engine::Director::instance().getTotalFrames(), 0u);
}

TEST_F(HostTest, AppliesFrameSizeSeedAndStepBeforeLaunch) {
    ProbeApp app;
    EXPECT_EQ(run({"--frame", "1000x600", "--seed", "77", "--dt", "0.5", "--script", "-"}, app, "seconds 2\n"), 0);
    EXPECT_EQ(out.str(), "ok frame=4 time=2\n");
    // Fixed-width fit: the 800-point width fills a 1000x600 frame.
    EXPECT_EQ(app.launchVisible, engine::Size(800, 480));
    engine::Random::seed(77);
    EXPECT_EQ(app.launchRandom, engine::Random::arc4random());

    ProbeApp tall;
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
    EXPECT_NEAR(app.backgroundClock, 1700000001.0, 1e-6);
    // The host gives the system clock back when it is done.
    EXPECT_FALSE(engine::Clock::isFixed());
}

} // namespace
