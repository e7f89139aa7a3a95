#pragma once

#include <string>

// The preloaded sounds: entries 0..2 are preloaded as music, 3..34 as effects
// (entry 3, the menu music, is preloaded as an effect but played as music).
constexpr int GameSoundNum = 35;
constexpr int GameSoundMusicNum = 3;
extern const char* const gameSoundNames[GameSoundNum];

// The one sound player of the process. Plays music only while the profile's
// music switch is on and effects only while its sound-effect switch is on;
// both are read at every request. Main thread only.
class GameSound {
public:
    // Creates the player on first use, which preloads the table.
    static GameSound* getInstance();
    // Stops and releases the music, unloads the table's effects and forgets the
    // instance; nothing destroys the player while the game runs.
    ~GameSound();

    bool init();
    // Preloads the table once; again only after clearGameSound().
    void loadGameSound();
    void clearGameSound();

    void PlayBGMusic(const std::string& name, bool loop = true);
    // Effects always play once: the loop flag is not used.
    void PlayEffect(const std::string& name, bool loop = false);
    // true pauses the music, then all effects; false resumes both.
    void soundPause(bool pause);
    // Stops the music (it stays loaded), then all effects.
    void soundStop();
    // true stops the music; false starts the menu music looped, whatever the
    // music switch says (the settings dialog calls it right after turning it on).
    void PauseBGMusic(bool stop);
    void PauseEffectMusic(bool pause);

    bool soundLoaded = false;

private:
    GameSound() = default;
    GameSound(const GameSound&) = delete;
    GameSound& operator=(const GameSound&) = delete;
};
