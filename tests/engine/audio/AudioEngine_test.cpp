#include "engine/audio/AudioEngine.h"

#include "engine/core/Log.h"
#include "engine/resource/FileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::AudioEngine;
using Lines = std::vector<std::string>;

// Sounds live in a temporary asset folder: "menu.ogg" and "click.mp3" at its
// root, "coin.ogg" under the search path "sound".
class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("audio_test_" + std::to_string(getpid()));
        fs::create_directories(dir_ / "sound");
        for (const char* name : {"menu.ogg", "click.mp3", "sound/coin.ogg"}) std::ofstream(dir_ / name) << "x";
        auto& files = engine::FileUtils::instance();
        files.setAssetRoot(dir_.string());
        files.setSearchPaths({"sound"});
        audio().reset();
        engine::setLogQuiet(true);
    }
    void TearDown() override {
        audio().reset();
        engine::setLogQuiet(false);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    static AudioEngine& audio() { return AudioEngine::instance(); }

    fs::path dir_;
};

TEST_F(AudioEngineTest, EveryCallIsLoggedInItsPlainForm) {
    auto& a = audio();
    a.preloadBackgroundMusic("menu.ogg");
    a.playBackgroundMusic("menu.ogg", true);
    a.pauseBackgroundMusic();
    a.resumeBackgroundMusic();
    a.stopBackgroundMusic();
    a.stopBackgroundMusic(true);
    a.preloadEffect("click.mp3");
    unsigned id = a.playEffect("click.mp3");
    a.playEffect("coin.ogg", true, 1.5f, -0.25f, 0.8f);
    a.pauseEffect(id);
    a.resumeEffect(id);
    a.stopEffect(id);
    a.pauseAllEffects();
    a.resumeAllEffects();
    a.stopAllEffects();
    a.unloadEffect("click.mp3");
    a.setBackgroundMusicVolume(0.5f);
    a.setEffectsVolume(1.5f);
    a.playEffect("");
    EXPECT_EQ(a.takeCallLog(), (Lines{
                                   "sound preloadBackgroundMusic menu.ogg",
                                   "sound playBackgroundMusic menu.ogg loop=1",
                                   "sound pauseBackgroundMusic -",
                                   "sound resumeBackgroundMusic -",
                                   "sound stopBackgroundMusic - release=0",
                                   "sound stopBackgroundMusic - release=1",
                                   "sound preloadEffect click.mp3",
                                   "sound playEffect click.mp3 loop=0 pitch=1 pan=0 gain=1",
                                   "sound playEffect coin.ogg loop=1 pitch=1.5 pan=-0.25 gain=0.8",
                                   "sound pauseEffect - id=1",
                                   "sound resumeEffect - id=1",
                                   "sound stopEffect - id=1",
                                   "sound pauseAllEffects -",
                                   "sound resumeAllEffects -",
                                   "sound stopAllEffects -",
                                   "sound unloadEffect click.mp3",
                                   "sound setBackgroundMusicVolume - volume=0.5",
                                   "sound setEffectsVolume - volume=1.5",
                                   "sound playEffect \"\" loop=0 pitch=1 pan=0 gain=1",
                               }));
    // Taken lines are gone; queries are not calls.
    EXPECT_FALSE(a.isBackgroundMusicPlaying());
    EXPECT_TRUE(a.takeCallLog().empty());
}

TEST_F(AudioEngineTest, NumbersHaveAtMostThreeDecimalsWithoutTrailingZeros) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {1, "1"},        {0, "0"},          {-0.0f, "0"},     {0.5f, "0.5"},    {2.1f, "2.1"},
        {100, "100"},    {1.2345f, "1.235"}, {0.0004f, "0"},   {-0.0004f, "0"},  {-0.25f, "-0.25"},
        {0.333333f, "0.333"}, {0.9999f, "1"}, {-12.5f, "-12.5"},
    };
    for (const auto& c : cases) {
        audio().playEffect("click.mp3", false, c.value);
        auto lines = audio().takeCallLog();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], std::string("sound playEffect click.mp3 loop=0 pitch=") + c.text + " pan=0 gain=1")
            << c.value;
    }
}

