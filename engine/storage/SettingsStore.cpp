/*
 * Keeps typed settings in memory and mirrors them to an SQLite file. The first use opens the file
 * and loads its rows into values_; setters and deletes change only memory and note the key in
 * changed_, and flush writes the noted keys in one transaction. A file judged damaged is renamed
 * aside and an empty one started in its place, while one that cannot be used for another reason is
 * left where it is and the store works from memory alone. Helpers such as record, find and
 * openLocked expect mutex_ to be held already.
 */
#include "engine/storage/SettingsStore.h"

#include "engine/core/Log.h"
#include "engine/resource/FileUtils.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

namespace engine {

namespace {

using Type = SettingsStore::Type;
using Entry = SettingsStore::Entry;

// Has to agree with the user_version that prepareFile writes, or the store would reject its own
// files on the next open.
constexpr int kSchemaVersion = 1;
constexpr int kBusyMs = 250;
// The table prepareFile creates, as SQLite keeps its definition.
const char* const kCreateTable =
    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID";

// A table definition without its spacing and letter case, for comparing the
// file's definition with ours.
std::string squeezed(const std::string& sql) {
    std::string out;
    out.reserve(sql.size());
    // Unsigned, because isspace and tolower are undefined for negative values. "CREATE TABLE
    // settings(key" becomes "createtablesettings(key".
    for (unsigned char c : sql) {
        if (!std::isspace(c)) out += static_cast<char>(std::tolower(c));
    }
    return out;
}

// The parts of the 100-byte file header that SQLite checks only when it
// writes or reads the schema: a file it would open read-only, or whose schema
// format it does not know, is damage here, found before any value is read.
// An empty reason when the header is fine or not an SQLite header at all (the
// open and the integrity check judge those).
std::string headerProblem(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[100] = {};
    // A file shorter than the header, such as a new empty one, passes here.
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return {};
    // Sixteen bytes take in the literal's closing zero, which belongs to the file signature.
    if (std::memcmp(header, "SQLite format 3", 16) != 0) return {};
    if (header[18] > 2) return "the header marks the file read-only (write version " + std::to_string(header[18]) + ")";
    // The number is stored big-endian: bytes 0, 0, 0, 4 give 4. Widening before the shift keeps a
    // high first byte out of signed overflow.
    const uint32_t format = (uint32_t{header[44]} << 24) | (uint32_t{header[45]} << 16) |
                            (uint32_t{header[46]} << 8) | uint32_t{header[47]};
    if (format > 4) return "unsupported schema format " + std::to_string(format);
    return {};
}

// These names are stored in the type column. Renaming one would make readRow refuse the rows
// already saved under the old name.
const char* typeName(Type type) {
    switch (type) {
    case Type::Bool: return "bool";
    case Type::Int: return "int";
    case Type::Float: return "float";
    case Type::Double: return "double";
    case Type::String: return "string";
    }
    return "";
}

// Leaves out untouched when the name is unknown. A new Type must be added to the list here as well
// as to typeName.
bool typeFromName(const std::string& name, Type& out) {
    static const Type all[] = {Type::Bool, Type::Int, Type::Float, Type::Double, Type::String};
    for (Type t : all) {
        if (name == typeName(t)) {
            out = t;
            return true;
        }
    }
    return false;
}

int toInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

// A double of 1e39 becomes infinity; NaN fails both comparisons and is cast as NaN.
float toFloat(double v) {
    // Out of range goes to infinity rather than through an undefined cast.
    if (v > static_cast<double>(FLT_MAX)) return std::numeric_limits<float>::infinity();
    if (v < -static_cast<double>(FLT_MAX)) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(v);
}

// Fills the other number fields from the one of the entry's type.
void complete(Entry& e) {
    // Lets each number getter read its own field whatever number type was stored: a Double of 2.7
    // also holds i 2 and b true.
    switch (e.type) {
    case Type::Bool:
        e.i = e.b ? 1 : 0;
        e.f = static_cast<float>(e.i);
        e.d = e.i;
        break;
    case Type::Int:
        e.b = e.i != 0;
        e.f = static_cast<float>(e.i);
        e.d = e.i;
        break;
    case Type::Float:
        e.d = e.f;
        // NaN compares unequal to 0, so without the first test it would count as true.
        e.b = !std::isnan(e.f) && e.f != 0;
        e.i = toInt(e.d);
        break;
    case Type::Double:
        e.f = toFloat(e.d);
        e.b = !std::isnan(e.d) && e.d != 0;
        e.i = toInt(e.d);
        break;
    case Type::String:
        e.b = false;
        e.i = 0;
        e.f = 0;
        e.d = 0;
        // Leaves before the clear below, which would wipe the string's own value.
        return;
    }
    e.s.clear();
}

bool sameValue(const Entry& a, const Entry& b) {
    // A change of type alone is a change: Int 1 over Bool true gets written. NaN never equals
    // itself, so setting it again also counts.
    if (a.type != b.type) return false;
    switch (a.type) {
    case Type::Bool: return a.b == b.b;
    case Type::Int: return a.i == b.i;
    case Type::Float: return a.f == b.f;
    case Type::Double: return a.d == b.d;
    case Type::String: return a.s == b.s;
    }
    return false;
}

bool isDamage(int code) {
    // The low byte is the primary code; extended codes add detail above it. For example, 267 &
    // 0xff is 11, SQLITE_CORRUPT.
    code &= 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

std::string columnText(sqlite3_stmt* st, int col) {
    // The text is fetched before its length, so the length is that of the UTF-8 form. Using the
    // length keeps zero bytes inside a value; NULL gives an empty string.
    const unsigned char* text = sqlite3_column_text(st, col);
    int bytes = sqlite3_column_bytes(st, col);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes)) : std::string();
}

// One row into an entry; false when the row does not hold a value of its type.
bool readRow(sqlite3_stmt* st, Entry& e) {
    // Columns are numbered as in readFile's SELECT: 0 key, 1 type, 2 value.
    if (!typeFromName(columnText(st, 1), e.type)) return false;
    int kind = sqlite3_column_type(st, 2);
    switch (e.type) {
    case Type::Bool:
    case Type::Int: {
        if (kind != SQLITE_INTEGER) return false;
        sqlite3_int64 v = sqlite3_column_int64(st, 2);
        // SQLite integers have 64 bits. One that does not fit an int makes the row unreadable
        // rather than wrapping to some other number.
        if (v < INT_MIN || v > INT_MAX) return false;
        if (e.type == Type::Bool) e.b = v != 0;
        else e.i = static_cast<int>(v);
        break;
    }
    case Type::Float:
    case Type::Double: {
        // SQLite keeps a NaN as NULL.
        double v = std::numeric_limits<double>::quiet_NaN();
        // A whole number stored as an integer is accepted for both floating types.
        if (kind == SQLITE_FLOAT || kind == SQLITE_INTEGER) v = sqlite3_column_double(st, 2);
        else if (kind != SQLITE_NULL) return false;
        if (e.type == Type::Float) e.f = toFloat(v);
        else e.d = v;
        break;
    }
    case Type::String:
        if (kind != SQLITE_TEXT) return false;
        e.s = columnText(st, 2);
        break;
    }
    complete(e);
    return true;
}

// A statement of constant text, finalized when it goes out of scope.
class Statement {
public:
    // rc_ holds the latest result, so ok() tells about the preparation only until the first step;
    // after that rc() is SQLITE_ROW, SQLITE_DONE or an error.
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &st_, nullptr); }
    ~Statement() { sqlite3_finalize(st_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return rc_ == SQLITE_OK; }
    int rc() const { return rc_; }
    int step() { return rc_ = sqlite3_step(st_); }
    sqlite3_stmt* get() const { return st_; }

private:
    sqlite3_stmt* st_ = nullptr;
    int rc_ = SQLITE_OK;
};

} // namespace

