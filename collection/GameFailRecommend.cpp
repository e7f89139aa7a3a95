/*
 * Shows a pop-up that recommends one still locked character, mount or pet, or a diamond pack once
 * all six rows are owned. createLayer builds the layout, updateView chooses the content and hooks
 * up the buttons, and touchEvent leads each finished tap to a purchase, a jump to another screen
 * or the close. The kind given at creation selects the route: which pack offer opens, which host
 * screen is left and what return screen is recorded. The row on offer lives in the profile's
 * recommendIndex, so it can outlast one pop-up and be offered again by the next.
 */
#include "collection/GameFailRecommend.h"

#include "app/BasicLayer.h"
#include "app/GamedataUI.h"
#include "app/HubScene.h"
#include "collection/PackageLayer.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/render/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/UiHelper.h"
#include "engine/ui/Widget.h"
#include "online/HTTPManager.h"

#include <climits>
#include <cstdint>
#include <cstdio>

using engine::ui::UiHelper;

namespace {

constexpr const char* kLayoutFile = "gameFailRecommend_1.json";
// The offer becomes a sibling of this pop-up, so this z-order counts among the host's children.
constexpr int kOfferZ = 6;
constexpr int kRowSecondMount = 5;
// The kind whose pack offer always shows the chaozhi panel and whose close
// keeps the row for the next pop-up.
constexpr int kKindPrerun = 4;
constexpr int kKindOfMapAfterNotice = 3;

// Indexed by kind minus 1 through routeFor, so the order of the rows is the numbering of the
// kinds.
const GameFailRecommend::KindRoute kRoutes[4] = {
    {8, 2, 45}, // level map after a fail
    {6, 3, 44}, // competition screen after a fail
    {8, 2, 45}, // level map, the characters and mounts just opened
    {1, 1, 46}, // pre-run screen
};

} // namespace

// The row number is stored in the profile as recommendIndex, so reordering changes what a kept
// recommendation offers. kRowSecondMount and the special placement of rows 0 and 1 in updateView
// also depend on the positions.
const GameFailRecommend::Row GameFailRecommend::kRows[6] = {
    {2, 0, 200, "xiaozhidaiji", "meiniangdaiji", "每局免费复活一次；角色变大时得分翻倍"},
    {5, 1, 200, "zuoji1daiji", "zuoji1", "三段跳跃；开局冲刺400米；飞行时得分翻倍"},
    {7, 2, 120, "pikaqiudaiji", "boss2chong", "全程自带磁铁；得分加20%"},
    {8, 2, 140, "pikaqiudaiji", "boss3chong", "开局冲刺200米；每局金币加30%"},
    {9, 2, 150, "pikaqiudaiji", "boss4chong", "开局冲刺400米；终极冲刺加300米"},
    {4, 1, 50, "zuoji1daiji", "zuoji3", "自带护盾；获得双倍踩怪得分"},
};

// Kind 1 gives the first route and kind 4 the last; 0, 5 or any other number gives null, which
// openOffer and goUp both check.
const GameFailRecommend::KindRoute* GameFailRecommend::routeFor(int kind) {
    return kind >= 1 && kind <= 4 ? &kRoutes[kind - 1] : nullptr;
}

GameFailRecommend* GameFailRecommend::createLayer(int kind) {
    auto* layer = new GameFailRecommend();
    if (!layer->init(kind)) {
        delete layer;
        return nullptr;
    }
    // The layer holds one reference of its own besides its host's, and cleanup gives it back. It
    // therefore has to be added to a host, or that reference stays. The flag is set after init, so
    // a layer that failed can simply be deleted.
    layer->ownReference_ = true;
    layer->retain();
    layer->autorelease();
    return layer;
}

GameFailRecommend::~GameFailRecommend() = default;

// The kind is stored first because updateView, through pickRow, already depends on it. A missing
// layout makes the whole creation fail, while missing single widgets do not.
bool GameFailRecommend::init(int kind) {
    kind_ = kind;
    if (!engine::Layer::init()) return false;
    if (!initView()) return false;
    updateView();
    return true;
}

void GameFailRecommend::cleanup() {
    // Its host went away: the extra reference goes back at the end of the frame.
    if (ownReference_) {
        // Cleared before the release, so that a second cleanup cannot give the same reference back
        // twice.
        ownReference_ = false;
        autorelease();
    }
    engine::Layer::cleanup();
}

engine::ui::Widget* GameFailRecommend::getRoot() const {
    return dynamic_cast<engine::ui::Widget*>(getChildByTag(TagRoot));
}

