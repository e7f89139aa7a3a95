#pragma once

#include "engine/core/Geometry.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

// Plain, immutable description of one armature as read from its ".ExportJson"
// file. Shared by every Armature made from it, so it stays valid for a live
// armature even after the manager has forgotten the file.

struct FrameEventData {
    int frame = 0;
    std::string name;
    std::string bone;
};

struct MovementData {
    std::string name;
    int length = 1;  // in frames; the movement ends when frame `length` is reached
    bool loop = false;
    std::vector<FrameEventData> events;  // sorted by frame, file order within a frame
};

// What a bone shows during one movement, where it differs from its default.
struct BoneMovementData {
    bool hasBox = false;
    Rect box;
    std::string display;  // empty: the bone's default display
};

struct BoneData {
    std::string name;
    std::string display;  // a frame name of the armature's sprite sheet
    Rect box;             // in armature space, relative to the armature's origin
    std::map<std::string, BoneMovementData> perMovement;

    const Rect& boxFor(const std::string& movement) const;
    const std::string& displayFor(const std::string& movement) const;
};

struct ArmatureData {
    std::string name;
    double frameRate = 60;
    std::vector<BoneData> bones;
    std::vector<MovementData> movements;

    // -1 when there is none of that name.
    int movementIndex(const std::string& name) const;
    int boneIndex(const std::string& name) const;
};

} // namespace engine
