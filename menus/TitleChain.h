#pragma once

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

class BasicLayer;

// The start-up pop-up chain of the title: once per process, the first of its
// dialogs that applies is shown, and each dialog's close shows the next one
// that applies. The steps in order: a newer version, the offline notice, the
// announcement (two pages), the daily login reward, the VIP daily panel, the
// competition reward and the gift-pack offer. Dialogs added by the chain are
// recorded for the host's inspection.
class TitleChain {
public:
    enum Step {
        StepNone = 0,
        StepNewVersion,
        StepOffline,
        StepAnnouncement1,
        StepAnnouncement2,
        StepDailyReward,
        StepVipDaily,
        StepCompetitionReward,
        StepPackOffer,
    };
    static constexpr int kDialogZ = 5;
    // Tags of the chain's dialogs. The new-version and offline notices go on
    // the title, the rest on the hub (or on the parent of the dialog that leads
    // on to them).
    static constexpr int kNoticeTag = 111;
    static constexpr int kAnnouncementTag = 1808;
    static constexpr int kAnnouncementAfterNoticeTag = 1080;
    static constexpr int kDailyRewardTag = 100;
    static constexpr int kVipDailyTag = 8800;
    static constexpr int kCompetitionRewardTag = 888;
    // Never the touch shield's 1000: taking the shield away must not take the offer with it.
    static constexpr int kPackOfferTag = 111;
    // Gift-pack offer kinds: online, offline.
    static constexpr int kPackOnline = 10;
    static constexpr int kPackOffline = 1;

    // One dialog the chain showed.
    struct Shown {
        Step step;
        int tag;
        // "title", "hub" or the class of the parent it went to.
        std::string parent;
        std::string className;
        engine::WeakRef<engine::Node> dialog;
    };

    // The chain from its start, run by the title one second after its first
    // build: notes and clears the first-game flag, shows the first step that
    // applies and takes the title's touch shield off the hub, whether or not
    // anything was shown.
    static void start(BasicLayer* title);
    // The continuations, each adding to parent (the closing dialog's parent).
    // After the new-version or offline notice: announcement page 1, daily
    // reward, VIP daily panel, competition reward, pack offer.
    static void fromAnnouncement(engine::Node* parent);
    // Page 1 of the announcement closed: page 2.
    static void toAnnouncementPage2(engine::Node* parent);
    // Page 2 closed: daily reward, VIP daily panel, competition reward, pack offer.
    static void fromDailyReward(engine::Node* parent);
    // The daily reward closed: VIP daily panel, competition reward, pack offer (always the online kind).
    static void afterDailyReward(engine::Node* parent);
    // The VIP daily panel closed: competition reward, pack offer.
    static void fromCompetitionReward(engine::Node* parent);
    // The competition reward closed: pack offer (always the online kind).
    static void afterCompetitionReward(engine::Node* parent);

    // Whether the chain will show a dialog when it starts now; the title puts
    // its touch shield up when it will.
    static bool willShow();
    // Gives the dialogs of the chain their way on: the message dialog's and
    // the competition reward's closes.
    static void registerHooks();

    // The title has scheduled the chain, and the chain has started.
    static void noteScheduled() { scheduled_ = true; }
    static bool isScheduled() { return scheduled_; }
    static bool hasStarted() { return started_; }
    // The chain found the first-game flag set: no pack offer in this process.
    static bool isFirstLaunch() { return firstLaunch_; }
    static const std::vector<Shown>& shown() { return shown_; }
    static const char* stepName(Step step);
    // A fresh process's state, for tests.
    static void reset();

private:
    // The first step of from..last that applies, shown on parent; false when none applies.
    static bool showFrom(engine::Node* parent, Step from, bool announcementAtStart, int announcementTag,
                         bool packAlwaysOnline);
    static bool show(engine::Node* parent, Step step, int tag, engine::Node* dialog);
    static bool competitionRewardApplies();

    static bool scheduled_;
    static bool started_;
    static bool firstLaunch_;
    static std::vector<Shown> shown_;
};
