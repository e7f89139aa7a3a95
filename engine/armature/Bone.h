#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>

namespace engine {

class Armature;
struct ArmatureData;

// One bone of an armature: a named display image with a box. The box is the
// hit box the game tests against.
class Bone : public Ref {
public:
    const std::string& getName() const;
    // The image shown now: a changed display, else the current movement's, else the default.
    const std::string& getDisplayImage() const;
    // Shows another image. When a sprite frame (or else a cached texture) of that
    // name is known, the box takes its size around the same centre; otherwise the
    // box stays, one line is logged and the result is false. The change holds
    // across movements until resetDisplay().
    bool changeDisplayWithName(const std::string& image);
    // Back to what the data says for the current movement.
    void resetDisplay();
    bool hasChangedDisplay() const { return changed_; }

    // The display box in armature space (relative to the armature's origin).
    Rect getBoundingBox() const;
    // The display box in the armature's parent space, after the armature's
    // position, scale (negative for a flip), rotation and anchor. Armature
    // space when the armature is gone.
    Rect getBoxInArmatureParent() const;

    // Null once the armature is gone.
    Armature* getArmature() const { return armature_; }

private:
    friend class Armature;
    Bone(Armature* armature, std::shared_ptr<const ArmatureData> data, int index);
    void setMovement(const std::string& movement) { movement_ = movement; }

    Armature* armature_;
    std::shared_ptr<const ArmatureData> data_;
    int index_;
    std::string movement_;
    bool changed_ = false;
    std::string display_;
    Rect box_;
};

} // namespace engine
