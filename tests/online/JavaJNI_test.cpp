/*
 * Checks both directions of the bridge between the Java activity and the game. Values that arrive
 * on another thread are posted and change the profile only when frame() runs the main loop, while
 * calls towards Java go through a desktop bridge that records them. The profile, Director, bridge
 * and settings store are shared by the whole process, so set-up and tear-down put them back around
 * each test. Where JNI is available, a fake environment lets the exported native functions run
 * without a Java machine.
 */
#include "online/android/JavaJNI.h"

#include "app/GamedataUI.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/platform/DesktopJavaBridge.h"
#include "engine/platform/JavaBridge.h"
#include "engine/resource/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/storage/SettingsStore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <unistd.h>

#ifdef ENGINE_HAVE_JNI
#include <jni.h>

extern "C" {
// The names follow the JNI scheme of package, class and method, and C linkage keeps them
// unmangled. They are declared here so that a test can call them as the Java side would.
JNIEXPORT void JNICALL Java_org_runner_game_GameActivity_setMusicPlay(JNIEnv* env, jobject, jstring text);
JNIEXPORT void JNICALL Java_org_runner_game_GameActivity_setModel(JNIEnv* env, jobject, jstring text);
JNIEXPORT void JNICALL Java_org_runner_game_GameActivity_setUDID(JNIEnv* env, jobject, jstring text);
}
#endif

namespace {

class JavaJNITest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::instance().reset();
        // The process id and this counter together name the folder, so neither the tests of one
        // run nor two runs at the same time share a settings file.
        static std::atomic<int> counter{0};
        dir_ = std::filesystem::temp_directory_path() /
               ("javajni-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::FileUtils::instance().setWritablePath(dir_.string());
        ASSERT_TRUE(engine::SettingsStore::instance().open((dir_ / "settings.db").string()));
        engine::JavaBridge::setCurrent(nullptr);
        engine::JavaBridge::desktop().reset();
        // The profile outlives a test, so the values the assertions start from are set again each
        // time.
        profile()->accountId = 199528566;
        profile()->phoneType = "samsung";
    }

    void TearDown() override {
        engine::Director::instance().reset();
        engine::JavaBridge::desktop().reset();
        // Closed before its folder is deleted below.
        engine::SettingsStore::instance().close();
        profile()->accountId = 199528566;
        profile()->phoneType = "samsung";
        std::error_code ec;
        // With an error code passed in, a failed removal does not throw out of the tear-down.
        std::filesystem::remove_all(dir_, ec);
    }

    // Joins before returning, so everything the function posted is already waiting when the test
    // goes on.
    static void onOtherThread(const std::function<void()>& fn) {
        std::thread worker(fn);
        worker.join();
    }
    // Runs one turn of the main loop, the point at which posted values take effect.
    static void frame() { engine::Director::instance().mainLoop(1.0 / 60); }
    static GamedataUI* profile() { return GamedataUI::getInstance(); }

    std::filesystem::path dir_;
};

TEST_F(JavaJNITest, NativeCallsFromAnotherThreadReachTheProfileAtTheNextFrame) {
    profile()->setisMusic(true);
    profile()->setYinXiao(true);
    engine::LogCapture capture;
    onOtherThread([] {
        JavaJNI::setModel("Pixel 9");
        JavaJNI::setUDID("123abc");
        JavaJNI::setMusicPlay("0");
    });
    // Nothing has touched the profile on the activity's thread.
    EXPECT_EQ(profile()->phoneType, "samsung");
    EXPECT_EQ(profile()->accountId, 199528566);
    EXPECT_TRUE(profile()->isMusic());
    // The log lines are held back as well: they are written when the values are applied, not when
    // they arrive.
    EXPECT_TRUE(capture.lines().empty());

    frame();
    EXPECT_EQ(profile()->phoneType, "Pixel 9");
    // Reading "123abc" stops at the first letter, which leaves 123.
    EXPECT_EQ(profile()->accountId, 123);
    EXPECT_FALSE(profile()->isMusic());
    EXPECT_FALSE(profile()->isYinXiao());
    // The device id is the account's credential: its arrival is logged, not its value.
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"setModel= Pixel 9", "setUDID = (hidden)"}));
}

