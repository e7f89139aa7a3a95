/*
 * Calls static Java methods through JNI. A call gets the JNIEnv of its thread, attaching the
 * thread if needed, looks up class and method afresh, turns the UTF-8 arguments into Java strings
 * and deletes its local references before returning. Exceptions raised by the lookup, by making a
 * string or by the called method are cleared here and become a false or null result.
 */
#ifdef ENGINE_HAVE_JNI

#include "engine/platform/JniJavaBridge.h"

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

#include <cstdint>

namespace engine {

namespace {

// Detaches at thread exit the threads this bridge attached itself.
struct AttachedThread {
    // Stays null on a thread that was already attached, so only an attachment made by
    // environment() is undone.
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread attachedThread;

// Returns whether an exception was pending. It must be cleared before going on, because most JNI
// functions may not be called while one is pending.
bool clearPendingException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// NewString() takes UTF-16. The UTF-8 route, NewStringUTF(), expects Java's modified form, which
// encodes zero and characters above U+FFFF differently.
std::u16string utf8ToUtf16(const std::string& text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const Utf8::Decoded d = Utf8::decode(text, i);
        if (d.code >= 0x10000) {
            // Splits into a surrogate pair: U+1F600 leaves 0xF600, whose upper bits 0x3D give
            // 0xD83D and whose low ten bits 0x200 give 0xDE00.
            const char32_t code = d.code - 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(d.code));
        }
        i += d.length;
    }
    return out;
}

} // namespace

JniJavaBridge::JniJavaBridge(JavaVM* vm) : vm_(vm) {}

JNIEnv* JniJavaBridge::environment() {
    if (!vm_) {
        log("JniJavaBridge: no Java VM");
        return nullptr;
    }
    JNIEnv* env = nullptr;
    jint state = vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (state == JNI_OK && env) return env;
    if (state == JNI_EDETACHED) {
#ifdef __ANDROID__
        // Android's jni.h declares this parameter as JNIEnv**, the JDK's as void**.
        jint attached = vm_->AttachCurrentThread(&env, nullptr);
#else
        jint attached = vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
#endif
        if (attached == JNI_OK && env) {
            // Marks the thread for detaching at its exit. Until then, later calls on it get their
            // environment straight from GetEnv().
            attachedThread.vm = vm_;
            return env;
        }
        log("JniJavaBridge: cannot attach the thread to the Java VM (%d)", static_cast<int>(attached));
        return nullptr;
    }
    log("JniJavaBridge: no Java environment for this thread (%d)", static_cast<int>(state));
    return nullptr;
}

// On success the caller owns out.cls, a local reference, and must delete it. On failure out is
// untouched and nothing is left to free.
bool JniJavaBridge::lookup(const std::string& className, const std::string& methodName,
                           const std::string& signature, bool logFailure, Lookup& out) {
    JNIEnv* env = environment();
    if (!env) return false;
    jclass cls = env->FindClass(className.c_str());
    if (clearPendingException(env) || !cls) {
        if (cls) env->DeleteLocalRef(cls);
        if (logFailure) log("JniJavaBridge: class %s not found", className.c_str());
        return false;
    }
    jmethodID method = env->GetStaticMethodID(cls, methodName.c_str(), signature.c_str());
    if (clearPendingException(env) || !method) {
        env->DeleteLocalRef(cls);
        if (logFailure) {
            log("JniJavaBridge: no static method %s.%s%s", className.c_str(), methodName.c_str(), signature.c_str());
        }
        return false;
    }
    out = {env, cls, method};
    return true;
}

bool JniJavaBridge::hasStaticMethod(const std::string& className, const std::string& methodName,
                                    const std::string& signature) {
    Lookup found;
    if (!lookup(className, methodName, signature, false, found)) return false;
    found.env->DeleteLocalRef(found.cls);
    return true;
}

bool JniJavaBridge::callStaticVoidMethod(const std::string& className, const std::string& methodName,
                                         const std::string& signature, const std::vector<std::string>& args) {
    // Checked before the VM sees it: a wrong argument list would crash the VM.
    if (!argumentsFit(className, methodName, signature, args)) return false;
    Lookup found;
    if (!lookup(className, methodName, signature, true, found)) return false;
    JNIEnv* env = found.env;

    std::vector<jvalue> values(args.size());
    bool ok = true;
    // Counts the strings that exist, so the cleanup frees exactly those: if the third one fails,
    // made is 2 and values[0] and values[1] are deleted.
    size_t made = 0;
    for (; made < args.size(); ++made) {
        jstring text = newString(env, args[made]);
        if (!text) {
            log("JniJavaBridge: cannot make argument %zu for %s.%s", made + 1, className.c_str(), methodName.c_str());
            ok = false;
            break;
        }
        values[made].l = text;
    }
    if (ok) {
        // The A form takes the arguments as an array, which suits a number known only at run time.
        env->CallStaticVoidMethodA(found.cls, found.method, values.data());
        if (clearPendingException(env)) {
            log("JniJavaBridge: %s.%s threw an exception", className.c_str(), methodName.c_str());
            ok = false;
        }
    }
    // Deleted by hand because the VM frees local references by itself only on return to Java or on
    // detach, which may be far off for a native thread.
    for (size_t i = 0; i < made; ++i) env->DeleteLocalRef(values[i].l);
    env->DeleteLocalRef(found.cls);
    return ok;
}

// Works from UTF-16 units so that the result is standard UTF-8, not the modified form
// GetStringUTFChars() gives. A null env or text gives an empty string.
std::string JniJavaBridge::toUtf8(JNIEnv* env, jstring text) {
    if (!env || !text) return {};
    jsize length = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (!chars) {
        clearPendingException(env);
        return {};
    }
    std::string out;
    out.reserve(static_cast<size_t>(length));
    for (jsize i = 0; i < length; ++i) {
        uint32_t unit = chars[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < length && chars[i + 1] >= 0xDC00 && chars[i + 1] <= 0xDFFF) {
            // Joins a surrogate pair: 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The
            // extra step of i then skips the low half.
            Utf8::append(out, 0x10000 + ((unit - 0xD800) << 10) + (chars[i + 1] - 0xDC00u));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            Utf8::append(out, 0xFFFD); // an unpaired surrogate
        } else {
            Utf8::append(out, unit);
        }
    }
    // Needed whether the VM handed out a copy or the string's own storage.
    env->ReleaseStringChars(text, chars);
    return out;
}

// Returns a local reference the caller must delete, or null on failure with no exception left
// pending. The length is passed explicitly, so zeros inside the text survive.
jstring JniJavaBridge::newString(JNIEnv* env, const std::string& utf8) {
    if (!env) return nullptr;
    std::u16string units = utf8ToUtf16(utf8);
    // jchar and char16_t are both 16-bit unsigned code units.
    jstring text = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (clearPendingException(env) || !text) {
        if (text) env->DeleteLocalRef(text);
        return nullptr;
    }
    return text;
}

} // namespace engine

#endif // ENGINE_HAVE_JNI
