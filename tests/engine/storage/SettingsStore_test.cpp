/*
 * Tests a process-wide key and value store that keeps its values in an SQLite file. A typical test
 * opens the store on a file in a temporary folder, sets values, flushes, closes and opens again,
 * then checks what comes back. Changes are readable at once but reach the file only at a flush,
 * and closing drops the rest, so the tests use a reopen to tell the two apart. A separate SQLite
 * connection reads the file behind the store's back or prepares it with damage, odd schemas or a
 * held lock. Since the store instance outlives each test, the fixture closes it before and after.
 */
#include "engine/storage/SettingsStore.h"

#include "engine/core/Log.h"
#include "engine/resource/FileUtils.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using engine::SettingsStore;
using Type = SettingsStore::Type;
using Lines = std::vector<std::string>;

// Returns an empty string when the file cannot be opened, so a missing file and an empty one look
// the same to the caller.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces what the file held. The temporary stream is destroyed at the end of the statement,
// which closes it, so the bytes are in the file before the next call opens it.
void writeAll(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// A second connection to the file, to see what is really on disk.
class RawDb {
public:
    // sqlite3_open creates a database that does not exist yet, which rawFile needs to build a file
    // from nothing.
    explicit RawDb(const fs::path& p) { sqlite3_open(p.c_str(), &db_); }
    // sqlite3_close refuses a connection that still has unfinished statements, so the methods
    // below finalize theirs before they return.
    ~RawDb() { sqlite3_close(db_); }
    // A copy would close the same handle a second time.
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;
    // Runs all statements in sql, separated by semicolons. A failed ASSERT_EQ returns from this
    // method only: the test is marked as failed, but the caller carries on.
    void exec(const char* sql) {
        char* error = nullptr;
        ASSERT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    }
    // The value column of a key as text, or "<none>".
    std::string value(const std::string& key) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db_, "SELECT value FROM settings WHERE key = ?1", -1, &st, nullptr);
        // The length is passed so that a key with a NUL inside is bound whole. SQLITE_TRANSIENT
        // makes SQLite take its own copy.
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        std::string out = "<none>";
        // SQLite converts a number to text here, so a stored integer 1 comes back as "1". The text
        // belongs to the statement and must be copied before sqlite3_finalize.
        if (sqlite3_step(st) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        // Finishing the statement also ends its read transaction, so the next query on this
        // connection sees later commits by the store.
        sqlite3_finalize(st);
        return out;
    }
    // The first column of the first row, or -1 when the query gives no row or could not be
    // prepared.
    long long integer(const char* sql) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db_, sql, -1, &st, nullptr);
        long long out = -1;
        if (sqlite3_step(st) == SQLITE_ROW) out = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