TEST_F(JavaJNITest, MusicPlaySetsBothSwitchesFromANumber) {
    struct Case {
        const char* text;
        bool on;
    };
    // Any non-zero number switches on, even a negative one such as " -3". Text without leading
    // digits counts as 0, and "0x1" is read as decimal up to the x, so it is off too.
    const Case cases[] = {{"0", false}, {"1", true}, {"2", true}, {"abc", false},
                          {" -3", true}, {"", false}, {"0x1", false}, {"+0", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Both switches start at the opposite value, so a call that did nothing would fail.
        profile()->setisMusic(!c.on);
        profile()->setYinXiao(!c.on);
        JavaJNI::setMusicPlay(c.text);
        frame();
        EXPECT_EQ(profile()->isMusic(), c.on);
        EXPECT_EQ(profile()->isYinXiao(), c.on);
        // Written and flushed: a reopened store has them.
        engine::SettingsStore::instance().close();
        ASSERT_TRUE(engine::SettingsStore::instance().open((dir_ / "settings.db").string()));
        EXPECT_EQ(profile()->isMusic(), c.on);
        EXPECT_EQ(profile()->isYinXiao(), c.on);
    }
}

TEST_F(JavaJNITest, DecimalTextIsReadLikeTheCLibraryWithClamping) {
    struct Case {
        const char* text;
        int value;
    };
    // Leading blanks and a sign are accepted, and reading ends at the first other character. One
    // past the top, 2147483648, stays at INT_MAX instead of wrapping to a negative number.
    const Case cases[] = {
        {"123abc", 123},           {"", 0},
        {"abc", 0},                {"  +42", 42},
        {"\t-7x", -7},             {"-", 0},
        {"2147483647", INT_MAX},   {"2147483648", INT_MAX},
        {"99999999999999999999", INT_MAX}, {"-2147483648", INT_MIN},
        {"-99999999999999999999", INT_MIN}, {"0012", 12},
        {"1 2", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(JavaJNI::parseDecimal(c.text), c.value);
    }
}

TEST_F(JavaJNITest, SharedBridgeLastsUntilTheEndOfTheFrame) {
    JavaJNI* first = JavaJNI::shareJavaJNI();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getClassName(), "JavaJNI");
    EXPECT_EQ(JavaJNI::shareJavaJNI(), first);
    // A weak reference watches the object without keeping it alive.
    engine::WeakRef<JavaJNI> weak(first);
    frame();
    EXPECT_TRUE(weak.expired());
    // The first object is gone, so this call has to make a new one. The two pointers are not
    // compared, because the memory may be reused at the same address.
    JavaJNI* second = JavaJNI::shareJavaJNI();
    ASSERT_NE(second, nullptr);
    engine::WeakRef<JavaJNI> weakSecond(second);
    EXPECT_FALSE(weakSecond.expired());
    frame();
    EXPECT_TRUE(weakSecond.expired());
}

TEST_F(JavaJNITest, ActivityMethodsAreCalledWhenPresentAndLoggedEitherWay) {
    struct Case {
        const char* method;
        const char* signature;
        std::function<void(JavaJNI*)> call;
        std::vector<std::string> args;
        const char* found;
        const char* missing;
    };
    // The log text is matched literally, including the jniUpdataGame prefix that goes with
    // jniOpenURL.
    const Case cases[] = {
        {"jniOpenURL", "(Ljava/lang/String;)V", [](JavaJNI* j) { j->openURL("http://example.invalid/a?b=1"); },
         {"http://example.invalid/a?b=1"}, "jniUpdataGame:此函数存在", "jniUpdataGame:此函数不存在"},
        {"jniGameMore", "()V", [](JavaJNI* j) { j->moreGame(); }, {}, "jniGameMore:此函数存在",
         "jniGameMore:此函数不存在"},
        {"jniGameExit", "()V", [](JavaJNI* j) { j->exitGame(); }, {}, "jniGameExit:此函数存在",
         "jniGameExit:此函数不存在"},
    };
    engine::DesktopJavaBridge& bridge = engine::JavaBridge::desktop();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        bridge.reset();
        {
            engine::LogCapture capture;
            c.call(JavaJNI::shareJavaJNI());
            ASSERT_FALSE(capture.lines().empty());
            // Only the first line is compared here, so a call that succeeds may log more after it.
            EXPECT_EQ(capture.lines()[0], c.found);
            auto calls = bridge.takeCalls();
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].className, engine::JavaBridge::kDefaultActivityClass);
            EXPECT_EQ(calls[0].methodName, c.method);
            EXPECT_EQ(calls[0].signature, c.signature);
            EXPECT_EQ(calls[0].args, c.args);
        }
        bridge.reset();
        // Removes just this name and signature, so the lookup fails as it would with an activity
        // that lacks the method.
        bridge.removeMethod(engine::JavaBridge::kDefaultActivityClass, c.method, c.signature);
        {
            engine::LogCapture capture;
            c.call(JavaJNI::shareJavaJNI());
            EXPECT_EQ(capture.lines(), std::vector<std::string>{c.missing});
            EXPECT_TRUE(bridge.takeCalls().empty());
            // A missing exit method must not end the game by another route.
            EXPECT_FALSE(bridge.isExitRequested());
        }
        engine::Director::instance().reset();
    }
}

