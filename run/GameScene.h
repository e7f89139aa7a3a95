#pragma once

#include "engine/core/Geometry.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <string>

namespace engine {
class Armature;
class Bone;
class Ref;
enum class MovementEventType;
namespace ui {
class Widget;
enum class TouchEventType;
} // namespace ui
} // namespace engine

// The scene of one run. It reads everything about the run from Global, plays
// the intro plaque (skippable with a touch), then starts the run: loads the
// level tables and adds the play layer, the HUD and, in an adventure run, the
// target card. It also pauses, resumes and slows down the run.
// Registered in Global's gameScene from its construction to its destruction.
class GameScene : public engine::Scene {
public:
    // Child tags (z-order equals the tag, except the revive offer's 4).
    enum ChildTag : int {
        TagBackground = 0,
        TagGameLayer = 1,
        TagGameUi = 2,
        TagLevelTarget = 3,
        TagFailView = 4,
        TagTouchLayer = 5,
        TagPetDimmer = 6,
        TagPetEffect = 7,
        TagCrazyGuide = 8,
        TagCountdownDimmer = 9,
        TagCountdown = 10,
        TagTeachDimmer = 11,
        TagTeachSprite = 12,
        TagTeachArrow = 13,
        TagTeachUpHint = 14,
        TagTeachDownHint = 15,
        TagPlaque = 16,
        TagPlaqueHero = 17,
        TagPlaqueMount = 18,
        TagPlaquePet = 19,
        TagPlaqueFlyer = 20,
        TagSkipButton = 21,
        TagAfterDeath = 200,
    };

    // What the run needs from the layers above it, registered by the
    // application at launch: the HUD, the target card, and the way back to
    // the menus (through a fade of that many seconds, 0 for none).
    struct RunScreens {
        std::function<engine::Node*()> createHud;
        std::function<engine::Node*()> createTargetCard;
        std::function<void(float fade)> returnToMenus;
        // The death screens: the revive offer for carried items, the fail
        // screen of an adventure run and the competition tally.
        std::function<engine::Node*()> createReviveOffer;
        std::function<engine::Node*()> createFailScreen;
        std::function<engine::Node*()> createTally;
        // Posts the run's result score to the competition ranking.
        std::function<void()> postMatchScore;
        // The tutorial run goes straight back to the hub, without a fade.
        std::function<void()> returnToHub;
    };
    static void setRunScreens(RunScreens screens);
    static const RunScreens& getRunScreens();

    // What a death asks of run objects that join the run from below: the coin
    // and item showers, and the run's pet 5 (the first in the pets list), which
    // the rescue hides and the decision takes out of the run. Unset entries
    // are skipped; without findRescuePet no rescue happens. The scene times
    // the decision itself, so a shower only rains.
    struct DeathObjects {
        std::function<void()> coinShower;
        std::function<void()> propsShower;
        std::function<engine::Node*()> findRescuePet;
        // Takes the pet out of the pets list, its slot and the play layer.
        std::function<void(engine::Node* pet)> dropRescuePet;
    };
    static void setDeathObjects(DeathObjects objects);
    static const DeathObjects& getDeathObjects();

    // Where the run stands after a death.
    enum class DeathState { Alive, Dying, Offered };
    // Play-layer children of a death (z-order equals the tag).
    enum DeathTag : int {
        TagRescueDimmer = 16,
        TagRescueEffect = 17,
        TagRescueFlight = 18,
    };
    static constexpr float kDeathDecisionSeconds = 3.6f;
    static constexpr float kLeaveFadeSeconds = 2.5f;
    // The carried item is in its slot and the profile still holds one.
    static bool carriesUltimateSprint();
    static bool carriesLifeRelay();

    static GameScene* create();
    // The tutorial (level 0, adventure) as every screen that offers it starts
    // it; null when the scene could not be built.
    static GameScene* createTutorial();
    GameScene();
    ~GameScene() override;

    bool init() override;
    std::string getClassName() const override { return "GameScene"; }
    void onExit() override;

