#pragma once

#include <functional>

namespace engine {

// Calls the Java side makes into the game arrive on the activity's thread.
// They must not touch game state there: post() hands the work to the main
// thread, where it runs at the start of the next frame, in the order posted.
//
//   extern "C" JNIEXPORT void JNICALL
//   Java_org_runner_game_GameActivity_setModel(JNIEnv* env, jobject, jstring model) {
//       std::string text = engine::JniJavaBridge::toUtf8(env, model);
//       engine::NativeCalls::post([text] { /* store text in the profile */ });
//   }
class NativeCalls {
public:
    // Safe from any thread.
    static void post(std::function<void()> call);
};

} // namespace engine
