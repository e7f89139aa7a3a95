// requests: the HTTP requests sent since the last `requests`.
#include "engine/network/HttpClient.h"
#include "tools/runner/CommandTable.h"
#include "tools/runner/ScriptHost.h"

namespace runner {

void addRequestCommands(CommandTable& table) {
    table.add("requests", [](ScriptHost&, const CommandLine&, Answer& out) {
        std::vector<std::string> sent = engine::HttpClient::instance().takeSentLog();
        if (sent.empty()) {
            out.push_back("ok requests 0");
            return;
        }
        out.insert(out.end(), sent.begin(), sent.end());
    });
}

} // namespace runner
