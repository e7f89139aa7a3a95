/*
 * Answers Java calls without a VM: a set of class, method and signature triples decides what
 * exists, and a call that passes the argument and existence checks is recorded before its effect
 * is played out. Effects are tied to the current activity class, so a method on another class is
 * only recorded. The records pile up until they are taken or reset.
 */
#include "engine/platform/DesktopJavaBridge.h"

#include "engine/core/Log.h"
#include "engine/scene/Director.h"

namespace engine {

std::string JavaCall::describe() const {
    std::string text = "call " + className + "." + methodName + signature;
    for (const auto& arg : args) text += " " + arg;
    return text;
}

DesktopJavaBridge::DesktopJavaBridge() { reset(); }

void DesktopJavaBridge::reset() {
    // The base class keeps this name, so a changed one must be put back or the narrow calls would
    // miss the methods registered below.
    setActivityClassName(kDefaultActivityClass);
    methods_.clear();
    for (const JavaMethod& m : {kOpenUrl, kMoreGames, kExitGame}) {
        methods_.emplace(kDefaultActivityClass, m.name, m.signature);
    }
    calls_.clear();
    exitRequested_ = false;
}

void DesktopJavaBridge::addMethod(const std::string& className, const std::string& methodName,
                                  const std::string& signature) {
    methods_.emplace(className, methodName, signature);
}

void DesktopJavaBridge::removeMethod(const std::string& className, const std::string& methodName,
                                     const std::string& signature) {
    methods_.erase(Key(className, methodName, signature));
}

bool DesktopJavaBridge::hasStaticMethod(const std::string& className, const std::string& methodName,
                                        const std::string& signature) {
    return methods_.count(Key(className, methodName, signature)) > 0;
}

bool DesktopJavaBridge::callStaticVoidMethod(const std::string& className, const std::string& methodName,
                                             const std::string& signature, const std::vector<std::string>& args) {
    // Comes first so that args[0] surely exists once the signature is found to be the one-string
    // one.
    if (!argumentsFit(className, methodName, signature, args)) return false;
    if (!hasStaticMethod(className, methodName, signature)) {
        log("JavaBridge: no static method %s.%s%s", className.c_str(), methodName.c_str(), signature.c_str());
        return false;
    }
    calls_.push_back({className, methodName, signature, args});

    if (className != getActivityClassName()) return true;
    if (methodName == kOpenUrl.name && signature == kOpenUrl.signature) {
        log("JavaBridge: open URL %s", args[0].c_str());
    } else if (methodName == kMoreGames.name && signature == kMoreGames.signature) {
        log("JavaBridge: show more games");
    } else if (methodName == kExitGame.name && signature == kExitGame.signature) {
        exitRequested_ = true;
        Director::instance().end();
    }
    return true;
}

std::vector<JavaCall> DesktopJavaBridge::takeCalls() {
    std::vector<JavaCall> out;
    // The swap hands over the records without copying them and leaves calls_ empty.
    out.swap(calls_);
    return out;
}

} // namespace engine
