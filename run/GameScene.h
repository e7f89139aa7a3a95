#pragma once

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
        TagTeachSprite = 12,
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
    };
    static void setRunScreens(RunScreens screens);
    static const RunScreens& getRunScreens();

    static GameScene* create();
    GameScene();
    ~GameScene() override;

    bool init() override;
    std::string getClassName() const override { return "GameScene"; }
    void onExit() override;

    virtual bool getTeachLv() const { return teachLv; }
    virtual void setTeachLv(bool value) { teachLv = value; }
    virtual int getTeachLvIndex() const { return teachLvIndex; }
    virtual void setTeachLvIndex(int value) { teachLvIndex = value; }
    // False takes the tutorial step's picture (child tag 12) away; the
    // pictures themselves come with the tutorial's prompts. The flag is kept
    // for them.
    void setTeachSprite(bool show);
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

    // The hero died: the run stops where it stands and the coins rain; the
    // rest of the death sequence comes with the end of the run.
    void gameFail();
    // The decision after a death, when the coin shower is over. The revives
    // and the death screens come with the end of the run; until then the run
    // stays paused where it died.
    void gameFailShowView();
    // Ends the run without results when its data cannot make a course: one
    // log line, then back to the menus (no rewards, nothing counted).
    void abortRun(const std::string& why);

    bool isGameStarted() const { return gameStarted; }

private:
    void removeIntro();
    // Resumes the scene's own timers and actions and the run's objects.
    void resumeRun();
    void pauseRun();

    bool teachLv = false;
    int teachLvIndex = 0;
    int isReliveHero3 = 0;
    bool teachSprite = false;
    bool gamePause = false;
    bool gameStarted = false;
    bool aborting = false;
};
