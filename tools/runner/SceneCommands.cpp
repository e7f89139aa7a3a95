// scene, tree, find: what the running scene holds.
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tools/runner/CommandTable.h"
#include "tools/runner/NodeInspector.h"
#include "tools/runner/NumberFormat.h"
#include "tools/runner/ScriptHost.h"

#include <algorithm>
#include <climits>

namespace runner {

// Each command asks the director for the running scene anew, so no node is kept from one script
// line to the next. Scene and tree answer an error when there is none, before anything touches the
// null pointer.
void addSceneCommands(CommandTable& table) {
    table.add("scene", [](ScriptHost&, const CommandLine&, Answer& out) {
        engine::Scene* scene = engine::Director::instance().getRunningScene();
        if (!scene) {
            out.push_back("error: no running scene");
            return;
        }
        out.push_back("scene " + scene->getClassName());
    });

    table.add("tree", [](ScriptHost&, const CommandLine& cmd, Answer& out) {
        // -1 stands for "no depth given". A typed depth must be 0 or more, so it can't be mistaken
        // for the default, and `tree -1` is refused.
        int64_t depth = -1;
        if (cmd.argCount() > 1 || (cmd.argCount() == 1 && (!parseInteger(cmd.arg(0), depth) || depth < 0))) {
            out.push_back("error: tree takes an optional depth of 0 or more");
            return;
        }
        engine::Scene* scene = engine::Director::instance().getRunningScene();
        if (!scene) {
            out.push_back("error: no running scene");
            return;
        }
        // The depth is parsed as 64 bits but handed on as an int, so it is capped first:
        // 3000000000 becomes 2147483647 instead of turning negative. The default -1 passes through
        // unchanged.
        NodeInspector::treeLines(scene, static_cast<int>(std::min<int64_t>(depth, INT_MAX)), out);
    });

    table.add("find", [](ScriptHost&, const CommandLine& cmd, Answer& out) {
        if (cmd.argCount() != 1) {
            out.push_back("error: find needs a node name");
            return;
        }
        engine::Node* node = NodeInspector::findByName(engine::Director::instance().getRunningScene(), cmd.arg(0));
        if (!node) {
            out.push_back("error: no node named " + cmd.arg(0));
            return;
        }
        out.push_back("found " + NodeInspector::pathOf(node) + " " + NodeInspector::describe(node));
    });
}

} // namespace runner
