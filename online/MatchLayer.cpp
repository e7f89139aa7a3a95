/*
 * Puts the competition screen together from a layout file and the board values kept in the
 * GamedataUI singleton, and leads on from it. init adds the top bar and calls initf, which loads
 * the layout, starts the decorations, plans the avatar dialog for a first visit and fills the six
 * rows. The layout has to come first, because the later steps find their nodes through layoutRoot.
 * On a first visit a touch shield lies on the hub from initf until ToPhotoLayer, or onExit if the
 * player leaves sooner. The start button goes through buttonEvent and a closing animation to
 * nextScene, which swaps the views at the hub.
 */
#include "online/MatchLayer.h"

#include "app/CommonUseAction.h"
#include "app/GameSound.h"
#include "app/GameTypes.h"
#include "app/GamedataUI.h"
#include "app/HubScene.h"
#include "app/ResourceTables.h"
#include "engine/action/Blink.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/FadeIn.h"
#include "engine/action/FadeOut.h"
#include "engine/action/FadeTo.h"
#include "engine/action/MoveBy.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/RotateBy.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/action/TintTo.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLabel.h"
#include "engine/resource/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiHelper.h"
#include "online/OnlineHooks.h"

#include <string>

using engine::ui::UiHelper;

namespace {

// Row r shows board slot r, so this screen reads slots 0 to 5; RankingLayer keeps its level board
// in the six after them.
constexpr int kCompetitionSlot0 = 0;
// The row whose own-row frame the layout shows.
constexpr int kFrameRow = 4;
// The hub's touch shield (BasicLayer::SetTouchEvent).
constexpr int kShieldTag = 1000;

// The cast gives null for a missing widget as well as for one of another type, so a layout without
// this label just shows no value.
void setAtlas(engine::Node* row, const char* name, int value) {
    if (auto* label = dynamic_cast<engine::ui::AtlasLabel*>(UiHelper::findWidgetByName(row, name))) {
        label->setString(std::to_string(value));
    }
}

void setRowName(engine::Node* row, const std::string& text) {
    if (auto* label = dynamic_cast<engine::ui::Label*>(UiHelper::findWidgetByName(row, "Label_name"))) {
        label->setString(text);
    }
}

// Turns one picture on and none off, so a second call for the same row with another face would
// leave both visible.
void showAvatar(engine::Node* row, int face) {
    // A face outside the table is the server's: no avatar for it.
    if (face < 0 || face >= AvatarImageNum) return;
    engine::Node* holder = UiHelper::findWidgetByName(row, "Image_photo");
    if (!holder) return;
    if (engine::Node* picture = UiHelper::findWidgetByName(holder, avatarImageNames[face])) picture->setVisible(true);
}

// Takes a null row, which lets SetRank hand over the result of getRow unchecked.
void showFrame(engine::Node* row, bool visible) {
    if (!row) return;
    if (engine::Node* frame = UiHelper::findWidgetByName(row, "Image_owncase")) frame->setVisible(visible);
}

} // namespace

MatchLayer* MatchLayer::createLayer() { return BasicLayer::createLayer<MatchLayer>(); }

// The bar is added before the layout but at z 2 against the layout's 1, so it lies on top. A null
// from the hook costs the bar and nothing else.
bool MatchLayer::init() {
    if (!BasicLayer::init()) return false;
    if (engine::Node* bar = OnlineHooks::topLight("MatchLayer")) addChild(bar, 2, TagTopLight);
    return initf();
}

