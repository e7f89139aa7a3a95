#pragma once

#include "engine/scene/Node.h"

#include <string>

// The bridge to the app's Java activity, both ways. Calls into Java (open an
// address, the maker's other games, quit) go through engine::JavaBridge on the
// main thread. The activity's own calls into the game (sound switches, device
// model, device id) may come from any thread: they are handed to the main
// queue and reach the profile at the start of the next frame.
class JavaJNI : public engine::Node {
public:
    // The current bridge object, created when there is none; null when it
    // cannot be made. Nobody keeps it: it goes at the end of the frame, so use
    // it at once and keep no pointer.
    static JavaJNI* shareJavaJNI();
    static JavaJNI* createJavaJNI();
    ~JavaJNI() override;

    std::string getClassName() const override { return "JavaJNI"; }

    // Each logs whether the activity has the method and calls it when it does.
    void openURL(const char* url);
    void moreGame();
    void exitGame();

    // ---- The activity's native calls; safe from any thread ----
    // A decimal number: music and sound effects both on when it is not 0.
    static void setMusicPlay(const std::string& text);
    // The device model.
    static void setModel(const std::string& text);
    // The device id, a decimal number; it becomes the player's account id.
    static void setUDID(const std::string& text);

    // Leading spaces and a sign, then digits up to the first non-digit; no
    // digits give 0 and values beyond the int range are clamped to it.
    static int parseDecimal(const std::string& text);

private:
    JavaJNI() = default;
};
