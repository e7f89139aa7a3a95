#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

// The simple audio engine. Nothing reaches a device: every call changes a small
// model of what would be playing and is written to a call log that the host and
// the tests read. Nothing ends by itself, since no sound has a length here:
// music plays until it is stopped, and an effect until it is stopped or its
// voice is taken by a newer effect (see kMaxVoices). Main thread only.
class AudioEngine {
public:
    // Effects playing or paused at once; a new effect beyond it takes the voice
    // of the oldest one-shot effect (or of the oldest effect, when all loop).
    static constexpr size_t kMaxVoices = 32;
    // The call log keeps at most this many untaken lines, dropping the oldest.
    static constexpr size_t kMaxLogLines = 10000;

    static AudioEngine& instance();

    void preloadBackgroundMusic(const std::string& name);
    // Loads the music when needed; a missing file leaves the music stopped.
    void playBackgroundMusic(const std::string& name, bool loop = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // release also forgets the loaded music.
    void stopBackgroundMusic(bool release = false);
    bool isBackgroundMusicPlaying() const { return music_ == MusicState::Playing; }
    bool isBackgroundMusicPaused() const { return music_ == MusicState::Paused; }
    // The music last started ("" when none was, or after a stop).
    const std::string& getBackgroundMusicName() const { return musicName_; }
    bool isBackgroundMusicLooping() const { return musicLoop_; }

    void preloadEffect(const std::string& name);
    // The effect's id (from 1 up), loading it on first play; 0 when the file
    // is missing, so nothing plays.
    unsigned playEffect(const std::string& name, bool loop = false, float pitch = 1, float pan = 0,
                        float gain = 1);
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void stopEffect(unsigned id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    // Stops the effect's voices and forgets it; the next play loads it again.
    void unloadEffect(const std::string& name);
    bool isEffectPlaying(unsigned id) const;
    bool isEffectPaused(unsigned id) const;
    // Voices playing or paused.
    size_t getActiveEffectCount() const { return voices_.size(); }

    bool isBackgroundMusicLoaded(const std::string& name) const { return musicLoaded_.count(name) != 0; }
    bool isEffectLoaded(const std::string& name) const { return effectsLoaded_.count(name) != 0; }

    // Volumes are kept within 0..1.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }

    // The calls since the log was last taken, one line each: "sound <call> <name> <args>".
    std::vector<std::string> takeCallLog();
    // Back to the state of a new process: nothing loaded or playing, ids from 1, log empty.
    void reset();

private:
    enum class MusicState { Stopped, Playing, Paused };
    struct Voice {
        std::string name;
        bool loop = false;
        bool paused = false;
    };

    void record(const char* call, const std::string& name, const std::string& args = std::string());
    // Checks the file once per name; false (and one log line, the first time) when it is missing.
    bool load(std::set<std::string>& loaded, const std::string& name, const char* what);
    void takeVoiceIfFull();

    MusicState music_ = MusicState::Stopped;
    std::string musicName_;
    bool musicLoop_ = false;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    unsigned nextId_ = 1;
    std::map<unsigned, Voice> voices_; // by id, so the oldest comes first
    std::set<std::string> musicLoaded_;
    std::set<std::string> effectsLoaded_;
    std::set<std::string> missing_;
    std::deque<std::string> log_;
};

} // namespace engine
