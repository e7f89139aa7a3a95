/*
 * Turns the three game actions into static void calls on the current activity class, picks the
 * bridge that serves them, and checks argument lists against signatures. The concrete bridge makes
 * the call through the virtual callStaticVoidMethod().
 */
#include "engine/platform/JavaBridge.h"

#include "engine/core/Log.h"
#include "engine/platform/DesktopJavaBridge.h"

#include <atomic>

namespace engine {

namespace {
// Null stands for the desktop bridge.
std::atomic<JavaBridge*> currentBridge{nullptr};
} // namespace

bool JavaBridge::openURL(const std::string& url) {
    return callStaticVoidMethod(activityClass_, kOpenUrl.name, kOpenUrl.signature, {url});
}

bool JavaBridge::showMoreGames() {
    return callStaticVoidMethod(activityClass_, kMoreGames.name, kMoreGames.signature);
}

bool JavaBridge::exitGame() { return callStaticVoidMethod(activityClass_, kExitGame.name, kExitGame.signature); }

JavaBridge& JavaBridge::current() {
    // Loaded once, so a setCurrent(nullptr) on another thread cannot slip in between the test and
    // the dereference.
    JavaBridge* bridge = currentBridge.load();
    return bridge ? *bridge : desktop();
}

void JavaBridge::setCurrent(JavaBridge* bridge) { currentBridge.store(bridge); }

DesktopJavaBridge& JavaBridge::desktop() {
    // Leaked: it may be reached from static destructors.
    static DesktopJavaBridge* bridge = new DesktopJavaBridge();
    return *bridge;
}

int JavaBridge::stringParameterCount(const std::string& signature) {
    static const std::string kString = "Ljava/lang/String;";
    if (signature.empty() || signature.front() != '(') return -1;
    size_t close = signature.find(')');
    // Compares everything from the first ')' on, so "()I" and "()VV" both give -1.
    if (close == std::string::npos || signature.compare(close, std::string::npos, ")V") != 0) return -1;
    int count = 0;
    // The type name has 18 characters: for two strings ')' is at 37, at runs 1, 19, 37, and the
    // count is 2.
    for (size_t at = 1; at < close; at += kString.size()) {
        if (signature.compare(at, kString.size(), kString) != 0) return -1;
        ++count;
    }
    return count;
}

bool JavaBridge::argumentsFit(const std::string& className, const std::string& methodName,
                              const std::string& signature, const std::vector<std::string>& args) {
    const int expected = stringParameterCount(signature);
    // The sign is tested before the cast, which would turn -1 into a huge size.
    if (expected >= 0 && static_cast<size_t>(expected) == args.size()) return true;
    log("JavaBridge: %s.%s%s cannot take %zu string arguments", className.c_str(), methodName.c_str(),
        signature.c_str(), args.size());
    return false;
}

} // namespace engine