// The members are public because the file makers in the damage test are plain lambdas that reach
// them through a SettingsStoreTest reference, which protected access would not allow.
class SettingsStoreTest : public ::testing::Test {
public:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        dir_ = fs::temp_directory_path() / ("store_test_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = dir_ / "settings.db";
        // Tests start from a closed store. The test of opening on first use depends on this, since
        // it never calls open itself.
        store().close();
        engine::setLogQuiet(true);
    }
    void TearDown() override {
        store().close();
        engine::setLogQuiet(false);
        // With an error code, remove_all reports a failure instead of throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    static SettingsStore& store() { return SettingsStore::instance(); }
    // Drops what the store holds in memory, so the reads that follow show what the file holds.
    // Changes that were not flushed are lost on the way, and some tests call it for just that.
    void reopen() {
        store().close();
        ASSERT_TRUE(store().open(path_.string()));
    }
    // A healthy file holding many keys, so that it spans several pages.
    void makeBigFile() {
        ASSERT_TRUE(store().open(path_.string()));
        // 400 values of 100 characters are 40000 bytes, about ten pages of 4096 bytes, so cutting
        // the file in half or spoiling its second page hits real content.
        for (int i = 0; i < 400; ++i) store().setStringForKey("KEY" + std::to_string(i), std::string(100, 'a' + i % 26));
        ASSERT_TRUE(store().flush());
        // When the last connection to a WAL database closes, SQLite copies the log into the main
        // file. Reading the file's bytes before that could miss the rows.
        store().close();
    }

    // A store's own file with a few values, then sql run on it by another connection.
    std::string storeFileWith(const char* sql) {
        // The ASSERT macros work only in functions that return void, so this one has to use
        // EXPECT.
        EXPECT_TRUE(store().open(path_.string()));
        store().setStringForKey("KEY1", "x");
        // The two values have different types, so a unique index on the type column can still be
        // built over these rows. The next integer or string key would then break it.
        store().setIntegerForKey("KEY2", 2);
        EXPECT_TRUE(store().flush());
        store().close();
        {
            // The inner block closes this connection before readAll runs, so that the bytes read
            // include its changes.
            RawDb raw(path_);
            raw.exec(sql);
        }
        return readAll(path_);
    }
    // A file made by another connection alone.
    std::string rawFile(const char* sql) {
        {
            // The path must not hold a database yet, or CREATE TABLE could meet a table of the
            // same name. The damage test empties the folder before each case.
            RawDb raw(path_);
            raw.exec(sql);
        }
        return readAll(path_);
    }
    // A store's own file with some header bytes overwritten.
    std::string patchedStoreFile(size_t offset, const std::string& bytes) {
        // SELECT 1 changes nothing, so this is an ordinary store file before the patch.
        std::string file = storeFileWith("SELECT 1");
        // As many bytes are replaced as are put in, so the rest of the file keeps its place. In
        // the SQLite header, byte 18 is the write version, where a value above 2 makes the file
        // read-only, and bytes 44 to 47 are the schema format, where 4 is the highest known.
        file.replace(offset, bytes.size(), bytes);
        return file;
    }

    fs::path dir_;
    fs::path path_;
};

TEST_F(SettingsStoreTest, EveryTypeSurvivesAReopen) {
    ASSERT_TRUE(store().open(path_.string()));
    auto& s = store();
    // The length 3 is needed because a string built from the literal alone would stop at the NUL
    // and hold just "a".
    const std::string withNul("a\0b", 3);
    const std::string longText(20000, 'x');
    s.setBoolForKey("bTrue", true);
    s.setBoolForKey("bFalse", false);
    s.setIntegerForKey("iMin", INT_MIN);
    s.setIntegerForKey("iMax", INT_MAX);
    s.setIntegerForKey("iNeg", -1);
    s.setFloatForKey("fFrac", 0.1f);
    s.setFloatForKey("fMax", FLT_MAX);
    s.setFloatForKey("fInf", -std::numeric_limits<float>::infinity());
    // SQLite turns a bound NaN into NULL, so this value cannot come back as an ordinary stored
    // number and needs a check of its own.
    s.setFloatForKey("fNan", std::numeric_limits<float>::quiet_NaN());
    s.setDoubleForKey("dFrac", 0.1);
    s.setDoubleForKey("dBig", 1e300);
    s.setDoubleForKey("dNan", std::numeric_limits<double>::quiet_NaN());
    s.setStringForKey("sEmpty", "");
    s.setStringForKey("sText", "Hello, wörld");
    s.setStringForKey("sNul", withNul);
    s.setStringForKey("sLong", longText);
    ASSERT_TRUE(s.flush());
    reopen();

    // 2 booleans, 3 integers, 4 floats, 3 doubles and 4 strings.
    EXPECT_EQ(s.size(), 16u);
    EXPECT_TRUE(s.getBoolForKey("bTrue"));
    // The default is the opposite of the stored value, so a lost key would show up. The default
    // "def" does the same for the empty string below.
    EXPECT_FALSE(s.getBoolForKey("bFalse", true));
    EXPECT_EQ(s.getIntegerForKey("iMin"), INT_MIN);
    EXPECT_EQ(s.getIntegerForKey("iMax"), INT_MAX);
    EXPECT_EQ(s.getIntegerForKey("iNeg"), -1);
    // Exact comparison is right here: each float has an exact double, so a trip through SQLite's
    // 8-byte reals loses nothing.
    EXPECT_EQ(s.getFloatForKey("fFrac"), 0.1f);
    EXPECT_EQ(s.getFloatForKey("fMax"), FLT_MAX);
    EXPECT_EQ(s.getFloatForKey("fInf"), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(s.getFloatForKey("fNan")));
    EXPECT_EQ(s.getDoubleForKey("dFrac"), 0.1);
    EXPECT_EQ(s.getDoubleForKey("dBig"), 1e300);
    EXPECT_TRUE(std::isnan(s.getDoubleForKey("dNan")));
    EXPECT_EQ(s.getStringForKey("sEmpty", "def"), "");
    EXPECT_EQ(s.getStringForKey("sText"), "Hello, wörld");
    EXPECT_EQ(s.getStringForKey("sNul"), withNul);
    EXPECT_EQ(s.getStringForKey("sLong"), longText);

    // Each key keeps the type it was written with.
    struct Kept {
        const char* key;
        Type type;
    } kept[] = {{"bTrue", Type::Bool}, {"iMin", Type::Int}, {"fFrac", Type::Float}, {"fNan", Type::Float},
                {"dFrac", Type::Double}, {"sEmpty", Type::String}};
    for (const auto& k : kept) {
        SettingsStore::Entry e;
        ASSERT_TRUE(s.lookup(k.key, e)) << k.key;
        EXPECT_EQ(e.type, k.type) << k.key;
    }
}

TEST_F(SettingsStoreTest, MissingKeysReadAsTheDefault) {
    ASSERT_TRUE(store().open(path_.string()));
    auto& s = store();
    EXPECT_FALSE(s.getBoolForKey("none"));
    EXPECT_TRUE(s.getBoolForKey("none", true));
    EXPECT_EQ(s.getIntegerForKey("none"), 0);
    EXPECT_EQ(s.getIntegerForKey("none", 599), 599);
    EXPECT_EQ(s.getFloatForKey("none", 1.5f), 1.5f);
    EXPECT_EQ(s.getDoubleForKey("none", -2.5), -2.5);
    EXPECT_EQ(s.getStringForKey("none"), "");
    EXPECT_EQ(s.getStringForKey("none", "def"), "def");
    SettingsStore::Entry e;
    EXPECT_FALSE(s.lookup("none", e));
    // Reading a missing key with a default must not create the key.
    EXPECT_EQ(s.size(), 0u);
}

TEST_F(SettingsStoreTest, OtherTypesConvertBetweenNumbersButNotStrings) {
    ASSERT_TRUE(store().open(path_.string()));
    auto& s = store();
    // One stored value and what it reads as in each type. To int, fractions are cut towards zero
    // (-2.75 gives -2) and values out of range stop at the limits (1e20 gives INT_MAX). To bool,
    // the number itself is tested and not its int form, so 0.5 is true although it reads as int 0.
    // A double too large for float becomes infinity.
    struct Case {
        const char* key;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*set)(SettingsStore&, const char*);
        bool b;
        int i;
        float f;
        double d;
        bool stringIsDefault;
    } cases[] = {
        {"bool", [](SettingsStore& st, const char* k) { st.setBoolForKey(k, true); }, true, 1, 1, 1, true},
        {"int", [](SettingsStore& st, const char* k) { st.setIntegerForKey(k, -7); }, true, -7, -7, -7, true},
        {"int0", [](SettingsStore& st, const char* k) { st.setIntegerForKey(k, 0); }, false, 0, 0, 0, true},
        {"float", [](SettingsStore& st, const char* k) { st.setFloatForKey(k, -2.75f); }, true, -2, -2.75f, -2.75, true},
        {"floatHalf", [](SettingsStore& st, const char* k) { st.setFloatForKey(k, 0.5f); }, true, 0, 0.5f, 0.5, true},
        {"double", [](SettingsStore& st, const char* k) { st.setDoubleForKey(k, 2.9); }, true, 2, 2.9f, 2.9, true},
        {"doubleBig", [](SettingsStore& st, const char* k) { st.setDoubleForKey(k, 1e20); }, true, INT_MAX, 1e20f, 1e20, true},
        {"doubleLow", [](SettingsStore& st, const char* k) { st.setDoubleForKey(k, -1e20); }, true, INT_MIN, -1e20f, -1e20, true},
        {"doubleHuge", [](SettingsStore& st, const char* k) { st.setDoubleForKey(k, 1e300); }, true, INT_MAX,
         std::numeric_limits<float>::infinity(), 1e300, true},
    };
    for (const auto& c : cases) c.set(s, c.key);
    ASSERT_TRUE(s.flush());
    // The first pass reads the values as they were set. The reopen at its end makes the second
    // pass read them from the file, where the conversions must come out the same.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.key) + (pass ? " after reopen" : ""));
            // The defaults differ from the expected results in every case, so a getter that falls
            // back to its default fails the test.
            EXPECT_EQ(s.getBoolForKey(c.key, !c.b), c.b);
            EXPECT_EQ(s.getIntegerForKey(c.key, 12345), c.i);
            EXPECT_EQ(s.getFloatForKey(c.key, 123.f), c.f);
            EXPECT_EQ(s.getDoubleForKey(c.key, 123.), c.d);
            EXPECT_EQ(s.getStringForKey(c.key, "def"), "def");
            SettingsStore::Entry e;
            ASSERT_TRUE(s.lookup(c.key, e));
            EXPECT_EQ(e.b, c.b);
            EXPECT_EQ(e.i, c.i);
            EXPECT_EQ(e.f, c.f);
            EXPECT_EQ(e.d, c.d);
            EXPECT_EQ(e.s, "");
        }
        reopen();
    }

    // A string is never read as a number.
    s.setStringForKey("text", "12");
    EXPECT_EQ(s.getIntegerForKey("text", 99), 99);
    EXPECT_TRUE(s.getBoolForKey("text", true));
    EXPECT_EQ(s.getFloatForKey("text", 1.5f), 1.5f);
    EXPECT_EQ(s.getDoubleForKey("text", 2.5), 2.5);
    SettingsStore::Entry e;
    ASSERT_TRUE(s.lookup("text", e));
    EXPECT_EQ(e.type, Type::String);
    EXPECT_EQ(e.s, "12");
    // The entry of a string has 0 as its number, while the getter above gave the caller's default,
    // 99. Code that uses lookup has to check the type to tell them apart.
    EXPECT_EQ(e.i, 0);

    // Writing another type replaces the type too.
    s.setIntegerForKey("text", 5);
    // The conversion is refused in this direction too: the integer 5 does not read as "5".
    EXPECT_EQ(s.getStringForKey("text", "def"), "def");
    ASSERT_TRUE(s.flush());
    reopen();
    ASSERT_TRUE(s.lookup("text", e));
    EXPECT_EQ(e.type, Type::Int);
    EXPECT_EQ(e.i, 5);
}

