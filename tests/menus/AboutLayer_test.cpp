// The about dialog over the title, as the side menu opens it.
#include "menus/AboutLayer.h"

#include "app/AppDelegate.h"
#include "app/HubScene.h"
#include "engine/render/ColorLayer.h"
#include "menus/TitleLayer.h"
#include "tests/menus/MenusTestFixture.h"

namespace {

class AboutLayerTest : public menustest::MenusTest {
protected:
    // The menu hooks are registered before the hub runs, and the title gets 30 frames before its
    // about button is tapped. The dialog is then looked up under tag 101 on the title itself. A
    // missing title or dialog gives null, so callers assert the result before using it.
    AboutLayer* openFromTitle() {
        AppDelegate::registerMenuHooks();
        hub_ = runHub(true);
        hub_->ShowView(ViewTitle);
        frames(30);
        title_ = dynamic_cast<TitleLayer*>(hub_->getChildByTag(ViewTitle));
        EXPECT_NE(title_, nullptr);
        tap("Button_about");
        auto* about = title_ ? dynamic_cast<AboutLayer*>(title_->getChildByTag(101)) : nullptr;
        EXPECT_NE(about, nullptr);
        return about;
    }

    // Plain pointers refilled by openFromTitle(); they keep neither the hub nor the title alive.
    StartSceneNEW* hub_ = nullptr;
    TitleLayer* title_ = nullptr;
};

TEST_F(AboutLayerTest, ItDropsInOverItsShadeAndOkSlidesItAwayWithoutScalingTheButton) {
    AboutLayer* about = openFromTitle();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->getLocalZOrder(), 2);
    auto* shade = dynamic_cast<engine::ColorLayer*>(about->getChildByTag(AboutLayer::kShadeTag));
    ASSERT_NE(shade, nullptr);
    EXPECT_EQ(shade->getOpacity(), 150);
    const engine::Size window = engine::Director::instance().getVisibleSize();
    EXPECT_FLOAT_EQ(about->getLayout()->getPositionY(), 800);
    frames(12);
    EXPECT_FLOAT_EQ(about->getLayout()->getPositionX(), window.width / 2);
    EXPECT_FLOAT_EQ(about->getLayout()->getPositionY(), window.height / 2);

    // Watches the dialog without owning it, so it can expire once the slide is over.
    engine::WeakRef<AboutLayer> weak(about);
    engine::Node* ok = visibleNamed(about, "Button_OK");
    ASSERT_NE(ok, nullptr);
    touch(engine::TouchPhase::Began, centreOf(ok));
    EXPECT_FLOAT_EQ(ok->getScaleX(), 1.0f);
    // Drops what was played so far, so the list read after the release holds the click alone.
    sounds();
    touch(engine::TouchPhase::Ended, centreOf(ok));
    EXPECT_EQ(sounds(), std::vector<std::string>{"sound playEffect ui_clickbutton.mp3 loop=0 pitch=1 pan=0 gain=1"});
    // This tap meets a dialog already on its way out and must not restart the slide: 12 frames
    // later the layout is 800 above the centre, and 8 frames after that the dialog is gone.
    tap("Button_OK");
    frames(12);
    EXPECT_FLOAT_EQ(about->getLayout()->getPositionY(), window.height / 2 + 800);
    frames(8);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(title_->getChildByTag(101), nullptr);
}

TEST_F(AboutLayerTest, TheDialogGivesItsReferenceBackByTagAndWithItsParent) {
    for (bool byTag : {true, false}) {
        SCOPED_TRACE(byTag);
        // The second way of removal needs a new hub and title, as the first has already taken the
        // dialog away.
        engine::Director::instance().reset();
        AboutLayer* about = openFromTitle();
        ASSERT_NE(about, nullptr);
        engine::WeakRef<AboutLayer> weak(about);
        if (byTag) title_->removeChildByTag(101, true);
        else hub_->removeChildByTag(ViewTitle, true);
        frames(2);
        EXPECT_TRUE(weak.expired());
    }
}

} // namespace
