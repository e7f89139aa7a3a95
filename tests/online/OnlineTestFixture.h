/*
 * Gives a test of the server client a known starting state and three loopback servers to talk to.
 * SetUp resets the singletons, opens the settings in a folder of the test's own and points the
 * server configuration at the loopback ports. A test then sends requests through the client, steps
 * frames with waitForReplies and compares profile snapshots taken before and after. The director,
 * profile, HTTP client and settings store are shared by the whole process, so whatever a test
 * changes there must be put back for the next one.
 */
#pragma once

#include "app/GamedataUI.h"
#include "app/Global.h"
#include "engine/core/Log.h"
#include "engine/network/HttpClient.h"
#include "engine/resource/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/storage/SettingsStore.h"
#include "online/HTTPManager.h"
#include "online/ServerConfig.h"
#include "tests/support/FramePump.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>

// A fresh director, a profile over a settings file in a temporary writable
// folder, and the game and configuration servers on two loopback servers.
class OnlineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::instance().reset();
        // The counter outlives the single test and the process id tells parallel runs apart: the
        // first two tests of process 4711 use online-4711-0 and online-4711-1.
        static std::atomic<int> counter{0};
        dir_ = std::filesystem::temp_directory_path() /
               ("online-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Process ids come round again, so a folder of this name may be left from an earlier run;
        // its old settings must not be opened below.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::FileUtils::instance().setWritablePath(dir_.string());
        // A fatal failure in SetUp makes gtest skip the test body, though TearDown still runs.
        ASSERT_TRUE(engine::SettingsStore::instance().open((dir_ / "settings.db").string()));

        ServerConfig& config = ServerConfig::getInstance();
        config.resetToDefaults();
        // The servers are members, built before SetUp runs, so their ports can be asked for here
        // instead of being fixed numbers.
        ASSERT_TRUE(config.setServer(ServerConfig::Game, "127.0.0.1", game_.port()));
        ASSERT_TRUE(config.setServer(ServerConfig::Statistics, "127.0.0.1", stats_.port()));
        ASSERT_TRUE(config.setServer(ServerConfig::Configuration, "127.0.0.1", conf_.port()));

        HTTPManager* client = HTTPManager::getInstance();
        client->online = true;
        client->registered = true;
        client->packageLayer = nullptr;
        resetProfile();
        // The returned log is dropped, so that a test's own look at the sent requests starts after
        // this point.
        engine::HttpClient::instance().takeSentLog();
    }

    void TearDown() override {
        // The client stops first, before the profile is reset and the folder goes; the settings
        // store is closed before its file is deleted.
        engine::HttpClient::instance().shutdown();
        engine::Director::instance().reset();
        engine::SettingsStore::instance().close();
        resetProfile();
        // With an error code remove_all does not throw, so a folder that can't be deleted does not
        // fail the test.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // The in-memory profile values the server client reads or fills, back to
    // their initial values.
    static void resetProfile() {
        // Runs both before and after a test. A profile field that a reply newly writes belongs
        // here and in profileSnapshot, else its value leaks into the next test or its change goes
        // unnoticed.
        GamedataUI* g = GamedataUI::getInstance();
        g->gameId = 28;
        g->channel = "qv";
        g->accountId = 199528566;
        g->phoneType = "samsung";
        g->popNotice = 1;
        g->serverVersion = 1;
        g->upLevelUrl.clear();
        g->todayYear = 2015;
        g->todayMonth = 8;
        g->todayDay = 20;
        for (std::string& text : g->eventTexts) text.clear();
        for (int i = 0; i < 12; ++i) {
            // The twelve slots are two boards of six, and each board starts with 0 to 5: slot 2
            // and slot 8 both get 2.
            g->boardRank[i] = i % 6;
            g->boardFace[i] = i % 6;
            g->boardName[i].clear();
            g->boardScore[i] = 0;
        }
        g->matchBoardLayout = false;
        g->myMatchRank = 0;
        g->myLevelRank = 0;
        g->levelBoardLayout = 0;
        g->matchExceed = 0;
        g->matchAdd = 0;
        g->pictureUrl.clear();
        g->serverImage.clear();
        // Not 0, so that a reply storing 0 here still shows up as a change between snapshots.
        g->lastReplyRet = -1;
        g->matchOpen = true;
        g->vipDaysLeft = 0;
        g->vipGot = 0;
        g->vdesc.clear();
        g->rdesc.clear();
        g->overplus = -1;
        g->rewardNum = 0;
        g->levelExceed = 0;
        g->screenContext = 0;
        g->chapter = 0;
        g->localVersion = 1;
        Global::getInstance()->setResultScore(0);
    }

    // Steps frames until every request handed to the HTTP client has been answered.
    static bool waitForReplies() {
        return testsupport::FramePump::runUntil([] { return engine::HttpClient::instance().pendingCount() == 0; });
    }

    // Every value a reply can change, by name, as text: two snapshots differ
    // exactly where a reply wrote something.
    static std::map<std::string, std::string> profileSnapshot() {
        GamedataUI* g = profile();
        std::map<std::string, std::string> out;
        // Takes values of different types and turns each into text; booleans become "true" and
        // "false", so they can't be confused with the numbers 1 and 0.
        auto put = [&](const std::string& name, const auto& value) {
            std::ostringstream text;
            text << std::boolalpha << value;
            out[name] = text.str();
        };
        put("registered", client()->registered);
        put("matchOpen", g->matchOpen);
        put("lastReplyRet", g->lastReplyRet);
        put("vipDaysLeft", g->vipDaysLeft);
        put("vipGot", g->vipGot);
        put("todayYear", g->todayYear);
        put("todayMonth", g->todayMonth);
        put("todayDay", g->todayDay);
        // The index is part of the name, so a difference points at one element, such as
        // "eventTexts.2".
        for (int i = 0; i < 4; ++i) put("eventTexts." + std::to_string(i), g->eventTexts[i]);
        put("vdesc", g->vdesc);
        put("rdesc", g->rdesc);
        put("overplus", g->overplus);
        put("myMatchRank", g->myMatchRank);
        put("matchExceed", g->matchExceed);
        put("matchAdd", g->matchAdd);
        put("myLevelRank", g->myLevelRank);
        put("levelExceed", g->levelExceed);
        put("rewardNum", g->rewardNum);
        put("popNotice", g->popNotice);
        put("serverVersion", g->serverVersion);
        put("upLevelUrl", g->upLevelUrl);
        put("matchBoardLayout", g->matchBoardLayout);
        put("levelBoardLayout", g->levelBoardLayout);
        for (int i = 0; i < 12; ++i) {
            const std::string slot = std::to_string(i);
            put("boardRank." + slot, g->boardRank[i]);
            put("boardFace." + slot, g->boardFace[i]);
            put("boardName." + slot, g->boardName[i]);
            put("boardScore." + slot, g->boardScore[i]);
        }
        put("pictureUrl", g->pictureUrl);
        put("serverImage", g->serverImage);
        put("MATCHSCORE", g->getMatchScore());
        return out;
    }

    // The names whose values differ between two snapshots, with the new value.
    static std::map<std::string, std::string> changes(const std::map<std::string, std::string>& before,
                                                      const std::map<std::string, std::string>& after) {
        std::map<std::string, std::string> out;
        // Walks only the later snapshot: a name that had vanished from it would not be reported.
        // Snapshots from profileSnapshot have the same names, so this loses nothing. With
        // popNotice "1" before and "0" after, the result is popNotice with "0".
        for (const auto& [name, value] : after) {
            auto it = before.find(name);
            if (it == before.end() || it->second != value) out[name] = value;
        }
        return out;
    }

    std::string writable(const std::string& name) const { return (dir_ / name).string(); }

    static std::string readFile(const std::string& path) {
        // Binary mode keeps the bytes as they are. A file that can't be opened reads as an empty
        // string, not as a failure.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    static void writeFile(const std::string& path, const std::string& text) {
        // Replaces what the file held; the stream is flushed and closed when it goes out of scope.
        std::ofstream out(path, std::ios::binary);
        out << text;
    }

    static GamedataUI* profile() { return GamedataUI::getInstance(); }
    static HTTPManager* client() { return HTTPManager::getInstance(); }

    // As members the servers are destroyed after TearDown, so they outlast the HTTP client's
    // shutdown.
    testsupport::LoopbackServer game_;
    testsupport::LoopbackServer stats_;
    testsupport::LoopbackServer conf_;
    std::filesystem::path dir_;
};
