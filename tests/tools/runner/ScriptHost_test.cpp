/*
 * Feeds text commands to a script host over a small hand-built scene and compares each answer line
 * word for word. The fixture resets the Director, builds and runs the scene, and then lets the two
 * Play probes listen for touches, which they write into one shared list of events. A test sends
 * one line with execute or a whole script with runText or run, and then looks both at the answers
 * and at what the engine did: touches, keys, frames, the log, the clock or the application's
 * calls. The Director is shared by the whole process, so the tests reset it before they start and
 * after they end.
 */
#include "tools/runner/ScriptHost.h"

#include "engine/app/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tools/runner/EmptyApplication.h"
#include "tools/runner/NodeInspector.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace {

using ::testing::ElementsAre;

// Remembers the lifecycle calls it gets.
class RecordingApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        calls.push_back("launch");
        return true;
    }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }
    // The order is kept, so a test can compare the whole sequence and not just how often a call
    // came.
    std::vector<std::string> calls;
};

// A node that shows text and records the touches it claims.
class Probe : public engine::Node {
public:
    // The list of events is borrowed and must outlive the probe; the fixture's TearDown drops the
    // scene before its own members go. A null text means the node shows none, while "" would still
    // count as a text.
    static Probe* create(const std::string& name, engine::Vec2 pos, engine::Size size,
                         std::vector<std::string>* events, const char* text = nullptr) {
        Probe* p = new Probe();
        p->setName(name);
        p->setPosition(pos);
        p->setContentSize(size);
        // With the anchor in the middle, the position is also the centre that a tap aims at:
        // 200x100 at (400,240) covers x 300 to 500 and y 190 to 290.
        p->setAnchorPoint({0.5f, 0.5f});
        p->events_ = events;
        if (text) {
            p->hasText_ = true;
            p->text_ = text;
        }
        p->autorelease();
        return p;
    }
    std::string getClassName() const override { return "Probe"; }
    // Leaves out untouched when there is no text, so the caller must go by the result. The tree
    // prints a text= field just for nodes that answer true.
    bool getDisplayText(std::string& out) const override {
        if (hasText_) out = text_;
        return hasText_;
    }
    // The callbacks run long after this call, so they copy the label, but they hold the probe as a
    // bare pointer. The listener is registered for this node and must not be called once the node
    // is gone.
    void listen(const std::string& label, bool swallow = true) {
        auto* l = engine::TouchListener::create();
        l->setSwallowTouches(swallow);
        l->onBegan = [this, label](engine::Touch* t) {
            // The bounds test works in the probe's own space, where its lower left corner is
            // (0,0). For upper, covering x 360 to 460 and y 225 to 275, a touch at (410,250)
            // becomes (50,25) and is claimed; one at (400,200) becomes (40,-25) and is not.
            engine::Vec2 local = convertToNodeSpace(t->getLocation());
            if (!engine::Rect(0, 0, getContentSize().width, getContentSize().height).containsPoint(local)) {
                // Refusing the touch leaves it for the next listener, which is how lower gets
                // touches that fall outside upper. Nothing is recorded for a refused touch.
                return false;
            }
            events_->push_back(label + " began " + point(t->getLocation()));
            return true;
        };
        l->onMoved = [this, label](engine::Touch* t) { events_->push_back(label + " moved " + point(t->getLocation())); };
        l->onEnded = [this, label](engine::Touch* t) { events_->push_back(label + " ended " + point(t->getLocation())); };
        l->onCancelled = [this, label](engine::Touch*) { events_->push_back(label + " cancelled"); };
        engine::Director::instance().getTouchDispatcher().addListener(l, this);
    }

private:
    // Casting cuts the fraction off, so a move to 420.25 is recorded as 420 even though the host's
    // answer shows it in full.
    static std::string point(engine::Vec2 p) {
        return "(" + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)) + ")";
    }
    std::vector<std::string>* events_ = nullptr;
    bool hasText_ = false;
    std::string text_;
};

