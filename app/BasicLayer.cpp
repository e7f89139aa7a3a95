/*
 * Carries what the menu screens and dialogs share: reference keeping, button wiring, a touch
 * shield, the tutorial spotlight and small helpers. A dialog loads its layout with initf, then
 * addEventForChildren walks the tree and routes touches to the virtual menuCall_func, which can
 * pass them to scaleButtonOnTouch and so to buttonEvent. The flag ownReference_ links createLayer,
 * removeSelf and cleanup: whichever of the last two comes first gives the extra reference back,
 * exactly once. Shield and spotlight nodes are found again by tag, so their tags must match
 * between adding and removing.
 */
#include "app/BasicLayer.h"

#include "app/CommonUseAction.h"
#include "app/GamedataUI.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <iterator>
#include <vector>

// Takes a remainder over the size of the range and shifts it by a. For 3 to 7 the range is 5; a
// draw of 13 leaves 3, giving 6. The full int range wraps to 0, and then the draw is used as it
// is.
int getRandom(int a, int b) {
    // Unsigned all the way, so even the widest range neither overflows nor divides by zero.
    const uint32_t range = static_cast<uint32_t>(b) - static_cast<uint32_t>(a) + 1u;
    const uint32_t r = engine::Random::arc4random();
    return static_cast<int>(static_cast<uint32_t>(a) + (range == 0 ? r : r % range));
}

namespace {

constexpr int kShieldTag = 1000;
constexpr int kShieldZ = 1000;
constexpr int kHoleZ = 1000;
constexpr int kArrowZ = 1001;
constexpr int kRingZ = 10000;
// A spotlight with tag 5 uses 5, 10005 and 100005. Two spotlights on one parent must not have tags
// that differ by 10000, 90000 or 100000, or removing one could take a node of the other.
constexpr int kArrowTagOffset = 10000;
constexpr int kRingTagOffset = 100000;
// The stencil node's own place: the hole lies at holePos plus this.
constexpr engine::Vec2 kStencilOrigin{100, 200};
// The ring image is 14 times the hole's scale unit.
constexpr float kRingScaleDivisor = 14.0f;

// The buttons the guided menu tutorial lets the player press.
constexpr const char* kGuidedButtons[] = {
    "Button_Pet", "Button_Go", "Button_BOTTOMrun1", "Button_Buy3", "Button_Start", "Button_Buy1", "Button_Return",
};

// Searching backwards from position 0 tests the start of the string alone, so a long name is not
// scanned.
bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Names match by prefix, so "Button_Buy1" also lets "Button_Buy12" through. Keep this in mind when
// naming layout buttons.
bool isGuidedButton(const std::string& name) {
    return std::any_of(std::begin(kGuidedButtons), std::end(kGuidedButtons),
                       [&](const char* prefix) { return startsWith(name, prefix); });
}

} // namespace

BasicLayer::BasicLayer() = default;

// The children go while this object's members still exist, before the base destructor runs.
BasicLayer::~BasicLayer() { removeAllChildren(); }

bool BasicLayer::init() {
    if (!engine::Layer::init()) return false;
    // The dispatcher holds this layer while it calls, and drops the listener with it.
    auto* keys = engine::KeypadListener::create();
    // The call is virtual, so a subclass receives keys by overriding onKeyPressed and needs no
    // listener of its own.
    keys->onKeyPressed = [this](engine::KeyCode key) { onKeyPressed(key); };
    keys->onKeyReleased = [this](engine::KeyCode key) { onKeyReleased(key); };
    engine::Director::instance().getKeypadDispatcher().addListener(keys, this);
    return true;
}

void BasicLayer::onEnter() { engine::Layer::onEnter(); }

void BasicLayer::onExit() { engine::Layer::onExit(); }

void BasicLayer::cleanup() {
    // Dialogs whose holder goes away never hear removeSelf; without this their
    // extra reference would keep them alive for the rest of the process.
    if (ownReference_) {
        // The flag is cleared first so that a later removeSelf gives nothing back again.
        // Autorelease delays the release, because the caller is still working on this object and
        // the base cleanup runs next.
        ownReference_ = false;
        autorelease();
    }
    engine::Layer::cleanup();
}

void BasicLayer::keepOwnReference() {
    // Repeated calls take one reference, matching the single one that removeSelf or cleanup
    // returns.
    if (ownReference_) return;
    ownReference_ = true;
    retain();
}

int64_t BasicLayer::getCurrentTimeUsev() {
    int64_t seconds = 0;
    int64_t micros = 0;
    engine::Clock::timeOfDay(seconds, micros);
    // The result is in milliseconds, with the rest cut off: 12 s and 345678 microseconds give
    // 12345.
    return seconds * 1000 + micros / 1000;
}

