#pragma once

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

class Texture;

// An emitter read from a ".plist" particle file. Nothing is drawn: it keeps the
// settings and keeps time. It ticks once it is in the running scene; when its
// duration has run out it turns inactive and, with auto-remove set, leaves its
// parent (with cleanup) on that same frame.
class ParticleSystem : public Node {
public:
    static constexpr float kDurationInfinity = -1;

    // Null and one log line when the file is missing or broken.
    static ParticleSystem* create(const std::string& plistFile);

    ParticleSystem();
    ~ParticleSystem() override;
    bool initWithFile(const std::string& plistFile);
    std::string getClassName() const override { return "ParticleSystem"; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // Seconds of emission; kDurationInfinity (-1) emits until stopped.
    void setDuration(float seconds) { duration_ = seconds; }
    float getDuration() const { return duration_; }
    bool isActive() const { return active_; }
    // Ends emission now; with auto-remove set, the system leaves its parent on its next tick.
    void stopSystem();
    // Starts over: active again, with its whole duration ahead.
    void resetSystem();
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    // Seconds since the system (re)started, while active.
    double getElapsed() const { return elapsed_; }

    int getTotalParticles() const { return maxParticles_; }
    void setTotalParticles(int n) { maxParticles_ = n; }
    float getEmissionRate() const { return emissionRate_; }
    void setEmissionRate(float rate) { emissionRate_ = rate; }
    float getLife() const { return life_; }
    void setLife(float seconds) { life_ = seconds; }
    float getStartSize() const { return startSize_; }
    void setStartSize(float size) { startSize_ = size; }
    float getEndSize() const { return endSize_; }
    void setEndSize(float size) { endSize_ = size; }
    const std::string& getTextureFileName() const { return textureFile_; }
    // The particle image when the file it names exists, else null.
    Texture* getTexture() const { return texture_.get(); }
    const std::string& getFile() const { return file_; }

private:
    std::string file_;
    std::string textureFile_;
    RefPtr<Texture> texture_;
    float duration_ = kDurationInfinity;
    int maxParticles_ = 0;
    float emissionRate_ = 0;
    float life_ = 0;
    float startSize_ = 0;
    float endSize_ = 0;
    double elapsed_ = 0;
    bool active_ = true;
    bool autoRemove_ = false;
};

} // namespace engine
