#pragma once

#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureData.h"
#include "engine/armature/Bone.h"
#include "engine/core/RefVector.h"
#include "engine/scene/Node.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// A node that shows one armature registered with the ArmatureDataManager.
//
// Armature space is the space of the bone boxes in the file; its origin sits at
// the node's position. The content size is the union of the bones' current
// boxes, and the default anchor is the point of that union where the origin is,
// so getBoundingBox() is the union in the parent's space. The anchor follows
// the union when movements change it, unless it was set to something else.
//
// All armatures advance in one frame system after the actions, only while
// their node is running and not paused.
class Armature : public Node {
public:
    // Null (and one log line) when no armature of that name is registered.
    static Armature* create(const std::string& name);
    ~Armature() override;

    bool init() override;
    std::string getClassName() const override { return "Armature"; }

    ArmatureAnimation* getAnimation() const { return animation_.get(); }
    const std::string& getArmatureName() const { return armatureName_; }
    const std::shared_ptr<const ArmatureData>& getArmatureData() const { return data_; }

    // Null (and one log line) when the armature has no such bone.
    Bone* getBone(const std::string& name) const;
    const RefVector<Bone>& getBones() const { return bones_; }
    // The bone's display box in this node's parent space; an empty rect (and one
    // log line) for an unknown bone.
    Rect getBoneBoxInParent(const std::string& name) const;
    // A rect of armature space in this node's parent space.
    Rect armatureRectToParent(const Rect& r) const;
    // The union of the bones' current boxes, in armature space.
    const Rect& getBonesRect() const { return bonesRect_; }

    // Also hold and release the animation.
    void pause() override;
    void resume() override;

    // Live armatures (any state), in creation order (tests, debugging).
    static size_t liveCount();

private:
    friend class ArmatureAnimation;
    friend class Bone;
    explicit Armature(std::string name);
    // The bones follow a new movement; boxes and size are brought up to date.
    void setMovementForBones(const std::string& movement);
    void refreshBoxes();
    static void stepAll(double dt);

    std::string armatureName_;
    std::shared_ptr<const ArmatureData> data_;
    std::unique_ptr<ArmatureAnimation> animation_;
    RefVector<Bone> bones_;
    Rect bonesRect_;
    Vec2 naturalAnchor_;
};

} // namespace engine