bool MatchLayer::initf() {
    GamedataUI* profile = GamedataUI::getInstance();
    HubScene* hub = profile->hubScene;
    const bool firstVisit = profile->getChangeNameNum() == 0;
    // The shield goes on now because the avatar dialog comes 0.8 seconds later, through Reload.
    if (firstVisit && hub) SetTouchEvent(hub);

    engine::ui::Widget* root = BasicLayer::initf("MatchLayerUI_1.json");
    if (!root) {
        // A failed screen gets neither to ToPhotoLayer nor to onExit, so the shield has to come
        // off here or it would stay on the hub.
        if (firstVisit && hub) SetTouchEnable(false, hub);
        return false;
    }
    addEventForChildren(root, "Button_");
    // Moving the anchor to the middle would shift the layout by half its size, so that half is
    // added to the position. The last term centres the layout on a screen taller than 480: a
    // visible height of 560 adds (560 - 480) / 2 = 40.
    const engine::Vec2 p = root->getPosition();
    const engine::Size s = root->getContentSize();
    const float height = engine::Director::instance().getVisibleSize().height;
    root->setAnchorPoint({0.5f, 0.5f});
    root->setPosition(p.x + s.width / 2, p.y + s.height / 2 + (height - 480) / 2);
    root->setTouchEnabled(false);
    addChild(root, 1, TagLayout);

    Start_effect();
    scheduleUpdate();
    Reload();
    SetRank();

    // The offer gets z 5 to lie above the layout at 1 and the top bar and avatar dialog at 2. Both
    // conditions must hold: a recorded fail and a time above zero for level 3.
    if (profile->getisfail() && profile->getLevelTime(3) > 0) {
        if (engine::Node* offer = OnlineHooks::recommend(RecommendKind, "MatchLayer")) {
            addChild(offer, 5, TagRecommend);
        }
    }
    return true;
}

// Finds the row by tag inside the rank panel: row 4 is tag 10 + 4 = 14. The result is null for a
// row outside 0 to 5, without a layout or without the panel, so callers have to check it.
engine::Node* MatchLayer::getRow(int row) const {
    if (row < 0 || row >= RowCount || !layoutRoot) return nullptr;
    engine::Node* panel = layoutRoot->getChildByTag(TagRankPanel);
    return panel ? panel->getChildByTag(TagRow0 + row) : nullptr;
}

// Each picture is attached only if it could be created, so a missing file costs its own effect and
// no other. Run it once per layout: a second run would stack another set of sprites with their
// endless actions on the first.
void MatchLayer::Start_effect() {
    GamedataUI* profile = GamedataUI::getInstance();
    profile->SetIsFirstGame(false);
    engine::Node* panel = layoutRoot->getChildByTag(TagEventPanel);
    if (panel) {
        // The last downloaded competition picture, when there is one.
        const std::string picture = engine::FileUtils::instance().getWritablePath() + "rpresent01.png";
        if (engine::FileUtils::instance().isFileExist(picture)) {
            if (engine::Sprite* sprite = engine::Sprite::create(picture)) {
                sprite->setPosition(300, 400);
                panel->addChild(sprite);
            }
        }
        if (engine::TextLabel* title = engine::TextLabel::create(profile->eventTexts[0], "", 40)) {
            title->setPosition(300, 200);
            title->setHorizontalAlignment(engine::TextAlignment::Left);
            title->setColor({255, 0, 0});
            panel->addChild(title);
        }
    }

    engine::Node* start = layoutRoot->getChildByTag(TagStartNode);
    if (!start) return;
    const float w = start->getContentSize().width;
    const float h = start->getContentSize().height;

    if (engine::Sprite* white = engine::Sprite::create("White_bg.png")) {
        white->setScale(1);
        white->setAnchorPoint({0, 0});
        white->setPosition(15, 7);
        white->setVisible(false);
        white->setOpacity(100);
        start->addChild(white);
        // One round takes 0.02 + 0.2 + 3.25 = 3.47 seconds, nearly all of it waiting.
        white->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::DelayTime::create(0.02f), engine::Blink::create(0.2f, 1), engine::DelayTime::create(3.25f))));
    }
    if (engine::Sprite* high = engine::Sprite::create("HighLight.png")) {
        high->setScale(1.1f);
        high->setPosition(w / 2 - 3, h / 2 - 13);
        start->addChild(high);
        // The spawn lasts as long as its longer part, the 0.8 second fade. The ScaleTo of zero
        // length then puts the size back to 1.1 while the sprite is faded out; without it the next
        // round would start already grown to 1.15 by 1.25.
        high->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::FadeIn::create(0.01f),
            engine::Spawn::create(engine::ScaleTo::create(0.65f, 1.15f, 1.25f), engine::FadeOut::create(0.8f)),
            engine::ScaleTo::create(0, 1.1f), engine::DelayTime::create(2.8f))));
    }
    if (engine::Sprite* big = engine::Sprite::create("BigLight.png")) {
        big->setOpacity(0);
        big->setScaleX(-1);
        big->setScaleY(0.8f);
        big->setAnchorPoint({0, 0});
        big->setPosition(152, 15);
        start->addChild(big);
        // The sweep goes 270 to the right, from x 152 to 422. The way back is a MoveTo with the
        // starting point itself, so small errors cannot add up over the rounds. Opacity is raised
        // to 200 for the sweep and dropped to 0 for the pause.
        big->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::FadeTo::create(0.01f, 200), engine::MoveBy::create(0.3f, {270, 0}),
            engine::MoveTo::create(0.35f, {152, 15}), engine::FadeTo::create(0.01f, 0),
            engine::DelayTime::create(2.8f))));
    }
    if (engine::Sprite* star = engine::Sprite::create("Star_startbutton.png")) {
        star->setAnchorPoint({0.5f, 0.5f});
        star->setPosition(420, h - 32);
        star->setOpacity(150);
        star->setScale(0.2f);
        start->addChild(star);
        // The sequence inside lasts 0.01 + 0.5 + 0.3 + 2.4 = 3.21 seconds and sets the length of a
        // round. The turn is over after 0.8 seconds, about when the star has faded out.
        star->runAction(engine::RepeatForever::create(engine::Spawn::create(
            engine::RotateBy::create(0.8f, 130),
            engine::Sequence::create(engine::FadeTo::create(0.01f, 150), engine::ScaleTo::create(0.5f, 0.5f),
                                     engine::FadeOut::create(0.3f), engine::DelayTime::create(2.4f)))));
    }
    // The second light gets the first one's distances with the signs turned, so it runs the same
    // way round but half a lap apart. For a start node of 470 by 140 the first has rise 62 and run
    // 400, the second -62 and -400.
    const struct {
        engine::Vec2 at;
        float step, rise, run;
    } lights[2] = {{{20, 10}, 25, h - 78, w - 70}, {{425, 125}, -25, 78 - h, 70 - w}};
    for (const auto& l : lights) {
        engine::Sprite* light = engine::Sprite::create("LittleLight.png");
        if (!light) continue;
        light->setScaleX(0.45f);
        light->setScaleY(0.3f);
        light->setPosition(l.at);
        start->addChild(light);
        MyPathFun(light, l.step, l.rise, l.run);
    }
}

