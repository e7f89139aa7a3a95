/*
 * Drives a DesktopJavaBridge through its narrow calls (openURL, showMoreGames, exitGame) and
 * through callStaticVoidMethod, then reads back what it recorded, what it logged and what it did
 * to the Director. An accepted call lands in the bridge's call list in order; a refused one
 * returns false and leaves no record. The Director is a process-wide singleton, so the fixture
 * resets it around the tests and starts a scene whose disappearance shows that an exit took
 * effect.
 */
#include "engine/platform/DesktopJavaBridge.h"

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <functional>

using engine::DesktopJavaBridge;
using engine::Director;
using engine::JavaBridge;
using engine::JavaCall;

namespace {

const std::string kActivity = JavaBridge::kDefaultActivityClass;

class DesktopJavaBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::instance().reset();
        bridge_.reset();
        // The exit case needs a running scene to lose: without one, getRunningScene() would be
        // null before exitGame() and the check would prove nothing.
        Director::instance().runWithScene(engine::Scene::create());
    }
    void TearDown() override { Director::instance().reset(); }

    DesktopJavaBridge bridge_;
};

TEST_F(DesktopJavaBridgeTest, NarrowCallsAreRecordedAndActLikeTheActivity) {
    struct Case {
        const char* name;
        std::function<bool(DesktopJavaBridge&)> call;
        JavaCall recorded;
        std::vector<std::string> lines;
        bool ends;
    };
    // The first two calls show their effect as one log line and leave the Director running. Exit
    // is the reverse: it logs nothing, but sets the exit flag and ends the Director.
    const Case cases[] = {
        {"open URL", [](DesktopJavaBridge& b) { return b.openURL("http://example.org/new?v=2"); },
         {kActivity, "jniOpenURL", "(Ljava/lang/String;)V", {"http://example.org/new?v=2"}},
         {"JavaBridge: open URL http://example.org/new?v=2"}, false},
        {"more games", [](DesktopJavaBridge& b) { return b.showMoreGames(); },
         {kActivity, "jniGameMore", "()V", {}}, {"JavaBridge: show more games"}, false},
        {"exit", [](DesktopJavaBridge& b) { return b.exitGame(); },
         {kActivity, "jniGameExit", "()V", {}}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Google Test has already run SetUp once; running it again per case keeps recorded calls
        // and Director state from carrying over. It comes before the LogCapture so that nothing it
        // logs can end up in the lines compared below.
        SetUp();
        engine::LogCapture capture;
        EXPECT_TRUE(c.call(bridge_));
        EXPECT_EQ(bridge_.takeCalls(), std::vector<JavaCall>{c.recorded});
        EXPECT_EQ(capture.take(), c.lines);
        EXPECT_EQ(bridge_.isExitRequested(), c.ends);
        EXPECT_EQ(Director::instance().isEnded(), c.ends);
        EXPECT_EQ(Director::instance().getRunningScene() == nullptr, c.ends);
    }
}

TEST_F(DesktopJavaBridgeTest, AMissingMethodIsLoggedAndSkipped) {
    // A new bridge already knows the three activity methods, so one is taken away here and the
    // other two must stay callable.
    bridge_.removeMethod(kActivity, "jniGameExit", "()V");
    EXPECT_FALSE(bridge_.hasActivityMethod(JavaBridge::kExitGame));
    EXPECT_TRUE(bridge_.hasActivityMethod(JavaBridge::kOpenUrl));
    EXPECT_TRUE(bridge_.hasActivityMethod(JavaBridge::kMoreGames));

    engine::LogCapture capture;
    EXPECT_FALSE(bridge_.exitGame());
    EXPECT_EQ(capture.take(),
              std::vector<std::string>{"JavaBridge: no static method " + kActivity + ".jniGameExit()V"});
    EXPECT_TRUE(bridge_.calls().empty());
    EXPECT_FALSE(bridge_.isExitRequested());
    EXPECT_FALSE(Director::instance().isEnded());
}

TEST_F(DesktopJavaBridgeTest, ArgumentsMustFitTheSignature) {
    struct Case {
        std::string method;
        std::string signature;
        std::vector<std::string> args;
    };
    // The count comes from the signature: one String parameter refuses zero or two arguments, and
    // "()V" refuses one. "(I)V" is refused even with no arguments, because a non-string parameter
    // makes the count -1, which no list size equals. That signature is not registered either, yet
    // the argument line is expected, so this check comes before the method lookup.
    const Case cases[] = {
        {"jniOpenURL", "(Ljava/lang/String;)V", {}},
        {"jniOpenURL", "(Ljava/lang/String;)V", {"a", "b"}},
        {"jniGameMore", "()V", {"x"}},
        {"jniGameMore", "(I)V", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method + c.signature);
        engine::LogCapture capture;
        EXPECT_FALSE(bridge_.callStaticVoidMethod(kActivity, c.method, c.signature, c.args));
        EXPECT_EQ(capture.take(), std::vector<std::string>{"JavaBridge: " + kActivity + "." + c.method + c.signature +
                                                           " cannot take " + std::to_string(c.args.size()) +
                                                           " string arguments"});
    }
    EXPECT_TRUE(bridge_.calls().empty());
}

TEST_F(DesktopJavaBridgeTest, OtherMethodsAreOnlyRecorded) {
    // A method has to be registered under its exact class, name and signature before a call to it
    // is accepted.
    bridge_.addMethod("org/other/Tool", "ping", "(Ljava/lang/String;Ljava/lang/String;)V");
    EXPECT_TRUE(bridge_.callStaticVoidMethod("org/other/Tool", "ping", "(Ljava/lang/String;Ljava/lang/String;)V",
                                             {"one", "two"}));
    // The game's method names on another class do nothing either.
    bridge_.addMethod("org/other/Tool", "jniGameExit", "()V");
    EXPECT_TRUE(bridge_.callStaticVoidMethod("org/other/Tool", "jniGameExit", "()V"));
    ASSERT_EQ(bridge_.calls().size(), 2u);
    EXPECT_EQ(bridge_.calls()[0].describe(), "call org/other/Tool.ping(Ljava/lang/String;Ljava/lang/String;)V one two");
    EXPECT_EQ(bridge_.calls()[1].describe(), "call org/other/Tool.jniGameExit()V");
    EXPECT_FALSE(bridge_.isExitRequested());
    EXPECT_FALSE(Director::instance().isEnded());
}

TEST_F(DesktopJavaBridgeTest, NarrowCallsGoToTheActivityClassSet) {
    bridge_.setActivityClassName("com/example/Other");
    // Changing the class name does not bring the methods along, so this call fails until
    // jniGameMore is added for the new class. The failed attempt must not show up in takeCalls()
    // below.
    EXPECT_FALSE(bridge_.showMoreGames());
    bridge_.addMethod("com/example/Other", "jniGameMore", "()V");
    EXPECT_TRUE(bridge_.showMoreGames());
    EXPECT_EQ(bridge_.takeCalls(), (std::vector<JavaCall>{{"com/example/Other", "jniGameMore", "()V", {}}}));
    // takeCalls() hands over the list and empties it, while calls() just looks at it.
    EXPECT_TRUE(bridge_.takeCalls().empty());
}

} // namespace
