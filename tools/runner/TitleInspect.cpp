// inspect title: the title screen and its start-up pop-up chain: whether the
// chain is still to come, each dialog it has shown (in order, with its tag,
// where it went and whether it is still up) and the touch shield over the hub.
#include "app/GamedataUI.h"
#include "app/HubScene.h"
#include "menus/TitleChain.h"
#include "menus/TitleLayer.h"
#include "menus/Title_case.h"
#include "online/HTTPManager.h"
#include "tools/runner/InspectCommands.h"
#include "tools/runner/SceneSearch.h"

#include <string>

namespace runner {

namespace {

constexpr int kShieldTag = 1000;

} // namespace

bool inspectTitle(FieldWriter& out) {
    TitleLayer* title = findInRunningScene<TitleLayer>();
    const auto& shown = TitleChain::shown();
    if (!title && !TitleChain::isScheduled() && shown.empty()) return false;
    out.field("shown", title != nullptr);
    if (title) {
        out.field("tag", title->getTag());
        if (engine::Node* lock = title->matchLock()) out.field("matchLocked", lock->isVisible());
        if (auto* menu = findInRunningScene<Title_case>(title)) {
            if (engine::Node* lock = menu->rankLock()) out.field("rankLocked", lock->isVisible());
        }
    }
    out.field("online", HTTPManager::getInstance()->online);
    out.field("chainPending", TitleChain::isScheduled() && !TitleChain::hasStarted());
    out.field("chainStarted", TitleChain::hasStarted());
    out.field("firstLaunch", TitleChain::isFirstLaunch());
    HubScene* hub = GamedataUI::getInstance()->hubScene;
    out.field("shield", hub != nullptr && hub->getChildByTag(kShieldTag) != nullptr);
    out.field("firstLoginToday", GamedataUI::getInstance()->firstLoginToday);
    TitleChain::Step step = shown.empty() ? TitleChain::StepNone : shown.back().step;
    out.field("step", TitleChain::stepName(step));
    out.field("steps", static_cast<int>(shown.size()));
    for (size_t i = 0; i < shown.size(); ++i) {
        const std::string at = std::to_string(i) + ".";
        out.field(at + "step", TitleChain::stepName(shown[i].step));
        engine::Node* dialog = shown[i].dialog.get();
        out.field(at + "class", shown[i].className);
        out.field(at + "tag", shown[i].tag);
        out.field(at + "parent", shown[i].parent);
        out.field(at + "open", dialog != nullptr && dialog->getParent() != nullptr);
    }
    return true;
}

} // namespace runner
