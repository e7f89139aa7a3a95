/*
 * Tests the parts of JavaBridge that do not depend on a platform: which bridge current() returns,
 * how the narrow calls turn into callStaticVoidMethod, and how a signature is parsed. A recording
 * subclass takes the place of the desktop bridge for one test and keeps the calls as plain
 * strings.
 */
#include "engine/platform/JavaBridge.h"

#include "engine/platform/DesktopJavaBridge.h"

#include <gtest/gtest.h>

using engine::JavaBridge;

namespace {

class RecordingBridge : public JavaBridge {
public:
    bool hasStaticMethod(const std::string&, const std::string&, const std::string&) override { return true; }
    bool callStaticVoidMethod(const std::string& className, const std::string& methodName,
                              const std::string& signature, const std::vector<std::string>& args) override {
        // Joins the parts with spaces and adds just the first argument, which is enough for the
        // narrow calls: they pass one string or none.
        calls.push_back(className + " " + methodName + " " + signature + (args.empty() ? "" : " " + args[0]));
        return true;
    }
    std::vector<std::string> calls;
};

TEST(JavaBridgeTest, CurrentIsTheDesktopBridgeUnlessAnotherIsSet) {
    EXPECT_EQ(&JavaBridge::current(), &JavaBridge::desktop());

    RecordingBridge mine;
    JavaBridge::setCurrent(&mine);
    EXPECT_EQ(&JavaBridge::current(), &mine);
    JavaBridge::current().openURL("http://a/b");
    JavaBridge::current().showMoreGames();
    JavaBridge::current().exitGame();
    EXPECT_EQ(mine.calls, (std::vector<std::string>{
                              "org/runner/game/GameActivity jniOpenURL (Ljava/lang/String;)V http://a/b",
                              "org/runner/game/GameActivity jniGameMore ()V",
                              "org/runner/game/GameActivity jniGameExit ()V",
                          }));
    EXPECT_TRUE(JavaBridge::desktop().calls().empty());

    // current() holds a pointer to a local object, so it must be put back before mine is
    // destroyed. The checks above are EXPECT, not ASSERT, so a failure still reaches this line.
    JavaBridge::setCurrent(nullptr);
    EXPECT_EQ(&JavaBridge::current(), &JavaBridge::desktop());
}

TEST(JavaBridgeTest, StringParameterCount) {
    struct Case {
        const char* signature;
        int count;
    };
    // -1 marks a signature that is not a list of Strings returning void, and is distinct from 0
    // for "()V". A missing semicolon, another return type or text after the V all give -1.
    const Case cases[] = {
        {"()V", 0},
        {"(Ljava/lang/String;)V", 1},
        {"(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", 3},
        {"(I)V", -1},
        {"(Ljava/lang/String;I)V", -1},
        {"(Ljava/lang/String)V", -1},
        {"(Ljava/lang/Object;)V", -1},
        {"(Ljava/lang/String;)I", -1},
        {"()", -1},
        {"()VV", -1},
        {"V", -1},
        {"", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JavaBridge::stringParameterCount(c.signature), c.count) << c.signature;
    }
}

} // namespace
