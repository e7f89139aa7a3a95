// run LEVEL [adventure|match]: starts a run the way the menus do: the level
// map's choice of level and mode, then the pre-run screen's hand-off.
#include "app/GamedataUI.h"
#include "app/Global.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Director.h"
#include "menus/StartLayer.h"
#include "run/GameScene.h"
#include "tools/runner/CommandTable.h"
#include "tools/runner/NumberFormat.h"
#include "tools/runner/ScriptHost.h"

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
        // What the level map and the competition screen leave behind.
        Global::getInstance()->setLevelId(static_cast<int>(level));
        GamedataUI::getInstance()->matchMode = mode == "match";
        // A player reaches these screens through the title: the run's way back
        // then leads to its results, not to the title's start-up chain.
        GamedataUI::getInstance()->firstTitleOfLaunch = false;
        // The screen's hand-off needs none of its widgets: the mode and the
        // bonuses as its building sets them, then the hand-off itself. No life
        // is charged; that is the Start button's.
        engine::RefPtr<StartLayer> screen(new StartLayer());
        screen->autorelease();
        screen->jiacheng();
        screen->replaceTOFight();
        if (!dynamic_cast<GameScene*>(engine::Director::instance().getRunningScene())) {
            out.push_back("error: the run scene could not be created");
            return;
        }
        out.push_back("ok run " + std::to_string(level) + " " + mode);
    });
}

} // namespace runner
