/*
 * Shows two boards, level and competition, on the same six rows. buttonEvent picks the tab and
 * calls SetUI, which hides the avatars and has drawMatchBoard or drawLevelBoard fill the rows
 * through fillRow and mark them through markRows. As the rows are shared, what one board sets
 * stays visible under the other until it is set again. Data comes from the GamedataUI singleton,
 * and the tag the layer carries decides whether Return leads to the title or to the level map.
 */
#include "online/RankingLayer.h"

#include "app/CommonUseAction.h"
#include "app/GameSound.h"
#include "app/GameTypes.h"
#include "app/GamedataUI.h"
#include "app/HubScene.h"
#include "app/ResourceTables.h"
#include "engine/action/CallFunc.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiHelper.h"
#include "online/OnlineHooks.h"

#include <initializer_list>
#include <string>

using engine::ui::UiHelper;

namespace {

constexpr int kMatchSlot0 = 0;
// The twelve board slots are split in two: 0 to 5 for the competition, 6 to 11 for the levels. Row
// 2 of the level board is slot 8.
constexpr int kLevelSlot0 = 6;
// The nickname of a player who has registered none.
const char* const kYou = "你";

// Own row and dimmed rows (bit per row) for places 1 to 6.
struct RowMarks {
    int ownRow;
    unsigned dimmed;
};
// Sets one bit per row number: rows 3, 4 and 5 give 8 + 16 + 32 = 56.
constexpr unsigned bits(std::initializer_list<int> rows) {
    unsigned out = 0;
    for (int r : rows) out |= 1u << r;
    return out;
}
// Indexed by place minus one, so the place must be checked for 1 to 6 first. Place 4 is entry 3:
// own row 3, rows 4 and 5 dimmed. Rows 0 to 2 are not dimmed in any entry.
constexpr RowMarks kByPlace[6] = {
    {0, bits({3, 4, 5})}, {1, bits({3, 4, 5})}, {2, bits({3, 4, 5})},
    {3, bits({4, 5})},    {4, bits({3, 5})},    {5, bits({3, 4})},
};

// A null parent gives null, so lookups can be nested; a missing link ends quietly in show or in
// the label setters.
engine::Node* child(engine::Node* parent, const char* name) {
    return parent ? UiHelper::findWidgetByName(parent, name) : nullptr;
}

void show(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

void setAtlas(engine::Node* row, const char* name, int value) {
    if (auto* label = dynamic_cast<engine::ui::AtlasLabel*>(child(row, name))) label->setString(std::to_string(value));
}

void setRowName(engine::Node* row, const std::string& text) {
    if (auto* label = dynamic_cast<engine::ui::Label*>(child(row, "Label_name"))) label->setString(text);
}

} // namespace

RankingLayer* RankingLayer::createLayer() { return BasicLayer::createLayer<RankingLayer>(); }

bool RankingLayer::init() { return BasicLayer::init() && initf(); }

bool RankingLayer::initf() {
    engine::ui::Widget* root = BasicLayer::initf("RangingLayerUI_1.json");
    if (!root) return false;
    addEventForChildren(root, "Button_");
    // Half the size makes up for moving the anchor to the middle, and half of the height beyond
    // 480 centres the layout: a visible height of 540 adds 30.
    const engine::Vec2 p = root->getPosition();
    const engine::Size s = root->getContentSize();
    const float height = engine::Director::instance().getVisibleSize().height;
    root->setAnchorPoint({0.5f, 0.5f});
    root->setPosition(p.x + s.width / 2, p.y + s.height / 2 + (height - 480) / 2);
    root->setTouchEnabled(false);
    addChild(root, 1, TagLayout);
    scheduleUpdate();
    // The first drawing. It needs the loaded layout, since getRow searches in layoutRoot.
    SetUI(TabLevel);
    return true;
}

void RankingLayer::onEnter() {
    BasicLayer::onEnter();
    if (!layoutRoot) return;
    auto part = [this](int k) { return layoutRoot->getChildByTag(TagSlide0 + k); };
    CommonUseAction::showWindowRadeAction(part(0), part(2), part(4), part(1), part(3), part(5));
}

void RankingLayer::update(float /*dt*/) {}

engine::Node* RankingLayer::getRow(int row) const {
    // Names in the layout count from 1: row 0 is "Image_xiaocase1".
    if (row < 0 || row >= RowCount || !layoutRoot) return nullptr;
    return UiHelper::findWidgetByName(layoutRoot.get(), "Image_xiaocase" + std::to_string(row + 1));
}

void RankingLayer::SetUI(int tab) {
    if (tab != TabLevel && tab != TabMatch) return;
    tab_ = tab;
    GamedataUI* profile = GamedataUI::getInstance();
    // Shows the lock on the competition tab until a nickname has been stored, the same condition
    // under which buttonEvent opens a message and not the board.
    if (profile->getChangeNameNum() < 1) {
        show(child(child(child(layoutRoot.get(), "Button_zhengba"), "Image_hui2"), "Image_suo"), true);
    }
    // fillRow turns one avatar on and none off, so without this the faces of the previous tab
    // would stay beside the new ones.
    for (int row = 0; row < RowCount; ++row) {
        engine::Node* holder = child(getRow(row), "Image_Photo");
        for (int face = 0; face < AvatarImageNum; ++face) show(child(holder, avatarImageNames[face]), false);
    }
    if (tab == TabMatch) drawMatchBoard();
    else drawLevelBoard();
}

// With withRank false the place label keeps its old text. The slot limit matches the twelve slots
// of the two boards.
void RankingLayer::fillRow(int row, int slot, bool withRank) {
    engine::Node* node = getRow(row);
    if (!node || slot < 0 || slot >= 12) return;
    const GamedataUI* profile = GamedataUI::getInstance();
    if (withRank) setAtlas(node, "AtlasLabel_rank", profile->boardRank[slot]);
    setAtlas(node, "AtlasLabel_score", profile->boardScore[slot]);
    setRowName(node, profile->boardName[slot]);
    const int face = profile->boardFace[slot];
    // A face outside the table is the server's: no avatar for it.
    if (face >= 0 && face < AvatarImageNum) show(child(child(node, "Image_Photo"), avatarImageNames[face]), true);
}

// Writes both marks on each of the six rows, on or off, so nothing is left from an earlier call. A
// dimmed value of 48 has bits 4 and 5 set and greys rows 4 and 5.
void RankingLayer::markRows(int ownRow, unsigned dimmed) {
    for (int row = 0; row < RowCount; ++row) {
        engine::Node* node = getRow(row);
        show(child(node, "Image_own"), row == ownRow);
        show(child(node, "Image_gray"), (dimmed >> row) & 1u);
    }
}

void RankingLayer::drawMatchBoard() {
    const GamedataUI* profile = GamedataUI::getInstance();
    // The first three rows show a crown in place of the number.
    for (int row = 0; row < 3; ++row) {
        show(child(getRow(row), "AtlasLabel_rank"), false);
        show(child(getRow(row), "Image_huangguan1"), true);
    }
    const int rank = profile->myMatchRank;
    // Beyond the top six the top three get their (hidden) places too.
    for (int row = 0; row < RowCount; ++row) fillRow(row, kMatchSlot0 + row, rank > RowCount || row >= 3);
    if (rank > RowCount) {
        // The layout value puts the player on row 5 or row 4, as in MatchLayer::SetRank; the other
        // two of the lower three rows are dimmed.
        if (profile->matchBoardLayout) markRows(5, bits({3, 4}));
        else markRows(4, bits({3, 5}));
        return;
    }
    // A place outside 1..6 (no reply yet, or a bad one) leaves the marks as they are.
    if (rank >= 1) markRows(kByPlace[rank - 1].ownRow, kByPlace[rank - 1].dimmed);
}

void RankingLayer::drawLevelBoard() {
    const GamedataUI* profile = GamedataUI::getInstance();
    const int rank = profile->myLevelRank;
    int ownRow = -1;
    // Beyond place six the top three are not necessarily on the rows, so the first three get their
    // numbers back in place of the crowns that the competition board shows.
    if (rank > RowCount) {
        for (int row = 0; row < 3; ++row) {
            show(child(getRow(row), "AtlasLabel_rank"), true);
            show(child(getRow(row), "Image_huangguan1"), false);
        }
        for (int row = 0; row < RowCount; ++row) fillRow(row, kLevelSlot0 + row, true);
        // The reply put a window of rows around the player; the layout value says where.
        switch (profile->levelBoardLayout) {
        case 1: ownRow = 5; break;
        case 2: ownRow = 4; break;
        case 3: ownRow = 3; break;
        default: ownRow = 2; break;
        }
        // The six bits make 63; with own row 4 its bit, 16, is taken out and 47 remains, so the
        // player's row alone stays bright.
        markRows(ownRow, bits({0, 1, 2, 3, 4, 5}) & ~(1u << ownRow));
    } else {
        for (int row = 0; row < RowCount; ++row) fillRow(row, kLevelSlot0 + row, true);
        if (rank >= 1) {
            ownRow = kByPlace[rank - 1].ownRow;
            markRows(ownRow, kByPlace[rank - 1].dimmed);
        }
    }
    // Has to come after fillRow, which writes the board's name into the same label. ownRow is
    // still -1 when the place is below 1, and then no row is renamed.
    if (ownRow >= 0 && !profile->get_islogin()) setRowName(getRow(ownRow), kYou);
}

void RankingLayer::menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* widget = dynamic_cast<engine::ui::Widget*>(sender);
    if (!widget) return;
    // The wide button has its own proportions: 0.35 by 0.42 while pressed and 0.3 by 0.4 at rest,
    // against 0.52 and 0.5 for the others.
    const bool wide = widget->getTag() == TagWideButton;
    // buttonEvent may lead to this layer being removed, and the button with it, yet the scale is
    // put back after that call; the reference keeps the button alive until then.
    engine::RefPtr<engine::ui::Widget> keep(widget);
    switch (type) {
    case engine::ui::TouchEventType::Began:
        if (wide) {
            widget->setScaleX(0.35f);
            widget->setScaleY(0.42f);
        } else {
            widget->setScale(0.52f);
        }
        return;
    case engine::ui::TouchEventType::Moved:
        return;
    case engine::ui::TouchEventType::Ended:
        buttonEvent(widget, widget->getName(), false);
        break;
    case engine::ui::TouchEventType::Cancelled:
        break;
    }
    if (wide) {
        widget->setScaleX(0.3f);
        widget->setScaleY(0.4f);
    } else {
        widget->setScale(0.5f);
    }
}