SettingsStore& SettingsStore::instance() {
    static SettingsStore store;
    return store;
}

SettingsStore::~SettingsStore() { closeLocked(); }

void SettingsStore::ensureOpen() const {
    // openLocked sets started_ even when it fails, so a bad file is tried and logged once, not on
    // each access.
    if (started_) return;
    // The first use opens the default file; the store itself is never const.
    const_cast<SettingsStore*>(this)->openLocked(FileUtils::instance().getWritablePath() + "settings.db");
}

// The caller holds mutex_ for as long as it uses the returned pointer, since a later write may
// change or erase the entry.
const SettingsStore::Entry* SettingsStore::find(std::string_view key) const {
    ensureOpen();
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

// Answers from a private copy and takes the lock only when version_ has moved on. The copy and its
// version are read without the lock, so calls must all come from one thread.
const SettingsStore::Entry* SettingsStore::findOnOwner(std::string_view key) const {
    if (ownerVersion_ != version_.load(std::memory_order_acquire)) {
        std::lock_guard lock(mutex_);
        // Has to come before the copy, because a first use loads the values here.
        ensureOpen();
        ownerValues_ = values_;
        // Changes are made under the lock, so none can slip in between.
        ownerVersion_ = version_.load(std::memory_order_relaxed);
    }
    auto it = ownerValues_.find(key);
    return it == ownerValues_.end() ? nullptr : &it->second;
}

bool SettingsStore::getBoolForKey(std::string_view key, bool def) const {
    // Any number type answers, converted by complete: an Int of 2 reads as true. A string is not
    // parsed; it gives the default.
    return read(key, [def](const Entry* e) { return !e || e->type == Type::String ? def : e->b; });
}

int SettingsStore::getIntegerForKey(std::string_view key, int def) const {
    return read(key, [def](const Entry* e) { return !e || e->type == Type::String ? def : e->i; });
}

float SettingsStore::getFloatForKey(std::string_view key, float def) const {
    return read(key, [def](const Entry* e) { return !e || e->type == Type::String ? def : e->f; });
}

double SettingsStore::getDoubleForKey(std::string_view key, double def) const {
    return read(key, [def](const Entry* e) { return !e || e->type == Type::String ? def : e->d; });
}

std::string SettingsStore::getStringForKey(std::string_view key, const std::string& def) const {
    // The lambda returns by value, so the text is copied inside read and no reference into the map
    // gets out.
    return read(key, [&def](const Entry* e) { return !e || e->type != Type::String ? def : e->s; });
}

// Copies the whole entry, type included; out stays as it was when the key is missing.
bool SettingsStore::lookup(std::string_view key, Entry& out) const {
    return read(key, [&out](const Entry* e) {
        if (e) out = *e;
        return e != nullptr;
    });
}

size_t SettingsStore::size() const {
    std::lock_guard lock(mutex_);
    ensureOpen();
    return values_.size();
}

void SettingsStore::record(const std::string& key, Entry&& entry) {
    ensureOpen();
    // Done before the entry is stored, so readers find all its number fields filled.
    complete(entry);
    auto it = values_.find(key);
    if (it != values_.end()) {
        // Writing what is already there changes nothing, so the next flush has nothing to do for it.
        if (sameValue(it->second, entry)) return;
        it->second = std::move(entry);
    } else {
        values_.emplace(key, std::move(entry));
    }
    // Only the key is noted. The flush looks up the value then, so several writes to one key in
    // between cost one row.
    changed_.insert(key);
    changed();
}

namespace {

// One typed entry: its type tag and the one member that holds its value.
template <class T>
SettingsStore::Entry typedEntry(SettingsStore::Type type, T SettingsStore::Entry::*member, T value) {
    SettingsStore::Entry e;
    e.type = type;
    e.*member = std::move(value);
    return e;
}

} // namespace

// Like the other setters, changes memory only; the file gets the value at the next flush.
void SettingsStore::setBoolForKey(const std::string& key, bool value) {
    std::lock_guard lock(mutex_);
    record(key, typedEntry(Type::Bool, &Entry::b, value));
}

void SettingsStore::setIntegerForKey(const std::string& key, int value) {
    std::lock_guard lock(mutex_);
    record(key, typedEntry(Type::Int, &Entry::i, value));
}

void SettingsStore::setFloatForKey(const std::string& key, float value) {
    std::lock_guard lock(mutex_);
    record(key, typedEntry(Type::Float, &Entry::f, value));
}

void SettingsStore::setDoubleForKey(const std::string& key, double value) {
    std::lock_guard lock(mutex_);
    record(key, typedEntry(Type::Double, &Entry::d, value));
}

void SettingsStore::setStringForKey(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    record(key, typedEntry(Type::String, &Entry::s, value));
}

void SettingsStore::deleteValueForKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    ensureOpen();
    // A noted key without a value is how writeChanges knows to delete the row. Deleting an absent
    // key notes nothing.
    if (values_.erase(key)) {
        changed_.insert(key);
        changed();
    }
}

