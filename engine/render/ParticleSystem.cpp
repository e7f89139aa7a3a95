/*
 * Reads emitter settings from a plist and runs a clock for them. initWithFile() parses and checks
 * the values into locals, then copies them to the members and looks for the image. onEnter() and
 * onExit() turn the per-frame update on and off, and update() adds up the time until the duration
 * has passed. The active_ flag links the parts: the clock or stopSystem() clears it, resetSystem()
 * sets it, and update() acts on it for auto-removal.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Log.h"
#include "engine/resource/FileUtils.h"
#include "engine/resource/PlistValue.h"
#include "engine/resource/Texture.h"
#include "engine/resource/TextureCache.h"
#include "engine/scene/Scheduler.h"

#include <cmath>

namespace engine {

namespace {

// One row of the table in initWithFile(). A row sets either target or intTarget and leaves the
// other null; the loop writes through whichever is set.
struct NumberKey {
    const char* key;
    bool required;
    bool integer;
    double min;  // smallest value allowed
    float* target;
    int* intTarget;
};

// Keeps the trailing slash so a file name can be appended directly: "fx/smoke.plist" gives "fx/",
// and "smoke.plist" gives "".
std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    auto* p = new ParticleSystem();
    if (!p->init() || !p->initWithFile(plistFile)) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

ParticleSystem::ParticleSystem() = default;

ParticleSystem::~ParticleSystem() = default;

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    const FileUtils& fu = FileUtils::instance();
    if (!fu.isFileExist(plistFile)) {
        log("ParticleSystem: file not found: %s", plistFile.c_str());
        return false;
    }
    std::string text;
    if (!fu.readText(plistFile, text)) return false;  // FileUtils logged it
    PlistValue root;
    std::string error;
    auto fail = [&](const std::string& why) {
        log("ParticleSystem: bad file %s: %s", plistFile.c_str(), why.c_str());
        return false;
    };
    if (!PlistValue::parse(text, root, error)) return fail(error);
    if (!root.isDict()) return fail("the top value is not a dict");

    // Values go into locals first, so a file rejected halfway leaves the members untouched. The
    // zeros also serve as defaults for the optional keys.
    float duration = 0;
    int maxParticles = 0;
    float rate = 0;
    float life = 0;
    float startSize = 0;
    float endSize = 0;
    const NumberKey keys[] = {
        {"duration", true, false, -1, &duration, nullptr},
        {"maxParticles", true, true, 0, nullptr, &maxParticles},
        {"emissionRate", true, false, 0, &rate, nullptr},
        {"particleLifespan", true, false, 0, &life, nullptr},
        {"startParticleSize", false, false, -1, &startSize, nullptr},
        {"finishParticleSize", false, false, -1, &endSize, nullptr},
    };
    for (const auto& k : keys) {
        const PlistValue* v = root.find(k.key);
        if (!v) {
            if (k.required) return fail(std::string("no \"") + k.key + "\"");
            continue;
        }
        if (!v->isNumber()) return fail(std::string("\"") + k.key + "\" is not a number");
        double n = v->asNumber();
        // Whole-number keys reject fractions such as 10.5, and the 1e9 limit keeps the cast to int
        // below in range. A duration of -0.5 passes here, as the table's minimum is -1, and is
        // refused after the loop.
        if (n < k.min || (k.integer && (n != std::floor(n) || n > 1e9))) {
            return fail(std::string("\"") + k.key + "\" is out of range");
        }
        if (k.target) *k.target = static_cast<float>(n);
        if (k.intTarget) *k.intTarget = static_cast<int>(n);
    }
    // Negative durations other than -1 make no sense; -1 means endless.
    if (duration < 0 && duration != kDurationInfinity) return fail("\"duration\" is out of range");
    const PlistValue* tex = root.find("textureFileName");
    if (!tex) return fail("no \"textureFileName\"");
    if (!tex->isString()) return fail("\"textureFileName\" is not a string");
    // The name comes from the file's contents, so it is checked before it is joined to a folder.
    // An empty name passes and means there is no image to look for.
    if (!FileUtils::isSafeDataFileName(tex->asString())) {
        return fail("\"textureFileName\" \"" + tex->asString() + "\" leaves the asset folders");
    }

    file_ = plistFile;
    duration_ = duration;
    maxParticles_ = maxParticles;
    emissionRate_ = rate;
    life_ = life;
    startSize_ = startSize;
    endSize_ = endSize;
    textureFile_ = tex->asString();
    // The image is optional: nothing is drawn, and files often embed theirs.
    if (!textureFile_.empty()) {
        std::string beside = folderOf(plistFile) + textureFile_;
        // The plist's own folder wins over the plain name: "fx/smoke.plist" naming "dot.png" tries
        // "fx/dot.png", then "dot.png". If neither exists, the system is still created, without a
        // texture.
        std::string path = fu.isFileExist(beside) ? beside : fu.isFileExist(textureFile_) ? textureFile_ : "";
        if (!path.empty()) {
            if (Texture* t = TextureCache::instance().addImage(path)) texture_ = t;
        }
    }
    return true;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void ParticleSystem::update(float dt) {
    if (active_ && duration_ != kDurationInfinity) {
        elapsed_ += dt;
        // The tolerance ends the system on the tick where rounding leaves the sum a hair short of
        // the duration. A duration of 0 ends on the first tick.
        if (elapsed_ >= static_cast<double>(duration_) - Scheduler::kEpsilon) active_ = false;
    } else if (active_) {
        elapsed_ += dt;
    }
    // Checked on the same tick that clears active_, and also reached after stopSystem(). Without a
    // parent there is nothing to leave.
    if (!active_ && autoRemove_ && getParent()) {
        // Kept until the frame ends: the scheduler is still walking its list.
        retain();
        removeFromParentAndCleanup(true);
        autorelease();
    }
}

void ParticleSystem::stopSystem() { active_ = false; }

// Resets the flag and the clock and nothing else; a system that auto-remove has already taken out
// must be added to a parent again before it ticks.
void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
}

} // namespace engine
