#pragma once

#include "engine/platform/JavaBridge.h"

#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace engine {

// One static call made through the desktop bridge.
struct JavaCall {
    std::string className;
    std::string methodName;
    std::string signature;
    std::vector<std::string> args;

    // "call <class>.<method><signature>", then " <arg>" per argument.
    std::string describe() const;
    bool operator==(const JavaCall&) const = default;
};

// The bridge on a desktop host: a stand-in activity that has the three game
// methods. It records every call; opening a URL and showing more games only
// log, and exiting ends the director and raises a flag the host reads.
class DesktopJavaBridge : public JavaBridge {
public:
    DesktopJavaBridge();

    bool hasStaticMethod(const std::string& className, const std::string& methodName,
                         const std::string& signature) override;
    bool callStaticVoidMethod(const std::string& className, const std::string& methodName,
                              const std::string& signature, const std::vector<std::string>& args = {}) override;

    // What the stand-in activity offers (tests take methods away or add some).
    void addMethod(const std::string& className, const std::string& methodName, const std::string& signature);
    void removeMethod(const std::string& className, const std::string& methodName, const std::string& signature);

    const std::vector<JavaCall>& calls() const { return calls_; }
    // The calls made since the last take.
    std::vector<JavaCall> takeCalls();
    bool isExitRequested() const { return exitRequested_; }

    // Back to the three game methods on the default activity class, no calls, no exit.
    void reset();

private:
    using Key = std::tuple<std::string, std::string, std::string>;
    std::set<Key> methods_;
    std::vector<JavaCall> calls_;
    bool exitRequested_ = false;
};

} // namespace engine
