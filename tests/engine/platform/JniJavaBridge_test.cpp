/*
 * Runs JniJavaBridge against a fake Java VM, built only where ENGINE_HAVE_JNI is defined. FakeVm
 * fills the JNI function tables with static functions that look up classes and methods in a set,
 * hand out local references and raise a pending exception on failure. The bridge calls through
 * those tables as it would in a real VM, and the tests then read the counters and recorded calls.
 * Most of them end with expectClean(), which demands that no exception is left pending and no
 * local reference leaked or was deleted wrongly.
 */
#ifdef ENGINE_HAVE_JNI

#include "engine/platform/JniJavaBridge.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <tuple>

using engine::JavaBridge;
using engine::JniJavaBridge;

namespace {

// A stand-in VM: just enough of the JNI function tables to watch what the
// bridge does with classes, methods, exceptions, strings and local references.
class FakeVm {
public:
    // Backs both kinds of handle the fake gives out: a class carries its name, a string carries
    // its UTF-16 text.
    struct Object {
        bool isClass = false;
        std::string className;
        std::u16string text;
    };
    struct Call {
        std::string className;
        std::string method;
        std::vector<std::u16string> args;
    };

    // Only the slots set here can be called; the rest of both tables stay null from their value
    // initialisation. If the bridge starts to use another JNI function, such as a different
    // CallStatic variant, it needs a slot here first.
    FakeVm() {
        // JNI functions receive no user pointer, so the static functions find their state through
        // this. It allows one FakeVm at a time.
        instance_ = this;
        envTable_.FindClass = &FindClass;
        envTable_.GetStaticMethodID = &GetStaticMethodID;
        envTable_.ExceptionCheck = &ExceptionCheck;
        envTable_.ExceptionClear = &ExceptionClear;
        envTable_.NewString = &NewString;
        envTable_.GetStringLength = &GetStringLength;
        envTable_.GetStringChars = &GetStringChars;
        envTable_.ReleaseStringChars = &ReleaseStringChars;
        envTable_.DeleteLocalRef = &DeleteLocalRef;
        envTable_.CallStaticVoidMethodA = &CallStaticVoidMethodA;
        env_.functions = &envTable_;
        vmTable_.GetEnv = &GetEnv;
        vmTable_.AttachCurrentThread = &AttachCurrentThread;
        vmTable_.DetachCurrentThread = &DetachCurrentThread;
        vm_.functions = &vmTable_;
        // The constructing thread counts as one the VM already knows, so the bridge has no reason
        // to attach it.
        attached_.insert(std::this_thread::get_id());
        for (const engine::JavaMethod& m : {JavaBridge::kOpenUrl, JavaBridge::kMoreGames, JavaBridge::kExitGame}) {
            methods_.emplace(JavaBridge::kDefaultActivityClass, m.name, m.signature);
        }
    }
    ~FakeVm() { instance_ = nullptr; }

    JavaVM* vm() { return &vm_; }
    JNIEnv* env() { return &env_; }

    // Class, method and signature of what exists. A class exists for FindClass as long as at least
    // one entry names it.
    std::set<std::tuple<std::string, std::string, std::string>> methods_;
    bool throwOnCall = false;
    bool refuseStrings = false;

    // Observations.
    std::vector<Call> calls;
    int findClassCalls = 0;
    int exceptionsCleared = 0;
    int localRefsDeleted = 0;
    int attaches = 0;
    int detaches = 0;
    bool exceptionPending = false;
    // Set when a reference is deleted that is not live: deleted twice, or never handed out.
    bool badDelete = false;
    size_t liveLocalRefs() const { return live_.size(); }

    // A Java string as the VM would hand it to a native method.
    jstring javaString(const std::u16string& text) {
        return static_cast<jstring>(newObject(Object{false, "", text}));
    }

private:
    static FakeVm& self() { return *instance_; }

    // Creates an object and a live local reference to it; the handle is the object's address. The
    // object stays in objects_ after its reference is deleted, so its address is not reused and a
    // second delete is caught instead of hitting a newer object.
    jobject newObject(Object o) {
        auto owned = std::make_unique<Object>(std::move(o));
        jobject handle = reinterpret_cast<jobject>(owned.get());
        objects_.push_back(std::move(owned));
        live_.insert(handle);
        return handle;
    }
    static Object& object(jobject handle) { return *reinterpret_cast<Object*>(handle); }

