#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The player's key-value settings, kept in one SQLite file in the writable
// folder. Reads come from memory; a set only records the value, and flush()
// commits every change since the last flush in one transaction. Once flush()
// has returned true, a crash of the process loses none of it.
//
// Reading a key stored with another type: the number types (bool, int, float,
// double) convert into each other (a bool is 0 or 1, any non-zero number is
// true, a fraction is cut toward zero and clamped to the int range); a string
// never reads as a number nor a number as a string, so those give the default.
//
// Opens "settings.db" in the writable folder on first use, unless open() was
// called first. Safe to call from any thread. Reads on the thread that first
// used the store (the main thread) take no lock: they come from a copy only
// that thread touches, refreshed under the lock after any change.
class SettingsStore {
public:
    enum class Type { Bool, Int, Float, Double, String };
    // A stored value. The field of its type holds it; the other number fields
    // hold what their getters read. For a string they are zero, and s is empty
    // for a number.
    struct Entry {
        Type type = Type::Int;
        bool b = false;
        int i = 0;
        float f = 0;
        double d = 0;
        std::string s;
    };

    static SettingsStore& instance();
    ~SettingsStore();

    // Getters take a view: a literal key is looked up without building a string
    // (values shown every frame are read every frame).
    bool getBoolForKey(std::string_view key, bool def = false) const;
    int getIntegerForKey(std::string_view key, int def = 0) const;
    float getFloatForKey(std::string_view key, float def = 0) const;
    double getDoubleForKey(std::string_view key, double def = 0) const;
    std::string getStringForKey(std::string_view key, const std::string& def = std::string()) const;

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);
    void deleteValueForKey(const std::string& key);

    // False when the key is not stored.
    bool lookup(std::string_view key, Entry& out) const;
    size_t size() const;

    // Commits what changed since the last flush; nothing happens when nothing
    // changed. False (and one log line) when the commit failed; the changes
    // are then kept for the next flush.
    bool flush();

    // Opens the given file, creating it when missing. A damaged file (not a
    // database, malformed, a header SQLite would only read, or a schema other
    // than ours that could make writes fail) is moved aside to <path>.damaged
    // and the store starts empty in a new file. False (and one log
    // line) when no file can be used; the store then keeps values in memory only.
    bool open(const std::string& path);
    // Closes the file and forgets every value; what was not flushed is lost, as
    // in a crash. The next use opens the default file again.
    void close();
    bool isOpen() const;
    const std::string& getPath() const { return path_; }

private:
    SettingsStore() = default;
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    void ensureOpen() const;
    bool openLocked(const std::string& path);
    void closeLocked();
    enum class Check { Ok, Damaged, Failed };
    // Checks the open file and reads its values; why it failed goes to reason.
    Check readFile(std::string& reason);
    bool prepareFile(std::string& reason);
    bool moveAside(std::string& movedTo, std::string& reason);
    void finalizeStatements();
    void record(const std::string& key, Entry&& entry);
    bool writeChanges();
    // The stored entry, or null; the caller holds the lock.
    const Entry* find(std::string_view key) const;
    // The same on the owning thread, from its copy, without the lock.
    const Entry* findOnOwner(std::string_view key) const;
    // Reads through fn(const Entry*) on the fastest path this thread may take.
    template <class Fn>
    auto read(std::string_view key, Fn fn) const {
        if (std::this_thread::get_id() == owner_) return fn(findOnOwner(key));
        std::lock_guard lock(mutex_);
        return fn(find(key));
    }
    // Every change to the values, whoever makes it, so the owner's copy is refreshed.
    void changed() { version_.fetch_add(1, std::memory_order_release); }

    // Hashes std::string and std::string_view alike, for lookups by view.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    mutable std::mutex mutex_;
    bool started_ = false; // open() ran, explicitly or on first use
    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    using Values = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;
    Values values_;
    const std::thread::id owner_ = std::this_thread::get_id();
    std::atomic<uint64_t> version_{1};
    // Read and written on the owning thread only.
    mutable Values ownerValues_;
    mutable uint64_t ownerVersion_ = 0;
    std::unordered_set<std::string> changed_; // keys to write (or delete) at the next flush
    bool failing_ = false;                     // the last flush failed; logged once per streak
};

} // namespace engine
