#pragma once

#include "engine/scene/Scene.h"
#include "run/RunHud.h"

#include <string>

namespace engine {
class Armature;
class Touch;
namespace ui {
class AtlasLabel;
class Button;
class LoadingBar;
class Widget;
enum class TouchEventType;
} // namespace ui
} // namespace engine

class Hero;

// The head-up display of every run: the mode badge and the run's bonus
// percentages, the distance or the level's targets, the score, the progress
// bar, the distance left, the item and chest tips, and the jump, slide, sprint
// and pause buttons. It starts and ends the competition's bonus stage.
// Registered in Global's gameUiLayer from its construction to its destruction.
class GameUiLayer : public engine::Layer, public RunHud {
public:
    // Children by tag (z-order equals the tag).
    enum ChildTag : int {
        TagBottom = 1,
        TagTop = 2,
        TagFreeFont = 3,
        TagPause = 4,
        TagPackage = 7,
        TagFreeFly = 8,
    };
    // The four buttons, told apart by the tags their layouts give them.
    enum ButtonTag : int {
        TagButtonPause = 8,
        TagButtonSprint = 9,
        TagButtonDown = 10,
        TagButtonUp = 11,
    };
    static constexpr int kQuickSprintPrice = 10;
    static constexpr int kMissionImageCount = 8;
    static constexpr int kTipImageCount = 10;
    // The widget names of the mission pictures (by MissionType) and of the item tips.
    static const char* const kMissionImages[kMissionImageCount];
    static const char* const kTipImages[kTipImageCount];

    static GameUiLayer* create();
    GameUiLayer();
    ~GameUiLayer() override;

    bool init() override;
    std::string getClassName() const override { return "GameUiLayer"; }
    // The frame time is not used.
    void update(float dt) override;

    // Builds the HUD; runs once, from the initialisation.
    void setView();
    // Displays; the update calls them.
    void setDistance(int distance);
    void setScore(int score);
    void setBar();
    void setLevelDistance();
    void messageDisappears();
    // Item tip 0..9 (8 every pick-up from type 8 up, 9 the chest).
    void uiPropsTips(int index);
    void setBoxImage() override;
    void setBoxShowImageVisible();
    void imageScaleAction(engine::Node* node, float scale);

    // Controls.
    void uiIn();
    void touchEvent(engine::Ref* sender, engine::ui::TouchEventType type);
    // The tutorial's own handler of the jump and slide buttons: a waiting
    // step goes on when its button is pressed.
    void touchTeachEvent(engine::Ref* sender, engine::ui::TouchEventType type);

    // The tutorial steps' controls, set just before the hero stops the run
    // for a step; each does nothing without the HUD's layout.
    void teachSet1() override;
    void teachSet2() override;
    void teachSet4() override;
    void teachSet5() override;
    void teachSet6() override;
    // A pet's first meeting outside the tutorial, once per pet and player:
    // the run stops with the pet's picture until the next touch anywhere.
    void teachPet(int pet) override;
    // The full-screen touch of steps 5 and 6 and of the pet meetings: every
    // touch is taken (never swallowed); a waiting step ends on it.
    virtual bool onTouchBegan(engine::Touch* touch);
    virtual void onTouchMoved(engine::Touch* touch);
    virtual void onTouchEnded(engine::Touch* touch);
    // Full-screen touches installed in this run (one by step 4, one per pet meeting).
    int getTeachTouchCount() const { return teachTouchCount; }
    // Shows the free label on the sprint button; nothing when it shows already.
    void setFreeFont();
    void removeFreeFont();
    void flyDeductDiamond();
    void hideDiamondUI();
    void newGameFreeFly();
    void touchEventFreeFly(engine::Ref* sender, engine::ui::TouchEventType type);
    void removeNewGameFreeFly();
    // The gift-pack offer opened by the sprint button closed (bought or not).
    void buySuccess(bool bought);

