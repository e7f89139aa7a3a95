/*
 * Turns the text of an XML property list into a tree of PlistValue. pugixml parses the whole
 * buffer first, then PlistParser walks the elements recursively and fills the private fields of
 * each value. A caller gets the tree only when every element passed; otherwise it gets an empty
 * value of type None and a reason. The two notation readers stand apart from this: they turn
 * strings taken from such a tree into geometry and share one helper that moves a position through
 * the text.
 */
#include "engine/resource/PlistValue.h"

#include <pugixml.hpp>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

// Blanks may stand at both ends, but any other leftover fails: " 12 " gives 12, while "12px" stops
// at the "p" and is refused. With integer set, "1.5" fails in the same way at the dot.
bool toNumber(const char* s, bool integer, double& out) {
    while (*s == ' ' || *s == '\t' || *s == '\n' || *s == '\r') ++s;
    if (!*s) return false;
    char* end = nullptr;
    // The strto functions set errno on overflow but don't clear it on success, so an old ERANGE
    // would make a good number fail below.
    errno = 0;
    if (integer) {
        long long v = std::strtoll(s, &end, 10);
        out = static_cast<double>(v);
    } else {
        out = std::strtod(s, &end);
    }
    if (errno == ERANGE || end == s) return false;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    // strtod accepts "inf" and "nan" without a range error, so they have to be refused here.
    return *end == '\0' && std::isfinite(out);
}

// Reads "{a,b}" at text[pos], advancing pos past it.
bool readPair(const std::string& text, size_t& pos, float& a, float& b) {
    auto skip = [&] {
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
    };
    // strtod stops by itself at the comma or brace, and pos moves on by the characters it used.
    // Blanks are skipped on both sides, so "{ 1 , 2 }" passes.
    auto number = [&](float& out) {
        skip();
        const char* start = text.c_str() + pos;
        char* end = nullptr;
        errno = 0;
        double v = std::strtod(start, &end);
        if (end == start || errno == ERANGE || !std::isfinite(v)) return false;
        pos += static_cast<size_t>(end - start);
        out = static_cast<float>(v);
        skip();
        return true;
    };
    skip();
    if (pos >= text.size() || text[pos] != '{') return false;
    ++pos;
    if (!number(a) || pos >= text.size() || text[pos] != ',') return false;
    ++pos;
    if (!number(b) || pos >= text.size() || text[pos] != '}') return false;
    ++pos;
    skip();
    return true;
}

} // namespace

class PlistParser {
public:
    // Fills out by appending, so it must be given a fresh value. The top value has depth 0 and 64
    // is the deepest one accepted, which bounds the recursion on any input.
    static bool read(const pugi::xml_node& node, PlistValue& out, std::string& error, int depth) {
        if (depth > 64) {
            error = "nested too deeply";
            return false;
        }
        const std::string name = node.name();
        if (name == "dict") {
            out.type_ = PlistValue::Type::Dict;
            for (pugi::xml_node k = node.first_child(); k; k = k.next_sibling()) {
                if (k.type() != pugi::node_element) continue;
                if (std::strcmp(k.name(), "key") != 0) {
                    error = std::string("<") + k.name() + "> where a <key> was expected";
                    return false;
                }
                // Comments and text between a key and its value are passed over; the next element
                // is the value.
                pugi::xml_node v = k.next_sibling();
                while (v && v.type() != pugi::node_element) v = v.next_sibling();
                if (!v) {
                    error = std::string("key \"") + k.child_value() + "\" has no value";
                    return false;
                }
                PlistValue value;
                if (!read(v, value, error, depth + 1)) return false;
                // A repeated key is kept as a second entry, and find() then returns the first.
                out.entries_.emplace_back(k.child_value(), std::move(value));
                // Steps onto the value, so the loop's own step goes on to the next key.
                k = v;
            }
            return true;
        }
        if (name == "array") {
            out.type_ = PlistValue::Type::Array;
            for (pugi::xml_node v = node.first_child(); v; v = v.next_sibling()) {
                if (v.type() != pugi::node_element) continue;
                PlistValue value;
                if (!read(v, value, error, depth + 1)) return false;
                out.items_.push_back(std::move(value));
            }
            return true;
        }
        if (name == "string" || name == "data" || name == "date") {
            out.type_ = PlistValue::Type::String;
            out.text_ = node.child_value();
            return true;
        }
        if (name == "integer" || name == "real") {
            out.type_ = name == "integer" ? PlistValue::Type::Integer : PlistValue::Type::Real;
            if (!toNumber(node.child_value(), name == "integer", out.number_)) {
                error = "bad <" + name + "> \"" + node.child_value() + "\"";
                return false;
            }
            return true;
        }
        if (name == "true" || name == "false") {
            out.type_ = PlistValue::Type::Bool;
            out.flag_ = name == "true";
            return true;
        }
        error = "unknown element <" + name + ">";
        return false;
    }
};

// out is reset first and set again only at the end, so a failure deep in the tree leaves no
// partial result in it.
bool PlistValue::parse(const std::string& text, PlistValue& out, std::string& error) {
    out = PlistValue();
    pugi::xml_document doc;
    pugi::xml_parse_result res = doc.load_buffer(text.data(), text.size());
    if (!res) {
        error = std::string("not XML: ") + res.description() + " at byte " + std::to_string(res.offset);
        return false;
    }
    pugi::xml_node root = doc.child("plist");
    if (!root) {
        error = "no <plist> element";
        return false;
    }
    // Only the first element inside <plist> is read; later ones are ignored.
    pugi::xml_node first = root.first_child();
    while (first && first.type() != pugi::node_element) first = first.next_sibling();
    if (!first) {
        error = "empty <plist>";
        return false;
    }
    PlistValue value;
    if (!PlistParser::read(first, value, error, 0)) return false;
    out = std::move(value);
    return true;
}

const PlistValue* PlistValue::find(const std::string& key) const {
    for (const auto& [k, v] : entries_) {
        if (k == key) return &v;
    }
    return nullptr;
}

bool PlistValue::parseVec2(const std::string& text, Vec2& out) {
    size_t pos = 0;
    Vec2 v;
    // The pair must use up the whole text: "{1,2}x" ends at position 5 of 6 and fails, leaving out
    // unchanged.
    if (!readPair(text, pos, v.x, v.y) || pos != text.size()) return false;
    out = v;
    return true;
}

// For "{{1,2},{3,4}}" the first pair runs from position 1 to 6, the comma is at 6, the second pair
// runs from 7 to 12, and the last brace brings pos to 13, the text's length. out is written only
// then.
bool PlistValue::parseRect(const std::string& text, Rect& out) {
    size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ') ++pos;
    if (pos >= text.size() || text[pos] != '{') return false;
    ++pos;
    Rect r;
    if (!readPair(text, pos, r.origin.x, r.origin.y)) return false;
    if (pos >= text.size() || text[pos] != ',') return false;
    ++pos;
    if (!readPair(text, pos, r.size.width, r.size.height)) return false;
    if (pos >= text.size() || text[pos] != '}') return false;
    ++pos;
    while (pos < text.size() && text[pos] == ' ') ++pos;
    if (pos != text.size()) return false;
    out = r;
    return true;
}

} // namespace engine
