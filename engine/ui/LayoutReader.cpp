/*
 * Turns JSON layout text into a widget tree: the text is parsed whole, its version is checked, and
 * readNode then walks down from the root, recursing into children. For each node the kind table
 * supplies a factory and a reader; common fields are applied first, then the kind's own, then the
 * children are attached. The functions share one Reader, which holds the place for log lines, and
 * failure travels up as false or null, so the first error ends the load. Each field reader fills
 * locals and touches the widget only once its whole group has passed.
 */
#include "engine/ui/LayoutReader.h"

#include "engine/core/Log.h"
#include "engine/resource/FileUtils.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace engine::ui {

namespace {

using Value = rapidjson::Value;

// The walk over the nodes: where it is, for the log line, and the first error.
// One path string is shared by the whole walk and cut back after each child,
// so a deep tree costs no copy of it per level.
struct Reader {
    // Held by reference, so the source string must outlive the Reader.
    const std::string& source;
    std::string path;
    const std::string* name = nullptr;  // the current node's, once read
    bool failed = false;

    // Returns false so that a check can report and leave in one statement. A place reads like
    // root.children[2] ("ok"), or just the path while the node's name is not yet known.
    bool fail(const std::string& what) {
        if (!failed) {
            std::string where = path;
            if (name) where += " (\"" + *name + "\")";
            log("LayoutReader: %s: %s: %s", source.c_str(), where.c_str(), what.c_str());
        }
        failed = true;
        return false;
    }

    // Null means the key is absent. A JSON null is a present value, so it fails the type checks
    // below instead of counting as absent. With a repeated key the first one is found. The value
    // must be an object, which callers check before they get here.
    const Value* find(const Value& obj, const char* key) {
        auto it = obj.FindMember(key);
        return it == obj.MemberEnd() ? nullptr : &it->value;
    }

    bool missing(const char* key) { return fail(std::string("missing field \"") + key + "\""); }
    bool wrong(const char* key, const char* type) {
        return fail(std::string("field \"") + key + "\" must be " + type);
    }

    // An absent optional field leaves out untouched and succeeds, so the caller's initial value
    // acts as the default. The other readers below keep the same rule.
    bool string(const Value& obj, const char* key, std::string& out, bool required = false) {
        const Value* v = find(obj, key);
        if (!v) return required ? missing(key) : true;
        if (!v->IsString()) return wrong(key, "a string");
        // The length is passed along, so a string with an embedded zero character is kept whole.
        out.assign(v->GetString(), v->GetStringLength());
        return true;
    }

    // A file name: it must stay inside the asset folders.
    bool image(const Value& obj, const char* key, std::string& out, bool required = false) {
        if (!string(obj, key, out, required)) return false;
        // This runs on whatever out holds, so for an absent optional field the caller's initial
        // value is checked.
        if (!FileUtils::isSafeDataFileName(out)) {
            return wrong(key, "a file name inside the asset folders (relative, without \"..\")");
        }
        return true;
    }

    bool number(const Value& obj, const char* key, float& out, bool required = false) {
        const Value* v = find(obj, key);
        if (!v) return required ? missing(key) : true;
        if (!v->IsNumber()) return wrong(key, "a number");
        out = v->GetFloat();
        return true;
    }

    // Integers pass as well as fractions; 0 and negative numbers do not, which suits font and
    // glyph sizes.
    bool positive(const Value& obj, const char* key, float& out, bool required = false) {
        const Value* v = find(obj, key);
        if (!v) return required ? missing(key) : true;
        if (!v->IsNumber() || v->GetDouble() <= 0) return wrong(key, "a number above 0");
        out = v->GetFloat();
        return true;
    }