// Scene
//   Menu (Layer, tag 1)
//     Title (Probe, z -1, text)      drawn before Menu's other children
//     Play  (Probe, z 1, 200x100 at (400,240))
//     Play  (Probe, z 2, 100x50 at (410,250))   drawn last of the two: on top
//     Panel (Node at (100,50), scale 2)
//       Inner (Node at (10,10), 20x10, anchor 0,0)
//     Curtain (Node, hidden)
//       Behind (Probe)
//     Gone (Probe, hidden)
class ScriptHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Scenes and listeners of an earlier test would otherwise still be there to answer the
        // commands.
        engine::Director::instance().reset();
        engine::Scene* scene = engine::Scene::create();
        auto* menu = engine::Layer::create();
        menu->setName("Menu");
        menu->setTag(1);
        scene->addChild(menu);
        // The half in the position and the quotes in the text are there to show how the answers
        // print fractions and escape quotes.
        auto* title = Probe::create("Title", {400, 400.5f}, {300, 40}, &events, "Run \"fast\"");
        title->setTag(7);
        menu->addChild(title, -1);
        lower = Probe::create("Play", {400, 240}, {200, 100}, &events);
        // Both probes are added before Panel, Curtain and Gone but have a higher z, so the tree
        // lists them last. That shows it sorts by z rather than by order of adding.
        menu->addChild(lower, 1);
        upper = Probe::create("Play", {410, 250}, {100, 50}, &events);
        menu->addChild(upper, 2);
        auto* panel = engine::Node::create();
        panel->setName("Panel");
        panel->setPosition(100, 50);
        panel->setScale(2);
        menu->addChild(panel);
        auto* inner = engine::Node::create();
        inner->setName("Inner");
        inner->setPosition(10, 10);
        inner->setContentSize({20, 10});
        panel->addChild(inner);
        auto* curtain = engine::Node::create();
        curtain->setName("Curtain");
        curtain->setVisible(false);
        menu->addChild(curtain);
        curtain->addChild(Probe::create("Behind", {50, 50}, {10, 10}, &events));
        auto* gone = Probe::create("Gone", {60, 60}, {10, 10}, &events);
        gone->setVisible(false);
        menu->addChild(gone);
        engine::Director::instance().runWithScene(scene);
        lower->listen("lower");
        upper->listen("upper");
    }
    void TearDown() override { engine::Director::instance().reset(); }

    RecordingApp app;
    std::vector<std::string> events;
    // The scene owns both probes, so these pointers are good just until the Director is reset.
    Probe* lower = nullptr;
    Probe* upper = nullptr;
};

// Each level is indented by two spaces, and children with the same z stay in the order they were
// added. Hidden nodes are listed too, and visible= is the node's own flag: Behind prints 1
// although its parent Curtain is hidden.
TEST_F(ScriptHostTest, TreePrintsEveryNodeWithItsFields) {
    runner::ScriptHost host(app);
    EXPECT_THAT(host.execute("tree"),
                ElementsAre("Scene name= tag=-1 z=0 pos=(0,0) visible=1",
                            "  Layer name=Menu tag=1 z=0 pos=(0,0) visible=1",
                            "    Probe name=Title tag=7 z=-1 pos=(400,400.5) visible=1 text=\"Run \\\"fast\\\"\"",
                            "    Node name=Panel tag=-1 z=0 pos=(100,50) visible=1",
                            "      Node name=Inner tag=-1 z=0 pos=(10,10) visible=1",
                            "    Node name=Curtain tag=-1 z=0 pos=(0,0) visible=0",
                            "      Probe name=Behind tag=-1 z=0 pos=(50,50) visible=1",
                            "    Probe name=Gone tag=-1 z=0 pos=(60,60) visible=0",
                            "    Probe name=Play tag=-1 z=1 pos=(400,240) visible=1",
                            "    Probe name=Play tag=-1 z=2 pos=(410,250) visible=1"));
}

// Depth counts the levels below the scene. 0 gives the scene alone, 1 adds Menu for 2 lines, and 2
// adds Menu's six children for 8, leaving out Inner and Behind.
TEST_F(ScriptHostTest, TreeStopsAtTheGivenDepth) {
    runner::ScriptHost host(app);
    EXPECT_THAT(host.execute("tree 0"), ElementsAre("Scene name= tag=-1 z=0 pos=(0,0) visible=1"));
    EXPECT_EQ(host.execute("tree 1").size(), 2u);
    EXPECT_EQ(host.execute("tree 2").size(), 8u);
    EXPECT_THAT(host.execute("tree -1"), ElementsAre("error: tree takes an optional depth of 0 or more"));
    EXPECT_THAT(host.execute("tree deep"), ElementsAre("error: tree takes an optional depth of 0 or more"));
}