    void setGamePause(bool pause) override;
    void setPauseArmatrue(bool pause) override;

    virtual bool getUiRewardLevel() const { return UiRewardLevel; }
    virtual void setUiRewardLevel(bool value) { UiRewardLevel = value; }
    virtual bool getFreeFont() const { return FreeFont; }
    virtual void setFreeFont(bool value) { FreeFont = value; }
    bool getBuySuccessFlyDeductDiamond() const override { return BuySuccessFlyDeductDiamond; }
    void setBuySuccessFlyDeductDiamond(bool value) override { BuySuccessFlyDeductDiamond = value; }

    // The competition's bonus stage: entry behind a fade of the play layer,
    // the switch into it, the bar's drain, and the way out.
    void loadRewardLevel(engine::Ref* sender);
    void inRewardLevel();
    void setRewardLevelBar(float dt);
    void loadOutRewardLevel(engine::Ref* sender) override;
    void outRewardLevel();
    // The way out has begun and its switch has not run yet.
    bool isLeavingRewardLevel() const { return leavingRewardLevel; }

    // The index of the item tip picture showing, or -1.
    int getShownTip() const;
    bool isPausedByHud() const { return hudPaused; }
    engine::Armature* getSprintArmature() const { return sprintArmature; }

private:
    // The run scene's tutorial flag (false outside a run scene).
    bool isTeachLv() const;
    bool isMatch() const;
    void findWidgets();
    void jump(Hero* hero);
    void slideRelease(Hero* hero);
    void quickSprint();
    void startQuickSprint();
    void pauseNodes(bool pause);
    // Tutorial: adds one more full-screen touch; the step index resumes a
    // waiting step.
    void addTeachTouch();
    void endTeachStep(int index);
    void teachJumpBegan(Hero* hero);
    void teachSlide(Hero* hero, engine::ui::TouchEventType type);
    // Writes n ("%d") into the label only when it shows something else, so
    // that a frame that changes nothing allocates nothing.
    static void showNumber(engine::ui::AtlasLabel* label, int n);

    bool UiRewardLevel = false;
    bool FreeFont = false;
    bool BuySuccessFlyDeductDiamond = false;
    engine::Armature* sprintArmature = nullptr;

    // Looked up once when the view is built; children of the two layouts.
    engine::ui::Widget* bottomRoot = nullptr;
    engine::ui::Widget* topRoot = nullptr;
    engine::ui::Button* buttonSprint = nullptr;
    engine::ui::Button* buttonDown = nullptr;
    engine::ui::Button* buttonUp = nullptr;
    engine::ui::Button* buttonPause = nullptr;
    engine::ui::Widget* imageUp = nullptr;
    engine::ui::Widget* imageDown = nullptr;
    engine::ui::LoadingBar* progressBar = nullptr;
    engine::ui::AtlasLabel* percentLabel = nullptr;
    engine::ui::Widget* imagePercent = nullptr;
    engine::ui::Widget* imageDistanceRemind = nullptr;
    engine::ui::AtlasLabel* remindLabel = nullptr;
    engine::ui::Widget* imageSprintTS = nullptr;
    engine::ui::Widget* imageTishi = nullptr;
    engine::ui::AtlasLabel* num[7] = {};
    engine::ui::Widget* imageWancheng1 = nullptr;
    engine::ui::Widget* imageWancheng2 = nullptr;
    engine::ui::Widget* missionImages[kMissionImageCount] = {};
    engine::ui::Widget* imageHuodedaoju = nullptr;
    engine::ui::Widget* tipImages[kTipImageCount] = {};
    engine::ui::Widget* imageBaoxiang = nullptr;
    engine::ui::Widget* imageZBXtishi = nullptr;

    bool hudPaused = false;
    // Set by the first call of the way out until its switch: the ground may
    // ask again on every frame of the fade.
    bool leavingRewardLevel = false;
    int teachTouchCount = 0;
};