bool SettingsStore::flush() {
    std::lock_guard lock(mutex_);
    ensureOpen();
    // Tested before the file, so a store without one still reports success when there is nothing
    // to write.
    if (changed_.empty()) return true;
    // Without a file (its open failed and said so) the values live in memory only.
    if (!db_) return false;
    return writeChanges();
}

// Writes all noted keys or none. Any result other than SQLITE_DONE skips the remaining steps, and
// changed_ is emptied only after the commit, so a failed flush leaves the full set for the next
// one.
bool SettingsStore::writeChanges() {
    int rc = sqlite3_step(begin_);
    // The statements are reused, and each must be reset before it can run again.
    sqlite3_reset(begin_);
    for (auto it = changed_.begin(); rc == SQLITE_DONE && it != changed_.end(); ++it) {
        const std::string& key = *it;
        auto value = values_.find(key);
        sqlite3_stmt* st = value != values_.end() ? upsert_ : erase_;
        // SQLITE_STATIC makes SQLite read these buffers without copying. They hold still until the
        // step because the caller keeps mutex_ locked.
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value != values_.end()) {
            const Entry& e = value->second;
            sqlite3_bind_text(st, 2, typeName(e.type), -1, SQLITE_STATIC);
            switch (e.type) {
            case Type::Bool: sqlite3_bind_int(st, 3, e.b ? 1 : 0); break;
            case Type::Int: sqlite3_bind_int(st, 3, e.i); break;
            // SQLite turns a NaN bound here into NULL, which readRow turns back into NaN.
            case Type::Float: sqlite3_bind_double(st, 3, e.f); break;
            case Type::Double: sqlite3_bind_double(st, 3, e.d); break;
            case Type::String:
                sqlite3_bind_text(st, 3, e.s.data(), static_cast<int>(e.s.size()), SQLITE_STATIC);
                break;
            }
        }
        rc = sqlite3_step(st);
        sqlite3_reset(st);
    }
    if (rc == SQLITE_DONE) {
        rc = sqlite3_step(commit_);
        sqlite3_reset(commit_);
    }
    if (rc == SQLITE_DONE) {
        changed_.clear();
        failing_ = false;
        return true;
    }
    // Copied now, as the rollback would replace the connection's message.
    std::string message = sqlite3_errmsg(db_);
    // Autocommit is off only inside a transaction. It is on when BEGIN failed or SQLite has
    // already rolled back by itself, and then there is nothing to undo.
    if (!sqlite3_get_autocommit(db_)) {
        sqlite3_step(rollback_);
        sqlite3_reset(rollback_);
    }
    // A failing disk would otherwise log on every frame.
    if (!failing_) {
        log("settings: flush to %s failed: %s (kept in memory; retried at the next flush)", path_.c_str(),
            message.c_str());
    }
    failing_ = true;
    return false;
}

