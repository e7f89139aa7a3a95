// inspect topbar: the first top bar of the running scene, as it is drawn.
#include "app/GamedataUI.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Label.h"
#include "menus/TopLight.h"
#include "tools/runner/InspectCommands.h"
#include "tools/runner/SceneSearch.h"

namespace runner {

// Copies the state of the first TopLight found in the running scene into the writer, one named
// field at a time, and changes nothing on the bar. With no bar it returns false before writing a
// field.
bool inspectTopbar(FieldWriter& out) {
    TopLight* bar = findInRunningScene<TopLight>();
    if (!bar) return false;
    out.field("tag", bar->getTag());
    // A null label drops its field altogether, so a missing key means no label, while an empty
    // value means a label with no text.
    if (bar->lifeLabel()) out.field("lives", bar->lifeLabel()->getString());
    if (bar->coinLabel()) out.field("coins", bar->coinLabel()->getString());
    if (bar->diamondLabel()) out.field("diamonds", bar->diamondLabel()->getString());
    if (engine::TextLabel* clock = bar->clockLabel()) {
        out.field("clockShown", clock->isVisible());
        out.field("clock", clock->getString());
    }
    // Flag, text and opacity go out separately, so a label that is visible at opacity 0 can be
    // told from a hidden one.
    if (engine::ui::Label* spend = bar->coinSpendLabel()) {
        out.field("coinSpendShown", spend->isVisible());
        out.field("coinSpend", spend->getString());
        out.field("coinSpendOpacity", spend->getOpacity());
    }
    if (engine::ui::Label* spend = bar->diamondSpendLabel()) {
        out.field("diamondSpendShown", spend->isVisible());
        out.field("diamondSpend", spend->getString());
        out.field("diamondSpendOpacity", spend->getOpacity());
    }
    out.field("spendPending", bar->isSpendPending());
    // These two come from the GamedataUI singleton rather than the bar's labels, so they are
    // written even when the coin or diamond label is null.
    out.field("shownCoins", GamedataUI::getInstance()->shownCoins);
    out.field("shownDiamonds", GamedataUI::getInstance()->shownDiamonds);
    return true;
}

} // namespace runner
