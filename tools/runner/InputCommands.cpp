// tap, hold, release, touch, key: input injected the way the platform would deliver it.
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tools/runner/CommandTable.h"
#include "tools/runner/NodeInspector.h"
#include "tools/runner/NumberFormat.h"
#include "tools/runner/ScriptHost.h"

#include <map>

namespace runner {

namespace {

// Built by appending: GCC 12 warns falsely (-Wrestrict) on a chain of operator+ here.
std::string point(engine::Vec2 p) {
    // Formats both coordinates the way the tree lines do, so an answer can be compared with a
    // printed position: x 400 and y 240 give (400,240).
    std::string s = "(";
    s += formatNumber(p.x);
    s += ',';
    s += formatNumber(p.y);
    s += ')';
    return s;
}

} // namespace

// Each handler checks its arguments first and, on a mistake, adds one error line and sends nothing
// to the engine. The ok line is added after the dispatch has returned, so the game's handlers have
// already run by then.
void addInputCommands(CommandTable& table) {
    table.add("tap", [](ScriptHost&, const CommandLine& cmd, Answer& out) {
        if (cmd.argCount() != 1) {
            out.push_back("error: tap needs a node name");
            return;
        }
        engine::Director& director = engine::Director::instance();
        // When several nodes share the name, the one drawn last among those visible with all their
        // ancestors is taken.
        engine::Node* node = NodeInspector::topMostVisible(director.getRunningScene(), cmd.arg(0));
        if (!node) {
            out.push_back("error: no visible node named " + cmd.arg(0));
            return;
        }
        // The point is worked out once, before the dispatch, so the touch ends where it began even
        // if the first phase moves the widget. The dispatcher gets only this point and not the
        // node, so something lying over the centre may take the touch instead. The node isn't read
        // again afterwards, since the game code run by the dispatch could remove it.
        engine::Vec2 at = NodeInspector::worldCentre(node);
        director.getTouchDispatcher().dispatch(engine::TouchPhase::Began, at);
        director.getTouchDispatcher().dispatch(engine::TouchPhase::Ended, at);
        out.push_back("ok tap " + cmd.arg(0) + " at " + point(at));
    });

    // A touch that stays down on a widget (the slide button is held, not
    // tapped), and its end at the same widget's centre.
    auto phaseAt = [](engine::TouchPhase phase, const char* verb) {
        // The phase and verb are captured by value because the returned handler outlives this
        // call. The verb pointer stays valid since the callers pass string literals.
        return [phase, verb](ScriptHost&, const CommandLine& cmd, Answer& out) {
            if (cmd.argCount() != 1) {
                out.push_back(std::string("error: ") + verb + " needs a node name");
                return;
            }
            engine::Director& director = engine::Director::instance();
            // Hold and release each look the node up anew, and nothing is remembered between them.
            // A widget that moved in the meantime gets its release at the new centre; one that was
            // hidden gives an error, and no end of touch is sent.
            engine::Node* node = NodeInspector::topMostVisible(director.getRunningScene(), cmd.arg(0));
            if (!node) {
                out.push_back("error: no visible node named " + cmd.arg(0));
                return;
            }
            engine::Vec2 at = NodeInspector::worldCentre(node);
            director.getTouchDispatcher().dispatch(phase, at);
            out.push_back(std::string("ok ") + verb + " " + cmd.arg(0) + " at " + point(at));
        };
    };
    table.add("hold", phaseAt(engine::TouchPhase::Began, "hold"));
    table.add("release", phaseAt(engine::TouchPhase::Ended, "release"));

    table.add("touch", [](ScriptHost&, const CommandLine& cmd, Answer& out) {
        static const std::map<std::string, engine::TouchPhase> phases = {
            {"began", engine::TouchPhase::Began},
            {"moved", engine::TouchPhase::Moved},
            {"ended", engine::TouchPhase::Ended},
            {"cancelled", engine::TouchPhase::Cancelled},
        };
        double x = 0;
        double y = 0;
        // A wrong argument count is turned into the same end iterator as an unknown phase. The
        // test below checks that first, so the coordinates are read only when all three arguments
        // exist: "touch began 400" has two and goes straight to the error.
        auto phase = cmd.argCount() == 3 ? phases.find(cmd.arg(0)) : phases.end();
        if (phase == phases.end() || !parseDouble(cmd.arg(1), x) || !parseDouble(cmd.arg(2), y)) {
            out.push_back("error: touch needs began|moved|ended|cancelled X Y");
            return;
        }
        engine::Vec2 at{static_cast<float>(x), static_cast<float>(y)};
        // The coordinates are passed on as given, with no node lookup and no range check. A drag
        // is made of several commands: began, then any number of moved, then ended.
        engine::Director::instance().getTouchDispatcher().dispatch(phase->second, at);
        out.push_back("ok touch " + phase->first + " " + point(at));
    });

    table.add("key", [](ScriptHost&, const CommandLine& cmd, Answer& out) {
        static const std::map<std::string, engine::KeyCode> keys = {
            {"back", engine::KeyCode::Back},
            {"menu", engine::KeyCode::Menu},
        };
        // As with touch, a wrong count and an unknown name share one failure path, and the
        // argument is read only when there is exactly one.
        auto key = cmd.argCount() == 1 ? keys.find(cmd.arg(0)) : keys.end();
        if (key == keys.end()) {
            out.push_back("error: key needs back or menu");
            return;
        }
        engine::Director::instance().getKeypadDispatcher().tap(key->second);
        out.push_back("ok key " + key->first);
    });
}

} // namespace runner