// The work is in openLocked because ensureOpen needs it with the lock already held.
bool SettingsStore::open(const std::string& path) {
    std::lock_guard lock(mutex_);
    return openLocked(path);
}

void SettingsStore::close() {
    std::lock_guard lock(mutex_);
    closeLocked();
    // The next use will open the default file again, whatever path was open before.
    started_ = false;
    path_.clear();
}

// Does not open anything, so it is false before the first use.
bool SettingsStore::isOpen() const {
    std::lock_guard lock(mutex_);
    return db_ != nullptr;
}

void SettingsStore::finalizeStatements() {
    for (sqlite3_stmt** st : {&begin_, &commit_, &rollback_, &upsert_, &erase_}) {
        // Finalizing null does nothing, and the slots are nulled afterwards, so this may run
        // repeatedly or after only some were prepared.
        sqlite3_finalize(*st);
        *st = nullptr;
    }
}

// Changes not yet flushed are dropped, so flush comes first when they matter. Statements go before
// the connection, because sqlite3_close refuses while any is left.
void SettingsStore::closeLocked() {
    finalizeStatements();
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    values_.clear();
    changed_.clear();
    failing_ = false;
    changed();
}

bool SettingsStore::openLocked(const std::string& path) {
    closeLocked();
    started_ = true;
    path_ = path;

    std::string reason;
    // Stays Failed if the open itself fails, which leads to the memory-only ending below without
    // moving the file.
    Check check = Check::Failed;
    // NOMUTEX turns off SQLite's own locking of the connection; mutex_ takes that role, so db_
    // must not be used without it.
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) == SQLITE_OK) {
        // Another process holding the file is not damage: wait a little for it,
        // but not so long that a frame stalls.
        sqlite3_busy_timeout(db_, kBusyMs);
        check = readFile(reason);
    } else {
        // A failed open normally still yields a handle, which carries the message and has to be
        // closed. It is null only when memory ran out.
        reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
    }

    if (check == Check::Damaged) {
        // Damage can show up after some rows were loaded; none of them may leak into the fresh
        // start.
        values_.clear();
        finalizeStatements();
        // Closed before the rename, so the connection no longer holds the file being moved.
        sqlite3_close(db_);
        db_ = nullptr;
        std::string movedTo, moveError;
        if (!moveAside(movedTo, moveError)) {
            log("settings: %s is damaged (%s) and could not be moved aside (%s); values are kept in memory only",
                path.c_str(), reason.c_str(), moveError.c_str());
            return false;
        }
        log("settings: %s is damaged (%s); moved to %s, starting empty", path.c_str(), reason.c_str(),
            movedTo.c_str());
        reason.clear();
        check = Check::Failed;
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) == SQLITE_OK) {
            sqlite3_busy_timeout(db_, kBusyMs);
            // The second and last attempt. If this one is damaged too, it is not moved again.
            check = readFile(reason);
        } else {
            reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
        }
    }

    if (check == Check::Ok && prepareFile(reason)) return true;
    if (check == Check::Damaged) reason = "still damaged after moving it aside: " + reason;
    log("settings: cannot use %s: %s; values are kept in memory only", path.c_str(), reason.c_str());
    // Also reached when prepareFile fails after a good read, so rows already loaded go too.
    values_.clear();
    finalizeStatements();
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    return false;
}

