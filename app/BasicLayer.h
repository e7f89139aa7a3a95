#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Widget.h"

#include <cstdint>
#include <string>
#include <utility>

namespace engine::ui {
class Button;
}

// A uniform random integer from a to b, both included (a <= b): the random
// source of the whole game.
int getRandom(int a, int b);

// The base of the menu screens and dialogs: the back key, the wiring of a
// loaded layout's buttons to one touch handler, the touch shield and the
// tutorial spotlight.
//
// The dialog template: a dialog's own createLayer() calls
// BasicLayer::createLayer<Dialog>(args...), which builds it, runs its
// init(args...) and keeps one extra reference for the dialog itself; its init
// loads its layout with initf(file) and fails when that returns null. The
// dialog closes with removeSelf(), which gives the extra reference back.
class BasicLayer : public engine::Layer {
public:
    // Null when init fails; a missing layout fails init, so a dialog whose
    // file is missing is simply not shown.
    template <class T, class... Args>
    static T* createLayer(Args&&... args) {
        T* layer = new T();
        if (!layer->init(std::forward<Args>(args)...)) {
            delete layer;
            return nullptr;
        }
        static_cast<BasicLayer*>(layer)->keepOwnReference();
        layer->autorelease();
        return layer;
    }

    BasicLayer();
    ~BasicLayer() override;

    std::string getClassName() const override { return "BasicLayer"; }
    // The engine layer's initialisation, plus key events for the back key.
    bool init() override;
    void onEnter() override;
    void onExit() override;
    // Also gives back the extra reference of a dialog that is cleaned up
    // without removeSelf (its parent or its scene went away), at the end of
    // the frame.
    void cleanup() override;

    // Wall-clock milliseconds.
    virtual int64_t getCurrentTimeUsev();
    // The touch handler of every wired button.
    virtual void menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) = 0;
    virtual void checkboxCall_func(engine::Ref* sender, engine::ui::CheckBoxEventType type);
    // The named-button handler of the dialog template: a dialog's menuCall_func
    // calls it with the widget's name when a touch on a button ends.
    virtual void buttonEvent(engine::ui::Widget* sender, const std::string& name, bool flag);
    // Key events while the layer is in the running scene (after init).
    virtual void onKeyPressed(engine::KeyCode key);
    virtual void onKeyReleased(engine::KeyCode key);

    // Loads the dialog's layout by file name and keeps its root in layoutRoot.
    // Null, with one log line, when the layout cannot be loaded.
    engine::ui::Widget* initf(const std::string& layoutFile);
    // Gives back the extra reference of createLayer and removes the dialog from
    // its parent with cleanup (its actions stop). Safe to call twice.
    virtual void removeSelf();
    // The button feedback several screens share, for their menuCall_func: a
    // scaled button shrinks to pressed while touched and returns to normal
    // after; a touch that ends runs buttonEvent first, with the button held.
    void scaleButtonOnTouch(engine::Ref* sender, engine::ui::TouchEventType type, float pressed, float normal,
                            bool scaled = true);

    // Wires menuCall_func to every "Button_" widget of the tree (mode
    // "Button_" or "all") and checkboxCall_func to every "checkbox_" widget
    // (mode "checkbox_" or "all"). While the profile's teachGuide is set only
    // the guided buttons are wired, and buttons inside buttons are searched too.
    void addEventForChildren(engine::Node* root, const std::string& mode);

    // The touch shield: an invisible full-screen button at z 1000, tag 1000
    // on the scene that swallows every touch until SetTouchEnable removes it.
    void SetTouchEvent(engine::Scene* scene);
    void SetTouchEnable(bool enabled, engine::Scene* scene);

    // The tutorial spotlight on parent: a dark layer of the given alpha with a
    // hole at holePos + (100, 200) (z 1000, tag), a bobbing arrow at arrowPos
    // (z 1001, tag + 10000) and a pulsing ring at ringPos (z 10000, tag + 100000).
    void Teach(engine::Node* parent, int alpha, engine::Vec2 holePos, engine::Vec2 arrowPos, engine::Vec2 ringPos,
               float holeScaleX, float holeScaleY, int tag);
    void removeTeach(engine::Node* parent, int tag);

    // Shuffles values in place (each i swapped with lrand48() % count), then
    // copies the first outCount of them to out (at most count).
    void random(int* values, int count, int* out, int outCount);
    int getRandom(int a, int b);
    // Local time of now, strftime-formatted.
    std::string getCurrentTime(const char* format);
    // True when every character is a digit 0-9 (so for "" too).
    bool isNumber(const std::string& s);
    void setUIType(int type) { uiType = type; }
    void Randompercentage(int, int) {}
    // Ends the engine's main loop.
    void exitGame();

    // True between createLayer and removeSelf (or cleanup).
    bool holdsOwnReference() const { return ownReference_; }

protected:
    // The root of the loaded layout (initf); held, so it stays valid even in a
    // dialog that never adds it to its tree.
    engine::RefPtr<engine::Node> layoutRoot;
    int uiType = 0;
    // The shield this layer made; it reads null once the shield is gone.
    engine::WeakRef<engine::ui::Button> touchShield;

private:
    void keepOwnReference();
    void wireChildren(engine::Node* root, const std::string& mode, bool guided);

    bool ownReference_ = false;
};