bool GameFailRecommend::initView() {
    engine::ui::Widget* root = engine::ui::LayoutReader::load(kLayoutFile);
    if (!root) {
        engine::log("GameFailRecommend: %s cannot be loaded; no recommendation", kLayoutFile);
        return false;
    }
    const engine::Vec2 p = root->getPosition();
    const engine::Size s = root->getContentSize();
    // Moving the anchor to the middle would shift the picture, so half the size is added to the
    // position. A root placed by its lower left corner at (0, 0) with size 800 by 480 lands at
    // (400, 240) and covers the same area.
    root->setAnchorPoint({0.5f, 0.5f});
    root->setPosition(p.x + s.width / 2, p.y + s.height / 2);
    addChild(root, 1, TagRoot);
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    // Black at 180 of 255, about 71 percent opaque, below the layout and above the host's own
    // picture.
    addChild(engine::ColorLayer::create({0, 0, 0, 180}, visible.width, visible.height), 0, TagDimming);
    return true;
}

// Pets have their own lock list, while characters and mounts share the other one. The row has to
// be 0 to 5; it is not checked here.
bool GameFailRecommend::rowLocked(int row) {
    GamedataUI* profile = GamedataUI::getInstance();
    const Row& r = kRows[row];
    return r.itemKind == 2 ? profile->getPetLock(r.id) : profile->Is_Role_Ride_Lock(r.id);
}

// Buttons are found by name here but told apart by tag in touchEvent, and the tags come with the
// layout, so both have to agree in the file. A missing button is logged and costs just its own
// function.
void GameFailRecommend::listen(const char* name) {
    engine::ui::Widget* root = getRoot();
    engine::ui::Widget* button = root ? UiHelper::findWidgetByName(root, name) : nullptr;
    if (!button) {
        engine::log("GameFailRecommend: %s has no %s", kLayoutFile, name);
        return;
    }
    // The listener holds a weak reference, so a touch that arrives after the pop-up is gone does
    // nothing, and the button does not keep the layer alive.
    engine::WeakRef<GameFailRecommend> weak(this);
    button->addTouchEventListener([weak](engine::ui::Widget* sender, engine::ui::TouchEventType type) {
        if (GameFailRecommend* self = weak.get()) self->touchEvent(sender, type);
    });
}

// Needs at least one locked row, and locked_ filled in beforehand. Chooses the row to sell, stores
// it in the profile and returns it.
int GameFailRecommend::pickRow(int lockedCount) {
    GamedataUI* profile = GamedataUI::getInstance();
    // Draws among the locked rows and then walks to the one with that rank. With rows 1, 3 and 4
    // locked and r = 1, row 1 is passed over as rank 0 and row 3 is taken.
    const int r = getRandom(0, lockedCount - 1);
    int count = 0;
    int drawn = -1;
    for (int row = 0; row < 6; ++row) {
        if (!locked_[row]) continue;
        if (count == r) {
            drawn = row;
            break;
        }
        ++count;
    }
    // Three steps, each able to overrule the one before: a fresh draw if the profile asks for one,
    // the fixed mount for kind 3, and last the check that the result is still locked. For kind 3
    // with row 5 already owned, the draw is used after all.
    if (profile->newRecommend) profile->recommendIndex = drawn;
    if (kind_ == kKindOfMapAfterNotice) profile->recommendIndex = kRowSecondMount;
    // A kept row that has been bought since, or none kept at all, would sell
    // what the player owns or nothing: the fresh draw stands in.
    const int kept = profile->recommendIndex;
    if (kept < 0 || kept > 5 || !locked_[kept]) profile->recommendIndex = drawn;
    return profile->recommendIndex;
}