// Goes from the file as a whole to its rows: header, integrity, version, table definition, then
// values. Damaged allows the caller to move the file; Failed, for instance when another process
// holds it, does not.
SettingsStore::Check SettingsStore::readFile(std::string& reason) {
    auto failure = [&](int rc) {
        reason = sqlite3_errmsg(db_);
        return isDamage(rc) ? Check::Damaged : Check::Failed;
    };

    if (std::string problem = headerProblem(path_); !problem.empty()) {
        reason = std::move(problem);
        return Check::Damaged;
    }
    {
        // The argument stops the check at the first problem. A sound file gives one row saying
        // "ok".
        Statement check(db_, "PRAGMA quick_check(1)");
        if (!check.ok()) return failure(check.rc());
        if (check.step() != SQLITE_ROW) return failure(check.rc());
        std::string result = columnText(check.get(), 0);
        if (result != "ok") {
            // Its report spans lines; the log gets one.
            std::replace(result.begin(), result.end(), '\n', ' ');
            reason = "integrity check: " + result;
            return Check::Damaged;
        }
    }

    int version = 0;
    {
        Statement st(db_, "PRAGMA user_version");
        if (!st.ok() || st.step() != SQLITE_ROW) return failure(st.rc());
        version = sqlite3_column_int(st.get(), 0);
    }
    int objects = 0;
    {
        Statement st(db_, "SELECT count(*) FROM sqlite_master");
        if (!st.ok() || st.step() != SQLITE_ROW) return failure(st.rc());
        objects = sqlite3_column_int(st.get(), 0);
    }
    // Both must be zero: another program's database often has version 0 too, but its tables make
    // it fail the version test below.
    if (version == 0 && objects == 0) return Check::Ok; // a new file
    if (version != kSchemaVersion) {
        reason = "not a settings file (schema version " + std::to_string(version) + ")";
        return Check::Damaged;
    }
    // Anything on the settings table but our own definition (a view, a table
    // without its key, a check, a trigger, an index) could make the writes
    // fail for good. Other tables are left alone: they cannot.
    {
        // tbl_name finds indexes and triggers on the table, whose own names differ. lower() is
        // needed because SQLite matches table names without regard to case.
        Statement st(db_, "SELECT type, name, sql FROM sqlite_master "
                          "WHERE lower(tbl_name) = 'settings' OR lower(name) = 'settings' ORDER BY type, name");
        if (!st.ok()) return failure(st.rc());
        std::string problem;
        bool table = false;
        while (problem.empty() && st.step() == SQLITE_ROW) {
            const std::string type = columnText(st.get(), 0);
            const std::string name = columnText(st.get(), 1);
            std::string lower = name;
            for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            const bool ours = lower == "settings";
            if (ours && type == "table" && squeezed(columnText(st.get(), 2)) == squeezed(kCreateTable)) {
                table = true;
            } else if (ours && type == "table") {
                problem = "the settings table has another definition";
            } else if (ours) {
                problem = "settings is a " + type;
            } else {
                problem = "a " + type + " \"" + name + "\" on the settings table";
            }
        }
        // When a problem ended the loop the last result is still SQLITE_ROW, so the result counts
        // only if none was found.
        if (problem.empty() && st.rc() != SQLITE_DONE) return failure(st.rc());
        if (problem.empty() && !table) problem = "no settings table";
        if (!problem.empty()) {
            reason = "not a settings file (" + problem + ")";
            return Check::Damaged;
        }
    }

    Statement rows(db_, "SELECT key, type, value FROM settings");
    if (!rows.ok()) return failure(rows.rc());
    int bad = 0;
    while (rows.step() == SQLITE_ROW) {
        Entry e;
        // A bad row costs that one setting, not the file. It stays in the table until its key is
        // written again.
        if (sqlite3_column_type(rows.get(), 0) == SQLITE_TEXT && readRow(rows.get(), e)) {
            values_[columnText(rows.get(), 0)] = std::move(e);
        } else {
            ++bad;
        }
    }
    // The loop also ends on an error, which must not pass for the end of the rows.
    if (rows.rc() != SQLITE_DONE) return failure(rows.rc());
    if (bad) log("settings: skipped %d unreadable rows in %s", bad, path_.c_str());
    return Check::Ok;
}