TEST_F(AudioEngineTest, MusicPlaysPausesResumesAndStops) {
    auto& a = audio();
    EXPECT_FALSE(a.isBackgroundMusicLoaded("menu.ogg"));
    a.playBackgroundMusic("menu.ogg", true);
    EXPECT_TRUE(a.isBackgroundMusicLoaded("menu.ogg"));
    EXPECT_TRUE(a.isBackgroundMusicPlaying());
    EXPECT_TRUE(a.isBackgroundMusicLooping());
    EXPECT_EQ(a.getBackgroundMusicName(), "menu.ogg");

    a.pauseBackgroundMusic();
    EXPECT_FALSE(a.isBackgroundMusicPlaying());
    EXPECT_TRUE(a.isBackgroundMusicPaused());
    a.resumeBackgroundMusic();
    EXPECT_TRUE(a.isBackgroundMusicPlaying());
    EXPECT_EQ(a.getBackgroundMusicName(), "menu.ogg");

    // A new start replaces the music, with its own loop flag.
    a.playBackgroundMusic("coin.ogg", false);
    EXPECT_EQ(a.getBackgroundMusicName(), "coin.ogg");
    EXPECT_FALSE(a.isBackgroundMusicLooping());

    a.stopBackgroundMusic();
    EXPECT_FALSE(a.isBackgroundMusicPlaying());
    EXPECT_FALSE(a.isBackgroundMusicPaused());
    EXPECT_EQ(a.getBackgroundMusicName(), "");
    EXPECT_TRUE(a.isBackgroundMusicLoaded("coin.ogg"));
    // Resume after a stop starts nothing.
    a.resumeBackgroundMusic();
    EXPECT_FALSE(a.isBackgroundMusicPlaying());

    a.playBackgroundMusic("coin.ogg", true);
    a.stopBackgroundMusic(true);
    EXPECT_FALSE(a.isBackgroundMusicLoaded("coin.ogg"));
    EXPECT_TRUE(a.isBackgroundMusicLoaded("menu.ogg"));
}

TEST_F(AudioEngineTest, EffectsGetIdsAndPauseResumeStopByIdOrAll) {
    auto& a = audio();
    EXPECT_FALSE(a.isEffectLoaded("click.mp3"));
    unsigned first = a.playEffect("click.mp3");
    unsigned second = a.playEffect("coin.ogg", true);
    unsigned third = a.playEffect("click.mp3");
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(second, 2u);
    EXPECT_EQ(third, 3u);
    EXPECT_TRUE(a.isEffectLoaded("click.mp3"));
    EXPECT_EQ(a.getActiveEffectCount(), 3u);

    a.pauseEffect(second);
    EXPECT_TRUE(a.isEffectPaused(second));
    EXPECT_TRUE(a.isEffectPlaying(first));
    a.resumeEffect(second);
    EXPECT_TRUE(a.isEffectPlaying(second));

    a.pauseAllEffects();
    for (unsigned id : {first, second, third}) EXPECT_TRUE(a.isEffectPaused(id)) << id;
    a.resumeAllEffects();
    for (unsigned id : {first, second, third}) EXPECT_TRUE(a.isEffectPlaying(id)) << id;

    a.stopEffect(first);
    EXPECT_FALSE(a.isEffectPlaying(first));
    EXPECT_FALSE(a.isEffectPaused(first));
    EXPECT_EQ(a.getActiveEffectCount(), 2u);
    // Unknown ids are ignored.
    a.pauseEffect(99);
    a.stopEffect(99);
    EXPECT_EQ(a.getActiveEffectCount(), 2u);

    // Unloading stops that effect's voices only.
    a.unloadEffect("click.mp3");
    EXPECT_FALSE(a.isEffectLoaded("click.mp3"));
    EXPECT_FALSE(a.isEffectPlaying(third));
    EXPECT_TRUE(a.isEffectPlaying(second));

    a.stopAllEffects();
    EXPECT_EQ(a.getActiveEffectCount(), 0u);
    EXPECT_EQ(a.playEffect("click.mp3"), 4u);
}

TEST_F(AudioEngineTest, MissingFileLogsOnceAndIsStillRecorded) {
    engine::LogCapture capture;
    auto& a = audio();
    a.preloadEffect("nothere.ogg");
    EXPECT_EQ(a.playEffect("nothere.ogg"), 0u);
    EXPECT_EQ(a.playEffect("nothere.ogg"), 0u);
    EXPECT_FALSE(a.isEffectLoaded("nothere.ogg"));
    EXPECT_EQ(a.getActiveEffectCount(), 0u);
    EXPECT_EQ(capture.take(), (Lines{"sound: effect file not found: nothere.ogg"}));

    a.playBackgroundMusic("menu.ogg", true);
    a.playBackgroundMusic("gone.ogg", true);
    a.playBackgroundMusic("gone.ogg", true);
    EXPECT_FALSE(a.isBackgroundMusicPlaying());
    EXPECT_EQ(a.getBackgroundMusicName(), "");
    EXPECT_EQ(capture.take(), (Lines{"sound: music file not found: gone.ogg"}));

    EXPECT_EQ(a.takeCallLog(), (Lines{
                                   "sound preloadEffect nothere.ogg",
                                   "sound playEffect nothere.ogg loop=0 pitch=1 pan=0 gain=1",
                                   "sound playEffect nothere.ogg loop=0 pitch=1 pan=0 gain=1",
                                   "sound playBackgroundMusic menu.ogg loop=1",
                                   "sound playBackgroundMusic gone.ogg loop=1",
                                   "sound playBackgroundMusic gone.ogg loop=1",
                               }));

    // Once the file is there, an unload lets the next play find it.
    std::ofstream(dir_ / "nothere.ogg") << "x";
    EXPECT_EQ(a.playEffect("nothere.ogg"), 0u);
    a.unloadEffect("nothere.ogg");
    EXPECT_EQ(a.playEffect("nothere.ogg"), 1u);
    EXPECT_TRUE(capture.take().empty());
}