// A third is cut to 0.333, while -12.5 and 10 get no trailing zeros.
TEST_F(ScriptHostTest, PositionsPrintWithAtMostThreeDecimals) {
    runner::ScriptHost host(app);
    upper->setPosition(1.0f / 3, -12.5f);
    EXPECT_THAT(host.execute("find Inner"),
                ElementsAre("found Scene/Menu/Panel/Inner Node name=Inner tag=-1 z=0 pos=(10,10) visible=1"));
    auto lines = host.execute("tree");
    // The second Play has the highest z under Menu, so its line is the last one.
    EXPECT_EQ(lines.back(), "    Probe name=Play tag=-1 z=2 pos=(0.333,-12.5) visible=1");
}

// Of the two nodes named Play, find takes the one with z 1, which comes first in the tree, whereas
// tap takes the one on top. Hidden nodes are found as well. The scene has no name, so the path
// starts with its class.
TEST_F(ScriptHostTest, FindGivesThePathAndTheFirstMatchInTreeOrder) {
    runner::ScriptHost host(app);
    EXPECT_THAT(host.execute("find Play"),
                ElementsAre("found Scene/Menu/Play Probe name=Play tag=-1 z=1 pos=(400,240) visible=1"));
    EXPECT_THAT(host.execute("find Behind"),
                ElementsAre("found Scene/Menu/Curtain/Behind Probe name=Behind tag=-1 z=0 pos=(50,50) visible=1"));
    EXPECT_THAT(host.execute("find Title"),
                ElementsAre("found Scene/Menu/Title Probe name=Title tag=7 z=-1 pos=(400,400.5) visible=1 "
                            "text=\"Run \\\"fast\\\"\""));
    EXPECT_THAT(host.execute("find Nobody"), ElementsAre("error: no node named Nobody"));
    EXPECT_THAT(host.execute("find"), ElementsAre("error: find needs a node name"));
}

TEST_F(ScriptHostTest, TapReachesTheTopMostNodeAtItsCentre) {
    runner::ScriptHost host(app);
    EXPECT_THAT(host.execute("tap Play"), ElementsAre("ok tap Play at (410,250)"));
    // A tap is a began and an ended at the same point, with no move between them. Upper swallows
    // the touch, so lower, which also covers the point, hears nothing.
    EXPECT_THAT(events, ElementsAre("upper began (410,250)", "upper ended (410,250)"));

    // Once the upper one is hidden, the lower one is the top-most visible.
    events.clear();
    // The centre of lower, (400,240), still lies inside the bounds of upper. The events below
    // therefore show that hiding a node also keeps its listener from claiming touches, besides
    // taking it out of the search by name.
    upper->setVisible(false);
    EXPECT_THAT(host.execute("tap Play"), ElementsAre("ok tap Play at (400,240)"));
    EXPECT_THAT(events, ElementsAre("lower began (400,240)", "lower ended (400,240)"));
}

// The point lies outside both Play probes and Inner has no listener, so "ok" says that the touch
// was sent, not that anything claimed it.
TEST_F(ScriptHostTest, TapCentreIsInWorldSpace) {
    runner::ScriptHost host(app);
    // Panel at (100,50) scaled 2: Inner's centre (10+10, 10+5) lands at (140,80).
    EXPECT_THAT(host.execute("tap Inner"), ElementsAre("ok tap Inner at (140,80)"));
}

// Gone is hidden itself, while Behind is hidden through its parent; tap refuses both in the same
// words as a name that does not exist. Each refusal counts as one error and sends no touch.
TEST_F(ScriptHostTest, TapOfAHiddenOrMissingNodeErrors) {
    runner::ScriptHost host(app);
    EXPECT_THAT(host.execute("tap Gone"), ElementsAre("error: no visible node named Gone"));
    EXPECT_THAT(host.execute("tap Behind"), ElementsAre("error: no visible node named Behind"));
    EXPECT_THAT(host.execute("tap Nobody"), ElementsAre("error: no visible node named Nobody"));
    EXPECT_THAT(host.execute("tap"), ElementsAre("error: tap needs a node name"));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(host.errorCount(), 4);
}