bool SettingsStore::prepareFile(std::string& reason) {
    // Runs on every open; for an existing table the CREATE does nothing. Its definition must match
    // kCreateTable, or readFile would reject the file next time.
    const char* setup[] = {
        "PRAGMA journal_mode=WAL",
        "PRAGMA synchronous=NORMAL",
        "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID",
        "PRAGMA user_version=1",
    };
    for (const char* sql : setup) {
        Statement st(db_, sql);
        if (!st.ok()) {
            reason = sqlite3_errmsg(db_);
            return false;
        }
        while (st.step() == SQLITE_ROW) {
        }
        if (st.rc() != SQLITE_DONE) {
            reason = sqlite3_errmsg(db_);
            return false;
        }
    }
    // Parameters 1 to 3 are key, type and value, the numbers writeChanges binds. The upsert
    // replaces both type and value, so a setting may change its type.
    struct {
        sqlite3_stmt** st;
        const char* sql;
    } statements[] = {
        {&begin_, "BEGIN"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&upsert_, "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3) "
                   "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&erase_, "DELETE FROM settings WHERE key = ?1"},
    };
    for (auto& s : statements) {
        // The persistent flag tells SQLite the statement will be kept and reused. On failure,
        // openLocked finalizes those already prepared.
        if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.st, nullptr) != SQLITE_OK) {
            reason = sqlite3_errmsg(db_);
            return false;
        }
    }
    return true;
}

bool SettingsStore::moveAside(std::string& movedTo, std::string& reason) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // "settings.db" becomes "settings.db.damaged", replacing one left from an earlier time, so at
    // most one damaged copy is kept.
    movedTo = path_ + ".damaged";
    fs::rename(path_, movedTo, ec);
    // The main file goes first: if it cannot be moved, its log is still beside it and nothing has
    // changed.
    if (ec) {
        reason = ec.message();
        return false;
    }
    // The log and index of the old file must not be replayed into the new one.
    if (fs::exists(path_ + "-wal", ec)) {
        fs::rename(path_ + "-wal", movedTo + "-wal", ec);
        // A log that cannot be moved is deleted, as leaving it is the worse outcome.
        if (ec) fs::remove(path_ + "-wal", ec);
    }
    // Removing a file that is not there is no error, and the result is not checked.
    fs::remove(path_ + "-shm", ec);
    return true;
}

} // namespace engine