// Each leg has a counterpart with the opposite sign and the turns add up to 360 degrees, so a
// round of 3.78 seconds ends where it began and the endless repeat does not drift. With step 25,
// rise 62 and run 400 from (20, 10) the light passes (20, 72), (45, 97), (445, 97), (445, 35) and
// (420, 10), then returns. Change a leg together with its counterpart.
void MatchLayer::MyPathFun(engine::Node* light, float step, float rise, float run) {
    const engine::Color3B warm{255, 255, 180};
    const engine::Color3B plain{255, 255, 255};
    light->runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::RotateBy::create(0.01f, 90), engine::MoveBy::create(0.45f, {0, rise}),
        engine::RotateBy::create(0.01f, 45), engine::TintTo::create(0.01f, warm),
        engine::MoveBy::create(0.1f, {step, step}),
        engine::RotateBy::create(0.01f, 45), engine::MoveBy::create(1.3f, {run, 0}),
        engine::RotateBy::create(0.01f, 90), engine::TintTo::create(0.01f, plain),
        engine::MoveBy::create(0.45f, {0, -rise}),
        engine::RotateBy::create(0.01f, 45), engine::MoveBy::create(0.1f, {-step, -step}),
        engine::RotateBy::create(0.01f, 45), engine::MoveBy::create(1.3f, {-run, 0}),
    })));
}

void MatchLayer::Reload() {
    GamedataUI* profile = GamedataUI::getInstance();
    // The same condition under which initf put the shield on; ToPhotoLayer, planned below, takes
    // it off.
    if (profile->getChangeNameNum() != 0) return;
    runAction(engine::Sequence::create(engine::DelayTime::create(0.8f),
                                       engine::CallFunc::create([this] { ToPhotoLayer(); })));
    profile->SetIsFirstGame(false);
}

void MatchLayer::ToPhotoLayer() {
    // The shield comes off before the dialog is asked for, so a hook that makes nothing does not
    // leave the hub locked.
    if (HubScene* hub = GamedataUI::getInstance()->hubScene) SetTouchEnable(false, hub);
    if (engine::Node* photo = OnlineHooks::photoLayer("MatchLayer")) addChild(photo, 2);
}

