/*
 * Checks the game's sound player against the call log of the audio engine: which engine calls a
 * request leads to, in which order, and which requests the profile's music and effect switches
 * hold back. The player is a singleton made on first use, and making it preloads a table of files.
 * Tests that are not about the preload get it through player(), which empties the log of those
 * lines, then make a request and compare what calls() returns.
 */
#include "app/GameSound.h"

#include "app/GamedataUI.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/resource/FileUtils.h"
#include "engine/storage/SettingsStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// A fresh profile file, the game's assets, and an audio engine with nothing
// loaded. Each test ends by destroying the player, so the next one creates it.
class GameSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name make the directory unique, so tests running in parallel do not
        // share a settings file.
        dir_ = std::filesystem::temp_directory_path() /
               ("gamesound-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::FileUtils::instance().setWritablePath(dir_.string());
        engine::FileUtils::instance().setAssetRoot(std::string(GAME_SOURCE_DIR) + "/assets");
        // ASSERT ends the setup here if the store cannot be opened, because the switches are kept
        // in the profile behind it.
        ASSERT_TRUE(engine::SettingsStore::instance().open((dir_ / "settings.db").string()));
        engine::AudioEngine::instance().reset();
    }
    void TearDown() override {
        // Goes before the engine reset, as the destructor still calls the engine. If the test has
        // already deleted the player, getInstance makes a new one for this delete, so the line
        // works in both cases.
        delete GameSound::getInstance();
        engine::AudioEngine::instance().reset();
        engine::SettingsStore::instance().close();
        // With an error code remove_all reports a failure without throwing, so a file that cannot
        // be removed does not raise an exception in the teardown.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // The player, made before the test and with its preload log taken.
    GameSound* player() {
        GameSound* sound = GameSound::getInstance();
        engine::AudioEngine::instance().takeCallLog();
        return sound;
    }
    // Taking the log empties it, so each call returns only what was logged since the one before.
    static Lines calls() { return engine::AudioEngine::instance().takeCallLog(); }

    // Builds the expected log from the table itself: the first GameSoundMusicNum names are
    // preloaded as music, the rest as effects.
    static Lines preloadLines() {
        Lines lines;
        for (int i = 0; i < GameSoundNum; ++i) {
            lines.push_back(std::string(i < GameSoundMusicNum ? "sound preloadBackgroundMusic " : "sound preloadEffect ") +
                            gameSoundNames[i]);
        }
        return lines;
    }

    std::filesystem::path dir_;
};

TEST_F(GameSoundTest, FirstUsePreloadsTheTableOnceInOrder) {
    // Has to exist before getInstance, which does the preloading, or a message about a file would
    // be missed.
    engine::LogCapture log;
    GameSound* sound = GameSound::getInstance();
    EXPECT_TRUE(sound->soundLoaded);
    const Lines lines = calls();
    ASSERT_EQ(lines.size(), 35u);
    EXPECT_EQ(lines, preloadLines());
    EXPECT_EQ(lines.front(), "sound preloadBackgroundMusic bg_changjing1.ogg");
    // The position in the table decides and not the use: this track is preloaded as an effect,
    // although other tests play it as background music.
    EXPECT_EQ(lines[3], "sound preloadEffect bg_zhucaidan.ogg");
    EXPECT_EQ(lines.back(), "sound preloadEffect in_getcoin02.mp3");
    // Every file of the table is in the game's assets.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();

    EXPECT_EQ(GameSound::getInstance(), sound);
    // With soundLoaded set, a second load does nothing.
    sound->loadGameSound();
    EXPECT_TRUE(calls().empty());

    // Clearing resets the flag and makes no engine call of its own, so the log below holds just
    // the second preload.
    sound->clearGameSound();
    EXPECT_FALSE(sound->soundLoaded);
    sound->loadGameSound();
    EXPECT_EQ(calls(), preloadLines());
    EXPECT_TRUE(sound->soundLoaded);
}

TEST_F(GameSoundTest, DefaultsPlayMusicButNoEffects) {
    GameSound* sound = player();
    // A fresh profile has music on and effects off. The held-back effect leaves no trace in the
    // log.
    sound->PlayBGMusic("bg_zhucaidan.ogg", true);
    sound->PlayEffect("ui_clickbutton.mp3", false);
    EXPECT_EQ(calls(), Lines{"sound playBackgroundMusic bg_zhucaidan.ogg loop=1"});
}

