/*
 * Decides which start-up dialog is due and adds it to a parent node. All entry points except the
 * jump to announcement page 2 go through showFrom, which tests the steps in enum order and hands
 * the first match to show. The state is static and outlives each title; start must run before the
 * continuations, because it stores the first-launch answer that the pack step reads. Profile and
 * connection are read afresh on each call, so a step's answer can change between two dialogs.
 */
#include "menus/TitleChain.h"

#include "app/BasicLayer.h"
#include "app/GamedataUI.h"
#include "app/HubScene.h"
#include "collection/PackageLayer.h"
#include "engine/core/Log.h"
#include "menus/FirstLandLayer.h"
#include "menus/MenuHooks.h"
#include "menus/NoConnectLayer.h"
#include "menus/NoticeLayer.h"
#include "online/HTTPManager.h"
#include "online/MRGetLayer.h"

bool TitleChain::scheduled_ = false;
bool TitleChain::started_ = false;
bool TitleChain::firstLaunch_ = false;
std::vector<TitleChain::Shown> TitleChain::shown_;

namespace {

bool isOnline() { return HTTPManager::getInstance()->online; }

// The competition reward the chain passes to its dialog.
constexpr int kCompetitionRewardKind = 0;

} // namespace

// A reward needs a count of at least 1 and at least one of the two texts: overplus 1 with both
// texts empty gives false.
bool TitleChain::competitionRewardApplies() {
    const GamedataUI* profile = GamedataUI::getInstance();
    return profile->overplus >= 1 && (!profile->vdesc.empty() || !profile->rdesc.empty());
}

bool TitleChain::willShow() {
    GamedataUI* profile = GamedataUI::getInstance();
    // These are showFrom's conditions for a chain begun by start, and the two must change
    // together, or the shield goes up for nothing or is missing. The first-game flag is read from
    // the profile because firstLaunch_ is not set until start runs.
    return profile->serverVersion > profile->getVersion() || profile->popNotice == 1 || !isOnline() ||
           profile->firstLoginToday || profile->vipGot >= 1 || competitionRewardApplies() || !profile->isFirstGame();
}

bool TitleChain::show(engine::Node* parent, Step step, int tag, engine::Node* dialog) {
    if (!parent) return false;
    if (!dialog) {
        engine::log("TitleChain: the %s dialog could not be created", stepName(step));
        return false;
    }
    std::string where = parent->getClassName();
    // The hub is recognised by its pointer, whatever its class name is.
    if (parent == GamedataUI::getInstance()->hubScene) where = "hub";
    else if (where == "TitleLayer") where = "title";
    // Holding the dialog weakly keeps this record from prolonging the life of a closed dialog.
    shown_.push_back(Shown{step, tag, where, dialog->getClassName(), engine::WeakRef<engine::Node>(dialog)});
    parent->addChild(dialog, kDialogZ, tag);
    return true;
}

bool TitleChain::showFrom(engine::Node* parent, Step from, bool announcementAtStart, int announcementTag,
                          bool packAlwaysOnline) {
    // Each test passes when from is not beyond its step: from StepVipDaily (6), the steps up to
    // the daily reward (5) are skipped and 6, 7 and 8 are asked. A step that applies ends the
    // search, even when its dialog could not be created.
    GamedataUI* profile = GamedataUI::getInstance();
    if (from <= StepNewVersion && profile->serverVersion > profile->getVersion()) {
        return show(parent, StepNewVersion, kNoticeTag, NoConnectLayer::createLayer(NoConnectLayer::NewVersion));
    }
    // Offline nothing after the offline notice is asked.
    if (from <= StepOffline && !isOnline()) {
        show(parent, StepOffline, kNoticeTag, NoConnectLayer::createLayer(NoConnectLayer::OfflineAtStart));
        return true;
    }
    if (from <= StepAnnouncement1) {
        // At the start only the value 1 counts, after a notice anything from 1 up: popNotice 2 is
        // passed over at the start but shows page 1 later.
        const bool applies = announcementAtStart ? profile->popNotice == 1 : profile->popNotice >= 1;
        if (applies) {
            // From the start the page follows pet 5's lock; after a notice it is always page 1.
            const int page = announcementAtStart && !profile->getPetLock(Pet5) ? 2 : 1;
            return show(parent, page == 1 ? StepAnnouncement1 : StepAnnouncement2, announcementTag,
                        NoticeLayer::createLayer(page));
        }
    }
    if (from <= StepDailyReward && profile->firstLoginToday) {
        // Cleared before showing, so a later continuation that asks this step again does not
        // repeat the reward.
        profile->firstLoginToday = false;
        return show(parent, StepDailyReward, kDailyRewardTag, FirstLandLayer::createLayer());
    }
    // Nothing here resets vipGot, so the continuation after this panel has to start at a later
    // step or the panel would come back.
    if (from <= StepVipDaily && profile->vipGot >= 1) {
        return show(parent, StepVipDaily, kVipDailyTag, NoConnectLayer::createLayer(NoConnectLayer::VipDaily));
    }
    if (from <= StepCompetitionReward && competitionRewardApplies()) {
        return show(parent, StepCompetitionReward, kCompetitionRewardTag,
                    MRGetLayer::createLayer(kCompetitionRewardKind));
    }
    if (from <= StepPackOffer && !firstLaunch_) {
        // The || binds tighter than the conditional, so packAlwaysOnline gives kind 10 even
        // offline.
        const int kind = packAlwaysOnline || isOnline() ? kPackOnline : kPackOffline;
        return show(parent, StepPackOffer, kPackOfferTag, PackageLayer::createLayer(kind));
    }
    return false;
}