TEST_F(SettingsStoreTest, OnlyFlushWritesToTheFile) {
    ASSERT_TRUE(store().open(path_.string()));
    auto& s = store();
    // Stays open for the whole test, because the data_version values compared below have meaning
    // only within one connection.
    RawDb raw(path_);
    s.setIntegerForKey("A", 1);
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(raw.value("A"), "1");

    s.setIntegerForKey("A", 2);
    s.setStringForKey("B", "new");
    EXPECT_EQ(s.getIntegerForKey("A"), 2);
    EXPECT_EQ(raw.value("A"), "1");
    EXPECT_EQ(raw.value("B"), "<none>");

    ASSERT_TRUE(s.flush());
    EXPECT_EQ(raw.value("A"), "2");
    EXPECT_EQ(raw.value("B"), "new");

    // A flush with nothing changed commits nothing, and neither does writing the same value.
    long long version = raw.integer("PRAGMA data_version");
    ASSERT_TRUE(s.flush());
    s.setIntegerForKey("A", 2);
    s.setStringForKey("B", "new");
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(raw.integer("PRAGMA data_version"), version);
    s.setIntegerForKey("A", 3);
    ASSERT_TRUE(s.flush());
    EXPECT_NE(raw.integer("PRAGMA data_version"), version);

    // What was not flushed is gone after a close, as after a crash.
    s.setIntegerForKey("A", 4);
    s.setIntegerForKey("C", 5);
    // Closes without a flush, so A falls back to the 3 of the last flush and C was never stored.
    reopen();
    EXPECT_EQ(s.getIntegerForKey("A"), 3);
    EXPECT_EQ(s.getIntegerForKey("C", -1), -1);
}

