/*
 * Pins the resource name tables from three sides: their sizes and chosen entries against literals,
 * the three animation tables against one another, and the names against the asset folder in the
 * source tree. The nickname test ties the given names to the seeded random generator. File and
 * animation managers are shared singletons, so the two tests that touch files set the asset root
 * themselves, and the animation test also resets the director before and after its work.
 */
#include "app/ResourceTables.h"

#include "app/GameSound.h"
#include "engine/armature/ArmatureData.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resource/FileUtils.h"
#include "engine/scene/Director.h"

#include <gtest/gtest.h>

#include <cctype>
#include <iterator>
#include <set>
#include <string>

namespace {

std::string assetRoot() { return std::string(GAME_SOURCE_DIR) + "/assets"; }

TEST(ResourceTablesTest, CountsAndNamesOfTheTables) {
    EXPECT_EQ(std::size(armaturePngNames), 22u);
    EXPECT_EQ(std::size(armaturePlistNames), 22u);
    EXPECT_EQ(std::size(armatureJsonNames), 22u);
    EXPECT_EQ(std::size(preloadTextureNames), 78u);
    EXPECT_EQ(std::size(avatarImageNames), 8u);
    EXPECT_EQ(std::size(givenNames), 56u);
    EXPECT_EQ(std::size(gameSoundNames), 35u);
    // The 3 music entries and 32 effects add up to the 35 names counted above, so the enum and the
    // array stay the same length.
    EXPECT_EQ(GameSoundMusicNum, 3);
    EXPECT_EQ(GameSoundNum - GameSoundMusicNum, 32);

    // Sizes alone miss an entry that was added while another was dropped. These picks sit near the
    // start, middle and end of the tables, so a shift between them shows up as a wrong name.
    struct Entry {
        const char* actual;
        const char* expected;
    } entries[] = {
        {armaturePngNames[0], "zuoji1daiji0.png"},
        {armaturePlistNames[7], "pikaqiudaiji0.plist"},
        {armatureJsonNames[9], "Game start.ExportJson"},
        {armaturePngNames[16], "shangchengtexiao wahahaha0.png"},
        {armatureJsonNames[21], "gonggaoanniu.ExportJson"},
        {preloadTextureNames[0], "Add_effect.png"},
        {preloadTextureNames[34], "GG_gonggao.jpg"},
        {preloadTextureNames[69], "GQSB_dikuang "},
        {preloadTextureNames[72], "BG_1.jpg"},
        {preloadTextureNames[77], "daditu2.jpg"},
        {avatarImageNames[0], "Image_xiaozhi.png"},
        {avatarImageNames[5], "Pet_pika.png"},
        {avatarImageNames[7], "Pet_yibu.png"},
        {givenNames[0], "Abel"},
        {givenNames[40], "Phoebe"},
        {givenNames[55], "Zack"},
        {gameSoundNames[0], "bg_changjing1.ogg"},
        {gameSoundNames[3], "bg_zhucaidan.ogg"},
        {gameSoundNames[4], "ui_clickbutton.mp3"},
        {gameSoundNames[21], "in_getcoin01.mp3"},
        {gameSoundNames[34], "in_getcoin02.mp3"},
    };
    for (const Entry& e : entries) {
        // The message prints the expected text, because the actual pointer may be null here.
        ASSERT_NE(e.actual, nullptr) << e.expected;
        EXPECT_STREQ(e.actual, e.expected);
    }
    for (const char* name : preloadTextureNames) ASSERT_NE(name, nullptr);
    // The nickname test below leans on these bounds: 3 letters plus one digit gives its minimum of
    // 4, and 8 letters plus four digits its maximum of 12.
    for (const char* name : givenNames) {
        ASSERT_NE(name, nullptr);
        const std::string s = name;
        EXPECT_GE(s.size(), 3u) << s;
        EXPECT_LE(s.size(), 8u) << s;
    }
}

TEST(ResourceTablesTest, TheThreeAnimationTablesShareOneBaseNamePerRow) {
    std::set<std::string> bases;
    for (int i = 0; i < ArmatureFileNum; ++i) {
        const std::string json = armatureJsonNames[i];
        // The suffix is 11 characters long. A longer name keeps size() - 11 from wrapping around
        // and leaves a base that is not empty.
        ASSERT_GT(json.size(), 11u);
        ASSERT_EQ(json.substr(json.size() - 11), ".ExportJson") << json;
        // "Game start.ExportJson" has 21 characters, so the base is the first 10, "Game start",
        // and the row must hold "Game start0.png" and "Game start0.plist".
        const std::string base = json.substr(0, json.size() - 11);
        EXPECT_EQ(armaturePngNames[i], base + "0.png");
        EXPECT_EQ(armaturePlistNames[i], base + "0.plist");
        bases.insert(base);
    }
    // A set drops duplicates, so 22 bases means that no two rows name the same animation.
    EXPECT_EQ(bases.size(), 22u);
}

TEST(ResourceTablesTest, DefaultNicknamesAreAGivenNameAndANumber) {
    // Seeding twice with the same value replays the same draws. The first draw picks the name and
    // the second the number, so swapping the two calls inside makeDefaultNickname would fail here.
    engine::Random::seed(99);
    const uint32_t name = engine::Random::arc4random();
    const uint32_t number = engine::Random::arc4random();
    engine::Random::seed(99);
    // The remainder by 1001 runs from 0 to 1000 inclusive, which is why a nickname can end in four
    // digits.
    EXPECT_EQ(makeDefaultNickname(), std::string(givenNames[name % 56]) + std::to_string(number % 1001));
    for (int i = 0; i < 500; ++i) {
        const std::string nick = makeDefaultNickname();
        ASSERT_GE(nick.size(), 4u) << nick;
        ASSERT_LE(nick.size(), 12u) << nick;
        // Counts digits backwards from the end. The cast matters because std::isdigit is undefined
        // for negative values, which a plain char may hold.
        size_t digits = 0;
        while (digits < nick.size() && std::isdigit(static_cast<unsigned char>(nick[nick.size() - 1 - digits]))) ++digits;
        EXPECT_GE(digits, 1u) << nick;
        EXPECT_LE(digits, 4u) << nick;
    }
}

// The game's sample assets hold every file the tables name, except the
// texture whose name has no file.
TEST(ResourceTablesTest, SampleAssetsHoldTheNamedFiles) {
    engine::FileUtils::instance().setAssetRoot(assetRoot());
    auto& files = engine::FileUtils::instance();
    for (int i = 0; i < ArmatureFileNum; ++i) {
        EXPECT_TRUE(files.isFileExist(armaturePngNames[i])) << armaturePngNames[i];
        EXPECT_TRUE(files.isFileExist(armaturePlistNames[i])) << armaturePlistNames[i];
        EXPECT_TRUE(files.isFileExist(armatureJsonNames[i])) << armatureJsonNames[i];
    }
    for (int i = 0; i < PreloadTextureNum; ++i) {
        // Row 69 is "GQSB_dikuang ", with a trailing space and no extension. It is expected to be
        // absent, so trimming the name or adding such a file would fail the test.
        EXPECT_EQ(files.isFileExist(preloadTextureNames[i]), i != 69) << preloadTextureNames[i];
    }
    // Names checked in addition to the tables. The two coin sounds appear in gameSoundNames as
    // .mp3, and here their .ogg forms must exist as well.
    for (const char* name : {"loadingziti.png", "BG_1.jpg", "Jianying.png", "jiantou.png", "Jianyingmiaobiao.png",
                             "loadingAN.ExportJson", "in_getcoin01.ogg", "in_getcoin02.ogg"}) {
        EXPECT_TRUE(files.isFileExist(name)) << name;
    }
    for (const char* name : gameSoundNames) EXPECT_TRUE(files.isFileExist(name)) << name;
}

TEST(ResourceTablesTest, SampleAnimationsLoadWithTheMovementsTheScreensPlay) {
    engine::Director::instance().reset();
    engine::FileUtils::instance().setAssetRoot(assetRoot());
    // The capture starts before the first load, so a complaint logged by any of the loads below
    // reaches the empty-log check.
    engine::LogCapture log;
    auto& manager = engine::ArmatureDataManager::instance();
    for (const char* json : armatureJsonNames) EXPECT_TRUE(manager.addArmatureFileInfo(json)) << json;
    EXPECT_TRUE(manager.addArmatureFileInfo("loadingAN.ExportJson"));
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();

    // Loaded data is looked up by base name, without the .ExportJson suffix that the load call
    // takes.
    auto pet = manager.getArmatureData("pikaqiudaiji");
    ASSERT_NE(pet, nullptr);
    for (const char* movement : {"yezi", "piakqiu", "mnf", "yibu", "pd", "boss2chong", "boss3chong", "boss4chong",
                                 "boss1chong", "miaowazhongzi"}) {
        EXPECT_GE(pet->movementIndex(movement), 0) << movement;
    }
    auto loading = manager.getArmatureData("loadingAN");
    ASSERT_NE(loading, nullptr);
    // Here the exact position is pinned, not just presence: this movement has to be the first one.
    EXPECT_EQ(loading->movementIndex("Animation1"), 0);
    engine::Director::instance().reset();
}

} // namespace
