/*
 * Turns the JSON text of an armature description into ArmatureData and rejects the whole text at
 * the first fault. Movements are read before bones, and event targets are checked last, because
 * bones refer to movements by name and events refer to bones. The readers return false with the
 * place of the fault in the error text, such as "movements[2].length", and their callers hand that
 * false straight up. Results gather in a local object that is moved out at the end, so a failed
 * parse leaves the caller's data untouched. Keys that are not looked up are ignored.
 */
#include "engine/armature/ArmatureDataReader.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace engine {

namespace {

using Value = rapidjson::Value;

// Returns false so that a check can set the error and leave in one statement.
bool fail(std::string& error, std::string text) {
    error = std::move(text);
    return false;
}

// The value must be an object, which callers check first. The pointer aims into the document and
// is good only while that lives. A key set to null still gives a pointer, so it fails as a wrong
// type and not as missing.
const Value* member(const Value& obj, const char* key) {
    auto it = obj.FindMember(key);
    return it == obj.MemberEnd() ? nullptr : &it->value;
}

bool readName(const Value& obj, const char* key, const std::string& where, std::string& out, std::string& error) {
    const Value* v = member(obj, key);
    if (!v) return fail(error, where + ": missing \"" + key + "\"");
    if (!v->IsString()) return fail(error, where + "." + key + ": expected a string");
    if (v->GetStringLength() == 0) return fail(error, where + "." + key + ": must not be empty");
    // The explicit length keeps a name whole even if it contains an escaped zero character.
    out.assign(v->GetString(), v->GetStringLength());
    return true;
}

// The output is written only after all four numbers pass. The position may be negative, and a
// width or height of 0 is accepted.
bool readBox(const Value& v, const std::string& where, Rect& out, std::string& error) {
    if (!v.IsArray() || v.Size() != 4) return fail(error, where + ": expected [x, y, width, height]");
    float n[4];
    for (rapidjson::SizeType i = 0; i < 4; ++i) {
        if (!v[i].IsNumber() || !std::isfinite(v[i].GetDouble())) {
            return fail(error, where + ": expected [x, y, width, height] of numbers");
        }
        n[i] = static_cast<float>(v[i].GetDouble());
    }
    if (n[2] < 0 || n[3] < 0) return fail(error, where + ": width and height must not be negative");
    out = Rect(n[0], n[1], n[2], n[3]);
    return true;
}

// Appends to the events of the movement it is given, so it expects a fresh one.
bool readMovement(const Value& v, const std::string& where, MovementData& m, std::string& error) {
    if (!v.IsObject()) return fail(error, where + ": expected an object");
    if (!readName(v, "name", where, m.name, error)) return false;
    const Value* length = member(v, "length");
    if (!length) return fail(error, where + ": missing \"length\"");
    // IsInt also refuses 30.0, which is parsed as a double, and numbers too large for an int.
    if (!length->IsInt() || length->GetInt() < 1) return fail(error, where + ".length: expected a whole number >= 1");
    m.length = length->GetInt();
    const Value* loop = member(v, "loop");
    if (!loop) return fail(error, where + ": missing \"loop\"");
    if (!loop->IsBool()) return fail(error, where + ".loop: expected true or false");
    m.loop = loop->GetBool();
    const Value* events = member(v, "events");
    // Events are optional, but the key must hold an array if it is there.
    if (!events) return true;
    if (!events->IsArray()) return fail(error, where + ".events: expected an array");
    for (rapidjson::SizeType i = 0; i < events->Size(); ++i) {
        const Value& e = (*events)[i];
        std::string at = where + ".events[" + std::to_string(i) + "]";
        if (!e.IsObject()) return fail(error, at + ": expected an object");
        FrameEventData ev;
        const Value* frame = member(e, "frame");
        if (!frame) return fail(error, at + ": missing \"frame\"");
        // With length 30, frames 0 to 29 are accepted. Frame 30 is refused because the movement
        // ends on reaching it.
        if (!frame->IsInt() || frame->GetInt() < 0 || frame->GetInt() >= m.length) {
            return fail(error, at + ".frame: expected a whole number from 0 to " + std::to_string(m.length - 1));
        }
        ev.frame = frame->GetInt();
        if (!readName(e, "name", at, ev.name, error)) return false;
        // Only the form of the name is checked here, as the bones have not been read yet; parse
        // looks for the bone itself later.
        if (!readName(e, "bone", at, ev.bone, error)) return false;
        m.events.push_back(std::move(ev));
    }
    // A stable sort is needed to keep file order within a frame: events a at 10, b at 5 and c at
    // 10 become b, a, c.
    std::stable_sort(m.events.begin(), m.events.end(),
                     [](const FrameEventData& a, const FrameEventData& b) { return a.frame < b.frame; });
    return true;
}

// Reads the defaults, which are required, then the optional overrides by movement. Whether those
// movements exist is checked by the caller, which holds the set of names.
bool readBone(const Value& v, const std::string& where, BoneData& b, std::string& error) {
    if (!v.IsObject()) return fail(error, where + ": expected an object");
    if (!readName(v, "name", where, b.name, error)) return false;
    if (!readName(v, "display", where, b.display, error)) return false;
    const Value* box = member(v, "box");
    if (!box) return fail(error, where + ": missing \"box\"");
    if (!readBox(*box, where + ".box", b.box, error)) return false;
    const Value* per = member(v, "byMovement");
    if (!per) return true;
    if (!per->IsObject()) return fail(error, where + ".byMovement: expected an object");
    for (auto it = per->MemberBegin(); it != per->MemberEnd(); ++it) {
        std::string movement(it->name.GetString(), it->name.GetStringLength());
        std::string at = where + ".byMovement." + movement;
        const Value& o = it->value;
        if (!o.IsObject()) return fail(error, at + ": expected an object");
        BoneMovementData d;
        if (const Value* mbox = member(o, "box")) {
            if (!readBox(*mbox, at + ".box", d.box, error)) return false;
            d.hasBox = true;
        }
        // readName refuses an empty string, so an empty display after this line means that the key
        // was absent.
        if (member(o, "display") && !readName(o, "display", at, d.display, error)) return false;
        // An entry that overrides nothing is treated as a mistake in the file.
        if (!d.hasBox && d.display.empty()) return fail(error, at + ": needs \"box\" or \"display\"");
        // If the file repeats a movement key, the later entry replaces the earlier one whole;
        // their fields are not merged.
        b.perMovement[movement] = std::move(d);
    }
    return true;
}

} // namespace

