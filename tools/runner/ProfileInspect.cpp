// inspect profile: the profile's navigation flags and the values the servers sent.
#include "app/GamedataUI.h"
#include "tools/runner/InspectCommands.h"

namespace runner {

// Needs no screen, run or hub, and has no path that returns false. The values are read from the
// profile as they stand, so they can be asked for at any point of a script.
bool inspectProfile(FieldWriter& out) {
    GamedataUI* p = GamedataUI::getInstance();
    out.field("firstTitleOfLaunch", p->firstTitleOfLaunch);
    out.field("matchMode", p->matchMode);
    out.field("quitFromPause", p->quitFromPause);
    out.field("showTeachFinish", p->showTeachFinish);
    // This value and the next are read through getters, the others here from the profile's fields
    // directly.
    out.field("returnformfailorwin", p->getreturnformfailorwin());
    out.field("isfail", p->getisfail());
    out.field("teachGuide", p->teachGuide);
    out.field("returnScreen", p->returnScreen);
    // Written with entry, not field, because it is a pointer; the pre-run report treats a null
    // here as no hub.
    out.entry("hubScene", p->hubScene);
    out.field("endedRunCount", p->endedRunCount);
    out.field("serverVersion", p->serverVersion);
    out.field("upLevelUrl", p->upLevelUrl);
    out.field("popNotice", p->popNotice);
    out.field("matchOpen", p->matchOpen);
    out.field("lastReplyRet", p->lastReplyRet);
    out.field("todayYear", p->todayYear);
    out.field("todayMonth", p->todayMonth);
    out.field("todayDay", p->todayDay);
    out.field("myMatchRank", p->myMatchRank);
    out.field("myLevelRank", p->myLevelRank);
    out.field("levelExceed", p->levelExceed);
    out.field("matchExceed", p->matchExceed);
    out.field("matchAdd", p->matchAdd);
    out.field("vipDaysLeft", p->vipDaysLeft);
    out.field("vipGot", p->vipGot);
    out.field("rewardNum", p->rewardNum);
    out.field("overplus", p->overplus);
    out.field("vdesc", p->vdesc);
    out.field("rdesc", p->rdesc);
    out.field("serverImage", p->serverImage);
    out.field("pictureUrl", p->pictureUrl);
    // The four texts get the names eventTexts.0 to eventTexts.3. The bound is fixed here, so it
    // must be kept in step with the array's size.
    for (int i = 0; i < 4; ++i) out.field("eventTexts." + std::to_string(i), p->eventTexts[i]);
    return true;
}

} // namespace runner