void BasicLayer::checkboxCall_func(engine::Ref* /*sender*/, engine::ui::CheckBoxEventType /*type*/) {}

void BasicLayer::buttonEvent(engine::ui::Widget* /*sender*/, const std::string& /*name*/, bool /*flag*/) {}

void BasicLayer::onKeyPressed(engine::KeyCode /*key*/) {}

void BasicLayer::onKeyReleased(engine::KeyCode /*key*/) {}

engine::ui::Widget* BasicLayer::initf(const std::string& layoutFile) {
    // The reader logs the reason; a missing layout fails the dialog instead of the game.
    engine::ui::Widget* root = engine::ui::LayoutReader::load(layoutFile);
    // A failed load stores null here too, so the root of an earlier layout is let go.
    layoutRoot = root;
    return root;
}

void BasicLayer::removeSelf() {
    // Holds the dialog until the end of this method, since leaving the parent may drop the last
    // other reference.
    engine::RefPtr<BasicLayer> keep(this);
    const bool owned = ownReference_;
    // The flag is saved and cleared before the removal, because the removal can run cleanup, which
    // would otherwise give the same reference back. A second call finds it false and releases
    // nothing.
    ownReference_ = false;
    removeFromParentAndCleanup(true);
    if (owned) release();
}

void BasicLayer::scaleButtonOnTouch(engine::Ref* sender, engine::ui::TouchEventType type, float pressed,
                                    float normal, bool scaled) {
    auto* widget = dynamic_cast<engine::ui::Widget*>(sender);
    if (!widget) return;
    switch (type) {
    case engine::ui::TouchEventType::Began:
        if (scaled) widget->setScale(pressed);
        break;
    case engine::ui::TouchEventType::Cancelled:
        if (scaled) widget->setScale(normal);
        break;
    case engine::ui::TouchEventType::Ended: {
        // The action may open a dialog over the button; the button stays ours.
        engine::RefPtr<engine::ui::Widget> keep(widget);
        // The action runs before the scale is restored and may close this dialog. Afterwards the
        // code uses just the held widget and its own parameters, no members.
        buttonEvent(widget, widget->getName(), false);
        if (scaled) widget->setScale(normal);
        break;
    }
    case engine::ui::TouchEventType::Moved:
        break;
    }
}

void BasicLayer::addEventForChildren(engine::Node* root, const std::string& mode) {
    if (!root) return;
    // The tutorial flag is read once, so the whole tree is wired under the same rule.
    wireChildren(root, mode, GamedataUI::getInstance()->teachGuide);
}

void BasicLayer::wireChildren(engine::Node* root, const std::string& mode, bool guided) {
    const bool buttons = mode == "Button_" || mode == "all";
    const bool checkBoxes = mode == "checkbox_" || mode == "all";
    // A copy: a handler set here must not see the list change under it.
    const std::vector<engine::Node*> children = root->getChildren();
    engine::WeakRef<BasicLayer> self(this);
    for (engine::Node* child : children) {
        const std::string& name = child->getName();
        if (buttons && startsWith(name, "Button_")) {
            if (auto* widget = dynamic_cast<engine::ui::Widget*>(child)) {
                if (!guided || isGuidedButton(name)) {
                    // The listener lives in the widget, which can outlast this layer. The weak
                    // reference then reads null and the touch is ignored; otherwise the layer is
                    // held during the call, as its handler may close it.
                    widget->addTouchEventListener([self](engine::ui::Widget* sender, engine::ui::TouchEventType type) {
                        if (BasicLayer* layer = self.get()) {
                            engine::RefPtr<BasicLayer> keep(layer);
                            layer->menuCall_func(sender, type);
                        }
                    });
                }
                // Outside the guided tutorial a button's own children stay unwired.
                if (!guided) continue;
            }
        }
        if (checkBoxes && startsWith(name, "checkbox_")) {
            if (auto* box = dynamic_cast<engine::ui::CheckBox*>(child)) {
                box->addEventListener([self](engine::ui::CheckBox* sender, engine::ui::CheckBoxEventType type) {
                    if (BasicLayer* layer = self.get()) {
                        engine::RefPtr<BasicLayer> keep(layer);
                        layer->checkboxCall_func(sender, type);
                    }
                });
                // A wired checkbox ends the descent, so nothing inside it is wired.
                continue;
            }
        }
        // Reached by containers, by names that match but have the wrong type, and by buttons under
        // the tutorial. With mode "checkbox_", buttons come here as well and are searched for
        // checkboxes inside.
        wireChildren(child, mode, guided);
    }
}