bool ArmatureDataReader::parse(const std::string& text, ArmatureData& out, std::string& error) {
    rapidjson::Document doc;
    // Iterative: the parser's stack is on the heap, so deep nesting cannot overflow ours.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (doc.HasParseError()) {
        return fail(error, std::string("broken JSON at offset ") + std::to_string(doc.GetErrorOffset()) + ": " +
                               rapidjson::GetParseError_En(doc.GetParseError()));
    }
    if (!doc.IsObject()) return fail(error, "top level: expected an object");

    ArmatureData data;
    if (!readName(doc, "name", "top level", data.name, error)) return false;
    const Value* rate = member(doc, "frameRate");
    if (!rate) return fail(error, "top level: missing \"frameRate\"");
    // Zero must be refused because a frame's time is its number divided by this rate.
    if (!rate->IsNumber() || !std::isfinite(rate->GetDouble()) || rate->GetDouble() <= 0) {
        return fail(error, "frameRate: expected a number above 0");
    }
    data.frameRate = rate->GetDouble();

    const Value* movements = member(doc, "movements");
    if (!movements) return fail(error, "top level: missing \"movements\"");
    if (!movements->IsArray() || movements->Empty()) return fail(error, "movements: expected a non-empty array");
    // Name sets for the checks: a file may hold tens of thousands of movements.
    std::unordered_set<std::string> movementNames;
    for (rapidjson::SizeType i = 0; i < movements->Size(); ++i) {
        MovementData m;
        std::string at = "movements[" + std::to_string(i) + "]";
        if (!readMovement((*movements)[i], at, m, error)) return false;
        // Names must be unique because movementIndex returns the first match, so a second movement
        // of that name could not be reached by name.
        if (!movementNames.insert(m.name).second) {
            return fail(error, at + ": movement \"" + m.name + "\" appears twice");
        }
        data.movements.push_back(std::move(m));
    }

    const Value* bones = member(doc, "bones");
    if (!bones) return fail(error, "top level: missing \"bones\"");
    if (!bones->IsArray() || bones->Empty()) return fail(error, "bones: expected a non-empty array");
    std::unordered_set<std::string> boneNames;
    for (rapidjson::SizeType i = 0; i < bones->Size(); ++i) {
        BoneData b;
        std::string at = "bones[" + std::to_string(i) + "]";
        if (!readBone((*bones)[i], at, b, error)) return false;
        if (!boneNames.insert(b.name).second) return fail(error, at + ": bone \"" + b.name + "\" appears twice");
        // The set of movement names is complete by now, so the order of movements in the file does
        // not matter.
        for (const auto& [movement, d] : b.perMovement) {
            if (!movementNames.count(movement)) {
                return fail(error, at + ".byMovement: no movement \"" + movement + "\"");
            }
        }
        data.bones.push_back(std::move(b));
    }

    // Has to wait until all bones are read, since an event may name any of them.
    for (const MovementData& m : data.movements) {
        for (const FrameEventData& e : m.events) {
            if (!boneNames.count(e.bone)) {
                return fail(error, "movement \"" + m.name + "\": event \"" + e.name + "\" names no bone \"" + e.bone + "\"");
            }
        }
    }

    out = std::move(data);
    return true;
}

} // namespace engine