// Children with a negative z are drawn before their parent and the others after it, at every
// level. Reversing that order puts the node drawn last, the one the player sees on top, first in
// line for a touch.
TEST(NodeInspector, TouchOrderIsReverseDrawingOrder) {
    engine::Director::instance().reset();
    auto* root = engine::Node::create();
    root->setName("root");
    auto add = [](engine::Node* parent, const char* name, int z) {
        auto* n = engine::Node::create();
        n->setName(name);
        parent->addChild(n, z);
        return n;
    };
    engine::Node* a = add(root, "a", 0);
    // Added after "a" but with a lower z, so it is drawn first. "b" shares its z with "a" and is
    // drawn later because it was added later.
    add(root, "under", -1);
    add(a, "a.back", -2);
    add(a, "a.front", 0);
    add(root, "b", 0);
    add(root, "top", 5);
    std::vector<std::string> names;
    for (engine::Node* n : runner::NodeInspector::touchOrder(root)) names.push_back(n->getName());
    // Drawing: under, root, a.back, a, a.front, b, top.
    EXPECT_THAT(names, ElementsAre("top", "b", "a.front", "a", "a.back", "root", "under"));
    engine::Director::instance().reset();
}

TEST_F(ScriptHostTest, TouchInjectsEachPhase) {
    runner::ScriptHost host(app);
    EXPECT_THAT(host.runText("touch began 410 250\ntouch moved 420.25 251\ntouch ended 430 260\n"),
                ElementsAre("ok touch began (410,250)", "ok touch moved (420.25,251)", "ok touch ended (430,260)"));
    EXPECT_THAT(events, ElementsAre("upper began (410,250)", "upper moved (420,251)", "upper ended (430,260)"));

    events.clear();
    // y 200 is below the lower edge of upper at 225, so this touch goes to lower. The cancel then
    // reaches the listener that claimed the began.
    EXPECT_THAT(host.runText("touch began 400 200\ntouch cancelled 400 200\n"),
                ElementsAre("ok touch began (400,200)", "ok touch cancelled (400,200)"));
    EXPECT_THAT(events, ElementsAre("lower began (400,200)", "lower cancelled"));
}

// A wrong phase, a coordinate that is no number, and too few or too many arguments all give the
// same answer, and no part of such a line is carried out.
TEST_F(ScriptHostTest, TouchWithBadArgumentsErrors) {
    runner::ScriptHost host(app);
    for (const char* line : {"touch", "touch began", "touch began 1", "touch pressed 1 2", "touch began x 2",
                             "touch began 1 2 3"}) {
        EXPECT_THAT(host.execute(line), ElementsAre("error: touch needs began|moved|ended|cancelled X Y")) << line;
    }
    EXPECT_TRUE(events.empty());
}

// One key command sends both the press and the release. An unknown key and no key at all get the
// same error, and neither reaches the listener.
TEST_F(ScriptHostTest, KeyPressesAndReleases) {
    std::vector<std::string> keys;
    auto* l = engine::KeypadListener::create();
    auto name = [](engine::KeyCode k) { return k == engine::KeyCode::Back ? std::string("back") : std::string("menu"); };
    // The callbacks refer to this test's local variables, so no key may be sent after the test
    // body has returned.
    l->onKeyPressed = [&](engine::KeyCode k) { keys.push_back("press " + name(k)); };
    l->onKeyReleased = [&](engine::KeyCode k) { keys.push_back("release " + name(k)); };
    engine::Director::instance().getKeypadDispatcher().addListener(l, upper);

    runner::ScriptHost host(app);
    EXPECT_THAT(host.runText("key back\nkey menu\nkey home\nkey\n"),
                ElementsAre("ok key back", "ok key menu", "error: key needs back or menu",
                            "error: key needs back or menu"));
    EXPECT_THAT(keys, ElementsAre("press back", "release back", "press menu", "release menu"));
}

TEST_F(ScriptHostTest, SceneNamesTheRunningScenesClass) {
    runner::ScriptHost host(app);
    EXPECT_THAT(host.execute("scene"), ElementsAre("scene Scene"));
    // The host holds on to no scene of its own: after the reset the same host notices that none is
    // running. tap has no separate answer for this and reports the node as not found.
    engine::Director::instance().reset();
    EXPECT_THAT(host.execute("scene"), ElementsAre("error: no running scene"));
    EXPECT_THAT(host.execute("tree"), ElementsAre("error: no running scene"));
    EXPECT_THAT(host.execute("tap Play"), ElementsAre("error: no visible node named Play"));
}

