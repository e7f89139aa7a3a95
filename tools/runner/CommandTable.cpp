/*
 * Splits a script line into a command name and arguments, and maps command names to their
 * handlers.
 */
#include "tools/runner/CommandTable.h"

#include <cctype>

namespace runner {

CommandLine::CommandLine(const std::string& line) : line_(line) {
    size_t i = 0;
    bool first = true;
    while (i < line_.size()) {
        while (i < line_.size() && std::isspace(static_cast<unsigned char>(line_[i]))) ++i;
        if (i >= line_.size()) break;
        size_t start = i;
        while (i < line_.size() && !std::isspace(static_cast<unsigned char>(line_[i]))) ++i;
        std::string word = line_.substr(start, i - start);
        if (first) {
            name_ = word;
            first = false;
        } else {
            args_.push_back(word);
            // Kept in step with args_, so starts_[i] is the offset of args_[i] in line_. In "set
            // name  a b " the offsets are 4, 10 and 12, and tail(1) gives "a b".
            starts_.push_back(start);
        }
    }
}

std::string CommandLine::tail(size_t i) const {
    if (i >= starts_.size()) return {};
    std::string rest = line_.substr(starts_[i]);
    while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back()))) rest.pop_back();
    return rest;
}

// A second add under the same name replaces the first handler.
void CommandTable::add(const std::string& name, CommandHandler handler) { handlers_[name] = std::move(handler); }

// Null means an unknown command; the pointer refers into the map, so the table must outlive its
// use.
const CommandHandler* CommandTable::find(const std::string& name) const {
    auto it = handlers_.find(name);
    return it == handlers_.end() ? nullptr : &it->second;
}

std::vector<std::string> CommandTable::names() const {
    std::vector<std::string> out;
    for (const auto& [name, handler] : handlers_) out.push_back(name);
    return out;
}

} // namespace runner
