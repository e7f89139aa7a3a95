// sounds: the audio calls since the last `sounds`.
#include "engine/audio/AudioEngine.h"
#include "tools/runner/CommandTable.h"
#include "tools/runner/ScriptHost.h"

namespace runner {

// An empty log gets its own line, since execute would otherwise fill in a bare "ok". When there
// are calls, they are the whole answer, with no count in front.
void addSoundCommands(CommandTable& table) {
    table.add("sounds", [](ScriptHost&, const CommandLine&, Answer& out) {
        std::vector<std::string> calls = engine::AudioEngine::instance().takeCallLog();
        if (calls.empty()) {
            out.push_back("ok sounds 0");
            return;
        }
        out.insert(out.end(), calls.begin(), calls.end());
    });
}

} // namespace runner
