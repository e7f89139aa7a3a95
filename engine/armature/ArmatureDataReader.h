#pragma once

#include "engine/armature/ArmatureData.h"

#include <string>

namespace engine {

// Turns the text of a ".ExportJson" file into ArmatureData (docs/exportjson.md).
// Touches no engine state and logs nothing, so it can run on a worker thread.
class ArmatureDataReader {
public:
    // False with a one-line reason in `error` when the text is not a valid
    // description; `out` is only written on success.
    static bool parse(const std::string& text, ArmatureData& out, std::string& error);
};

} // namespace engine