    bool integer(const Value& obj, const char* key, int& out, int min = INT32_MIN, int max = INT32_MAX) {
        const Value* v = find(obj, key);
        if (!v) return true;
        // IsInt refuses a number written with a fraction, such as 3.0, and one beyond 32 bits, so
        // GetInt is called only where it fits. Both bounds are inclusive.
        if (!v->IsInt() || v->GetInt() < min || v->GetInt() > max) {
            // Without a lower bound the message leaves the range out.
            if (min == INT32_MIN) return wrong(key, "an integer");
            return wrong(key, ("an integer from " + std::to_string(min) + " to " + std::to_string(max)).c_str());
        }
        out = v->GetInt();
        return true;
    }

    bool boolean(const Value& obj, const char* key, bool& out) {
        const Value* v = find(obj, key);
        if (!v) return true;
        // The numbers 0 and 1 are not taken for booleans.
        if (!v->IsBool()) return wrong(key, "true or false");
        out = v->GetBool();
        return true;
    }

    // Both entries are checked before either output is written, so a bad second number cannot
    // leave a half-changed pair.
    bool pair(const Value& obj, const char* key, float& a, float& b, bool nonNegative = false) {
        const Value* v = find(obj, key);
        if (!v) return true;
        const char* type = nonNegative ? "an array of two numbers of 0 or more" : "an array of two numbers";
        // The array test comes first because Size and indexing are valid only on an array.
        if (!v->IsArray() || v->Size() != 2 || !(*v)[0].IsNumber() || !(*v)[1].IsNumber()) return wrong(key, type);
        if (nonNegative && ((*v)[0].GetDouble() < 0 || (*v)[1].GetDouble() < 0)) return wrong(key, type);
        a = (*v)[0].GetFloat();
        b = (*v)[1].GetFloat();
        return true;
    }

    bool vec2(const Value& obj, const char* key, Vec2& out) { return pair(obj, key, out.x, out.y); }
    bool size(const Value& obj, const char* key, Size& out) { return pair(obj, key, out.width, out.height, true); }

    bool color(const Value& obj, const char* key, Color4B& out) {
        const Value* v = find(obj, key);
        if (!v) return true;
        // When this is false the loop below does not run, so entries are read only from an array
        // of a fitting length.
        bool ok = v->IsArray() && (v->Size() == 3 || v->Size() == 4);
        for (rapidjson::SizeType i = 0; ok && i < v->Size(); ++i) {
            ok = (*v)[i].IsInt() && (*v)[i].GetInt() >= 0 && (*v)[i].GetInt() <= 255;
        }
        if (!ok) return wrong(key, "an array of three or four integers from 0 to 255");
        // Alpha starts opaque and is overwritten only by a fourth entry: [10, 20, 30] gives 10,
        // 20, 30, 255.
        uint8_t c[4] = {255, 255, 255, 255};
        for (rapidjson::SizeType i = 0; i < v->Size(); ++i) c[i] = static_cast<uint8_t>((*v)[i].GetInt());
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }

