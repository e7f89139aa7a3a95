#pragma once

#include "engine/core/Geometry.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// One value of an XML property list (sprite sheets, particle files).
class PlistValue {
public:
    enum class Type { None, Dict, Array, String, Integer, Real, Bool };

    // Reads a document: <plist> holding one value. False with the reason on failure.
    static bool parse(const std::string& text, PlistValue& out, std::string& error);

    Type type() const { return type_; }
    bool isDict() const { return type_ == Type::Dict; }
    bool isString() const { return type_ == Type::String; }
    bool isNumber() const { return type_ == Type::Integer || type_ == Type::Real; }
    bool isBool() const { return type_ == Type::Bool; }

    // Dict entries in file order; null when the key is absent or this is no dict.
    const PlistValue* find(const std::string& key) const;
    const std::vector<std::pair<std::string, PlistValue>>& entries() const { return entries_; }
    const std::vector<PlistValue>& items() const { return items_; }
    const std::string& asString() const { return text_; }
    double asNumber() const { return number_; }
    bool asBool() const { return flag_; }

    // The sheet notations "{x,y}" and "{{x,y},{w,h}}"; false when malformed.
    static bool parseVec2(const std::string& text, Vec2& out);
    static bool parseRect(const std::string& text, Rect& out);

private:
    friend class PlistParser;
    Type type_ = Type::None;
    std::vector<std::pair<std::string, PlistValue>> entries_;
    std::vector<PlistValue> items_;
    std::string text_;
    double number_ = 0;
    bool flag_ = false;
};

} // namespace engine
