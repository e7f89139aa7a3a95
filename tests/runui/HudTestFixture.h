#pragma once

// A run with its HUD, driven through the touch dispatcher: widgets are
// touched at their centres, as the host's tap, hold and release do.

#include "engine/scene/Director.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/UiHelper.h"
#include "hero/Hero.h"
#include "hero/HeroBuff.h"
#include "tests/run/RunTestFixture.h"

#include <string>

namespace hudtest {

class HudTest : public runtest::RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        Global::getInstance()->setHeroMountsID(MountNone);
        Global::getInstance()->setMountsLevel(1);
    }
    void TearDown() override {
        Global::getInstance()->setHeroMountsID(MountNone);
        Global::getInstance()->setMountsLevel(1);
        RunTest::TearDown();
    }

    // A run after another goes through a scene of its own first, as the
    // game's loading scene does: the old run's animations are let go before
    // the new run takes them up.
    static GameScene* freshRun(int level, GameMode mode) {
        if (Global::getInstance()->gameScene) {
            engine::Director::instance().replaceScene(engine::Scene::create());
            frames(1);
        }
        return startRun(level, mode);
    }

    static GameUiLayer* hud() { return Global::getInstance()->gameUiLayer; }
    static Hero* hero() { return Global::getInstance()->hero; }

    // The top-most widget of the running scene with that name, searched from the HUD down.
    static engine::ui::Widget* widget(const std::string& name, engine::Node* root = nullptr) {
        if (!root) root = engine::Director::instance().getRunningScene();
        return engine::ui::UiHelper::findWidgetByName(root, name);
    }

    static engine::Vec2 centreOf(engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }

    static void hold(const std::string& name) { touch(engine::TouchPhase::Began, centreOf(widget(name))); }
    static void release(const std::string& name) { touch(engine::TouchPhase::Ended, centreOf(widget(name))); }
    static void tapWidget(const std::string& name) {
        engine::ui::Widget* w = widget(name);
        ASSERT_NE(w, nullptr) << name;
        tap(centreOf(w));
    }

    static std::string text(const std::string& name) {
        auto* label = dynamic_cast<engine::ui::AtlasLabel*>(widget(name, hud()));
        return label ? label->getString() : "<none>";
    }
    static bool shows(const std::string& name) {
        engine::ui::Widget* w = widget(name, hud());
        return w && w->isVisible();
    }

    // The seconds of the hero's sprint, or -1 when none runs.
    static int sprintSeconds() {
        Hero* h = hero();
        if (!h || !h->getHeroIsBuff(BuffSprint)) return -1;
        return h->getHeroBuff(BuffSprint)->getBuffSeconds();
    }

    // A competition run: it starts at once, with its hero.
    static GameScene* matchRun() { return freshRun(2, Match); }
    // An adventure run released from its card.
    static GameScene* adventureRun(int level = 1) {
        GameScene* scene = freshRun(level, Adventure);
        dismissCard();
        return scene;
    }
};

} // namespace hudtest