// Meant for a freshly loaded layout, whose frame shows on row 4: it moves the frame from there and
// does not look for one that an earlier call put elsewhere.
void MatchLayer::SetRank() {
    const GamedataUI* profile = GamedataUI::getInstance();
    const int rank = profile->myMatchRank;
    for (int row = 0; row < RowCount; ++row) {
        engine::Node* node = getRow(row);
        if (!node) continue;
        const int slot = kCompetitionSlot0 + row;
        setAtlas(node, "AtlasLabel_score", profile->boardScore[slot]);
        setRowName(node, profile->boardName[slot]);
        showAvatar(node, profile->boardFace[slot]);
        // Beyond the top six the lower rows are the player's neighbours, with their places.
        if (rank > RowCount && row >= 3) setAtlas(node, "AtlasLabel_rank", profile->boardRank[slot]);
    }
    if (rank > RowCount) {
        // Beyond place six the player stands on row 4 or row 5. Without the layout value it is row
        // 4, where the frame already is, so nothing has to move.
        if (profile->matchBoardLayout) {
            showFrame(getRow(kFrameRow), false);
            showFrame(getRow(5), true);
        }
        return;
    }
    // Place 5 is the layout's own frame; a place outside 1..6 (no reply yet) changes nothing.
    if (rank < 1 || rank == 5) return;
    // Place 3 shows the frame on row 2 and hides it on row 4. For place 5 both calls would hit row
    // 4 and the second would hide the frame, hence the return above.
    showFrame(getRow(rank - 1), true);
    showFrame(getRow(kFrameRow), false);
}

void MatchLayer::onEnter() {
    BasicLayer::onEnter();
    GamedataUI::getInstance()->screenContext = 2;
    if (!layoutRoot) return;
    CommonUseAction::showWindowRadeAction(layoutRoot->getChildByTag(TagEventPanel),
                                          layoutRoot->getChildByTag(TagStartNode), nullptr,
                                          layoutRoot->getChildByTag(TagRankPanel));
}

void MatchLayer::onExit() {
    BasicLayer::onExit();
    GamedataUI::getInstance()->firstTitleOfLaunch = false;
    // Left before the avatar dialog opened (the top bar's back key): the
    // first-visit shield must not stay over the hub and lock it.
    HubScene* hub = GamedataUI::getInstance()->hubScene;
    engine::ui::Button* mine = touchShield.get();
    // Comparing the pointer as well as the tag makes sure that this is the shield this screen put
    // up, and not another one under the same tag. Once ToPhotoLayer has taken it off, nothing
    // matches.
    if (hub && mine && hub->getChildByTag(kShieldTag) == mine) SetTouchEnable(false, hub);
}

void MatchLayer::update(float /*dt*/) {}

void MatchLayer::menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) {
    // Handled here so that a button keeps the size 0.52 while the finger slides over it.
    if (type == engine::ui::TouchEventType::Moved) {
        if (auto* widget = dynamic_cast<engine::ui::Widget*>(sender)) widget->setScale(0.52f);
        return;
    }
    scaleButtonOnTouch(sender, type, 0.52f, 0.5f);
}

void MatchLayer::buttonEvent(engine::ui::Widget* /*sender*/, const std::string& name, bool /*flag*/) {
    GameSound::getInstance()->PlayEffect("ui_clickbutton.mp3");
    // A prefix test: rfind with position 0 can match at the start of the name and nowhere else, so
    // a name with something after the prefix counts too. The view changes in the callback handed
    // to the closing animation.
    if (name.rfind("Button_Match_Start", 0) == 0) {
        CommonUseAction::closeWindowRadeAction(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, this,
                                               [this] { nextScene(); });
    }
}

void MatchLayer::nextScene() {
    HubScene* hub = GamedataUI::getInstance()->hubScene;
    // Without a hub there is no view to change to, so the screen stays up and the log tells why.
    if (!hub) {
        engine::log("MatchLayer: no hub to go on from");
        return;
    }
    // Removing our own tag below releases this screen.
    engine::RefPtr<MatchLayer> hold(this);
    hub->ShowView(ViewStart);
    hub->removeChildByTag(ViewMatch);
}