void BasicLayer::SetTouchEvent(engine::Scene* scene) {
    if (!scene) return;
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    engine::ui::Button* shield = engine::ui::Button::create("BG_1.jpg");
    if (!shield) return;
    touchShield = shield;
    shield->setContentSize(visible);
    shield->setTouchEnabled(true);
    shield->setPressedActionEnabled(false);
    shield->setAnchorPoint({0.5f, 0.5f});
    // Fully transparent but still touch-enabled, so the shield takes touches without being seen.
    shield->setOpacity(0);
    shield->setPosition(visible.width / 2, visible.height / 2);
    scene->addChild(shield, kShieldZ, kShieldTag);
}

void BasicLayer::SetTouchEnable(bool enabled, engine::Scene* scene) {
    // The button is switched before it is removed. The removal happens for either value of
    // enabled; with a null scene the shield stays and just its touch state changes.
    if (engine::ui::Button* shield = touchShield.get()) shield->setTouchEnabled(enabled);
    if (scene) scene->removeChildByTag(kShieldTag, true);
}

void BasicLayer::Teach(engine::Node* parent, int alpha, engine::Vec2 holePos, engine::Vec2 arrowPos,
                       engine::Vec2 ringPos, float holeScaleX, float holeScaleY, int tag) {
    if (!parent) return;
    // Clamping comes before the narrowing cast: 300 becomes 255, where the cast alone would give
    // 44.
    const uint8_t shade = static_cast<uint8_t>(std::clamp(alpha, 0, 255));

    engine::Node* stencil = engine::Node::create();
    stencil->setPosition(kStencilOrigin);
    if (engine::Sprite* hole = engine::Sprite::create("Jianying.png")) {
        hole->setScale(holeScaleX, holeScaleY);
        hole->setPosition(holePos);
        stencil->addChild(hole);
    }
    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    // Inverted clipping draws the shade outside the stencil, which turns the picture into a hole.
    clip->setInverted(true);
    clip->setAlphaThreshold(0);
    clip->addChild(engine::ColorLayer::create(engine::Color4B{0, 0, 0, shade}), 1);
    parent->addChild(clip, kHoleZ, tag);

    if (engine::Sprite* arrow = engine::Sprite::create("jiantou.png")) {
        // Arrow and ring are placed directly on the parent, without the stencil's (100, 200)
        // offset, so callers must allow for it when lining them up with the hole.
        arrow->setPosition(arrowPos);
        arrow->setScale(0.8f);
        parent->addChild(arrow, kArrowZ, tag + kArrowTagOffset);
        CommonUseAction::jiantouAction(arrow);
    }
    if (engine::Sprite* ring = engine::Sprite::create("Jianyingmiaobiao.png")) {
        ring->setPosition(ringPos);
        // A hole scale of 7 gives the ring a scale of 0.5, so both grow together.
        ring->setScale(holeScaleX / kRingScaleDivisor, holeScaleY / kRingScaleDivisor);
        parent->addChild(ring, kRingZ, tag + kRingTagOffset);
        CommonUseAction::RadeAction(ring);
    }
}

void BasicLayer::removeTeach(engine::Node* parent, int tag) {
    if (!parent) return;
    // The tag must be the one given to Teach; the offsets lead to the arrow and the ring.
    parent->removeChildByTag(tag + kArrowTagOffset, true);
    parent->removeChildByTag(tag, true);
    parent->removeChildByTag(tag + kRingTagOffset, true);
}

void BasicLayer::random(int* values, int count, int* out, int outCount) {
    // Rejecting a count of zero also keeps the remainder below from dividing by zero.
    if (!values || count <= 0) return;
    for (int i = 0; i < count; ++i) {
        const long r = engine::Random::lrand48();
        // With count 4 and a draw of 10, element i changes places with element 2. An element may
        // be swapped with itself.
        std::swap(values[i], values[r % count]);
    }
    if (!out) return;
    // Never past the end of the shuffled array.
    const int n = std::min(outCount, count);
    for (int i = 0; i < n; ++i) out[i] = values[i];
}

// The leading :: selects the free function; without it this method would call itself without end.
int BasicLayer::getRandom(int a, int b) { return ::getRandom(a, b); }

std::string BasicLayer::getCurrentTime(const char* format) {
    if (!format) return std::string();
    const std::tm now = engine::Clock::localTime();
    char buffer[128] = {};
    // When the text does not fit in the 128 bytes, strftime returns 0 and the result is an empty
    // string.
    const size_t n = std::strftime(buffer, sizeof buffer, format, &now);
    return std::string(buffer, n);
}

bool BasicLayer::isNumber(const std::string& s) {
    // Signs, spaces and decimal points fail, so "-5" is not a number here. Length is not checked,
    // so a passing string can still be too large for an int.
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void BasicLayer::exitGame() { engine::Director::instance().end(); }
