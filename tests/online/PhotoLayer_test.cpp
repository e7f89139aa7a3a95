/*
 * Checks the avatar dialog from the choice of a picture to the nickname dialog that follows it. A
 * test opens the dialog on a holder layer, taps buttons found by name, and then looks at the
 * dialog, the profile and the holder's children. Buttons count from 1 but stored faces from 0, so
 * Button_photo5 stands for face 4. Tests that look at a dialog after it has left its holder keep a
 * reference to it themselves.
 */
#include "online/PhotoLayer.h"

#include "app/ResourceTables.h"
#include "engine/input/KeypadDispatcher.h"
#include "online/NameLayer.h"
#include "tests/menus/MenusTestFixture.h"

namespace {

class PhotoLayerTest : public menustest::MenusTest {
protected:
    // On a holder, as the competition screen adds it to itself.
    PhotoLayer* open() {
        // Each call builds a new scene, so a test can open the dialog several times; holder then
        // points at the newest layer.
        engine::Scene* scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
        holder = engine::Layer::create();
        scene->addChild(holder);
        PhotoLayer* dialog = PhotoLayer::createLayer();
        EXPECT_NE(dialog, nullptr);
        holder->addChild(dialog, 2);
        frames(25);
        return dialog;
    }
    static engine::ui::Widget* button(PhotoLayer* dialog, const std::string& name) {
        return engine::ui::UiHelper::findWidgetByName(dialog->getLayout(), name);
    }

    // Not an owning pointer: the scene keeps the layer alive, so a test that detaches it must hold
    // its own reference.
    engine::Layer* holder = nullptr;
};

TEST_F(PhotoLayerTest, EachAvatarButtonChoosesItsAvatarAndMovesTheMark) {
    PhotoLayer* dialog = open();
    engine::Node* mark = dialog->getLayout()->getChildByTag(PhotoLayer::TagMark);
    ASSERT_NE(mark, nullptr);
    EXPECT_FALSE(mark->isVisible());
    // The mark starts hidden, and each tap must both show it and move it to the tapped button.
    for (int i = 1; i <= 8; ++i) {
        engine::ui::Widget* photo = button(dialog, "Button_photo" + std::to_string(i));
        ASSERT_NE(photo, nullptr) << i;
        tap(photo);
        EXPECT_EQ(dialog->getSelectedFace(), i - 1);
        EXPECT_TRUE(mark->isVisible());
        EXPECT_EQ(mark->getPosition(), photo->getPosition());
    }
    // Only OK stores the choice.
    EXPECT_EQ(profile()->getPhotoName(), 0);
}

TEST_F(PhotoLayerTest, OKStoresTheAvatarAndTheNicknameDialogShowsItAfterTheClose) {
    struct Row {
        const char* press; // nullptr: OK without choosing
        int stored;
    };
    // The middle row presses OK without a choice and expects face 0, not the face stored earlier.
    const Row rows[] = {{"Button_photo5", 4}, {nullptr, 0}, {"Button_photo8", 7}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.stored);
        // None of the rows stores 6, so a 6 left in the profile would show that OK wrote nothing.
        profile()->setPhotoName(6);
        PhotoLayer* dialog = open();
        // Keeps the dialog readable after it leaves the holder; the checks on its parent and
        // references below need that.
        engine::RefPtr<PhotoLayer> watch(dialog);
        if (r.press) tap(button(dialog, r.press));
        tap(button(dialog, "Button_OK"));
        EXPECT_EQ(profile()->getPhotoName(), r.stored);
        // The nickname dialog must still be missing after 28 frames and present after 32, which
        // pins its opening to the end of the close.
        frames(28);
        EXPECT_EQ(holder->getChildByTag(PhotoLayer::TagNameDialog), nullptr);
        frames(4);
        auto* name = dynamic_cast<NameLayer*>(holder->getChildByTag(PhotoLayer::TagNameDialog));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->getLocalZOrder(), 2);
        EXPECT_EQ(dialog->getParent(), nullptr);
        EXPECT_FALSE(dialog->holdsOwnReference());
        EXPECT_FALSE(engine::Director::instance().getKeypadDispatcher().hasListeners(dialog));
        engine::Node* photos = engine::ui::UiHelper::findWidgetByName(name, "Image_photocase");
        ASSERT_NE(photos, nullptr);
        // The stored face is the index into the image names, so this ties the picture shown to the
        // value saved.
        EXPECT_TRUE(photos->getChildByName(avatarImageNames[r.stored])->isVisible());
        // A second close opens no second nickname dialog.
        dialog->removeSelf();
        // Counted by type, since a lookup by tag returns a single child and would hide a second
        // dialog.
        int names = 0;
        for (engine::Node* child : holder->getChildren()) names += dynamic_cast<NameLayer*>(child) != nullptr;
        EXPECT_EQ(names, 1);
    }
}

TEST_F(PhotoLayerTest, ButtonsAfterOKChangeNothing) {
    PhotoLayer* dialog = open();
    tap(button(dialog, "Button_photo3"));
    tap(button(dialog, "Button_OK"));
    // This would choose face 5; the selection and the profile must both stay at 2, the face of
    // Button_photo3.
    tap(button(dialog, "Button_photo6"));
    EXPECT_EQ(dialog->getSelectedFace(), 2);
    EXPECT_EQ(profile()->getPhotoName(), 2);
}

TEST_F(PhotoLayerTest, ADialogRemovedWithItsHolderOpensNothingAndGivesItsReferenceBack) {
    PhotoLayer* dialog = open();
    engine::RefPtr<PhotoLayer> watch(dialog);
    EXPECT_TRUE(engine::Director::instance().getKeypadDispatcher().hasListeners(dialog));
    engine::Node* scene = holder->getParent();
    // Without this reference the holder could be destroyed on removal, and its children are still
    // searched below.
    engine::RefPtr<engine::Node> keepHolder(holder);
    holder->removeFromParent();
    frames(1);
    EXPECT_FALSE(dialog->holdsOwnReference());
    // The kept holder's and ours: the extra one is back.
    EXPECT_EQ(dialog->referenceCount(), 2);
    EXPECT_FALSE(engine::Director::instance().getKeypadDispatcher().hasListeners(dialog));
    // The nickname dialog could wrongly end up on either node, so both are searched.
    for (engine::Node* parent : {scene, static_cast<engine::Node*>(holder)}) {
        for (engine::Node* child : parent->getChildren()) EXPECT_EQ(dynamic_cast<NameLayer*>(child), nullptr);
    }
}

} // namespace