void RankingLayer::buttonEvent(engine::ui::Widget* /*sender*/, const std::string& name, bool /*flag*/) {
    GameSound::getInstance()->PlayEffect("ui_clickbutton.mp3");
    buttonEvent(name);
}

void RankingLayer::buttonEvent(const std::string& name) {
    engine::Node* markA = layoutRoot ? layoutRoot->getChildByTag(TagMarkA) : nullptr;
    engine::Node* markB = layoutRoot ? layoutRoot->getChildByTag(TagMarkB) : nullptr;
    if (name.rfind("Button_guanka", 0) == 0) {
        // Mark A goes with the competition board and mark B with the level board. This tab redraws
        // even when it is already open, while the competition tab draws only when mark B is
        // visible.
        if (markA && markA->isVisible()) {
            markA->setVisible(false);
            show(markB, true);
        }
        SetUI(TabLevel);
    }
    if (name.rfind("Button_zhengba", 0) == 0) {
        // Without a stored nickname the tab does not change; a message opens on this layer at z 5,
        // above the layout at 1.
        if (GamedataUI::getInstance()->getChangeNameNum() < 1) {
            if (engine::Node* message = OnlineHooks::message(MessageKind, "RankingLayer")) {
                addChild(message, 5, TagMessage);
            }
        } else if (markB && markB->isVisible()) {
            show(markA, true);
            markB->setVisible(false);
            SetUI(TabMatch);
        }
    }
    if (name.rfind("Button_Return", 0) == 0) {
        // From the map the layer goes without a closing animation, from the title with one. Under
        // any other tag Return does nothing.
        if (getTag() == ViewRankingFromMap) {
            runAction(engine::CallFunc::create([this] { nextscene(2); }));
        } else if (getTag() == ViewRankingFromTitle) {
            CommonUseAction::closeWindowRadeAction(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, this,
                                                   [this] { nextscene(1); });
        }
    }
}

void RankingLayer::nextscene(int way) {
    // 1 leads to the title and 2 to the level map. The way must fit the tag this layer has at the
    // hub, because the removal below goes by that tag.
    if (way != 1 && way != 2) return;
    HubScene* hub = GamedataUI::getInstance()->hubScene;
    if (!hub) {
        engine::log("RankingLayer: no hub to return to");
        return;
    }
    // Removing our own tag below may release this layer.
    engine::RefPtr<RankingLayer> hold(this);
    if (way == 1) {
        hub->ShowView(ViewTitle);
        hub->removeChildByTag(ViewRankingFromTitle);
    } else {
        hub->ShowView(ViewLevelMap);
        hub->removeChildByTag(ViewRankingFromMap);
    }
}
