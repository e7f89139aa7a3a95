/*
 * Plays the game's music and effects through the audio engine, behind the profile's two sound
 * switches. The first request creates the single player, which preloads the name table: entries
 * below GameSoundMusicNum as music, the rest as effects. Play requests read their switch from
 * GamedataUI each time, while pausing, resuming and stopping go straight to the engine without
 * asking.
 */
#include "app/GameSound.h"

#include "app/GamedataUI.h"
#include "engine/audio/AudioEngine.h"

// Position decides how an entry is preloaded, so inserting a name shifts others across the music
// boundary: a new first entry would push bg_changjing3.ogg in among the effects.
const char* const gameSoundNames[GameSoundNum] = {
    "bg_changjing1.ogg",  "bg_changjing2.ogg", "bg_changjing3.ogg",  "bg_zhucaidan.ogg",   "ui_clickbutton.mp3",
    "ui_tishikuang.ogg",  "ui_buy_success.mp3", "ui_buy_faile.ogg",  "ui_star01.ogg",      "ui_star02.ogg",
    "ui_star03.ogg",      "ui_levelup.mp3",     "ui_unlocked.ogg",   "ui_yanhua.ogg",      "in_gameover.ogg",
    "in_roledie.ogg",     "in_fevertime.ogg",   "in_petAttack01.ogg", "in_petAttack02.ogg", "in_warning.ogg",
    "in_bossdie.ogg",     "in_getcoin01.mp3",   "in_getdaoju.ogg",   "in_getjlq.ogg",      "in_chongci.ogg",
    "in_caiguai.ogg",     "in_tanhuang.ogg",    "in_speedup.mp3",    "in_win.ogg",         "in_tisi.mp3",
    "ui_pikaqiu.ogg",     "in_citie.ogg",       "in_guangquan.ogg",  "in_shoujiboss.ogg",  "in_getcoin02.mp3",
};

namespace {

constexpr const char* kMenuMusic = "bg_zhucaidan.ogg";

GameSound* gInstance = nullptr;

engine::AudioEngine& audio() { return engine::AudioEngine::instance(); }

} // namespace

GameSound* GameSound::getInstance() {
    if (!gInstance) {
        gInstance = new GameSound();
        gInstance->init();
    }
    return gInstance;
}

GameSound::~GameSound() {
    audio().stopBackgroundMusic(true);
    for (int i = GameSoundMusicNum; i < GameSoundNum; ++i) audio().unloadEffect(gameSoundNames[i]);
    soundLoaded = false;
    // Clearing the pointer lets getInstance build and preload a new player afterwards instead of
    // handing out a deleted one.
    if (gInstance == this) gInstance = nullptr;
}

bool GameSound::init() {
    loadGameSound();
    return true;
}

void GameSound::loadGameSound() {
    if (soundLoaded) return;
    for (int i = 0; i < GameSoundMusicNum; ++i) audio().preloadBackgroundMusic(gameSoundNames[i]);
    for (int i = GameSoundMusicNum; i < GameSoundNum; ++i) audio().preloadEffect(gameSoundNames[i]);
    soundLoaded = true;
}

// Only the flag is reset and nothing is unloaded, so the next loadGameSound call sends all the
// names to the engine again.
void GameSound::clearGameSound() { soundLoaded = false; }

void GameSound::PlayBGMusic(const std::string& name, bool loop) {
    if (GamedataUI::getInstance()->isMusic()) audio().playBackgroundMusic(name, loop);
}

void GameSound::PlayEffect(const std::string& name, bool /*loop*/) {
    if (GamedataUI::getInstance()->isYinXiao()) audio().playEffect(name, false, 1.0f, 0.0f, 1.0f);
}

void GameSound::soundPause(bool pause) {
    if (pause) {
        audio().pauseBackgroundMusic();
        audio().pauseAllEffects();
    } else {
        audio().resumeBackgroundMusic();
        audio().resumeAllEffects();
    }
}

void GameSound::soundStop() {
    audio().stopBackgroundMusic(false);
    audio().stopAllEffects();
}

void GameSound::PauseBGMusic(bool stop) {
    if (stop) {
        audio().stopBackgroundMusic(false);
    } else {
        audio().playBackgroundMusic(kMenuMusic, true);
    }
}

void GameSound::PauseEffectMusic(bool pause) {
    if (pause) {
        audio().pauseAllEffects();
    } else {
        audio().resumeAllEffects();
    }
}
