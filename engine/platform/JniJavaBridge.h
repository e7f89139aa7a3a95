#pragma once

#ifdef ENGINE_HAVE_JNI

#include "engine/platform/JavaBridge.h"

#include <jni.h>

#include <string>
#include <vector>

namespace engine {

// The bridge on a device: calls static methods of the app's classes through
// the VM the library was loaded into. A thread that is not attached to the VM
// is attached on its first call and detached again when it ends. Class lookup
// uses FindClass, so calls must come from a thread the VM started (the main
// render thread is) or app classes will not be found.
//
//   JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
//       static engine::JniJavaBridge bridge(vm);
//       engine::JavaBridge::setCurrent(&bridge);
//       return JNI_VERSION_1_6;
//   }
class JniJavaBridge : public JavaBridge {
public:
    explicit JniJavaBridge(JavaVM* vm);

    bool hasStaticMethod(const std::string& className, const std::string& methodName,
                         const std::string& signature) override;
    bool callStaticVoidMethod(const std::string& className, const std::string& methodName,
                              const std::string& signature, const std::vector<std::string>& args = {}) override;

    // The calling thread's environment, attaching the thread when needed; null
    // (with one log line) when the VM refuses.
    JNIEnv* environment();

    // A Java string's text in UTF-8 (real UTF-8, not the VM's modified form); "" for null.
    static std::string toUtf8(JNIEnv* env, jstring text);
    // A new local Java string from UTF-8 text (bad bytes become U+FFFD); null
    // when the VM cannot make it, with the pending exception cleared.
    static jstring newString(JNIEnv* env, const std::string& utf8);

private:
    struct Lookup {
        JNIEnv* env = nullptr;
        jclass cls = nullptr;
        jmethodID method = nullptr;
    };
    // Finds the class and the static method; on failure clears the pending
    // exception, drops the local class reference and, when asked, logs why.
    bool lookup(const std::string& className, const std::string& methodName, const std::string& signature,
                bool logFailure, Lookup& out);

    JavaVM* vm_;
};

} // namespace engine

#endif // ENGINE_HAVE_JNI
