/*
 * Parses a JSON table file and walks its root array, giving the callback a TableRow for each
 * object. The row's readers check key and type and remember the first failure, so calls can be
 * chained and tested once with ok(). The first bad element stops the walk.
 */
#include "course/tables/TableReader.h"

#include "engine/core/Log.h"
#include "engine/resource/FileUtils.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

namespace {

// The row stores its element as a void pointer, which keeps rapidjson out of the header.
const rapidjson::Value& asValue(const void* p) { return *static_cast<const rapidjson::Value*>(p); }

} // namespace

TableRow& TableRow::readInt(const char* key, int& out) {
    // After a failure later reads do nothing, and their outputs keep the values they had.
    if (!ok_) return *this;
    const rapidjson::Value& object = asValue(object_);
    auto it = object.FindMember(key);
    // IsInt: an integer without fraction that fits 32 bits.
    if (it == object.MemberEnd() || !it->value.IsInt()) {
        ok_ = false;
        return *this;
    }
    out = it->value.GetInt();
    return *this;
}

TableRow& TableRow::readString(const char* key, std::string& out) {
    if (!ok_) return *this;
    const rapidjson::Value& object = asValue(object_);
    auto it = object.FindMember(key);
    if (it == object.MemberEnd() || !it->value.IsString()) {
        ok_ = false;
        return *this;
    }
    // With its length: the text may hold a NUL.
    out.assign(it->value.GetString(), it->value.GetStringLength());
    return *this;
}

TableReader::Result TableReader::read(const std::string& file, const std::function<bool(TableRow&)>& row) {
    engine::FileUtils& files = engine::FileUtils::instance();
    if (!files.isFileExist(file)) return Result::Missing;
    std::string text;
    if (!files.readText(file, text)) {
        engine::log("%s-> err!", file.c_str());
        return Result::Broken;
    }
    rapidjson::Document doc;
    // The iterative parser does not recurse, so deeply nested input cannot exhaust the call stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (doc.HasParseError() || !doc.IsArray()) {
        engine::log("%s-> err!", file.c_str());
        return Result::Broken;
    }
    for (const rapidjson::Value& element : doc.GetArray()) {
        if (!element.IsObject()) {
            engine::log("%s-> err!", file.c_str());
            return Result::Broken;
        }
        // The row points into doc, so a callback must not keep it after returning. An empty array
        // never gets here and counts as Loaded.
        TableRow r(&element);
        if (!row(r)) {
            engine::log("%s-> err!", file.c_str());
            return Result::Broken;
        }
    }
    return Result::Loaded;
}
