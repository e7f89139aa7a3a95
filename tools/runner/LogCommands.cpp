// log: the engine's log lines since the last `log`.
#include "tools/runner/CommandTable.h"
#include "tools/runner/ScriptHost.h"

namespace runner {

void addLogCommands(CommandTable& table) {
    table.add("log", [](ScriptHost& host, const CommandLine&, Answer& out) {
        std::vector<std::string> lines = host.takeLog();
        if (lines.empty()) {
            out.push_back("ok log 0");
            return;
        }
        for (const std::string& l : lines) out.push_back("log " + l);
    });
}

} // namespace runner