    virtual bool getTeachLv() const { return teachLv; }
    virtual void setTeachLv(bool value) { teachLv = value; }
    virtual int getTeachLvIndex() const { return teachLvIndex; }
    virtual void setTeachLvIndex(int value) { teachLvIndex = value; }
    // True lays the current step's overlays over the run: its picture (with
    // the pet's animation for a pet step), the button hint and its bobbing
    // arrow for steps 1 to 4, and a dimmer; each piece only once. False takes
    // them all away.
    void setTeachSprite(bool show);
    // The picture of tutorial step n (1 to 12): steps 1 to 3 their own
    // number, later steps one less, always two digits ("jiaoxue03.jpg").
    static std::string teachPictureFile(int step);
    // The pet animation's movement for steps 7 to 12, or null for other steps.
    static const char* teachPetMovement(int step);
    virtual int getIsReliveHero3() const { return isReliveHero3; }
    virtual void setIsReliveHero3(int value) { isReliveHero3 = value; }
    bool getTeachSprite() const { return teachSprite; }
    // The frenzy guide "baozouzhiyin" (tag 8): true shows it or plays it
    // again from its start, false removes it.
    void setTeachCrazyArrow(bool show);

    // Intro.
    void gamePlaqueAnimation();
    void onFrameEvent(engine::Bone* bone, const std::string& event, int originFrame, int currentFrame);
    void gamePlaqueAddHeroAndPet();
    void gamePlaqueEnd();
    void touchEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void animationEvent(engine::Armature* armature, engine::MovementEventType type, const std::string& movement);
    // Starts the run; once per scene.
    void startGame();
    // The target card hands over here: the start effects of pets 6, 8 and 9,
    // then the run is released.
    void statrGamePetEffect();

    // Pause without countdown (the scene's own, the card, the tutorial, death).
    void setGameScenePause(bool pause);
    // The player's pause; resuming counts down 3.5 s first.
    void setGamePause(bool pause);
    void pauseActionEnd();
    // The length of a quick sprint: int(sprintTime / 2 + 4) seconds of the
    // run's bonus totals.
    static int quickSprintSeconds();
    bool getGamePause() const { return gamePause; }
    // Slow motion: time scale 0.2 and the slow scroll for 0.2 s of scaled time.
    void gameReduceSpeed();
    void gameResumeSpeed();
    void replaceBackGround(int variant);

    // The hero died: the run stops, the showers start and the decision comes
    // 3.6 s later (4.4 s through pet 5's rescue). Nothing while a death is
    // already being handled.
    void gameFail();
    void startPetRelive();
    void petResistDeath(engine::Vec2 position);
    void petResistDeathAnimation();
    // The decision after a death; once per death.
    void gameFailShowView();
    // The revives; each resumes the run.
    void reliveContinueGame();
    void relayLifeGame();
    void deadFlyGame();
    // The clear; its steps run once per run.
    void gameWin();
    // Leaves the run; once per scene.
    void overScene();
    DeathState getDeathState() const { return deathState; }
    // The result score the last competition tally of this run paid coins on.
    int getTallyPaidScore() const { return tallyPaidScore; }
    void setTallyPaidScore(int score) { tallyPaidScore = score; }
    bool isLeaving() const { return leaving; }
    // Ends the run without results when its data cannot make a course: one
    // log line, then back to the menus (no rewards, nothing counted).
    void abortRun(const std::string& why);

    bool isGameStarted() const { return gameStarted; }

private:
    void removeIntro();
    // Resumes the scene's own timers and actions and the run's objects.
    void resumeRun();
    void pauseRun();
    // The background (child 0), when there is one.
    void pauseBackground(bool pause);
    void startShowers();
    void startRescue(engine::Node* pet);
    // Adds a death screen from a hook; ends the run when there is none.
    void addDeathScreen(const std::function<engine::Node*()>& create, int tag);

    bool teachLv = false;
    int teachLvIndex = 0;
    int isReliveHero3 = 0;
    bool teachSprite = false;
    bool gamePause = false;
    bool gameStarted = false;
    bool aborting = false;
    DeathState deathState = DeathState::Alive;
    int tallyPaidScore = 0;
    bool winning = false;
    bool leaving = false;
};
