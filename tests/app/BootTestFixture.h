/*
 * Builds an isolated game environment around each test and moves the game by hand in steps of
 * fixed length. SetUp works in a fixed order: files on disk first, then the engine's paths and
 * settings store, then clock, server addresses and profile state, since the later steps use what
 * the earlier ones made. A test launches the game itself and advances it with the frame helpers,
 * which let background loads finish before the director runs. TearDown unwinds the engine
 * singletons, because they outlive the fixture object and would carry state into the next test of
 * the same process.
 */
#pragma once

// A fresh start of the game for the boot tests: the start-up assets in a
// temporary asset folder, the real settings store in a temporary writable
// folder, the loopback server as game and configuration server, a fixed
// clock and random seed, and a fresh director, profile navigation state and
// server client.

#include "app/GamedataUI.h"
#include "app/ResourceTables.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/MainQueue.h"
#include "engine/core/Random.h"
#include "engine/network/HttpClient.h"
#include "engine/resource/FileUtils.h"
#include "engine/resource/SpriteFrameCache.h"
#include "engine/resource/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "online/HTTPManager.h"
#include "online/ServerConfig.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace boottest {

namespace fs = std::filesystem;

// The ten movements of the pet animation, by getRandom(0, 9).
inline const char* const kPetMovements[10] = {"yezi", "piakqiu", "mnf", "yibu", "pd",
                                               "boss2chong", "boss3chong", "boss4chong", "boss1chong",
                                               "miaowazhongzi"};

// Creates missing parent folders first and replaces a file that is already there, as an output
// stream truncates by default. Binary mode keeps the text byte for byte, without newline
// translation.
inline void writeFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// Fills all four channels with 200, so the picture is a uniform, partly transparent grey; 8 by 8
// gives 256 bytes in rows of 32. The assertion leaves this function alone: a failed write marks
// the test as failed, but the caller carries on.
inline void writePng(const fs::path& p, int w, int h) {
    fs::create_directories(p.parent_path());
    std::vector<uint8_t> px(static_cast<size_t>(w * h * 4), 200);
    ASSERT_TRUE(stbi_write_png(p.string().c_str(), w, h, 4, px.data(), w * 4));
}

