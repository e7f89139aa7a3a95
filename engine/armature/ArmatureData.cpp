/*
 * Answers lookups on a parsed description: a bone's box and display for a movement, falling back
 * to the bone's default, and the first index that matches a name.
 */
#include "engine/armature/ArmatureData.h"

namespace engine {

const Rect& BoneData::boxFor(const std::string& movement) const {
    auto it = perMovement.find(movement);
    // The flag decides, not the size, so an override box of zero width still wins.
    return it != perMovement.end() && it->second.hasBox ? it->second.box : box;
}

const std::string& BoneData::displayFor(const std::string& movement) const {
    auto it = perMovement.find(movement);
    return it != perMovement.end() && !it->second.display.empty() ? it->second.display : display;
}

int ArmatureData::movementIndex(const std::string& n) const {
    for (size_t i = 0; i < movements.size(); ++i) {
        if (movements[i].name == n) return static_cast<int>(i);
    }
    return -1;
}

int ArmatureData::boneIndex(const std::string& n) const {
    for (size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == n) return static_cast<int>(i);
    }
    return -1;
}

} // namespace engine