void GameFailRecommend::updateView() {
    engine::ui::Widget* root = getRoot();
    if (!root) return;
    listen("Button_Close");
    listen("Button_Up");
    // Drawn once per pop-up and remembered, so that the label shown here and the screen goUp opens
    // belong together.
    buttonUp_ = getRandom(0, 1) == 1 ? UpToRide : UpToRole;
    if (engine::Node* font = UiHelper::findWidgetByName(root, buttonUp_ == UpToRide ? "Label_Up_Font_1" : "Label_Up_Font_0")) {
        font->setVisible(true);
    }
    // A snapshot for this pop-up's draw; buyRow asks the profile again, because ownership can
    // change while the pop-up is open.
    int lockedCount = 0;
    for (int row = 0; row < 6; ++row) {
        locked_[row] = rowLocked(row);
        if (locked_[row]) ++lockedCount;
    }
    auto* dis = dynamic_cast<engine::ui::Label*>(UiHelper::findWidgetByName(root, "Label_Dis"));
    // Everything is owned, so the pack panel takes the place of the item panel. Returning here
    // also keeps pickRow from being called with an empty range.
    if (lockedCount == 0) {
        shownRow_ = -1;
        if (engine::Node* panel = UiHelper::findWidgetByName(root, "Panel_2")) panel->setVisible(true);
        if (dis) dis->setString("400钻石");
        listen("Button_Buy");
        return;
    }
    shownRow_ = pickRow(lockedCount);
    const Row& row = kRows[shownRow_];
    engine::Node* panel = UiHelper::findWidgetByName(root, "Panel_1");
    // Without the panel nothing can be bought, but Button_Close and Button_Up were hooked up above
    // and still work.
    if (!panel) {
        engine::log("GameFailRecommend: %s has no Panel_1", kLayoutFile);
        return;
    }
    panel->setVisible(true);
    if (dis) dis->setString(row.text);
    if (auto* price = dynamic_cast<engine::ui::AtlasLabel*>(UiHelper::findWidgetByName(root, "AtlasLabel_Diamond_Num"))) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", row.price);
        price->setString(text);
    }
    // The animation's data has to be registered before create can find it by name.
    engine::ArmatureDataManager::instance().addArmatureFileInfo(std::string(row.animation) + ".ExportJson");
    if (engine::Armature* item = engine::Armature::create(row.animation)) {
        item->getAnimation()->play(row.movement);
        engine::Node* place = UiHelper::findWidgetByName(root, "Image_Buy_Diamond");
        const engine::Vec2 at = place ? place->getPosition() : engine::Vec2{0, 0};
        // The item hangs below the picture that marks its place: with that picture at (300, 250),
        // row 0 stands at (300, 120) and the others at (300, 200). Without the picture the offset
        // counts from the panel's origin.
        const float down = shownRow_ == 0 ? 130.0f : 50.0f;
        item->setPosition(at.x, at.y - down);
        item->setScale(shownRow_ == 0 ? 0.85f : shownRow_ == 1 ? 0.7f : 1.0f);
        panel->addChild(item, 100, TagItem);
    } else {
        engine::log("GameFailRecommend: the animation %s is not loaded", row.animation);
    }
    if (engine::Armature* sparkle = engine::Armature::create("Chongwutexiao")) {
        sparkle->getAnimation()->play("Animation1");
        sparkle->setPosition(450, 450);
        sparkle->setScale(2.0f);
        panel->addChild(sparkle, 99, TagSparkle);
    } else {
        engine::log("GameFailRecommend: the animation Chongwutexiao is not loaded");
    }
    listen("Button_Open");
}

// Handles the press effect and the action in one place. Began enlarges the button slightly, Ended
// and Cancelled both put it back to its resting scale, and Ended alone goes on to the action;
// moves are ignored.
void GameFailRecommend::touchEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type) {
    if (!sender) return;
    const int tag = sender->getTag();
    const bool began = type == engine::ui::TouchEventType::Began;
    const bool ended = type == engine::ui::TouchEventType::Ended;
    if (!began && !ended && type != engine::ui::TouchEventType::Cancelled) return;
    if (tag == TagClose) sender->setScale(began ? 1.02f : 1.0f);
    if (tag == TagOpen || tag == TagBuy) {
        if (began) sender->setScale(0.62f, 0.71f);
        else sender->setScale(0.6f, 0.7f);
    }
    if (tag == TagUp) {
        if (began) sender->setScale(0.52f, 0.71f);
        else sender->setScale(0.5f, 0.7f);
    }
    if (!ended) return;
    // Closing removes this layer from its host in the middle of the call, so a reference is held
    // until the chosen action has returned.
    engine::RefPtr<GameFailRecommend> keep(this);
    switch (tag) {
    case TagClose: closeWindow(); break;
    case TagOpen: buyRow(); break;
    case TagBuy: buyPack(); break;
    case TagUp: goUp(); break;
    default: break;
    }
}

// Sells the row named by the profile's recommendIndex, not by shownRow_. The item is unlocked and
// its price taken, or the pack offer opens when the diamonds fall short.
void GameFailRecommend::buyRow() {
    GamedataUI* profile = GamedataUI::getInstance();
    const int index = profile->recommendIndex;
    if (index < 0 || index > 5) return;
    engine::ui::Widget* root = getRoot();
    engine::Node* open = root ? UiHelper::findWidgetByName(root, "Button_Open") : nullptr;
    engine::Node* noTouch = root ? UiHelper::findWidgetByName(root, "Image_Button_Buy_No_Touch") : nullptr;
    const Row& row = kRows[index];
    if (!rowLocked(index)) {
        // Owned since the pop-up was built (a pack can bring it): nothing to sell.
        engine::log("GameFailRecommend: row %d is owned already; nothing charged", index);
        if (auto* button = dynamic_cast<engine::ui::Widget*>(open)) button->setTouchEnabled(false);
        if (noTouch) noTouch->setVisible(true);
        return;
    }
    // The exact price is enough: for a row costing 140, a balance of 140 buys it and leaves 0,
    // while 139 opens the offer and charges nothing.
    const int diamonds = profile->getDiamondNum();
    if (diamonds < row.price) {
        // Keeps the row, so that the next pop-up can offer the same item after the player has
        // bought diamonds; pickRow replaces it if it is no longer locked.
        profile->newRecommend = false;
        openOffer();
        return;
    }
    // Switched off before the sale, so that a further tap on the button does not start another
    // one.
    if (auto* button = dynamic_cast<engine::ui::Widget*>(open)) button->setTouchEnabled(false);
    if (noTouch) noTouch->setVisible(true);
    if (row.itemKind == 2) profile->setPetLock(row.id, false);
    else profile->Is_Role_Ride_Lock(row.id, false);
    profile->setDiamondNum(diamonds - row.price);
}

