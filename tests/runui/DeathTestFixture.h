/*
 * Gives the death tests a common start: a profile without revives, ended runs or shown offers, the
 * real run screens, and exits that count instead of loading. SetUp registers the application's
 * screens first and then replaces three of their hooks, so the order matters. The tests start a
 * run, call dieAndWait and find the opened screen through the lookup helpers, which give null
 * while it is absent.
 */
#pragma once

// A run whose deaths reach the real death screens: the application's run
// screens and gift-pack hooks, with the way back to the menus counted (and
// its fade kept) instead of building the loading scene.

#include "app/AppDelegate.h"
#include "collection/PackageHooks.h"
#include "collection/PackageLayer.h"
#include "online/HTTPManager.h"
#include "runui/AccountLayer.h"
#include "runui/AfterDeathLayer.h"
#include "runui/FailLayer.h"
#include "tests/runui/HudTestFixture.h"

#include <algorithm>
#include <iterator>

namespace deathtest {

class DeathTest : public hudtest::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        AppDelegate::registerRunScreens();
        AppDelegate::registerPackageHooks();
        // The registered set is copied, changed and set again, so the hooks not named here keep
        // the application's behaviour.
        GameScene::RunScreens screens = GameScene::getRunScreens();
        screens.returnToMenus = [this](float fade) {
            ++menusReturns;
            lastFade = fade;
            // An empty scene takes the place of the run, so the director still has a scene to run
            // for the frames that follow.
            engine::Director::instance().replaceScene(engine::Scene::create());
        };
        screens.returnToHub = [this] {
            ++hubReturns;
            engine::Director::instance().replaceScene(engine::Scene::create());
        };
        screens.postMatchScore = [this] { ++scorePosts; };
        GameScene::setRunScreens(screens);
        GameScene::setDeathObjects({});
        GamedataUI* profile = GamedataUI::getInstance();
        profile->setfuhuo(0);
        profile->endedRunCount = 0;
        profile->setisfail(false);
        // Offers depend on these marks: a level with 0 gets the first kind, and one with 1 gets
        // the other kind when online.
        std::fill(std::begin(profile->levelOfferShown), std::end(profile->levelOfferShown), 0);
        HTTPManager::getInstance()->online = true;
        Global::getInstance()->setHeroImageID(HeroImage1);
        Global::getInstance()->setResultScore(0);
    }
    void TearDown() override {
        // These are process-wide settings, so they are put back before the base class takes down
        // the rest.
        GameScene::setDeathObjects({});
        PackageHooks::set({});
        Global::getInstance()->setHeroImageID(HeroImage1);
        HudTest::TearDown();
    }

    static GameScene* scene() { return Global::getInstance()->gameScene; }
    static engine::Node* deathScreen() { return scene() ? scene()->getChildByTag(GameScene::TagFailView) : nullptr; }
    // Both death screens hang under the same tag, and the cast tells them apart: the helper for
    // the wrong mode gives null.
    static FailLayer* failScreen() { return dynamic_cast<FailLayer*>(deathScreen()); }
    static AccountLayer* tally() { return dynamic_cast<AccountLayer*>(deathScreen()); }
    static AfterDeathLayer* reviveOffer() {
        return scene() ? dynamic_cast<AfterDeathLayer*>(scene()->getChildByTag(GameScene::TagAfterDeath)) : nullptr;
    }
    static PackageLayer* offerIn(engine::Node* holder, int tag) {
        return holder ? dynamic_cast<PackageLayer*>(holder->getChildByTag(tag)) : nullptr;
    }

    // The hero dies where it stands, and the 3.6 s of the showers pass.
    static void dieAndWait() {
        scene()->gameFail();
        // 3.6 seconds are 216 frames, and the one on top lets the opened screen run its first
        // frame. Later frame counts in the tests build on that.
        frames(217);
    }

    float lastFade = -1;
    int hubReturns = 0;
    int scorePosts = 0;
};

} // namespace deathtest