TEST_F(AudioEngineTest, NewEffectTakesTheOldestOneShotVoiceWhenAllAreBusy) {
    auto& a = audio();
    unsigned looped = a.playEffect("coin.ogg", true);
    std::vector<unsigned> shots;
    for (size_t i = 1; i < AudioEngine::kMaxVoices; ++i) shots.push_back(a.playEffect("click.mp3"));
    EXPECT_EQ(a.getActiveEffectCount(), AudioEngine::kMaxVoices);

    unsigned extra = a.playEffect("click.mp3");
    EXPECT_EQ(extra, 33u);
    EXPECT_EQ(a.getActiveEffectCount(), AudioEngine::kMaxVoices);
    EXPECT_TRUE(a.isEffectPlaying(looped));
    EXPECT_FALSE(a.isEffectPlaying(shots.front()));
    EXPECT_TRUE(a.isEffectPlaying(shots[1]));
    EXPECT_TRUE(a.isEffectPlaying(extra));

    // With every voice looping, the oldest goes.
    a.stopAllEffects();
    std::vector<unsigned> loops;
    for (size_t i = 0; i < AudioEngine::kMaxVoices; ++i) loops.push_back(a.playEffect("coin.ogg", true));
    unsigned last = a.playEffect("coin.ogg", true);
    EXPECT_FALSE(a.isEffectPlaying(loops.front()));
    EXPECT_TRUE(a.isEffectPlaying(loops[1]));
    EXPECT_TRUE(a.isEffectPlaying(last));
}

TEST_F(AudioEngineTest, VolumesAreKeptWithinZeroAndOne) {
    struct Case {
        float set;
        float kept;
    } cases[] = {{0.25f, 0.25f}, {1.5f, 1}, {-0.5f, 0}, {0, 0}, {1, 1}};
    for (const auto& c : cases) {
        audio().setBackgroundMusicVolume(c.set);
        audio().setEffectsVolume(c.set);
        EXPECT_EQ(audio().getBackgroundMusicVolume(), c.kept) << c.set;
        EXPECT_EQ(audio().getEffectsVolume(), c.kept) << c.set;
    }
}

TEST_F(AudioEngineTest, CallLogKeepsTheNewestLinesWhenNobodyTakesIt) {
    auto& a = audio();
    for (size_t i = 0; i < AudioEngine::kMaxLogLines + 2; ++i) a.stopEffect(static_cast<unsigned>(i));
    auto lines = a.takeCallLog();
    ASSERT_EQ(lines.size(), AudioEngine::kMaxLogLines);
    EXPECT_EQ(lines.front(), "sound stopEffect - id=2");
    EXPECT_EQ(lines.back(), "sound stopEffect - id=" + std::to_string(AudioEngine::kMaxLogLines + 1));
}

TEST_F(AudioEngineTest, ResetForgetsEverything) {
    auto& a = audio();
    a.playBackgroundMusic("menu.ogg", true);
    a.playEffect("click.mp3");
    a.playEffect("missing.ogg");
    a.setEffectsVolume(0.2f);
    a.reset();
    EXPECT_FALSE(a.isBackgroundMusicPlaying());
    EXPECT_FALSE(a.isBackgroundMusicLoaded("menu.ogg"));
    EXPECT_FALSE(a.isEffectLoaded("click.mp3"));
    EXPECT_EQ(a.getActiveEffectCount(), 0u);
    EXPECT_EQ(a.getEffectsVolume(), 1.0f);
    EXPECT_TRUE(a.takeCallLog().empty());
    EXPECT_EQ(a.playEffect("click.mp3"), 1u);
    // The missing file is checked (and reported) again.
    engine::LogCapture capture;
    a.playEffect("missing.ogg");
    EXPECT_EQ(capture.take(), (Lines{"sound: effect file not found: missing.ogg"}));
}

} // namespace
