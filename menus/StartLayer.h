#pragma once

#include "app/BasicLayer.h"
#include "app/GameTypes.h"
#include "engine/core/RefPtr.h"

#include <initializer_list>
#include <string>

namespace engine {
class Armature;
namespace ui {
class Button;
class ScrollView;
class Widget;
} // namespace ui
} // namespace engine

// The pre-run screen (hub view 1): the chosen character, mount and pets on
// their stage, the run's bonuses, the pre-run items with their buy buttons and
// the start button. Start charges the run and hands every choice to Global
// and the profile (Datatransmission), then replaces the hub by the run.
class StartLayer : public BasicLayer {
public:
    // Children of the screen.
    enum ChildTag : int {
        TagTopBar = 110,
        TagEntryStrip = 111,
        TagLayout = 222,
        TagStartAnimation = 444,
        TagBlessing = 500,
        TagGuideBubble = 100000,
        TagRecommend = 1087,
        TagOffer = 200,
        TagShopOffer = 100,
        TagMatchDialog = 8080,
        TagTeachLevel2 = 1002,
        TagTeachBought = 1003,
        TagTeachLevel3 = 1005,
        TagTeachBlessed = 1006,
    };
    // Layout tags.
    enum LayoutTag : int {
        TagStartButton = 61,
        TagListPanel = 11,
        TagListScroll = 13,
        TagStage = 171,
        TagBonusPanel = 472,
    };

    // One pre-run item: its button, price and where its row shows it.
    struct PropItem {
        const char* button;
        PropId prop;
        int price;
        bool diamonds;
        int row;
        int inner;
        int icon;
        int labelHolder;
        const char* label;
        int toast;
    };
    // In the order of the list (life relay, pet helpers, quick sprint,
    // ultimate sprint, shield).
    static const PropItem kPropItems[5];
    static const PropItem* findPropItem(PropId prop);

    // Offer kinds opened here.
    static constexpr int kOfferOnline = 10;
    static constexpr int kOfferOffline = 1;
    static constexpr int kOfferNoLife = 46;
    static constexpr int kMatchFreeOfLives = 11;
    static constexpr int kRecommendKind = 4;
    // Seconds between Start and the run scene in an adventure run.
    static constexpr float kStartDelay = 2.2f;

    // Null when the initialisation fails (the layout is missing).
    static StartLayer* createLayer();
    bool init() override;
    std::string getClassName() const override { return "StartLayer"; }
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // Builds the screen; false when the layout cannot be loaded.
    bool initf();
    void Effects(engine::ui::Widget* startImage);
    void startheart();
    void effect_Startbutton();
    void pteffect();
    // One little light's round of the start button's edge.
    void MyPathFun(engine::Node* light, float a, float b, float c);
    void AnReload();
    void TeachReload();
    void recommend();
    void UITip(int kind);

    void menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) override;
    void buttonEvent(engine::ui::Widget* sender, const std::string& name, bool flag) override;

    // Mode, character and mount into Global and the bonus total into the profile.
    void jiacheng();
    // Every input of the run, once per hand-off.
    void Datatransmission();
    // Whether the hand-off would carry the item into the run now.
    static bool carries(PropId prop);
    // The hand-off, then the run scene replaces the hub.
    void replaceTOFight();
    void pathlife();
    void ANlife();

    // The lucky blessing: a paid draw for kBlessingPrice coins.
    static constexpr int kBlessingPrice = 100;
    static constexpr int kBlessingOutcomes = 16;
    // The outcome free tutorial draw: a run on mount 2 at level 30.
    static constexpr int kFreeBlessing = 13;
    void zhufu();
    // The drawn number r (0 to 99) applied: its outcome's effect and animation.
    void zhufuDraw(int r);
    // The outcome r picks (16 pictures); the pet outcomes fall back to the
    // 20 percent score bonus once their pet is unlocked.
    static int zhufuOutcome(int r);
    void playAN_zhufuA(int k);
    void playAN_zhufu();
    void setsp_zhufu(int k);
    void setZhuFucase(int k);
    // A draw's animation runs, with the hub's shield up.
    bool isBlessingDrawn() const { return blessingDrawing; }

    // State for the host and the tests.
    float getScrollOffset() const { return scrollOffset; }
    bool isStartPending() const { return startPending; }
    engine::ui::Widget* getLayout() const;
    // The widget at a path of tags from the layout root, or null.
    engine::ui::Widget* widgetAt(std::initializer_list<int> tags) const;

private:
    void buyProp(const PropItem& item);
    void startRun();
    void openOffer(int kind, int z, int tag);
    void teachBoughtPetHelpers();
    // Character and mount of the profile into Global.
    void chooseRoleRide();
    // Three pets not yet in a slot, each into the first empty slot it may take.
    void drawPetHelpers(int* petSlot);
    static void placeTrialPet(int* petSlot, int pet);
    // The top bar's widget at a path of tags under it, or null without a top bar.
    engine::Node* topBarNode(std::initializer_list<int> tags) const;
    void silenceKeys(engine::Node* node);
    // The free draw of level 3's guide.
    void freeZhufu();
    void applyZhufu(int k);
    void startGuideText(const std::string& text);

    float scrollOffset = 0;
    float listInnerY = 0;
    bool blessingFollowsList = true;
    bool blessingDrawing = false;
    bool startPending = false;
    engine::Armature* blessing = nullptr;
    // Made whenever the guide runs, shown only on its levels.
    engine::RefPtr<engine::Node> guideBubble;
    engine::ui::ScrollView* listScroll = nullptr;
};
