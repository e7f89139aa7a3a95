// run LEVEL [adventure|match]: starts a run the way the pre-run screen does.
#include "app/Global.h"
#include "engine/scene/Director.h"
#include "run/GameScene.h"
#include "tools/runner/CommandTable.h"
#include "tools/runner/NumberFormat.h"
#include "tools/runner/ScriptHost.h"

#include <algorithm>
#include <climits>

namespace runner {

void addRunCommands(CommandTable& table) {
    table.add("run", [](ScriptHost&, const CommandLine& cmd, Answer& out) {
        int64_t level = 0;
        const std::string mode = cmd.argCount() == 2 ? cmd.arg(1) : "adventure";
        if (cmd.argCount() < 1 || cmd.argCount() > 2 || !parseInteger(cmd.arg(0), level) || level < 0 ||
            level > INT_MAX || (mode != "adventure" && mode != "match")) {
            out.push_back("error: run needs LEVEL [adventure|match]");
            return;
        }
        // The pre-run screen's hand-off: level, mode, and nothing carried.
        Global* global = Global::getInstance();
        global->setLevelId(static_cast<int>(level));
        global->setGameMode(mode == "match" ? Match : Adventure);
        std::fill(std::begin(global->propSlot), std::end(global->propSlot), -1);
        std::fill(std::begin(global->petSlot), std::end(global->petSlot), -1);
        engine::Director& director = engine::Director::instance();
        director.purgeCachedData();
        GameScene* scene = GameScene::create();
        if (!scene) {
            out.push_back("error: the run scene could not be created");
            return;
        }
        director.replaceScene(scene);
        out.push_back("ok run " + std::to_string(level) + " " + mode);
    });
}

} // namespace runner