TEST_F(SettingsStoreTest, DeleteRemovesTheKeyAtTheNextFlush) {
    ASSERT_TRUE(store().open(path_.string()));
    auto& s = store();
    s.setIntegerForKey("gone", 7);
    s.setIntegerForKey("kept", 8);
    ASSERT_TRUE(s.flush());

    s.deleteValueForKey("gone");
    EXPECT_EQ(s.getIntegerForKey("gone", -1), -1);
    // No flush came before this, so the delete is dropped and the old value 7 is back.
    reopen();
    EXPECT_EQ(s.getIntegerForKey("gone", -1), 7);

    s.deleteValueForKey("gone");
    // Deleting a key that does not exist must not make the flush fail.
    s.deleteValueForKey("never");
    ASSERT_TRUE(s.flush());
    reopen();
    EXPECT_EQ(s.getIntegerForKey("gone", -1), -1);
    EXPECT_EQ(s.getIntegerForKey("kept"), 8);
    EXPECT_EQ(s.size(), 1u);

    // Set after delete within one flush keeps the new value.
    s.deleteValueForKey("kept");
    s.setIntegerForKey("kept", 9);
    ASSERT_TRUE(s.flush());
    reopen();
    EXPECT_EQ(s.getIntegerForKey("kept"), 9);
}

TEST_F(SettingsStoreTest, KeysAndValuesWithQuotesAndOddCharactersAreKeptExactly) {
    ASSERT_TRUE(store().open(path_.string()));
    auto& s = store();
    // The entries must differ from each other, since all of them are used as keys and the number
    // of stored keys is compared with the length of this list.
    const std::vector<std::string> odd = {
        "it's",
        "\"quoted\"",
        "'); DROP TABLE settings; --",
        "\" OR 1=1 --",
        "key with spaces",
        "",
        "ключ-鍵",
        "tab\tnew\nline",
        std::string("nul\0inside", 10),
        "%s%n%d",
        "MAP_LV_STAR_NUM2",
        std::string(1000, 'k'),
    };
    // Each string is the key for the next one, and the last is the key for the first, so every
    // string is tested both as a key and as a value.
    for (size_t i = 0; i < odd.size(); ++i) s.setStringForKey(odd[i], odd[(i + 1) % odd.size()]);
    ASSERT_TRUE(s.flush());
    reopen();
    EXPECT_EQ(s.size(), odd.size());
    for (size_t i = 0; i < odd.size(); ++i) {
        EXPECT_EQ(s.getStringForKey(odd[i], "<def>"), odd[(i + 1) % odd.size()]) << i;
    }
    // A near miss of a key with a NUL is another key.
    EXPECT_EQ(s.getStringForKey("nul", "<def>"), "<def>");
    RawDb raw(path_);
    EXPECT_EQ(raw.integer("SELECT count(*) FROM settings"), static_cast<long long>(odd.size()));
}