// One bone showing one 8x8 frame; every movement 30 frames, looping.
inline void writeArmature(const fs::path& dir, const std::string& base, const std::vector<std::string>& movements) {
    // The name that ties the parts together: the bone's display and the key in the sheet must be
    // equal. For "loadingAN" the frame is "loadingAN_b.png", an entry of the sheet and not a file,
    // while the picture on disk is "loadingAN0.png".
    std::string frame = base + "_b.png";
    std::string json = "{\"name\":\"" + base + "\",\"frameRate\":60,\"movements\":[";
    for (size_t i = 0; i < movements.size(); ++i) {
        // The separator goes before every entry but the first, so an empty list still gives valid
        // JSON.
        if (i) json += ",";
        json += "{\"name\":\"" + movements[i] + "\",\"length\":30,\"loop\":true}";
    }
    json += "],\"bones\":[{\"name\":\"b\",\"display\":\"" + frame + "\",\"box\":[-4,0,8,8]}]}";
    writeFile(dir / (base + ".ExportJson"), json);
    // The sheet has the base name plus "0", and its metadata names the texture the same way;
    // renaming one of the two files means changing both places.
    writeFile(dir / (base + "0.plist"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n<key>frames</key>\n"
              "<dict>\n<key>" + frame + "</key>\n<dict>\n<key>frame</key><string>{{0,0},{8,8}}</string>\n"
              "</dict>\n</dict>\n<key>metadata</key>\n<dict>\n<key>textureFileName</key><string>" +
                  base + "0.png</string>\n</dict>\n</dict>\n</plist>\n");
    // The same 8 by 8 as the frame rectangle in the sheet, which therefore covers the whole
    // picture. A smaller picture would leave the frame reaching outside it.
    writePng(dir / (base + "0.png"), 8, 8);
}

// The base name of a description file ("Game start.ExportJson" -> "Game start").
inline std::string baseOf(const std::string& json) { return json.substr(0, json.size() - std::string(".ExportJson").size()); }

// The googletest framework makes a new object for each test, so the folder and the server belong
// to one test. The static helpers work on process-wide singletons instead and depend on SetUp
// having prepared them.
class BootTest : public ::testing::Test {
protected:
    // Handed to the director for each frame whatever time really passed, so 60 frames are one
    // second of game time on a slow machine too.
    static constexpr double kDt = 1.0 / 60;
    // 2023-11-14 22:13:20 UTC.
    static constexpr double kEpoch = 1700000000;

    // A failed assertion here leaves SetUp at once; googletest then skips the test body but still
    // runs TearDown, which must therefore cope with a half-finished start.
    void SetUp() override {
        engine::setLogQuiet(true);
        engine::Director::instance().reset();
        // The process id keeps test processes running side by side apart, and the test name
        // separates tests within one process, as in "boot_4242_HandsOverWithoutAServer". The
        // removal that follows clears what an earlier process with the same id may have left.
        dir_ = fs::temp_directory_path() / ("boot_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(assets());
        fs::create_directories(save());
        writeGameAssets();

        engine::FileUtils& files = engine::FileUtils::instance();
        files.setAssetRoot(assets().string());
        files.setSearchPaths({});
        files.setWritablePath(save().string());
        // Needs the save folder created above. The folder was just emptied, so the store begins
        // without a single entry and the getters fall back to their defaults.
        ASSERT_TRUE(engine::SettingsStore::instance().open((save() / "settings.db").string()));
        engine::Clock::setFixed(kEpoch);
        engine::Random::seed(7);
        engine::AudioEngine::instance().reset();

        // The answer for paths to which a test gives no reply of its own; with ret 0 the start-up
        // takes its normal course.
        server_.setDefaultReply(testsupport::HttpReply(200, "{\"ret\":0}", "application/json"));
        ServerConfig& config = ServerConfig::getInstance();
        // Comes before the two addresses are set, since a reset after them would discard the
        // loopback server. The port is asked from the running server and differs between runs.
        config.resetToDefaults();
        ASSERT_TRUE(config.setServer(ServerConfig::Game, "127.0.0.1", server_.port()));
        ASSERT_TRUE(config.setServer(ServerConfig::Configuration, "127.0.0.1", server_.port()));
        // Starts as a registered player, for whom the start-up fetches the rankings. A login reply
        // with ret 3 is what leads to registration instead.
        HTTPManager::getInstance()->registered = true;
        HTTPManager::getInstance()->online = true;
        // The result is dropped on purpose: taking the log empties it, so a test that compares
        // sent requests sees its own and none from an earlier test.
        engine::HttpClient::instance().takeSentLog();

        // These fields live in memory and not in the settings file, so a new store does not reset
        // them. With firstTitleOfLaunch set, the hub opens on the title; once it is cleared, the
        // hub opens on the level map.
        GamedataUI* g = GamedataUI::getInstance();
        g->hubScene = nullptr;
        g->firstTitleOfLaunch = true;
        g->matchMode = false;
        g->quitFromPause = false;
        g->showTeachFinish = false;
        g->setreturnformfailorwin(false);
        g->loadingTipIndex = 0;
        g->lastLifeSecond = 0;
    }

    // Background loads are finished first, so that no worker is still filling a cache when the
    // caches are emptied below. The scenes go before the textures and frames they show.
    void TearDown() override {
        settle();
        engine::Director::instance().reset();
        engine::HttpClient::instance().shutdown();
        // Runs what the loaders and the stopped client may still have queued; left in the queue,
        // it would run in the first frame of the next test.
        engine::MainQueue::instance().drain();
        engine::ArmatureDataManager::instance().removeAll();
        engine::SpriteFrameCache::instance().removeAll();
        engine::TextureCache::instance().removeAllTextures();
        engine::AudioEngine::instance().reset();
        engine::SettingsStore::instance().close();
        engine::Clock::useSystem();
        server_.stop();
        // With an error code the removal does not throw, so a folder that cannot be deleted does
        // not fail the test.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    fs::path assets() const { return dir_ / "assets"; }
    fs::path save() const { return dir_ / "save"; }

    // Every file the loading pass and the hub read.
    void writeGameAssets() {
        writeArmature(assets(), "loadingAN", {"Animation1"});
        std::vector<std::string> pet(std::begin(kPetMovements), std::end(kPetMovements));
        for (int i = 0; i < ArmatureFileNum; ++i) {
            std::string base = baseOf(armatureJsonNames[i]);
            // Each armature gets the one movement "play", except "pikaqiudaiji": its movement is
            // picked at random, so all ten names must exist whatever the seed yields.
            writeArmature(assets(), base, base == "pikaqiudaiji" ? pet : std::vector<std::string>{"play"});
        }
        for (int i = 0; i < PreloadTextureNum; ++i) writePng(assets() / preloadTextureNames[i], 2, 2);
        writePng(assets() / "loadingziti.png", 260, 23);
        // The content is three letters and no sound data: the file can be found by name, but not
        // decoded.
        writeFile(assets() / "bg_zhucaidan.ogg", "ogg");
        // The menu views the hub opens build from their layouts: the bundled
        // ones, with the pictures they name that the start-up set lacks.
        const char* menuFiles[] = {
            "BigMapUI_1.json", "Start_TopUI_1.json", "NoConnect_1.json", "BIGMAP_VIP.png", "BIGMAP_boss.png",
            "BIGMAP_guanka.png", "BIGMAP_kai.png", "BIGMAP_suo.png", "BIGMAP_xing1.png", "BIGMAP_xing2.png",
            "BIGMAP_xing3.png", "BIGMAP_yun.png", "NoConnect_shuzi.png", "Top_add.png", "Top_case.png",
            "Top_shuzi.png", "Top_tiao.png", "sprite_life.png", "Star_Start.png", "Return_effect.png",
            "TitleLayerUI_1.json", "Title_case_1.json", "Snow_bg.plist", "snow.png", "Title_BG.png",
            "Title_label.png", "Title_mode.png", "Title_VIP.png", "Title_suo.png", "Title_case.png",
            "Title_casebutton.png", "Title_end.png", "Title_more.png",
            "TeachTip_1.json", "TeachFinishLayerUI_1.json",
            // The chest lottery and the clear screen.
            "PassRewardUI_1.json", "WinUi_1.json", "Fire.plist", "numberfloat.png", "yiyongyou.png",
            "pass_all.png", "pass_buy.png", "pass_case.png", "pass_chest.png", "pass_close.png", "pass_free.png",
            "pass_mascot.png", "pass_opened.png", "pass_panel.png", "pass_prize.png", "pass_tip.png",
            "pass_yellowcase.png", "clearui_bg.png", "clearui_icon.png", "clearui_miss.png", "clearui_ok.png",
            "clearui_panel.png", "clearui_star.png", "clearui_top.png", "biaoxianshuzi.png",
            // The death screens.
            "FailLayerUI_1.json", "CountLayerUI_1.json", "AfterDeathUI_1.json", "death_option.png", "death_icon.png",
            "death_bar.png", "death_use.png", "fail_panel.png", "fail_line.png", "fail_bar_bg.png", "fail_continue.png",
            "fail_free.png", "fail_diamond.png", "fail_jixu.png", "fail_caokuang.png", "count_panel.png",
            "count_tally.png", "count_row.png", "count_best.png", "count_top.png", "count_continue.png",
            "count_close.png",
            // The entry strip, the shop and the recommendation.
            "RoPeRiUI_1.json", "ShopLayerUI_1.json", "gameFailRecommend_1.json", "strip_button.png", "strip_suo.png",
            "strip_set.png", "strip_shop.png", "shop_item.png", "shop_light.png", "shop_goods.png", "shop_arrow.png",
            "shop_tip.png", "shop_youyaya.png", "recommend_frame.png", "recommend_close.png", "recommend_button.png",
            "recommend_notouch.png", "recommend_item.png",
            // The settings dialog of the title's side menu.
            "SettingLayerUI_1.json", "Setting_bg.png", "Setting_switch.png", "Setting_on.png", "Setting_off.png",
            "Setting_name.png", "Setting_namefree.png", "Setting_namepaid.png", "Setting_ok.png",
            // The competition screen, the rankings and the avatars they show.
            "MatchLayerUI_1.json", "RangingLayerUI_1.json", "MatchReward_1.json", "SeasonAwardLayerUI_1.json",
            "match_event.png", "match_start.png", "match_startbutton.png", "match_panel.png", "match_row.png",
            "match_owncase.png", "match_photo.png", "match_num.png", "rank_bg.png", "rank_row.png", "rank_own.png",
            "rank_gray.png", "rank_crown.png", "rank_tab.png", "rank_hui.png", "rank_suo.png", "rank_mark.png",
            "rank_return.png", "rank_wide.png", "rank_photo.png", "rank_num.png", "Image_xiaozhi.png",
            "Image_xiaoxia.png", "Image_meiniang.png", "Pet_mw.png", "Pet_pd.png", "Pet_pika.png", "Pet_quner.png",
            "Pet_yibu.png", "LittleLight.png", "White_bg.png", "HighLight.png", "Star_startbutton.png",
            // The avatar and nickname dialogs of a first competition visit.
            "PhotoLayerUI_1.json", "NameLayerUI_1.json", "Photo_bg.png", "Photo_ok.png", "Photo_select.png",
            "Name_bg.png", "Name_case.png", "Name_field.png", "Name_ok.png", "Name_photocase.png",
            // The chain's announcement and daily reward, the side menu's help and about.
            "Notice_1.json", "FirstLayerUI_1.json", "HelpLayerUI_1.json", "AboutLayerUI_1.json", "Notice_page1.png",
            "Notice_page2.png", "Notice_get.png", "Notice_vip.png", "Notice_close.png", "FirstLand_bg.png",
            "FirstLand_day.png", "FirstLand_got.png", "FirstLand_today.png", "Help_bg.png", "Help_bar.png",
            "Help_teach.png", "About_bg.png", "yellowanniu.png",
        };
        // GAME_SOURCE_DIR is a macro that the build has to define as the root of the source tree.
        const fs::path bundled = fs::path(GAME_SOURCE_DIR) / "assets";
        for (const char* f : menuFiles) {
            // A picture already written as a placeholder stays, even if the bundled set has one of
            // that name. A name absent from the bundled folder makes copy_file throw, which fails
            // the test in SetUp and not later in some view.
            fs::copy_file(bundled / f, assets() / f, fs::copy_options::skip_existing);
        }
    }

    // Lets the loaders' workers finish what was started, so that every load
    // started before a frame completes in that frame's queue drain; waits a
    // little for a reply while a request is out.
    static void settle() {
        engine::ArmatureDataManager::instance().waitForAsync();
        engine::TextureCache::instance().waitForAsync();
        // Sleeps at most once per call and does not wait for the reply itself. Over 1000 frames
        // this still gives a request about two seconds of real time, while a server that stays
        // silent cannot block the loop.
        if (engine::HttpClient::instance().pendingCount() > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // Settling has to come before the main loop: a load started in one frame is then complete in
    // the next, so frame counts do not depend on the speed of the disk or the workers.
    static void frame() {
        settle();
        engine::Director::instance().mainLoop(kDt);
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    static uint64_t frameNumber() { return engine::Director::instance().getTotalFrames(); }

    // Gives an empty string while no scene runs, so it can be asked before the first frame.
    static std::string runningClass() {
        engine::Scene* s = engine::Director::instance().getRunningScene();
        return s ? s->getClassName() : "";
    }

    // Steps frames until the running scene is of that class; false after limit frames.
    static bool runUntilScene(const std::string& cls, int limit = 1000) {
        // Looks before stepping, so no frame passes if the scene is already there; the check after
        // the loop catches a scene reached in the very last frame. The default limit is about 16.7
        // seconds of game time.
        for (int i = 0; i < limit; ++i) {
            if (runningClass() == cls) return true;
            frame();
        }
        return runningClass() == cls;
    }

    static engine::SettingsStore& store() { return engine::SettingsStore::instance(); }

    // Empty until SetUp fills it; assets() and save() are built from it and mean nothing earlier.
    fs::path dir_;
    testsupport::LoopbackServer server_;
};

} // namespace boottest