#ifdef ENGINE_HAVE_JNI
// Just the string functions of the environment that the native methods read.
class FakeStringEnv {
public:
    FakeStringEnv() {
        table_.GetStringLength = [](JNIEnv*, jstring s) -> jsize {
            return static_cast<jsize>(reinterpret_cast<std::u16string*>(s)->size());
        };
        table_.GetStringChars = [](JNIEnv*, jstring s, jboolean*) -> const jchar* {
            // jchar and char16_t are both 16 bits wide, so the string's own buffer is handed out
            // without a copy.
            return reinterpret_cast<const jchar*>(reinterpret_cast<std::u16string*>(s)->data());
        };
        // Nothing was allocated for the characters, so there is nothing to release.
        table_.ReleaseStringChars = [](JNIEnv*, jstring, const jchar*) {};
        // Points into this same object, so a copy would still refer to the original's table.
        env_.functions = &table_;
    }
    JNIEnv* env() { return &env_; }
    // The handle is simply the address of the string, which must therefore outlive each call that
    // uses it.
    static jstring string(std::u16string& text) { return reinterpret_cast<jstring>(&text); }

private:
    // The remaining entries stay null, so a native method that needs another JNI function will
    // crash here until that function is added.
    JNINativeInterface_ table_{};
    JNIEnv env_{};
};

TEST_F(JavaJNITest, JniEntryPointsPostTheirValuesToTheMainThread) {
    profile()->setisMusic(false);
    profile()->setYinXiao(false);
    FakeStringEnv fake;
    // One UTF-16 unit for the accented letter has to come out as the two UTF-8 bytes C3 A9.
    std::u16string model = u"SM-\u00e9";
    std::u16string udid = u"  987";
    std::u16string music = u"1";
    onOtherThread([&] {
        Java_org_runner_game_GameActivity_setModel(fake.env(), nullptr, FakeStringEnv::string(model));
        Java_org_runner_game_GameActivity_setUDID(fake.env(), nullptr, FakeStringEnv::string(udid));
        Java_org_runner_game_GameActivity_setMusicPlay(fake.env(), nullptr, FakeStringEnv::string(music));
    });
    // The native calls have returned, yet the old id stands until the next frame.
    EXPECT_EQ(profile()->accountId, 199528566);
    frame();
    EXPECT_EQ(profile()->phoneType, "SM-\xC3\xA9");
    EXPECT_EQ(profile()->accountId, 987);
    EXPECT_TRUE(profile()->isMusic());
    EXPECT_TRUE(profile()->isYinXiao());
}
#endif

} // namespace
