// type: text typed into a text field, as the keyboard would deliver it.
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextField.h"
#include "tools/runner/CommandTable.h"
#include "tools/runner/ScriptHost.h"

namespace runner {

namespace {

// Tests a node before its children and returns the first match. A node with the right name but
// another class doesn't end the search; its children and the rest of the tree are still tried.
engine::ui::TextField* findField(engine::Node* node, const std::string& name) {
    if (!node) return nullptr;
    if (node->getName() == name) {
        if (auto* field = dynamic_cast<engine::ui::TextField*>(node)) return field;
    }
    for (engine::Node* child : node->getChildren()) {
        if (auto* field = findField(child, name)) return field;
    }
    return nullptr;
}

} // namespace

void addTextFieldCommands(CommandTable& table) {
    table.add("type", [](ScriptHost&, const CommandLine& cmd, Answer& out) {
        if (cmd.argCount() < 2) {
            out.push_back("error: type needs a text field name and the text");
            return;
        }
        engine::ui::TextField* field = findField(engine::Director::instance().getRunningScene(), cmd.arg(0));
        if (!field) {
            out.push_back("error: no text field named " + cmd.arg(0));
            return;
        }
        // The text is the rest of the line after the field's name, so it may hold several words:
        // `type Field_A one two` inserts "one two". Quotes aren't stripped here, unlike in set for
        // strings.
        field->insertText(cmd.tail(1));
        out.push_back("ok type " + cmd.arg(0));
    });
}

} // namespace runner