TEST_F(SettingsStoreTest, DamagedFilesAreMovedAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* name;
        // Returns the bytes of the damaged file. The loop writes them to the path again and later
        // compares them with the file that was moved aside.
        std::string (*make)(SettingsStoreTest&);
    } cases[] = {
        {"garbage bytes",
         [](SettingsStoreTest&) {
             // The fixed seed gives the same garbage in each run.
             std::mt19937 rng(7);
             std::string bytes(8192, '\0');
             for (auto& c : bytes) c = static_cast<char>(rng());
             return bytes;
         }},
        {"short text", [](SettingsStoreTest&) { return std::string("not a database\n"); }},
        {"truncated database",
         [](SettingsStoreTest& t) {
             t.makeBigFile();
             std::string bytes = readAll(t.path_);
             // The header survives and still describes the full file, but half of the content is
             // gone.
             return bytes.substr(0, bytes.size() / 2);
         }},
        {"only the header page",
         [](SettingsStoreTest& t) {
             t.makeBigFile();
             // The SQLite header takes 100 bytes, so not even the first page is complete.
             return readAll(t.path_).substr(0, 100);
         }},
        {"damaged page",
         [](SettingsStoreTest& t) {
             t.makeBigFile();
             std::string bytes = readAll(t.path_);
             // Overwrites 192 bytes in the second page, counting 4096 bytes a page. The first page
             // stays intact, so the damage cannot be found by looking at the header alone.
             for (size_t i = 4096 + 8; i < 4096 + 200; ++i) bytes[i] = '\x5a';
             return bytes;
         }},
        {"another program's database",
         [](SettingsStoreTest& t) {
             {
                 RawDb raw(t.path_);
                 raw.exec("CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1)");
             }
             return readAll(t.path_);
         }},
        {"wrong columns",
         [](SettingsStoreTest& t) {
             {
                 RawDb raw(t.path_);
                 // The user_version is the one the store itself writes, so only the column names
                 // give this file away.
                 raw.exec("CREATE TABLE settings(k TEXT, v TEXT); PRAGMA user_version=1");
             }
             return readAll(t.path_);
         }},
        // The schema and header kinds: each would leave every write failing.
        {"read-only header",
         [](SettingsStoreTest& t) { return t.patchedStoreFile(18, std::string("\x03", 1)); }},
        {"unsupported schema format",
         [](SettingsStoreTest& t) { return t.patchedStoreFile(44, std::string("\x00\x00\x00\x09", 4)); }},
        {"table without its key",
         [](SettingsStoreTest& t) {
             // The columns have the right names, but nothing makes the key unique, so one key
             // could have several rows.
             return t.rawFile("CREATE TABLE settings(key TEXT, type TEXT, value); PRAGMA user_version=1;"
                              "INSERT INTO settings VALUES('KEY1', 'string', 'x')");
         }},
        {"view in the table's place",
         [](SettingsStoreTest& t) {
             // Reading from this view works like reading the table, but SQLite refuses writes to a
             // view that has no INSTEAD OF trigger.
             return t.rawFile("CREATE TABLE kept(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);"
                              "INSERT INTO kept VALUES('KEY1', 'string', 'x');"
                              "CREATE VIEW settings AS SELECT key, type, value FROM kept; PRAGMA user_version=1");
         }},
        {"check that refuses values",
         [](SettingsStoreTest& t) {
             // The table can be read and takes short values, but any value of two or more
             // characters is refused: "x" passes and "xy" does not.
             return t.rawFile("CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value, "
                              "CHECK(length(value) < 2)) WITHOUT ROWID; PRAGMA user_version=1");
         }},
        {"insert trigger",
         [](SettingsStoreTest& t) {
             // The rows already there stay readable. The trigger stops new keys only, so it would
             // first be felt at a later flush.
             return t.storeFileWith("CREATE TRIGGER no_new BEFORE INSERT ON settings "
                                    "BEGIN SELECT RAISE(ABORT, 'read only'); END");
         }},
        {"update trigger",
         [](SettingsStoreTest& t) {
             // Here new keys still work and changes to existing ones fail, the reverse of the case
             // before.
             return t.storeFileWith("CREATE TRIGGER no_change BEFORE UPDATE ON settings "
                                    "BEGIN SELECT RAISE(FAIL, 'read only'); END");
         }},
        {"unique index",
         [](SettingsStoreTest& t) { return t.storeFileWith("CREATE UNIQUE INDEX one_per_type ON settings(type)"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A moved file from the case before would otherwise still be there. The store is closed by
        // now, at the end of the loop or in SetUp.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        std::string bytes = c.make(*this);
        writeAll(path_, bytes);

        // Starts after the file has been made, so the single expected line can come only from
        // opening it.
        engine::LogCapture capture;
        EXPECT_TRUE(store().open(path_.string()));
        auto lines = capture.take();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("is damaged"), std::string::npos) << lines[0];
        EXPECT_EQ(lines[0].find('\n'), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(path_.string() + ".damaged"), std::string::npos) << lines[0];

        EXPECT_EQ(store().size(), 0u);
        EXPECT_EQ(store().getStringForKey("KEY1", "def"), "def");
        // The old file must be kept byte for byte, so that its content is not lost with the fresh
        // start.
        EXPECT_EQ(readAll(path_.string() + ".damaged"), bytes);

        // The new file works.
        store().setIntegerForKey("after", 3);
        EXPECT_TRUE(store().flush());
        reopen();
        EXPECT_EQ(store().getIntegerForKey("after"), 3);
        // Opening the replacement file again must log nothing, which shows that it is not taken
        // for damaged itself.
        EXPECT_TRUE(capture.take().empty());
        store().close();
    }
}

TEST_F(SettingsStoreTest, OtherTablesBesideTheSettingsAreLeftAlone) {
    ASSERT_TRUE(store().open(path_.string()));
    store().setIntegerForKey("COIN_NUM", 250);
    ASSERT_TRUE(store().flush());
    store().close();
    {
        RawDb raw(path_);
        // A trigger and a view are allowed as long as they do not get in the way of writes to the
        // settings table. The row goes in before the trigger is created, since the trigger would
        // refuse it.
        raw.exec("CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES('kept');"
                 "CREATE TRIGGER on_notes BEFORE INSERT ON notes BEGIN SELECT RAISE(ABORT, 'no'); END;"
                 "CREATE VIEW coins AS SELECT value FROM settings WHERE key = 'COIN_NUM'");
    }
    engine::LogCapture capture;
    ASSERT_TRUE(store().open(path_.string()));
    EXPECT_TRUE(capture.take().empty());
    EXPECT_EQ(store().getIntegerForKey("COIN_NUM"), 250);
    store().setIntegerForKey("COIN_NUM", 300);
    EXPECT_TRUE(store().flush());
    store().close();
    EXPECT_FALSE(fs::exists(path_.string() + ".damaged"));
    RawDb raw(path_);
    EXPECT_EQ(raw.value("COIN_NUM"), "300");
    EXPECT_EQ(raw.integer("SELECT count(*) FROM notes"), 1);
}

TEST_F(SettingsStoreTest, AnEmptyFileIsANewStoreNotDamage) {
    // SQLite accepts a file of zero bytes as a new database, unlike the short text in the damage
    // test.
    writeAll(path_, "");
    engine::LogCapture capture;
    ASSERT_TRUE(store().open(path_.string()));
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_FALSE(fs::exists(path_.string() + ".damaged"));
    store().setBoolForKey("x", true);
    EXPECT_TRUE(store().flush());
}

TEST_F(SettingsStoreTest, UnreadableRowsAreSkippedWithOneLine) {
    ASSERT_TRUE(store().open(path_.string()));
    store().setIntegerForKey("good", 1);
    store().setIntegerForKey("bad1", 2);
    ASSERT_TRUE(store().flush());
    store().close();
    {
        RawDb raw(path_);
        // Four rows that do not fit their type: text in an integer row, an unknown type name, an
        // integer too large for int and a number in a string row. 4294967296 is 2 to the power of
        // 32, so simply cutting it to 32 bits would give a believable 0.
        raw.exec("UPDATE settings SET value = 'text' WHERE key = 'bad1';"
                 "INSERT INTO settings VALUES('bad2', 'colour', 3);"
                 "INSERT INTO settings VALUES('bad3', 'int', 4294967296);"
                 "INSERT INTO settings VALUES('bad4', 'string', 5);");
    }
    engine::LogCapture capture;
    ASSERT_TRUE(store().open(path_.string()));
    EXPECT_EQ(capture.take(), (Lines{"settings: skipped 4 unreadable rows in " + path_.string()}));
    EXPECT_EQ(store().size(), 1u);
    EXPECT_EQ(store().getIntegerForKey("good"), 1);
    EXPECT_EQ(store().getIntegerForKey("bad1", -1), -1);
    // Bad rows alone do not count as damage: the file stays in place and the good row is still
    // read.
    EXPECT_FALSE(fs::exists(path_.string() + ".damaged"));
}

TEST_F(SettingsStoreTest, OpensSettingsDbInTheWritableFolderOnFirstUse) {
    // Has to come before the first read, because that read makes the closed store pick its path
    // and open the file.
    engine::FileUtils::instance().setWritablePath(dir_.string());
    EXPECT_EQ(store().getIntegerForKey("x", 4), 4);
    EXPECT_EQ(store().getPath(), (dir_ / "settings.db").string());
    store().setIntegerForKey("x", 5);
    ASSERT_TRUE(store().flush());
    store().close();
    RawDb raw(dir_ / "settings.db");
    EXPECT_EQ(raw.value("x"), "5");
    EXPECT_EQ(raw.integer("PRAGMA user_version"), 1);
}

TEST_F(SettingsStoreTest, FileIsInWalModeWithTheDocumentedTable) {
    ASSERT_TRUE(store().open(path_.string()));
    store().setIntegerForKey("x", 1);
    ASSERT_TRUE(store().flush());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // WAL mode is recorded in the database file, so this new connection reports what the store
    // set.
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal");
    sqlite3_finalize(st);
    // The type column holds the store's own name for the type, "int", while typeof gives SQLite's
    // storage class, "integer".
    sqlite3_prepare_v2(db, "SELECT type, typeof(value) FROM settings WHERE key = 'x'", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "int");
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)), "integer");
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST_F(SettingsStoreTest, WithoutAUsableFileValuesLiveInMemoryOnly) {
    engine::LogCapture capture;
    // SQLite creates a missing file but not missing folders, so this open cannot succeed.
    EXPECT_FALSE(store().open((dir_ / "no" / "such" / "folder" / "settings.db").string()));
    auto lines = capture.take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("values are kept in memory only"), std::string::npos) << lines[0];
    EXPECT_FALSE(store().isOpen());
    store().setIntegerForKey("x", 5);
    EXPECT_EQ(store().getIntegerForKey("x"), 5);
    EXPECT_FALSE(store().flush());
    // A flush without a file fails each time but logs nothing more, as the failed open has already
    // been reported.
    EXPECT_FALSE(store().flush());
    EXPECT_TRUE(capture.take().empty());
}

