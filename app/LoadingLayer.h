#pragma once

#include "engine/scene/Scene.h"

#include <string>

namespace engine {
class TextLabel;
class Texture;
} // namespace engine

// The loading screen's layer: a looping loading animation with a counter, a
// random pet and a random tip. In mode 1 it loads the start-up animations and
// textures, runs the profile's loading pass, sends the start-up requests and
// hands over to the hub 2.0 s after the first frame with 100 counted steps.
class LoadingLayer : public engine::Layer {
public:
    // Tags of the layer's nodes.
    static constexpr int kLoadingAnimationTag = 2200;
    static constexpr int kCounterTag = 400;
    static constexpr int kPetTag = 2201;
    static constexpr int kTipTag = 1022;
    // 22 animations, 78 textures and the delayed-request step.
    static constexpr int kArmatureCount = 22;
    static constexpr int kTextureCount = 78;
    static constexpr int kHandOverCount = 100;

    static LoadingLayer* createLoadingLayer(int mode);
    ~LoadingLayer() override;

    // Always succeeds: a missing picture or animation costs only its display.
    bool init(int mode);
    std::string getClassName() const override { return "LoadingLayer"; }
    void update(float dt) override;

    void addpet();
    void addtip();
    // Starts the 22 animation loads at once.
    void LoadFile();
    // One animation load completed (failed loads included); the 22nd starts
    // the textures, the profile's pass, the player-state request and connect.
    void imageAsyncCallback();
    // One texture load completed (failed loads included).
    void imageCallback(engine::Texture* texture);
    // The delayed step, 1.8 s after the animations: counts, then the requests.
    void connect(float dt);
    // Writes the count into the counter label.
    void laongadd();
    // In mode 1, replaces the running scene by the hub.
    void gostart(float dt);
    // The profile's part of the loading pass, then the sound player.
    void _initdata();
    // The offline life regeneration.
    void settime();
    // Not wired to anything yet: updateData (a per-frame refresh) and reConnect
    // do nothing, and exitGame ends the process with status 0.
    void updateData(float dt);
    void reConnect();
    void exitGame();

    int getLoadMode() const { return loadMode; }
    int getLoadCount() const { return loadCount; }
    engine::TextLabel* getTipLabel() const { return tipLabel; }
    // The tip texts by index 1 to 15; "" outside.
    static std::string tipText(int index);

protected:
    LoadingLayer() = default;
    // One asynchronous load each. The engine reports every load, failures
    // included; the completion is dropped when this layer is gone by then.
    virtual void loadArmatureAsync(const std::string& file);
    virtual void loadTextureAsync(const std::string& file);

    int loadMode = 0;
    int loadCount = 0;
    engine::TextLabel* tipLabel = nullptr;
    bool handOverScheduled = false;
};