TEST_F(ScriptHostTest, FramesAndSecondsCountFixedSteps) {
    int updates = 0;
    upper->schedule([&](float) { ++updates; }, "count");
    runner::ScriptHost host(app);
    EXPECT_THAT(host.runText("frames 3\nseconds 0.5\nseconds 0.01\nframes 0\nseconds 0\n"),
                ElementsAre("ok frame=3 time=0.05", "ok frame=33 time=0.55", "ok frame=34 time=0.567",
                            "ok frame=34 time=0.567", "ok frame=34 time=0.567"));
    // Three separate counts must agree: the host's, the Director's and that of a scheduled
    // callback. One host frame is thus one Director frame and one update.
    EXPECT_EQ(host.frames(), 34u);
    EXPECT_EQ(engine::Director::instance().getTotalFrames(), 34u);
    EXPECT_EQ(updates, 34);
}

TEST_F(ScriptHostTest, SecondsRoundToTheNearestFrameAtTheHostsStep) {
    // With a step of 0.1, 0.24 s is 2.4 frames and runs 2; 0.26 s is 2.6 and runs 3, making 5. The
    // 10 frames after that end at 15, or 1.5 s.
    runner::ScriptHost host(app, 0.1);
    EXPECT_THAT(host.runText("seconds 0.24\nseconds 0.26\nframes 10\n"),
                ElementsAre("ok frame=2 time=0.2", "ok frame=5 time=0.5", "ok frame=15 time=1.5"));
}

// Negative, fractional, non-numeric and surplus arguments are refused before any frame runs, which
// the frame count of 0 confirms. Each bad line adds one to the error count, and the script carries
// on.
TEST_F(ScriptHostTest, FramesAndSecondsRejectBadCounts) {
    runner::ScriptHost host(app);
    EXPECT_THAT(host.runText("frames\nframes -1\nframes 1.5\nframes 2 3\nseconds\nseconds -1\nseconds soon\n"),
                ElementsAre("error: frames needs a count of frames", "error: frames needs a count of frames",
                            "error: frames needs a count of frames", "error: frames needs a count of frames",
                            "error: seconds needs a duration in seconds",
                            "error: seconds needs a duration in seconds",
                            "error: seconds needs a duration in seconds"));
    EXPECT_EQ(host.frames(), 0u);
    EXPECT_EQ(host.errorCount(), 7);
}

TEST_F(ScriptHostTest, LogAnswersTheLinesSinceTheLastLog) {
    runner::ScriptHost host(app);
    // 0.05 s is three frames, so the message comes in the third: the log is still empty after two
    // frames and holds the line after one more.
    upper->scheduleOnce([](float) { engine::log("boss %s at %d", "ready", 3); }, 0.05f, "say");
    // Quiet does not keep lines from the host, as the answers below still contain them. The switch
    // is global, so it is turned back at the end.
    engine::setLogQuiet(true);
    EXPECT_THAT(host.runText("log\nframes 2\nlog\nframes 1\nlog\nlog\n"),
                ElementsAre("ok log 0", "ok frame=2 time=0.033", "ok log 0", "ok frame=3 time=0.05",
                            "log boss ready at 3", "ok log 0"));
    engine::log("one");
    engine::log("two");
    EXPECT_THAT(host.execute("log"), ElementsAre("log one", "log two"));
    engine::setLogQuiet(false);
}

// The host passes the calls on in script order. It was never launched here, so no "launch" comes
// before them.
TEST_F(ScriptHostTest, BackgroundAndForegroundReachTheApplication) {
    runner::ScriptHost host(app);
    EXPECT_THAT(host.runText("background\nforeground\nbackground\n"),
                ElementsAre("ok background", "ok foreground", "ok background"));
    EXPECT_THAT(app.calls, ElementsAre("background", "foreground", "background"));
}

