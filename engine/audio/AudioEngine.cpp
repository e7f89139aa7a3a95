/*
 * Keeps a model of one music track and a map of effect voices, and writes a line to the call log
 * for each play, pause, stop, load or volume request before acting on it, so requests that change
 * nothing are logged too. Starting a sound goes through load(), which remembers per name whether
 * the file was found. Effects then get an id, the key that later pause, resume and stop calls use
 * to find the voice.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/core/Log.h"
#include "engine/resource/FileUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

// At most three decimals, trailing zeros dropped: 1, 0.5, 1.235, -0.25.
std::string number(float value) {
    // Handled before formatting, since printf may write a NaN with a sign and the log text should
    // not depend on it.
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    // The largest float has 39 digits before the point, so with sign, point and three decimals it
    // fits easily.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3f", static_cast<double>(value));
    // The point stops the loop, so 100.000 becomes "100." and then "100", while 1.500 becomes
    // "1.5".
    std::string text = buffer;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    // A tiny negative value such as -0.0001 prints as "-0.000" and is trimmed to "-0".
    if (text == "-0") text = "0";
    return text;
}

std::string idArg(unsigned id) { return "id=" + std::to_string(id); }

float clampVolume(float volume) {
    // std::clamp would hand a NaN back unchanged, because its comparisons with the limits are
    // false.
    if (std::isnan(volume)) return 0;
    return std::clamp(volume, 0.0f, 1.0f);
}

} // namespace

AudioEngine& AudioEngine::instance() {
    static AudioEngine engine;
    return engine;
}

void AudioEngine::record(const char* call, const std::string& name, const std::string& args) {
    std::string line = "sound ";
    line += call;
    line += ' ';
    // An empty name is written as two quotes, so the name's place in the line is still filled.
    line += name.empty() ? std::string("\"\"") : name;
    if (!args.empty()) {
        line += ' ';
        line += args;
    }
    // Makes room before adding, so the log does not grow past kMaxLogLines.
    if (log_.size() >= kMaxLogLines) log_.pop_front();
    log_.push_back(std::move(line));
}

// Both outcomes are remembered. `missing_` is shared by music and effects, so a name not found for
// one is refused for the other without another file check, until unloadEffect() with that name or
// reset() clears it.
bool AudioEngine::load(std::set<std::string>& loaded, const std::string& name, const char* what) {
    if (loaded.count(name)) return true;
    if (missing_.count(name)) return false;
    if (!FileUtils::instance().isFileExist(name)) {
        missing_.insert(name);
        log("sound: %s file not found: %s", what, name.c_str());
        return false;
    }
    loaded.insert(name);
    return true;
}

void AudioEngine::preloadBackgroundMusic(const std::string& name) {
    record("preloadBackgroundMusic", name);
    load(musicLoaded_, name, "music");
}

void AudioEngine::playBackgroundMusic(const std::string& name, bool loop) {
    record("playBackgroundMusic", name, loop ? "loop=1" : "loop=0");
    // A new start replaces whatever music was on, even when the new file is missing.
    if (!load(musicLoaded_, name, "music")) {
        music_ = MusicState::Stopped;
        musicName_.clear();
        musicLoop_ = false;
        return;
    }
    music_ = MusicState::Playing;
    musicName_ = name;
    musicLoop_ = loop;
}

void AudioEngine::pauseBackgroundMusic() {
    record("pauseBackgroundMusic", "-");
    // Stopped music stays stopped: pausing acts on playing music and resuming on paused music, so
    // a stray call cannot start a track.
    if (music_ == MusicState::Playing) music_ = MusicState::Paused;
}

void AudioEngine::resumeBackgroundMusic() {
    record("resumeBackgroundMusic", "-");
    if (music_ == MusicState::Paused) music_ = MusicState::Playing;
}

void AudioEngine::stopBackgroundMusic(bool release) {
    record("stopBackgroundMusic", "-", release ? "release=1" : "release=0");
    // Must come before musicName_ is cleared, as the name tells which entry to forget. With no
    // current music, release has nothing to erase.
    if (release && !musicName_.empty()) musicLoaded_.erase(musicName_);
    music_ = MusicState::Stopped;
    musicName_.clear();
    musicLoop_ = false;
}

void AudioEngine::preloadEffect(const std::string& name) {
    record("preloadEffect", name);
    load(effectsLoaded_, name, "effect");
}

void AudioEngine::takeVoiceIfFull() {
    if (voices_.size() < kMaxVoices) return;
    // The map is ordered by id, so the search meets the lowest id first. With voices 1 and 2
    // looping and 3 not, voice 3 goes; when all of them loop, voice 1 goes.
    auto victim = std::find_if(voices_.begin(), voices_.end(), [](const auto& v) { return !v.second.loop; });
    voices_.erase(victim != voices_.end() ? victim : voices_.begin());
}

unsigned AudioEngine::playEffect(const std::string& name, bool loop, float pitch, float pan, float gain) {
    // Pitch, pan and gain go only into the log; the voice keeps just its name, loop flag and
    // paused flag.
    record("playEffect", name,
           std::string("loop=") + (loop ? "1" : "0") + " pitch=" + number(pitch) + " pan=" + number(pan) +
               " gain=" + number(gain));
    // Checked before a voice is taken, so a missing file does not cost a running effect its voice.
    if (!load(effectsLoaded_, name, "effect")) return 0;
    takeVoiceIfFull();
    unsigned id = nextId_++;
    if (nextId_ == 0) nextId_ = 1; // 0 always means "no voice"
    voices_[id] = Voice{name, loop, false};
    return id;
}

void AudioEngine::pauseEffect(unsigned id) {
    record("pauseEffect", "-", idArg(id));
    // An id that is 0, unknown or already stopped finds no voice, and the call then only leaves
    // its log line.
    auto it = voices_.find(id);
    if (it != voices_.end()) it->second.paused = true;
}

void AudioEngine::resumeEffect(unsigned id) {
    record("resumeEffect", "-", idArg(id));
    auto it = voices_.find(id);
    if (it != voices_.end()) it->second.paused = false;
}

void AudioEngine::stopEffect(unsigned id) {
    record("stopEffect", "-", idArg(id));
    voices_.erase(id);
}

void AudioEngine::pauseAllEffects() {
    record("pauseAllEffects", "-");
    for (auto& [id, voice] : voices_) voice.paused = true;
}

void AudioEngine::resumeAllEffects() {
    record("resumeAllEffects", "-");
    for (auto& [id, voice] : voices_) voice.paused = false;
}

void AudioEngine::stopAllEffects() {
    record("stopAllEffects", "-");
    voices_.clear();
}

void AudioEngine::unloadEffect(const std::string& name) {
    record("unloadEffect", name);
    // One name can have several voices, so all of them are searched. Clearing `missing_` as well
    // makes the next play look for the file again.
    std::erase_if(voices_, [&](const auto& v) { return v.second.name == name; });
    effectsLoaded_.erase(name);
    missing_.erase(name);
}

bool AudioEngine::isEffectPlaying(unsigned id) const {
    auto it = voices_.find(id);
    return it != voices_.end() && !it->second.paused;
}

bool AudioEngine::isEffectPaused(unsigned id) const {
    auto it = voices_.find(id);
    return it != voices_.end() && it->second.paused;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    // The log shows the volume as asked for and the field holds the clamped one: 1.5 is logged as
    // volume=1.5 and stored as 1.
    record("setBackgroundMusicVolume", "-", "volume=" + number(volume));
    musicVolume_ = clampVolume(volume);
}

void AudioEngine::setEffectsVolume(float volume) {
    record("setEffectsVolume", "-", "volume=" + number(volume));
    effectsVolume_ = clampVolume(volume);
}

std::vector<std::string> AudioEngine::takeCallLog() {
    std::vector<std::string> out(std::make_move_iterator(log_.begin()), std::make_move_iterator(log_.end()));
    // Moving the strings out leaves their emptied shells in the deque, so it still has to be
    // cleared.
    log_.clear();
    return out;
}

// The instance lives as long as the process, so each field is set back by hand; a field added to
// the class needs a line here too. The call itself is not logged.
void AudioEngine::reset() {
    music_ = MusicState::Stopped;
    musicName_.clear();
    musicLoop_ = false;
    musicVolume_ = 1;
    effectsVolume_ = 1;
    nextId_ = 1;
    voices_.clear();
    musicLoaded_.clear();
    effectsLoaded_.clear();
    missing_.clear();
    log_.clear();
}

} // namespace engine