    // Maps a string to an enum value by exact, case-sensitive match. On an unknown name the error
    // lists the accepted ones in the map's sorted order, for instance "both", "horizontal",
    // "vertical".
    template <class Enum>
    bool choice(const Value& obj, const char* key, Enum& out, const std::map<std::string, Enum>& names) {
        std::string s;
        // Absence is tested apart from the string read; otherwise an absent field would be looked
        // up as an empty name and refused.
        if (!find(obj, key)) return true;
        if (!string(obj, key, s)) return false;
        auto it = names.find(s);
        if (it == names.end()) {
            std::string list;
            for (auto& [name, value] : names) list += (list.empty() ? "\"" : ", \"") + name + "\"";
            return wrong(key, ("one of " + list).c_str());
        }
        out = it->second;
        return true;
    }
};

// Drops alpha, so a fourth colour entry is accepted but has no effect on text colours.
Color3B rgb(const Color4B& c) { return {c.r, c.g, c.b}; }

bool readPanel(Reader& r, const Value& v, Panel* p) {
    // Starts from the widget's own value because a ScrollView, which also passes through here,
    // turns clipping on in its constructor.
    bool clipping = p->isClippingEnabled();
    bool ignore = false;
    std::string image;
    Color4B colour;
    // Presence is noted apart from the value, since setBackgroundColor also switches the
    // background on; calling it without the field would give every panel a coloured background.
    bool hasColour = r.find(v, "backgroundColor") != nullptr;
    if (!r.color(v, "backgroundColor", colour) || !r.image(v, "backgroundImage", image) ||
        !r.boolean(v, "clipping", clipping) || !r.boolean(v, "ignoreTouches", ignore)) {
        return false;
    }
    if (hasColour) p->setBackgroundColor(colour);
    // The result is not checked: an image that cannot be loaded does not fail the layout.
    p->setBackgroundImage(image);
    p->setClippingEnabled(clipping);
    p->setIgnoreTouches(ignore);
    return true;
}

bool readScrollView(Reader& r, const Value& v, Widget* w) {
    auto* s = static_cast<ScrollView*>(w);
    // A scroll view takes all the panel fields too. They are applied before its own are checked,
    // so a later error leaves them set on a widget that is then dropped.
    if (!readPanel(r, v, s)) return false;
    ScrollDirection direction = s->getDirection();
    bool bounce = s->isBounceEnabled();
    Size inner = s->getInnerContainerSize();
    static const std::map<std::string, ScrollDirection> kDirections = {
        {"vertical", ScrollDirection::Vertical},
        {"horizontal", ScrollDirection::Horizontal},
        {"both", ScrollDirection::Both}};
    if (!r.choice(v, "direction", direction, kDirections) || !r.boolean(v, "bounce", bounce) ||
        !r.size(v, "innerSize", inner)) {
        return false;
    }
    s->setDirection(direction);
    s->setBounceEnabled(bounce);
    // The view's size was applied by readCommon, and the container is never made smaller than it:
    // a 300 by 200 view with innerSize [100, 500] gets a 300 by 500 container.
    s->setInnerContainerSize(inner);
    return true;
}

bool readButton(Reader& r, const Value& v, Widget* w) {
    auto* b = static_cast<Button*>(w);
    std::string normal, pressed, disabled, title;
    float fontSize = b->getTitleFontSize();
    Color4B colour;
    // Only the normal image is required; the other names stay empty when absent.
    if (!r.image(v, "normal", normal, true) || !r.image(v, "pressed", pressed) ||
        !r.image(v, "disabled", disabled) || !r.string(v, "title", title) ||
        !r.positive(v, "titleFontSize", fontSize) || !r.color(v, "titleColor", colour)) {
        return false;
    }
    b->loadTextures(normal, pressed, disabled);
    b->setTitleText(title);
    b->setTitleFontSize(fontSize);
    // Runs even without a titleColor field, and then passes on Color4B's default.
    b->setTitleColor(rgb(colour));
    return true;
}

bool readImageView(Reader& r, const Value& v, Widget* w) {
    std::string image;
    if (!r.image(v, "image", image, true)) return false;
    // A texture that loads replaces the size readCommon set with the image's own; one that fails
    // to load leaves the file's size standing.
    static_cast<ImageView*>(w)->loadTexture(image);
    return true;
}

bool readAtlasLabel(Reader& r, const Value& v, Widget* w) {
    std::string text, sheet, first;
    float gw = 0, gh = 0;
    if (!r.string(v, "text", text) || !r.image(v, "glyphSheet", sheet, true) ||
        !r.positive(v, "glyphWidth", gw, true) || !r.positive(v, "glyphHeight", gh, true) ||
        !r.string(v, "firstChar", first, true)) {
        return false;
    }
    // The size counts bytes, not characters, so the first character must be a single byte in
    // UTF-8: "0" passes, while an accented letter takes two bytes and is refused.
    if (first.size() != 1) return r.wrong("firstChar", "a string of one character");
    static_cast<AtlasLabel*>(w)->setProperty(text, sheet, gw, gh, first[0]);
    return true;
}

bool readLabel(Reader& r, const Value& v, Widget* w) {
    auto* l = static_cast<Label*>(w);
    std::string text, font;
    float fontSize = l->getFontSize();
    Color4B colour;
    if (!r.string(v, "text", text) || !r.positive(v, "fontSize", fontSize) || !r.string(v, "fontName", font) ||
        !r.color(v, "color", colour)) {
        return false;
    }
    // If the file gave a size, the label is already pinned to it and these setters do not resize
    // it. Otherwise the size is estimated anew: "Hi" at font size 20 becomes 20 wide and 24 high.
    l->setFontName(font);
    l->setFontSize(fontSize);
    l->setTextColor(rgb(colour));
    l->setString(text);
    return true;
}

bool readLoadingBar(Reader& r, const Value& v, Widget* w) {
    auto* b = static_cast<LoadingBar*>(w);
    std::string image;
    LoadingBar::Direction direction = b->getDirection();
    float percent = b->getPercent();
    static const std::map<std::string, LoadingBar::Direction> kDirections = {
        {"left", LoadingBar::Direction::Left}, {"right", LoadingBar::Direction::Right}};
    // The percent may be any number, because the bar itself limits what it shows.
    if (!r.image(v, "image", image, true) || !r.choice(v, "direction", direction, kDirections) ||
        !r.number(v, "percent", percent)) {
        return false;
    }
    b->loadTexture(image);
    b->setDirection(direction);
    b->setPercent(percent);
    return true;
}

bool readTextField(Reader& r, const Value& v, Widget* w) {
    auto* f = static_cast<TextField*>(w);
    std::string text, placeholder, font;
    float fontSize = f->getFontSize();
    // Zero stands for no limit given, so a maxLength of 0 in the file does the same as leaving the
    // field out.
    int maxLength = 0;
    if (!r.string(v, "text", text) || !r.string(v, "placeholder", placeholder) ||
        !r.positive(v, "fontSize", fontSize) || !r.string(v, "fontName", font) ||
        !r.integer(v, "maxLength", maxLength, 0, INT32_MAX)) {
        return false;
    }
    f->setFontName(font);
    f->setFontSize(fontSize);
    f->setPlaceholder(placeholder);
    // The limit goes in before the text, so the field already has it when setString runs.
    if (maxLength > 0) f->setMaxLength(maxLength);
    f->setString(text);
    return true;
}

bool readCheckBox(Reader& r, const Value& v, Widget* w) {
    auto* c = static_cast<CheckBox*>(w);
    std::string background, cross;
    bool selected = false;
    if (!r.image(v, "background", background, true) || !r.image(v, "cross", cross) ||
        !r.boolean(v, "selected", selected)) {
        return false;
    }
    c->loadTextures(background, cross);
    // Setting the state this way raises no event, so loading a layout does not look like a tap.
    c->setSelected(selected);
    return true;
}

// How one kind is made and how its own fields are read. The reader casts the widget without a
// check, so make must create the type that read expects. A null read means the kind has only the
// common fields.
struct Kind {
    std::function<Widget*()> make;
    std::function<bool(Reader&, const Value&, Widget*)> read;
};

// The table is built on the first call and then shared. A name in the file must match a key
// exactly, and a new kind needs an entry here.
const std::map<std::string, Kind>& kinds() {
    static const std::map<std::string, Kind> table = {
        {"Widget", {[] { return Widget::create(); }, nullptr}},
        {"Panel",
         {[] { return Panel::create(); },
          [](Reader& r, const Value& v, Widget* w) { return readPanel(r, v, static_cast<Panel*>(w)); }}},
        {"ScrollView", {[] { return ScrollView::create(); }, readScrollView}},
        {"Button", {[] { return Button::create(); }, readButton}},
        {"ImageView", {[] { return ImageView::create(); }, readImageView}},
        {"AtlasLabel", {[] { return AtlasLabel::create(); }, readAtlasLabel}},
        {"Label", {[] { return Label::create(); }, readLabel}},
        {"LoadingBar", {[] { return LoadingBar::create(); }, readLoadingBar}},
        {"TextField", {[] { return TextField::create(); }, readTextField}},
        {"CheckBox", {[] { return CheckBox::create(); }, readCheckBox}},
    };
    return table;
}

// Reads the fields every kind has.
bool readCommon(Reader& r, const Value& v, Widget* w) {
    // The widget's present values serve as defaults, so fields the file omits keep what the
    // constructor or factory chose, such as a panel's 0, 0 anchor.
    int tag = w->getTag();
    int z = w->getLocalZOrder();
    int opacity = w->getOpacity();
    Vec2 position = w->getPosition();
    Vec2 anchor = w->getAnchorPoint();
    Size size = w->getContentSize();
    float rotation = w->getRotation();
    bool visible = w->isVisible();
    bool touch = w->isTouchEnabled();
    bool enabled = w->isEnabled();
    bool bright = w->isBright();
    bool pressedAction = w->isPressedActionEnabled();
    // The chain stops at the first bad field, before any setter has run. Holding opacity to 0..255
    // is what keeps the later cast to uint8_t from wrapping.
    if (!r.integer(v, "tag", tag) || !r.integer(v, "z", z) || !r.integer(v, "opacity", opacity, 0, 255) ||
        !r.vec2(v, "position", position) || !r.vec2(v, "anchor", anchor) || !r.size(v, "size", size) ||
        !r.number(v, "rotation", rotation) || !r.boolean(v, "visible", visible) ||
        !r.boolean(v, "touchEnabled", touch) || !r.boolean(v, "enabled", enabled) ||
        !r.boolean(v, "bright", bright) || !r.boolean(v, "pressedAction", pressedAction)) {
        return false;
    }
    Vec2 scale(w->getScaleX(), w->getScaleY());
    // A single number scales both axes: 1.5 means 1.5 by 1.5. An array gives x and y apart. Zero
    // and negative factors are accepted.
    if (const Value* s = r.find(v, "scale")) {
        if (s->IsNumber()) {
            scale = {s->GetFloat(), s->GetFloat()};
        } else if (s->IsArray() && s->Size() == 2 && (*s)[0].IsNumber() && (*s)[1].IsNumber()) {
            scale = {(*s)[0].GetFloat(), (*s)[1].GetFloat()};
        } else {
            return r.wrong("scale", "a number or an array of two numbers");
        }
    }
    w->setTag(tag);
    w->setLocalZOrder(z);
    w->setOpacity(static_cast<uint8_t>(opacity));
    w->setPosition(position);
    w->setAnchorPoint(anchor);
    // Set only when the file has the field: on a Label any call, even with the present size, would
    // pin it and stop it following its text.
    if (r.find(v, "size")) w->setContentSize(size);
    w->setRotation(rotation);
    w->setScale(scale.x, scale.y);
    w->setVisible(visible);
    w->setTouchEnabled(touch);
    w->setEnabled(enabled);
    w->setBright(bright);
    w->setPressedActionEnabled(pressedAction);
    return true;
}

// Builds one node and everything below it, or returns null after an error has been logged. A
// widget made before the error is not deleted here, since it is already autoreleased.
Widget* readNode(Reader& r, const Value& v, int depth) {
    // Cleared so that an error found before this node's name is read is not logged under the
    // parent's name.
    r.name = nullptr;
    // The root has depth 0, so depths 0 to 99 load and depth 100 is refused. The check precedes
    // any other work because each level is one more recursive call.
    if (depth >= LayoutReader::kMaxDepth) {
        r.fail("nodes nested deeper than " + std::to_string(LayoutReader::kMaxDepth) + " levels");
        return nullptr;
    }
    // Must come before the field reads, as a member lookup is valid only on an object.
    if (!v.IsObject()) {
        r.fail("must be an object");
        return nullptr;
    }
    std::string kindName, name;
    if (!r.string(v, "kind", kindName, true) || !r.string(v, "name", name, true)) return nullptr;
    // Points at this call's local string, so it is good only until the function returns.
    r.name = &name;
    auto it = kinds().find(kindName);
    if (it == kinds().end()) {
        r.fail("unknown kind \"" + kindName + "\"");
        return nullptr;
    }
    Widget* w = it->second.make();
    if (!w) {
        r.fail("cannot create a " + kindName);
        return nullptr;
    }
    w->setName(name);
    // The order matters: the kind's reader relies on the size being in place, as the scroll view's
    // inner size does, and may replace it, as a loaded image does.
    if (!readCommon(r, v, w)) return nullptr;
    if (it->second.read && !it->second.read(r, v, w)) return nullptr;

    const Value* children = r.find(v, "children");
    // No children field and an empty array both give a leaf.
    if (children) {
        if (!children->IsArray()) {
            r.wrong("children", "an array");
            return nullptr;
        }
        // The length to cut back to: with "root", child 2 is read under "root.children[2]" and the
        // path then returns to 4 characters.
        const size_t parentPath = r.path.size();
        for (rapidjson::SizeType i = 0; i < children->Size(); ++i) {
            r.path += ".children[";
            r.path += std::to_string(i);
            r.path += ']';
            Widget* child = readNode(r, (*children)[i], depth + 1);
            // Path and name are left as they are; name may point at the child's ended local by
            // now, so nothing may be logged through this Reader afterwards.
            if (!child) return nullptr;
            r.path.resize(parentPath);
            // The child's call left name pointing at its own string, which no longer exists.
            r.name = &name;
            // The child joins only after its own subtree is complete, and in file order.
            w->addChild(child);
        }
    }
    return w;
}

} // namespace

