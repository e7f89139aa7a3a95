/*
 * Checks how level_Level.json is read through the one LevelLoad of the process: its values, their
 * order, what gets a table refused and when the file is read again. Each test puts a table into
 * the temporary folder and calls loadJson. A successful load sets a flag, after which loadJson
 * returns true without reading the file; a failed one keeps no rows and leaves the flag clear, so
 * the next call reads again. clearJson resets rows and flag, which is why the fixture calls it
 * around each test.
 */
#include "course/tables/LevelLoad.h"

#include "tests/course/tables/TableTestFixture.h"

#include <gtest/gtest.h>

namespace {

class LevelLoadTest : public TableTestFixture {
protected:
    void SetUp() override {
        TableTestFixture::SetUp();
        // Without this, a table loaded by an earlier test would make loadJson return true at once
        // with the old rows.
        load()->clearJson();
    }
    void TearDown() override {
        load()->clearJson();
        TableTestFixture::TearDown();
    }
    static LevelLoad* load() { return LevelLoad::sharedDataRead(); }
};

// The other tests rely on this: they fetch the loader anew for each call and expect to find the
// same rows and flag.
TEST_F(LevelLoadTest, OneLoaderForTheProcess) { EXPECT_EQ(LevelLoad::sharedDataRead(), LevelLoad::sharedDataRead()); }

TEST_F(LevelLoadTest, ReadsEveryKeyInFileOrder) {
    copyFixture("good", "level_Level.json");
    ASSERT_TRUE(load()->loadJson());
    const auto& rows = load()->getDataVector();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->levelId, 1);
    EXPECT_EQ(rows[0]->levelGroundId, "{1,2,3}");
    const LevelBase* boss = rows[1];
    EXPECT_EQ(boss->levelId, 4);
    EXPECT_EQ(boss->levelDistance, 500);
    EXPECT_EQ(boss->levelGroundId, "{4,9}");
    EXPECT_EQ(boss->levelType, 1);
    EXPECT_EQ(boss->levelTargetScore, 8000);
    EXPECT_EQ(boss->levelTargetType, 7);
    EXPECT_EQ(boss->levelTargetAmount, 1);
    EXPECT_EQ(boss->BxDis, 100);
    EXPECT_EQ(boss->bossId, 2);
    EXPECT_EQ(boss->levelBack, 4);
}

// Every bad table: false, its one line (none for a missing file), no records,
// and the loaded flag stays clear.
TEST_F(LevelLoadTest, BadTablesAreRejectedWhole) {
    struct Case {
        const char* fixture;  // nullptr: no file at all
        bool logged;
    };
    const Case cases[] = {
        {nullptr, false}, {"nonarray", true}, {"broken", true}, {"missingkey", true}, {"wrongtype", true},
    };
    for (const Case& c : cases) {
        // Each case starts with no file, so the nullptr case really finds none and no fixture of
        // an earlier pass can stand in for it.
        std::filesystem::remove(dir_ / "level_Level.json");
        if (c.fixture) copyFixture(c.fixture, "level_Level.json");
        // A new capture for each pass, so that the lines of one case are not counted in the next.
        engine::LogCapture log;
        EXPECT_FALSE(load()->loadJson()) << (c.fixture ? c.fixture : "missing");
        EXPECT_FALSE(load()->isLoaded());
        EXPECT_TRUE(load()->getDataVector().empty()) << (c.fixture ? c.fixture : "missing");
        if (c.logged) {
            EXPECT_EQ(log.lines(), std::vector<std::string>{"level_Level.json-> err!"}) << c.fixture;
        } else {
            EXPECT_TRUE(log.lines().empty());
        }
    }
}

TEST_F(LevelLoadTest, WrongJsonTypesOfAKeyRejectTheTable) {
    // Each is tried as the value of an integer key. 1.0 is refused although it is a whole number,
    // and 4294967296 is 2^32, which does not fit an int and would become 0 if it were cut to 32
    // bits.
    const char* values[] = {"\"1\"", "1.5", "1.0", "4294967296", "true", "null", "[1]", "{}"};
    for (const char* v : values) {
        // If a value were wrongly accepted, the flag would stay set and the later ones would
        // return true unread; clearing keeps such a failure to its own value.
        load()->clearJson();
        write("level_Level.json", std::string("[{\"levelId\": 1, \"levelDistance\": ") + v +
                                      ", \"levelGroundId\": \"{1}\", \"levelType\": 0, \"levelTargetScore\": 0,"
                                      " \"levelTargetType\": 0, \"levelTargetAmount\": 0, \"BxDis\": 0,"
                                      " \"bossId\": 0, \"levelBack\": 1}]");
        EXPECT_FALSE(load()->loadJson()) << v;
        EXPECT_TRUE(load()->getDataVector().empty()) << v;
    }
    // A number for the string key, and an element that is not an object.
    write("level_Level.json", "[{\"levelId\": 1, \"levelDistance\": 1, \"levelGroundId\": 5, \"levelType\": 0,"
                              " \"levelTargetScore\": 0, \"levelTargetType\": 0, \"levelTargetAmount\": 0,"
                              " \"BxDis\": 0, \"bossId\": 0, \"levelBack\": 1}]");
    EXPECT_FALSE(load()->loadJson());
    write("level_Level.json", "[3]");
    EXPECT_FALSE(load()->loadJson());
}