// Adds the offer to the host rather than to this layer, so it stays open when the pop-up closes.
// Without a parent or a route there is nothing to attach it to, and it is just logged.
void GameFailRecommend::openOffer() {
    const KindRoute* route = routeFor(kind_);
    engine::Node* host = getParent();
    if (!route || !host) {
        engine::log("GameFailRecommend: kind %d has no pack offer to open", kind_);
        return;
    }
    HTTPManager* client = HTTPManager::getInstance();
    PackageLayer* offer = nullptr;
    if (kind_ == kKindPrerun) {
        // Built as if offline so it shows the chaozhi panel; the client's own
        // flag comes back afterwards, whatever it was.
        const bool online = client->online;
        client->online = false;
        offer = PackageLayer::createLayer(route->offerKind);
        client->online = online;
    } else {
        offer = PackageLayer::createLayer(route->offerKind);
    }
    if (offer) host->addChild(offer, kOfferZ, TagOffer);
}

void GameFailRecommend::buyPack() {
    GamedataUI* profile = GamedataUI::getInstance();
    if (profile->recommendIndex != -1) return;
    engine::ui::Widget* root = getRoot();
    if (auto* buy = dynamic_cast<engine::ui::Widget*>(root ? UiHelper::findWidgetByName(root, "Button_Buy") : nullptr)) {
        buy->setTouchEnabled(false);
    }
    if (engine::Node* noTouch = root ? UiHelper::findWidgetByName(root, "Image_Button_Buy_No_Touch") : nullptr) {
        noTouch->setVisible(true);
    }
    // Added in 64 bits because the sum could exceed an int; a balance near INT_MAX stops at
    // INT_MAX instead of wrapping to a negative number.
    const int64_t sum = static_cast<int64_t>(profile->getDiamondNum()) + PackDiamonds;
    profile->setDiamondNum(sum > INT_MAX ? INT_MAX : static_cast<int>(sum));
}

// Leaves for the character or mount screen: the new view is added first, then the pop-up closes,
// and last the old host screen is removed from the hub. Without a hub or a route it acts like the
// close button.
void GameFailRecommend::goUp() {
    GamedataUI* profile = GamedataUI::getInstance();
    HubScene* hub = profile->hubScene;
    const KindRoute* route = routeFor(kind_);
    if (!hub || !route) {
        engine::log("GameFailRecommend: kind %d leads nowhere; closed", kind_);
        closeWindow();
        return;
    }
    // Holds the hub through the three steps, since they add and remove its children.
    engine::RefPtr<HubScene> keepHub(hub);
    hub->ShowView(buttonUp_ == UpToRide ? 9 : 3);
    // Recorded, and the pop-up closed, before its host goes with it.
    profile->returnScreen = route->returnScreen;
    closeWindow();
    hub->removeChildByTag(route->hostTag, true);
}

// The common way out for the close button and goUp. It clears the profile's flags before the layer
// is removed, while its fields are still certain to be there.
void GameFailRecommend::closeWindow() {
    GamedataUI* profile = GamedataUI::getInstance();
    profile->setisfail(false);
    profile->showMapRecommend = false;
    if (kind_ == kKindPrerun) profile->newRecommend = false;
    if (engine::ui::Widget* root = getRoot()) {
        // The layer can outlive its removal until the end of the frame, so these buttons stop
        // taking touches now. Names the layout lacks are skipped.
        for (const char* name : {"Button_Close", "Button_Buy", "Button_Up"}) {
            if (engine::ui::Widget* button = UiHelper::findWidgetByName(root, name)) button->setTouchEnabled(false);
        }
    }
    // Removal runs cleanup, which gives back the layer's own reference, so this one keeps the
    // object alive until the function ends, whoever called it.
    engine::RefPtr<GameFailRecommend> keep(this);
    removeFromParentAndCleanup(true);
}
