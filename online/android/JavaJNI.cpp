#include "online/android/JavaJNI.h"

#include "app/GamedataUI.h"
#include "engine/core/Log.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/NativeCalls.h"

#include <climits>

#ifdef ENGINE_HAVE_JNI
#include "engine/platform/JniJavaBridge.h"

#include <jni.h>
#endif

namespace {

JavaJNI* sharedBridge = nullptr;

// Looks the method up first so the log tells whether the activity has it.
bool callActivity(const engine::JavaMethod& method, const char* foundLog, const char* missingLog,
                  const std::vector<std::string>& args = {}) {
    engine::JavaBridge& bridge = engine::JavaBridge::current();
    if (!bridge.hasActivityMethod(method)) {
        engine::log("%s", missingLog);
        return false;
    }
    engine::log("%s", foundLog);
    return bridge.callStaticVoidMethod(bridge.getActivityClassName(), method.name, method.signature, args);
}

} // namespace

JavaJNI* JavaJNI::shareJavaJNI() {
    if (!sharedBridge) sharedBridge = createJavaJNI();
    return sharedBridge;
}

JavaJNI* JavaJNI::createJavaJNI() {
    auto* bridge = new JavaJNI();
    if (!bridge->init()) {
        delete bridge;
        return nullptr;
    }
    bridge->autorelease();
    return bridge;
}

JavaJNI::~JavaJNI() {
    removeAllChildren();
    if (getParent()) removeFromParent();
    if (sharedBridge == this) sharedBridge = nullptr;
}

void JavaJNI::openURL(const char* url) {
    callActivity(engine::JavaBridge::kOpenUrl, "jniUpdataGame:此函数存在", "jniUpdataGame:此函数不存在",
                 {url ? std::string(url) : std::string()});
}

void JavaJNI::moreGame() {
    callActivity(engine::JavaBridge::kMoreGames, "jniGameMore:此函数存在", "jniGameMore:此函数不存在");
}

void JavaJNI::exitGame() {
    callActivity(engine::JavaBridge::kExitGame, "jniGameExit:此函数存在", "jniGameExit:此函数不存在");
}

int JavaJNI::parseDecimal(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulate in 64 bits and stop growing once past the int range.
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (value <= static_cast<long long>(INT_MAX) + 1) value = value * 10 + (text[i] - '0');
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// The profile belongs to the main thread: the activity's thread only parses
// and posts; the store (and its log line) happens at the next frame's drain.
void JavaJNI::setMusicPlay(const std::string& text) {
    const bool on = parseDecimal(text) != 0;
    engine::NativeCalls::post([on] { GamedataUI::getInstance()->applyMusicPlay(on); });
}

void JavaJNI::setModel(const std::string& text) {
    engine::NativeCalls::post([text] {
        engine::log("setModel= %s", text.c_str());
        GamedataUI::getInstance()->applyModel(text);
    });
}

void JavaJNI::setUDID(const std::string& text) {
    const int id = parseDecimal(text);
    engine::NativeCalls::post([id] {
        // The device id is the player's only credential with the game server:
        // the line tells that it came, never what it is.
        engine::log("setUDID = (hidden)");
        GamedataUI::getInstance()->applyUDID(id);
    });
}

#ifdef ENGINE_HAVE_JNI
// The native methods of the activity class (engine::JavaBridge::kDefaultActivityClass).
extern "C" {

JNIEXPORT void JNICALL Java_org_runner_game_GameActivity_setMusicPlay(JNIEnv* env, jobject, jstring text) {
    JavaJNI::setMusicPlay(engine::JniJavaBridge::toUtf8(env, text));
}

JNIEXPORT void JNICALL Java_org_runner_game_GameActivity_setModel(JNIEnv* env, jobject, jstring text) {
    JavaJNI::setModel(engine::JniJavaBridge::toUtf8(env, text));
}

JNIEXPORT void JNICALL Java_org_runner_game_GameActivity_setUDID(JNIEnv* env, jobject, jstring text) {
    JavaJNI::setUDID(engine::JniJavaBridge::toUtf8(env, text));
}

} // extern "C"
#endif