// Finds and reads the file, then hands its text on. Log lines carry the name the caller gave; the
// resolved path appears only when reading fails.
Widget* LayoutReader::load(const std::string& file) {
    const FileUtils& fu = FileUtils::instance();
    const std::string path = fu.fullPathForFilename(file);
    if (path.empty()) {
        log("LayoutReader: %s: layout file not found", file.c_str());
        return nullptr;
    }
    std::vector<uint8_t> bytes;
    std::string error;
    if (!FileUtils::readFile(path, bytes, error)) {
        log("LayoutReader: %s: cannot read %s: %s", file.c_str(), path.c_str(), error.c_str());
        return nullptr;
    }
    return loadFromText(std::string(bytes.begin(), bytes.end()), file);
}

// The root is autoreleased, so a caller that keeps it past the frame must retain it or add it to a
// parent.
Widget* LayoutReader::loadFromText(const std::string& text, const std::string& source) {
    rapidjson::Document doc;
    // Iterative: the parser's stack is on the heap, so deep nesting cannot overflow ours.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (doc.HasParseError()) {
        log("LayoutReader: %s: broken JSON at offset %zu: %s", source.c_str(), doc.GetErrorOffset(),
            rapidjson::GetParseError_En(doc.GetParseError()));
        return nullptr;
    }
    // A separate Reader for the outer fields, so their errors are placed at "top level" and not
    // under a node path.
    Reader top{source, "top level"};
    if (!doc.IsObject()) {
        top.fail("must be an object");
        return nullptr;
    }
    const Value* version = top.find(doc, "version");
    if (!version) {
        top.missing("version");
        return nullptr;
    }
    // The integer test guards GetInt. The message below spells the number out, so it has to change
    // together with kVersion.
    if (!version->IsInt() || version->GetInt() != kVersion) {
        top.wrong("version", "1");
        return nullptr;
    }
    const Value* root = top.find(doc, "root");
    if (!root) {
        top.missing("root");
        return nullptr;
    }
    // Every widget comes autoreleased from its factory, so a tree left half built is freed with the frame.
    Reader walk{source, "root"};
    return readNode(walk, *root, 0);
}

} // namespace engine::ui