TEST_F(SettingsStoreTest, AFailedFlushKeepsTheChangesAndLogsOncePerStreak) {
    ASSERT_TRUE(store().open(path_.string()));
    store().setIntegerForKey("x", 1);
    ASSERT_TRUE(store().flush());
    engine::LogCapture capture;
    {
        // Another writer holds the file, so the commit cannot happen.
        RawDb blocker(path_);
        // Takes the write lock at once, without waiting for a first write. In WAL mode others can
        // still read, but a second writer cannot commit.
        blocker.exec("BEGIN IMMEDIATE");
        store().setIntegerForKey("x", 2);
        EXPECT_FALSE(store().flush());
        EXPECT_FALSE(store().flush());
        auto lines = capture.take();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("flush to " + path_.string() + " failed"), std::string::npos) << lines[0];
        // Releases the lock. The flush after this block must then write the 2 without its being
        // set again.
        blocker.exec("ROLLBACK");
    }
    EXPECT_TRUE(store().flush());
    reopen();
    EXPECT_EQ(store().getIntegerForKey("x"), 2);
    EXPECT_TRUE(capture.take().empty());
}

TEST_F(SettingsStoreTest, AKilledProcessLosesNothingItFlushed) {
    const std::string path = path_.string();
    // The seed fixes the series of delays, though the point each child has reached when it is
    // killed still varies.
    std::mt19937 rng(20240611);
    int next = 1;
    for (int round = 0; round < 40; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // The store is closed at this moment, in SetUp or at the end of the last round, since an
        // SQLite connection must not be carried across a fork.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child writes until it is killed and never returns into the test runner.
            close(fds[0]);
            auto& s = SettingsStore::instance();
            // _exit ends the child without running exit handlers or the test runner's cleanup. The
            // codes 2, 3 and 4 show up in the status message below and tell which step failed.
            if (!s.open(path)) _exit(2);
            for (int v = next;; ++v) {
                s.setIntegerForKey("counter", v);
                s.setStringForKey("counterText", std::to_string(v));
                // The key follows from the value, 123 going to slot23, so the parent can work out
                // which slot belongs to the last counter it finds.
                s.setIntegerForKey("slot" + std::to_string(v % 50), v);
                if (!s.flush()) _exit(3);
                // Reported only after the flush has succeeded, so a number that the parent
                // receives is one the store has promised to keep.
                if (write(fds[1], &v, sizeof v) != sizeof v) _exit(4);
            }
        }
        // While the parent held this end open, its read loop would never see the end of the pipe
        // and would wait for ever.
        close(fds[1]);
        int reported = next - 1;
        int v = 0;
        // Let it start, then kill it at a random moment.
        ASSERT_EQ(read(fds[0], &v, sizeof v), static_cast<ssize_t>(sizeof v));
        reported = v;
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 40000)(rng)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended with " << status;
        while (read(fds[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v)) reported = v;
        close(fds[0]);

        ASSERT_TRUE(store().open(path));
        int stored = store().getIntegerForKey("counter");
        // The stored value may be ahead of the reported one: a child killed after flushing 58 but
        // before reporting it leaves 58 stored and 57 reported. It must never be behind.
        EXPECT_GE(stored, reported) << "round " << round;
        // One flush is one transaction: the values written together come back together.
        EXPECT_EQ(store().getStringForKey("counterText"), std::to_string(stored)) << "round " << round;
        EXPECT_EQ(store().getIntegerForKey("slot" + std::to_string(stored % 50)), stored) << "round " << round;
        store().close();
        // Continuing after the stored value keeps the counter rising, so a value left from an
        // earlier round cannot pass for a new one.
        next = stored + 1;
    }
    // The log left behind by a killed process must be recovered at the next open and not be taken
    // for damage.
    EXPECT_FALSE(fs::exists(path + ".damaged"));
}

