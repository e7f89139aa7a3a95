#pragma once

#include <string>
#include <vector>

namespace engine {

class DesktopJavaBridge;

// A static method of a Java class, by name and JNI signature.
struct JavaMethod {
    const char* name;
    const char* signature;
};

// Calls into the app's Java side. Only static void methods whose parameters
// are all java.lang.String are supported, one string argument per parameter.
// Main thread only (except current()/setCurrent(), which any thread may use).
class JavaBridge {
public:
    // The three methods the game's activity offers.
    static constexpr JavaMethod kOpenUrl{"jniOpenURL", "(Ljava/lang/String;)V"};
    static constexpr JavaMethod kMoreGames{"jniGameMore", "()V"};
    static constexpr JavaMethod kExitGame{"jniGameExit", "()V"};
    static constexpr const char* kDefaultActivityClass = "org/runner/game/GameActivity";

    virtual ~JavaBridge() = default;

    // Whether the class has that static method. A query: logs nothing.
    virtual bool hasStaticMethod(const std::string& className, const std::string& methodName,
                                 const std::string& signature) = 0;
    // Calls it; false, with one log line, when it cannot (missing class or
    // method, arguments that do not fit the signature, a Java exception).
    virtual bool callStaticVoidMethod(const std::string& className, const std::string& methodName,
                                      const std::string& signature, const std::vector<std::string>& args = {}) = 0;

    // The activity class the three narrow calls go to, in JNI form ("a/b/C").
    void setActivityClassName(std::string name) { activityClass_ = std::move(name); }
    const std::string& getActivityClassName() const { return activityClass_; }

    bool hasActivityMethod(const JavaMethod& method) {
        return hasStaticMethod(activityClass_, method.name, method.signature);
    }
    bool openURL(const std::string& url);
    bool showMoreGames();
    bool exitGame();

    // The bridge the game talks to: the desktop one unless setCurrent() says
    // otherwise. The bridge is not owned; nullptr goes back to the desktop one.
    static JavaBridge& current();
    static void setCurrent(JavaBridge* bridge);
    // The default bridge, never destroyed.
    static DesktopJavaBridge& desktop();

    // How many String parameters a "(...)V" signature takes, or -1 when it has
    // other parameters or does not return void.
    static int stringParameterCount(const std::string& signature);

protected:
    // Whether args fit the signature; false with one log line when they do not.
    static bool argumentsFit(const std::string& className, const std::string& methodName,
                             const std::string& signature, const std::vector<std::string>& args);

private:
    std::string activityClass_ = kDefaultActivityClass;
};

} // namespace engine