    static jclass FindClass(JNIEnv*, const char* name) {
        FakeVm& vm = self();
        ++vm.findClassCalls;
        for (const auto& m : vm.methods_) {
            if (std::get<0>(m) == name) return static_cast<jclass>(vm.newObject(Object{true, name, {}}));
        }
        vm.exceptionPending = true; // NoClassDefFoundError
        return nullptr;
    }
    static jmethodID GetStaticMethodID(JNIEnv*, jclass cls, const char* name, const char* signature) {
        FakeVm& vm = self();
        auto it = vm.methods_.find({object(cls).className, name, signature});
        if (it == vm.methods_.end()) {
            vm.exceptionPending = true; // NoSuchMethodError
            return nullptr;
        }
        // The method ID is the address of the set element. Elements of a std::set do not move when
        // others are inserted, so the ID holds until its own entry is erased.
        return reinterpret_cast<jmethodID>(const_cast<std::tuple<std::string, std::string, std::string>*>(&*it));
    }
    static jboolean ExceptionCheck(JNIEnv*) { return self().exceptionPending ? JNI_TRUE : JNI_FALSE; }
    static void ExceptionClear(JNIEnv*) {
        // Counts a clear only if something was pending, so exceptionsCleared tells how many
        // exceptions were really dealt with.
        if (self().exceptionPending) ++self().exceptionsCleared;
        self().exceptionPending = false;
    }
    static jstring NewString(JNIEnv*, const jchar* chars, jsize length) {
        FakeVm& vm = self();
        if (vm.refuseStrings) {
            vm.exceptionPending = true; // OutOfMemoryError
            return nullptr;
        }
        // Takes the length from the caller rather than looking for a terminator, so a zero unit
        // inside the text survives.
        return static_cast<jstring>(vm.newObject(Object{false, "", std::u16string(chars, chars + length)}));
    }
    static jsize GetStringLength(JNIEnv*, jstring s) { return static_cast<jsize>(object(s).text.size()); }
    static const jchar* GetStringChars(JNIEnv*, jstring s, jboolean* isCopy) {
        if (isCopy) *isCopy = JNI_FALSE;
        // Points straight into the object's own text, which is why ReleaseStringChars has nothing
        // to do. The cast is needed because jchar and char16_t are different types of the same
        // width.
        return reinterpret_cast<const jchar*>(object(s).text.data());
    }
    static void ReleaseStringChars(JNIEnv*, jstring, const jchar*) {}
    static void DeleteLocalRef(JNIEnv*, jobject handle) {
        FakeVm& vm = self();
        if (vm.live_.erase(handle) == 0) vm.badDelete = true;
        ++vm.localRefsDeleted;
    }
    static void CallStaticVoidMethodA(JNIEnv*, jclass cls, jmethodID method, const jvalue* args) {
        FakeVm& vm = self();
        const auto& m = *reinterpret_cast<const std::tuple<std::string, std::string, std::string>*>(method);
        Call call{object(cls).className, std::get<1>(m), {}};
        // The argument array carries no length, so the number of entries to read comes from the
        // signature behind the method ID. A count of -1 reads none.
        int count = JavaBridge::stringParameterCount(std::get<2>(m));
        for (int i = 0; i < count; ++i) call.args.push_back(object(args[i].l).text);
        vm.calls.push_back(call);
        // Raised after the call is recorded, as a Java method that throws has still been entered.
        if (vm.throwOnCall) vm.exceptionPending = true;
    }

    static jint GetEnv(JavaVM*, void** env, jint) {
        FakeVm& vm = self();
        std::lock_guard lock(vm.mutex_);
        if (vm.attached_.count(std::this_thread::get_id())) {
            *env = &vm.env_;
            return JNI_OK;
        }
        *env = nullptr;
        return JNI_EDETACHED;
    }
    // Counts each attach, even of a thread already in the set, so a bridge that attached anew for
    // every call would be noticed.
    static jint AttachCurrentThread(JavaVM*, void** env, void*) {
        FakeVm& vm = self();
        std::lock_guard lock(vm.mutex_);
        vm.attached_.insert(std::this_thread::get_id());
        ++vm.attaches;
        *env = &vm.env_;
        return JNI_OK;
    }
    static jint DetachCurrentThread(JavaVM*) {
        FakeVm& vm = self();
        std::lock_guard lock(vm.mutex_);
        vm.attached_.erase(std::this_thread::get_id());
        ++vm.detaches;
        return JNI_OK;
    }