TEST_F(LevelLoadTest, AnEmptyArrayLoadsAndIsNotReadAgain) {
    // A table without rows is still a successful load. The loaded state therefore cannot be
    // derived from the row count: the good file copied in afterwards must stay unread.
    write("level_Level.json", "[]");
    EXPECT_TRUE(load()->loadJson());
    EXPECT_TRUE(load()->isLoaded());
    EXPECT_TRUE(load()->getDataVector().empty());
    copyFixture("good", "level_Level.json");
    EXPECT_TRUE(load()->loadJson());
    EXPECT_TRUE(load()->getDataVector().empty());
}

TEST_F(LevelLoadTest, LoadedOnceEvenWhenTheFileChangesOrGoes) {
    copyFixture("good", "level_Level.json");
    ASSERT_TRUE(load()->loadJson());
    // Reading this file would return false and log a line, and so a true result with an empty log
    // shows that it was not read.
    copyFixture("broken", "level_Level.json");
    engine::LogCapture log;
    EXPECT_TRUE(load()->loadJson());
    std::filesystem::remove(dir_ / "level_Level.json");
    EXPECT_TRUE(load()->loadJson());
    EXPECT_EQ(load()->getDataVector().size(), 2u);
    EXPECT_TRUE(log.lines().empty());
}

// The next run's start tries again; a table that failed half-way kept nothing,
// so the retry cannot append a second copy of its good rows.
TEST_F(LevelLoadTest, AFailedLoadIsRetriedWithoutDuplicates) {
    copyFixture("missingkey", "level_Level.json");
    EXPECT_FALSE(load()->loadJson());
    // A second failure in a row: the first must not have counted as loaded.
    EXPECT_FALSE(load()->loadJson());
    copyFixture("good", "level_Level.json");
    EXPECT_TRUE(load()->loadJson());
    ASSERT_EQ(load()->getDataVector().size(), 2u);
    EXPECT_EQ(load()->getDataVector()[0]->levelId, 1);
    EXPECT_EQ(load()->getDataVector()[1]->levelId, 4);
}

TEST_F(LevelLoadTest, OtherKeysAreIgnoredAndDuplicatesKeepFileOrder) {
    // Both rows have levelId 3 and are kept; the distances 10 and 20 tell them apart. The unknown
    // key holds a nested array and object, so a value of any shape has to be passed over.
    write("level_Level.json",
          "[{\"levelId\": 3, \"levelDistance\": 10, \"levelGroundId\": \"{1}\", \"levelType\": 2, \"extra\": [1, {}],"
          " \"levelTargetScore\": 0, \"levelTargetType\": 0, \"levelTargetAmount\": 0, \"BxDis\": 0, \"bossId\": 0,"
          " \"levelBack\": 1},"
          " {\"levelId\": 3, \"levelDistance\": 20, \"levelGroundId\": \"{2}\", \"levelType\": 1,"
          " \"levelTargetScore\": 0, \"levelTargetType\": 0, \"levelTargetAmount\": 0, \"BxDis\": 0, \"bossId\": 0,"
          " \"levelBack\": 1}]");
    ASSERT_TRUE(load()->loadJson());
    ASSERT_EQ(load()->getDataVector().size(), 2u);
    EXPECT_EQ(load()->getDataVector()[0]->levelDistance, 10);
    EXPECT_EQ(load()->getDataVector()[1]->levelDistance, 20);
}

// Parsed without recursion, so depth cannot exhaust the stack.
TEST_F(LevelLoadTest, DeeplyNestedArraysAreRejectedWithoutCrashing) {
    // The brackets balance, so this is well-formed JSON, but the one element of the outer array is
    // an array and not an object, no more a row than the 3 in "[3]".
    write("level_Level.json", std::string(100000, '[') + std::string(100000, ']'));
    EXPECT_FALSE(load()->loadJson());
}

} // namespace