void TitleChain::start(BasicLayer* title) {
    if (!title) return;
    started_ = true;
    GamedataUI* profile = GamedataUI::getInstance();
    // Copy first, then clear: once the profile's flag is false, firstLaunch_ is what holds back
    // the pack offer.
    firstLaunch_ = profile->isFirstGame();
    profile->SetIsFirstGame(false);
    HubScene* hub = profile->hubScene;
    // The two notices go on the title; when offline nothing after the offline notice is asked.
    if (profile->serverVersion > profile->getVersion() || !isOnline()) {
        showFrom(title, StepNewVersion, true, kAnnouncementTag, false);
    } else if (hub) {
        showFrom(hub, StepAnnouncement1, true, kAnnouncementTag, false);
    }
    // Off in every case: also when the values changed since the title was
    // built and nothing applies any more, the shield must not stay.
    title->SetTouchEnable(false, hub);
}

void TitleChain::fromAnnouncement(engine::Node* parent) {
    showFrom(parent, StepAnnouncement1, false, kAnnouncementAfterNoticeTag, false);
}

void TitleChain::toAnnouncementPage2(engine::Node* parent) {
    // Page 2 follows page 1 directly, without asking popNotice or the pet lock again.
    show(parent, StepAnnouncement2, kAnnouncementTag, NoticeLayer::createLayer(2));
}

void TitleChain::fromDailyReward(engine::Node* parent) {
    // This start lies past the announcement, so the announcement arguments have no effect.
    showFrom(parent, StepDailyReward, false, kAnnouncementTag, false);
}

void TitleChain::afterDailyReward(engine::Node* parent) {
    showFrom(parent, StepVipDaily, false, kAnnouncementTag, true);
}

void TitleChain::fromCompetitionReward(engine::Node* parent) {
    showFrom(parent, StepCompetitionReward, false, kAnnouncementTag, false);
}

void TitleChain::afterCompetitionReward(engine::Node* parent) {
    showFrom(parent, StepPackOffer, false, kAnnouncementTag, true);
}

void TitleChain::registerHooks() {
    // Registering again stores the same functions, so each title build may call this.
    MenuHooks::chainFromAnnouncement = &TitleChain::fromAnnouncement;
    MenuHooks::chainFromCompetitionReward = &TitleChain::fromCompetitionReward;
    MRGetLayer::nextStep = &TitleChain::afterCompetitionReward;
}

const char* TitleChain::stepName(Step step) {
    switch (step) {
    case StepNewVersion: return "newVersion";
    case StepOffline: return "offline";
    case StepAnnouncement1: return "announcement1";
    case StepAnnouncement2: return "announcement2";
    case StepDailyReward: return "dailyReward";
    case StepVipDaily: return "vipDaily";
    case StepCompetitionReward: return "competitionReward";
    case StepPackOffer: return "packOffer";
    default: return "none";
    }
}

void TitleChain::reset() {
    // Only the chain's own state is reset; the profile's flags stay as they are.
    scheduled_ = false;
    started_ = false;
    firstLaunch_ = false;
    shown_.clear();
}