TEST_F(SettingsStoreTest, ThreadsCanShareTheStore) {
    ASSERT_TRUE(store().open(path_.string()));
    auto work = [](const std::string& prefix) {
        for (int i = 0; i < 300; ++i) {
            // i % 20 gives each thread 20 keys of its own, and the prefix keeps the threads from
            // writing the same key.
            store().setIntegerForKey(prefix + std::to_string(i % 20), i);
            if (i % 10 == 0) store().flush();
            store().getIntegerForKey(prefix + "0");
        }
    };
    std::thread a(work, "a"), b(work, "b");
    a.join();
    b.join();
    ASSERT_TRUE(store().flush());
    reopen();
    EXPECT_EQ(store().size(), 40u);
    // Key 19 is last written at i = 299 and key 0 at i = 280, so these are the final values
    // however the threads interleave.
    EXPECT_EQ(store().getIntegerForKey("a19"), 299);
    EXPECT_EQ(store().getIntegerForKey("b0"), 280);
}

// The main thread reads from its own copy; every change, from any thread or by
// reopening, must show in its next read.
TEST_F(SettingsStoreTest, MainThreadReadsSeeEveryChangeAtOnce) {
    ASSERT_TRUE(store().open(path_.string()));
    store().setIntegerForKey("LIFE_COUNT", 5);
    EXPECT_EQ(store().getIntegerForKey("LIFE_COUNT"), 5);
    // Joins the thread before returning, so its change is complete by the time of the main
    // thread's next read.
    auto onWorker = [](auto fn) { std::thread(fn).join(); };
    onWorker([] { store().setIntegerForKey("LIFE_COUNT", 4); });
    EXPECT_EQ(store().getIntegerForKey("LIFE_COUNT"), 4);
    onWorker([] { store().setStringForKey("NAME", "abc"); });
    EXPECT_EQ(store().getStringForKey("NAME"), "abc");
    onWorker([] { store().deleteValueForKey("NAME"); });
    EXPECT_EQ(store().getStringForKey("NAME", "none"), "none");
    SettingsStore::Entry e;
    EXPECT_FALSE(store().lookup("NAME", e));
    store().setIntegerForKey("LIFE_COUNT", 3);
    EXPECT_EQ(store().getIntegerForKey("LIFE_COUNT"), 3);
    int seenOnWorker = 0;
    onWorker([&] { seenOnWorker = store().getIntegerForKey("LIFE_COUNT"); });
    EXPECT_EQ(seenOnWorker, 3);
    // Closing forgets what was not flushed; reopening reads the file.
    ASSERT_TRUE(store().flush());
    // Set after the flush, so closing drops the 2 and the file still gives 3. A main thread copy
    // that outlived the close would wrongly show 2.
    store().setIntegerForKey("LIFE_COUNT", 2);
    store().close();
    ASSERT_TRUE(store().open(path_.string()));
    EXPECT_EQ(store().getIntegerForKey("LIFE_COUNT"), 3);
    ASSERT_TRUE(store().lookup("LIFE_COUNT", e));
    EXPECT_EQ(e.type, SettingsStore::Type::Int);
    EXPECT_EQ(e.i, 3);
}

} // namespace
