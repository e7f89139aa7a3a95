#pragma once

#include "app/GamedataUI.h"
#include "engine/core/Clock.h"
#include "engine/resource/FileUtils.h"
#include "engine/storage/SettingsStore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <unistd.h>

// A profile over a real settings file in a fresh temporary folder, with the
// wall clock fixed so that every time the profile reads is exact.
class GamedataUITest : public ::testing::Test {
public:
    // 2023-11-14 22:13:20 UTC.
    static constexpr double kStart = 1700000000;

protected:

    void SetUp() override {
        static std::atomic<int> counter{0};
        dir_ = std::filesystem::temp_directory_path() /
               ("profile-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::FileUtils::instance().setWritablePath(dir_.string());
        ASSERT_TRUE(engine::SettingsStore::instance().open(dbPath()));
        engine::Clock::setFixed(kStart);
        resetMemory();
    }

    void TearDown() override {
        engine::SettingsStore::instance().close();
        engine::Clock::useSystem();
        resetMemory();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Closes and opens the file again: what survives is what was flushed.
    void reopen() {
        engine::SettingsStore::instance().close();
        ASSERT_TRUE(engine::SettingsStore::instance().open(dbPath()));
    }

    std::string dbPath() const { return (dir_ / "settings.db").string(); }

    // The in-memory fields the tests change, back to their initial values.
    static void resetMemory() {
        GamedataUI* g = GamedataUI::getInstance();
        g->hubScene = nullptr;
        g->todayYear = 2015;
        g->todayMonth = 8;
        g->todayDay = 20;
        g->lastLifeSecond = 0;
        g->buyPlace = 0;
        g->localVersion = 1;
        g->phoneType = "samsung";
        g->accountId = 199528566;
        for (float& v : g->petBonus) v = 0;
        g->setscoreadd(0);
    }

    static GamedataUI* profile() { return GamedataUI::getInstance(); }

    std::filesystem::path dir_;
};
