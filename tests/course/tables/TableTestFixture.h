/*
 * Points the process-wide FileUtils at an empty temporary folder for the length of one test and
 * silences the log meanwhile. A derived fixture calls this SetUp before its own steps and this
 * TearDown after them, so that its loaders are cleared while the folder is still in place.
 */
#pragma once

#include "engine/core/Log.h"
#include "engine/resource/FileUtils.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

// A fresh asset folder for each test: table files are written into it, or
// copied from the bad fixtures under tests/course/tables/fixtures/.
class TableTestFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogQuiet(true);
        // Saved before the root is replaced, since TearDown has to put it back.
        previousRoot_ = engine::FileUtils::instance().getAssetRoot();
        dir_ = testsupport::freshTempDir("tables");
        engine::FileUtils::instance().setAssetRoot(dir_.string());
    }
    void TearDown() override {
        engine::FileUtils::instance().setAssetRoot(previousRoot_);
        std::filesystem::remove_all(dir_);
        engine::setLogQuiet(false);
    }

    void write(const std::string& name, const std::string& text) const {
        // Binary mode keeps the bytes as given. The temporary stream closes at the end of the
        // statement, so the file is complete before a loader opens it.
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }
    // fixtures/<folder>/<name> into the asset folder.
    void copyFixture(const std::string& folder, const std::string& name) const {
        // Without the overwrite option copy_file fails on an existing file, and some tests replace
        // a table half-way.
        std::filesystem::copy_file(fixtures() / folder / name, dir_ / name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    static std::filesystem::path fixtures() {
        return std::filesystem::path(GAME_SOURCE_DIR) / "tests" / "course" / "tables" / "fixtures";
    }
    static std::filesystem::path bundledAssets() { return std::filesystem::path(GAME_SOURCE_DIR) / "assets"; }

    std::filesystem::path dir_;
    std::string previousRoot_;
};