    static inline FakeVm* instance_ = nullptr;
    JNINativeInterface_ envTable_{};
    JNIInvokeInterface_ vmTable_{};
    JNIEnv env_{};
    JavaVM vm_{};
    std::vector<std::unique_ptr<Object>> objects_;
    std::set<jobject> live_;
    std::mutex mutex_;
    std::set<std::thread::id> attached_;
};

const std::string kActivity = JavaBridge::kDefaultActivityClass;

class JniJavaBridgeTest : public ::testing::Test {
protected:
    void expectClean() {
        EXPECT_FALSE(vm_.exceptionPending);
        EXPECT_EQ(vm_.liveLocalRefs(), 0u);
        EXPECT_FALSE(vm_.badDelete);
    }

    // Declared before bridge_, which is built from its VM pointer and is destroyed first.
    FakeVm vm_;
    JniJavaBridge bridge_{vm_.vm()};
};

TEST_F(JniJavaBridgeTest, NarrowCallsReachTheActivityAndFreeTheirReferences) {
    engine::LogCapture capture;
    // C3 A4 is the UTF-8 form of U+00E4, so the Java side must see one UTF-16 unit there, not two.
    EXPECT_TRUE(bridge_.openURL("http://example.org/\xC3\xA4?v=2"));
    EXPECT_TRUE(bridge_.showMoreGames());
    EXPECT_TRUE(bridge_.exitGame());
    ASSERT_EQ(vm_.calls.size(), 3u);
    EXPECT_EQ(vm_.calls[0].className, kActivity);
    EXPECT_EQ(vm_.calls[0].method, "jniOpenURL");
    EXPECT_EQ(vm_.calls[0].args, std::vector<std::u16string>{u"http://example.org/\u00e4?v=2"});
    EXPECT_EQ(vm_.calls[1].method, "jniGameMore");
    EXPECT_TRUE(vm_.calls[1].args.empty());
    EXPECT_EQ(vm_.calls[2].method, "jniGameExit");
    // Three classes and one string.
    EXPECT_EQ(vm_.localRefsDeleted, 4);
    expectClean();
    EXPECT_EQ(vm_.attaches, 0);
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(JniJavaBridgeTest, LookupFailuresClearTheExceptionAndLogOneLine) {
    struct Case {
        const char* name;
        std::string className;
        std::string method;
        std::string line;
        int deleted;
    };
    // The deleted count follows how far the lookup got: with no class there is no reference to
    // free, while a missing method leaves the class reference to release.
    const Case cases[] = {
        {"no class", "org/missing/Nothing", "jniGameMore", "JniJavaBridge: class org/missing/Nothing not found", 0},
        {"no method", kActivity, "jniGameLess", "JniJavaBridge: no static method " + kActivity + ".jniGameLess()V", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One VM serves both cases, so its counters start again from zero.
        vm_.localRefsDeleted = 0;
        vm_.exceptionsCleared = 0;
        engine::LogCapture capture;
        EXPECT_FALSE(bridge_.callStaticVoidMethod(c.className, c.method, "()V"));
        EXPECT_EQ(capture.take(), std::vector<std::string>{c.line});
        EXPECT_EQ(vm_.exceptionsCleared, 1);
        EXPECT_EQ(vm_.localRefsDeleted, c.deleted);
        EXPECT_TRUE(vm_.calls.empty());
        expectClean();

        // The query form answers the same without a line.
        EXPECT_FALSE(bridge_.hasStaticMethod(c.className, c.method, "()V"));
        EXPECT_TRUE(capture.take().empty());
        expectClean();
    }
    EXPECT_TRUE(bridge_.hasActivityMethod(JavaBridge::kOpenUrl));
    expectClean();
}

TEST_F(JniJavaBridgeTest, AJavaExceptionIsClearedAndReported) {
    vm_.throwOnCall = true;
    engine::LogCapture capture;
    EXPECT_FALSE(bridge_.openURL("http://x/"));
    EXPECT_EQ(capture.take(), std::vector<std::string>{"JniJavaBridge: " + kActivity + ".jniOpenURL threw an exception"});
    // The method was reached, so it counts as called even though the bridge reports failure.
    EXPECT_EQ(vm_.calls.size(), 1u);
    EXPECT_EQ(vm_.exceptionsCleared, 1);
    expectClean();
}

TEST_F(JniJavaBridgeTest, AStringTheVmCannotMakeStopsTheCall) {
    // Class and method are found and only NewString fails, so the class reference must be freed on
    // this early way out too. The log counts arguments from 1.
    vm_.refuseStrings = true;
    engine::LogCapture capture;
    EXPECT_FALSE(bridge_.openURL("http://x/"));
    EXPECT_EQ(capture.take(), std::vector<std::string>{"JniJavaBridge: cannot make argument 1 for " + kActivity +
                                                       ".jniOpenURL"});
    EXPECT_TRUE(vm_.calls.empty());
    expectClean();
}

TEST_F(JniJavaBridgeTest, ArgumentsThatDoNotFitNeverReachTheVm) {
    engine::LogCapture capture;
    EXPECT_FALSE(bridge_.callStaticVoidMethod(kActivity, "jniOpenURL", "(Ljava/lang/String;)V", {}));
    EXPECT_FALSE(bridge_.callStaticVoidMethod(kActivity, "jniGameMore", "(J)V", {}));
    EXPECT_EQ(capture.take().size(), 2u);
    // Both misfits, a missing argument and a long parameter, are turned down from the signature
    // alone, before any class lookup.
    EXPECT_EQ(vm_.findClassCalls, 0);
}

TEST_F(JniJavaBridgeTest, AThreadOutsideTheVmIsAttachedOnceAndDetachedWhenItEnds) {
    std::thread other([&] {
        EXPECT_TRUE(bridge_.showMoreGames());
        EXPECT_TRUE(bridge_.exitGame());
        EXPECT_EQ(vm_.attaches, 1);
        // Still zero after two calls: the detach belongs to the end of the thread, not of a call.
        // After join() it must have happened once.
        EXPECT_EQ(vm_.detaches, 0);
    });
    other.join();
    EXPECT_EQ(vm_.attaches, 1);
    EXPECT_EQ(vm_.detaches, 1);
    EXPECT_EQ(vm_.calls.size(), 2u);
    // The main thread belongs to the VM and is left alone.
    EXPECT_TRUE(bridge_.showMoreGames());
    EXPECT_EQ(vm_.attaches, 1);
    expectClean();
}

TEST_F(JniJavaBridgeTest, WithoutAVmEveryCallFails) {
    JniJavaBridge none(nullptr);
    engine::LogCapture capture;
    EXPECT_FALSE(none.exitGame());
    EXPECT_EQ(capture.take(), std::vector<std::string>{"JniJavaBridge: no Java VM"});
}

TEST_F(JniJavaBridgeTest, StringsCrossAsRealUtf8) {
    struct Case {
        const char* name;
        std::string utf8;
        std::u16string java;
        // What toUtf8 gives for the made string: the input again if it was well formed, otherwise
        // with U+FFFD in place of the bad bytes.
        std::string back;
    };
    const std::string replacement = "\xEF\xBF\xBD";
    // Malformed input costs one U+FFFD per byte: E2 82 gives two, ED A0 80 three. C0 80 and
    // encoded surrogates belong to Java's modified UTF-8 and count as malformed here. F0 9F 98 80
    // is U+1F600 and becomes the pair D83D DE00. The strings with a zero pass their length, since
    // a plain literal would stop there, and "\xFF" is split from "b" because b would be read as
    // another hex digit.
    const Case cases[] = {
        {"empty", "", u"", ""},
        {"ascii", "SM-G960F", u"SM-G960F", "SM-G960F"},
        {"two and three bytes", "\xC3\xA4\xE2\x82\xAC", u"\u00e4\u20ac", "\xC3\xA4\xE2\x82\xAC"},
        {"outside the BMP", "\xF0\x9F\x98\x80", u"\U0001F600", "\xF0\x9F\x98\x80"},
        {"zero inside", std::string("a\0b", 3), std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
        {"bad byte", "a\xFF" "b", u"a\uFFFDb", "a" + replacement + "b"},
        {"cut sequence", "\xE2\x82", u"\uFFFD\uFFFD", replacement + replacement},
        {"overlong", "\xC0\x80", u"\uFFFD\uFFFD", replacement + replacement},
        {"surrogate encoded", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", replacement + replacement + replacement},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        jstring made = JniJavaBridge::newString(vm_.env(), c.utf8);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(reinterpret_cast<FakeVm::Object*>(made)->text, c.java);
        EXPECT_EQ(JniJavaBridge::toUtf8(vm_.env(), made), c.back);
        // newString leaves its local reference to the caller; without this the final expectClean()
        // would find it live.
        vm_.env()->DeleteLocalRef(made);
    }
    // A lone surrogate from the Java side, and no string at all.
    jstring lone = vm_.javaString(std::u16string{char16_t(0xD800), u'x'});
    EXPECT_EQ(JniJavaBridge::toUtf8(vm_.env(), lone), replacement + "x");
    vm_.env()->DeleteLocalRef(lone);
    EXPECT_EQ(JniJavaBridge::toUtf8(vm_.env(), nullptr), "");
    expectClean();
}

} // namespace

#endif // ENGINE_HAVE_JNI