TEST_F(GameSoundTest, EachRequestObeysItsSwitchAtTheTimeOfTheRequest) {
    GameSound* sound = player();
    GamedataUI* profile = GamedataUI::getInstance();
    const std::string music = "sound playBackgroundMusic bg_changjing2.ogg loop=0";
    const std::string effect = "sound playEffect in_win.ogg loop=0 pitch=1 pan=0 gain=1";
    struct Case {
        bool music;
        bool effects;
        Lines expected;
    } cases[] = {
        {true, true, {music, effect}},
        {true, false, {music}},
        {false, true, {effect}},
        {false, false, {}},
    };
    // One player serves all four cases, so a switch value read once and kept would already fail in
    // the second case, where effects have just been turned off.
    for (const Case& c : cases) {
        profile->setisMusic(c.music);
        profile->setYinXiao(c.effects);
        sound->PlayBGMusic("bg_changjing2.ogg", false);
        // The loop flag of an effect is not used: effects always play once.
        sound->PlayEffect("in_win.ogg", true);
        EXPECT_EQ(calls(), c.expected) << "music " << c.music << " effects " << c.effects;
    }
}

TEST_F(GameSoundTest, PauseAndResumeTheMusicWhereItWasAndAllEffects) {
    GameSound* sound = player();
    // Effects are off in a fresh profile, and without this there would be no effect to pause.
    GamedataUI::getInstance()->setYinXiao(true);
    sound->PlayBGMusic("bg_changjing3.ogg", true);
    sound->PlayEffect("in_citie.ogg");
    calls();

    sound->soundPause(true);
    EXPECT_EQ(calls(), (Lines{"sound pauseBackgroundMusic -", "sound pauseAllEffects -"}));
    auto& audio = engine::AudioEngine::instance();
    EXPECT_TRUE(audio.isBackgroundMusicPaused());
    // The id 1 belongs to the effect played above, the first since the engine was reset.
    EXPECT_TRUE(audio.isEffectPaused(1));

    sound->soundPause(false);
    EXPECT_EQ(calls(), (Lines{"sound resumeBackgroundMusic -", "sound resumeAllEffects -"}));
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.getBackgroundMusicName(), "bg_changjing3.ogg");
    EXPECT_TRUE(audio.isEffectPlaying(1));

    // Acts on the effects alone, so no music call may show up in the log.
    sound->PauseEffectMusic(true);
    sound->PauseEffectMusic(false);
    EXPECT_EQ(calls(), (Lines{"sound pauseAllEffects -", "sound resumeAllEffects -"}));

    sound->soundStop();
    // release=0 keeps the file loaded after the stop, as the last check of this test confirms.
    EXPECT_EQ(calls(), (Lines{"sound stopBackgroundMusic - release=0", "sound stopAllEffects -"}));
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(audio.isBackgroundMusicLoaded("bg_changjing3.ogg"));
}

TEST_F(GameSoundTest, PauseBGMusicStartsTheMenuMusicEvenWithTheSwitchOff) {
    GameSound* sound = player();
    GamedataUI::getInstance()->setisMusic(false);
    // false means play: it starts the menu track in a loop without asking the switch. true stops
    // the music but leaves the file loaded.
    sound->PauseBGMusic(false);
    EXPECT_EQ(calls(), Lines{"sound playBackgroundMusic bg_zhucaidan.ogg loop=1"});
    sound->PauseBGMusic(true);
    EXPECT_EQ(calls(), Lines{"sound stopBackgroundMusic - release=0"});
    EXPECT_TRUE(engine::AudioEngine::instance().isBackgroundMusicLoaded("bg_zhucaidan.ogg"));
}

TEST_F(GameSoundTest, DestroyingReleasesTheMusicAndUnloadsTheTableEffects) {
    GameSound* sound = player();
    delete sound;
    Lines expected{"sound stopBackgroundMusic - release=1"};
    // Only the effects are unloaded by name; the music entries at the front of the table get no
    // call of their own.
    for (int i = GameSoundMusicNum; i < GameSoundNum; ++i) expected.push_back(std::string("sound unloadEffect ") + gameSoundNames[i]);
    EXPECT_EQ(calls(), expected);
    // The instance is forgotten: the next use makes and preloads a new player.
    GameSound* again = GameSound::getInstance();
    EXPECT_TRUE(again->soundLoaded);
    EXPECT_EQ(calls(), preloadLines());
}

} // namespace
