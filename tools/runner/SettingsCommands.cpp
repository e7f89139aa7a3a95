// get, set: the key-value settings store.
#include "engine/storage/SettingsStore.h"
#include "tools/runner/CommandTable.h"
#include "tools/runner/NumberFormat.h"
#include "tools/runner/ScriptHost.h"

#include <climits>

namespace runner {

namespace {

// The type name comes first so that a script can tell values apart that would otherwise read
// alike, such as the int 1 and the string "1".
std::string entryText(const engine::SettingsStore::Entry& e) {
    using Type = engine::SettingsStore::Type;
    switch (e.type) {
    case Type::Bool: return std::string("bool ") + (e.b ? "true" : "false");
    case Type::Int: return "int " + std::to_string(e.i);
    case Type::Float: return "float " + formatNumber(e.f);
    case Type::Double: return "double " + formatNumber(e.d);
    case Type::String: return "string " + quoteText(e.s);
    }
    // Reached only when the entry's type is none of the five above.
    return "missing";
}

// Only these four spellings are taken, in lower case: "True" or "yes" returns false and leaves out
// as it was.
bool parseBool(const std::string& text, bool& out) {
    if (text == "true" || text == "1") {
        out = true;
    } else if (text == "false" || text == "0") {
        out = false;
    } else {
        return false;
    }
    return true;
}

// A value may be written in quotes, so that it can start or end with blanks.
std::string unquote(const std::string& text) {
    // The size test keeps a lone quote mark from counting as both ends. Just the outer pair is
    // removed, so `" a "` gives a with its blanks, and quotes or backslashes inside stay as typed.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
    return text;
}

} // namespace

void addSettingsCommands(CommandTable& table) {
    table.add("get", [](ScriptHost&, const CommandLine& cmd, Answer& out) {
        if (cmd.argCount() != 1) {
            out.push_back("error: get needs a key");
            return;
        }
        engine::SettingsStore::Entry entry;
        if (!engine::SettingsStore::instance().lookup(cmd.arg(0), entry)) {
            // An absent key is a normal answer without the "error:" prefix, so it doesn't add to
            // the host's error count.
            out.push_back(cmd.arg(0) + " missing");
            return;
        }
        out.push_back(cmd.arg(0) + " " + entryText(entry));
    });

    table.add("set", [](ScriptHost&, const CommandLine& cmd, Answer& out) {
        // Float and double entries can be read with get, but set has no branch for them and
        // refuses those types.
        if (cmd.argCount() < 3) {
            out.push_back("error: set needs KEY int|bool|string VALUE");
            return;
        }
        engine::SettingsStore& store = engine::SettingsStore::instance();
        const std::string& key = cmd.arg(0);
        const std::string& type = cmd.arg(1);
        if (type == "string") {
            // String is handled before the exact argument count is checked, because its value is
            // the rest of the line and may hold several words. The other types must have exactly
            // three arguments.
            store.setStringForKey(key, unquote(cmd.tail(2)));
        } else if (cmd.argCount() != 3) {
            out.push_back("error: set " + type + " takes one value");
            return;
        } else if (type == "int") {
            int64_t v = 0;
            // The value is parsed as 64 bits and then held to the int range, so 2147483648 is
            // refused rather than wrapped to a negative number by the cast.
            if (!parseInteger(cmd.arg(2), v) || v < INT_MIN || v > INT_MAX) {
                out.push_back("error: not an int: " + cmd.arg(2));
                return;
            }
            store.setIntegerForKey(key, static_cast<int>(v));
        } else if (type == "bool") {
            bool v = false;
            if (!parseBool(cmd.arg(2), v)) {
                out.push_back("error: not a bool: " + cmd.arg(2));
                return;
            }
            store.setBoolForKey(key, v);
        } else {
            out.push_back("error: set type must be int, bool or string, not " + type);
            return;
        }
        // "ok" is answered only after the flush succeeds. On failure the setter has already been
        // called, so the error speaks of the write, not of a refused value.
        if (!store.flush()) {
            out.push_back("error: the settings store could not be written");
            return;
        }
        out.push_back("ok");
    });
}

} // namespace runner
