#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace runner {

class ScriptHost;

// One script line split at blanks. tail() gives back the raw rest of the line
// for commands whose last argument may hold blanks (type, set).
class CommandLine {
public:
    explicit CommandLine(const std::string& line);

    const std::string& name() const { return name_; }
    const std::vector<std::string>& args() const { return args_; }
    size_t argCount() const { return args_.size(); }
    const std::string& arg(size_t i) const { return args_.at(i); }
    // The line from argument i to its end, as written.
    std::string tail(size_t i) const;

private:
    std::string line_;
    std::string name_;
    std::vector<std::string> args_;
    std::vector<size_t> starts_;
};

// The answer lines a command prints.
using Answer = std::vector<std::string>;
using CommandHandler = std::function<void(ScriptHost& host, const CommandLine& cmd, Answer& out)>;

// Script commands by name; adding a command is one add().
class CommandTable {
public:
    void add(const std::string& name, CommandHandler handler);
    const CommandHandler* find(const std::string& name) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, CommandHandler> handlers_;
};

// The command groups, each in its own file; those over an engine module above
// the core (storage, audio, network, ui) keep that module out of the others.
void addFrameCommands(CommandTable& table);
void addInputCommands(CommandTable& table);
void addSceneCommands(CommandTable& table);
void addLogCommands(CommandTable& table);
void addSettingsCommands(CommandTable& table);
void addSoundCommands(CommandTable& table);
void addRequestCommands(CommandTable& table);
void addTextFieldCommands(CommandTable& table);
void addRunCommands(CommandTable& table);
void addInspectCommands(CommandTable& table);

} // namespace runner