// Blank lines, lines of spaces and comments give no answer at all, and spaces around a command are
// ignored. Commands are case-sensitive, so "Frames 2" is unknown.
TEST_F(ScriptHostTest, UnknownCommandsErrorAndTheScriptGoesOn) {
    runner::ScriptHost host(app);
    std::istringstream in("jump\n\n# a comment\n   \nscene\nFrames 2\n  scene  \n");
    std::ostringstream out;
    EXPECT_FALSE(host.run(in, out));
    EXPECT_EQ(out.str(), "error: unknown command jump\nscene Scene\nerror: unknown command Frames\nscene Scene\n");
    EXPECT_EQ(host.errorCount(), 2);

    std::istringstream clean("scene\n");
    std::ostringstream out2;
    // The result covers just the script that was run: it is true here although the host had
    // already counted two errors.
    EXPECT_TRUE(host.run(clean, out2));
}

// The lines after quit are not carried out and get no answer either, so the frame count stays at
// 0.
TEST_F(ScriptHostTest, QuitEndsTheScript) {
    runner::ScriptHost host(app);
    EXPECT_THAT(host.runText("scene\nquit\nframes 5\nscene\n"), ElementsAre("scene Scene", "ok quit"));
    EXPECT_EQ(host.frames(), 0u);
    EXPECT_TRUE(host.isFinished());
}

// The tap that ends the Director is still answered with ok. The next command finds it ended:
// "frames 5" runs no frame, reports the end at frame 2, and the scene command after it is dropped.
TEST_F(ScriptHostTest, TheDirectorEndingStopsTheScript) {
    auto* l = engine::TouchListener::create();
    l->setSwallowTouches(true);
    l->onBegan = [](engine::Touch*) { return true; };
    l->onEnded = [](engine::Touch*) { engine::Director::instance().end(); };
    auto* quitButton = Probe::create("Quit", {700, 40}, {80, 40}, &events);
    engine::Director::instance().getRunningScene()->addChild(quitButton, 10);
    engine::Director::instance().getTouchDispatcher().addListener(l, quitButton);

    runner::ScriptHost host(app);
    EXPECT_THAT(host.runText("frames 2\ntap Quit\nframes 5\nscene\n"),
                ElementsAre("ok frame=2 time=0.033", "ok tap Quit at (700,40)", "ended frame=2 time=0.033"));
    EXPECT_TRUE(host.isFinished());
}

TEST_F(ScriptHostTest, AClockThatAdvancesMovesByDtEachFrame) {
    engine::Clock::setFixed(1000);
    runner::ScriptHost host(app, 0.25);
    // A fixed clock stays where it is while frames run, unless the host is told to advance it.
    // After that, 6 frames of 0.25 s move it from 1000 to 1001.5.
    host.stepFrames(3);
    EXPECT_DOUBLE_EQ(engine::Clock::now(), 1000);
    host.setAdvanceClock(true);
    host.stepFrames(6);
    EXPECT_DOUBLE_EQ(engine::Clock::now(), 1001.5);
    // The clock belongs to the whole process, so a fixed time left here would carry over into
    // later tests.
    engine::Clock::useSystem();
}

TEST(EmptyApplication, RunsAnEmptySceneAndStopsInTheBackground) {
    engine::Director& director = engine::Director::instance();
    director.reset();
    // This size and the interval below differ from what the launch sets, so the checks after it
    // prove that the launch changed them.
    director.setDesignResolutionSize({1024, 768});
    director.setAnimationInterval(0.5);
    runner::EmptyApplication app;
    runner::ScriptHost host(app);
    ASSERT_TRUE(host.launch());
    EXPECT_EQ(director.getDesignResolutionSize(), engine::Size(800, 480));
    EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 60);
    // In the background the host goes on counting frames and time but does not run the Director.
    // The script counts 2 + 3 + 1 = 6 frames, or 0.1 s, and the Director just the 2 before and the
    // 1 after.
    EXPECT_THAT(host.runText("tree\nframes 2\nbackground\nframes 3\nforeground\nframes 1\n"),
                ElementsAre("Scene name= tag=-1 z=0 pos=(0,0) visible=1", "  Layer name= tag=-1 z=0 pos=(0,0) visible=1",
                            "ok frame=2 time=0.033", "ok background", "ok frame=5 time=0.083", "ok foreground",
                            "ok frame=6 time=0.1"));
    // The three background frames did not run.
    EXPECT_EQ(director.getTotalFrames(), 3u);
    director.reset();
}

} // namespace
