#include "engine/armature/Armature.h"

#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Director.h"

#include <algorithm>

namespace engine {

namespace {

// Every armature alive, in creation order. Never destroyed, so armatures that
// die during static destruction can still leave it.
std::vector<Armature*>& liveArmatures() {
    static auto* list = new std::vector<Armature*>();
    return *list;
}

// The director keeps frame systems across reset(), so one registration serves
// the whole process.
bool frameSystemAdded = false;

} // namespace

Armature* Armature::create(const std::string& name) {
    auto* armature = new Armature(name);
    if (!armature->init()) {
        delete armature;
        return nullptr;
    }
    armature->autorelease();
    return armature;
}

Armature::Armature(std::string name)
    : armatureName_(std::move(name)), animation_(new ArmatureAnimation(this)) {
    liveArmatures().push_back(this);
    if (!frameSystemAdded) {
        frameSystemAdded = true;
        Director::instance().addFrameSystem(&Armature::stepAll);
    }
}

Armature::~Armature() {
    auto& live = liveArmatures();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    for (Bone* bone : bones_) bone->armature_ = nullptr;
}

bool Armature::init() {
    data_ = ArmatureDataManager::instance().getArmatureData(armatureName_);
    if (!data_) {
        log("Armature::create: no armature '%s' is registered", armatureName_.c_str());
        return false;
    }
    setName(armatureName_);
    for (size_t i = 0; i < data_->bones.size(); ++i) {
        auto bone = RefPtr<Bone>::adopt(new Bone(this, data_, static_cast<int>(i)));
        bones_.pushBack(bone.get());
    }
    refreshBoxes();
    return true;
}

Bone* Armature::getBone(const std::string& name) const {
    for (Bone* bone : bones_) {
        if (bone->getName() == name) return bone;
    }
    log("Armature '%s': no bone '%s'", armatureName_.c_str(), name.c_str());
    return nullptr;
}

Rect Armature::getBoneBoxInParent(const std::string& name) const {
    Bone* bone = getBone(name);
    return bone ? armatureRectToParent(bone->getBoundingBox()) : Rect();
}

Rect Armature::armatureRectToParent(const Rect& r) const {
    // The node's own space starts at the lower-left corner of the bones' union.
    return nodeToParentTransform().applyRect(Rect(r.origin - bonesRect_.origin, r.size));
}

void Armature::setMovementForBones(const std::string& movement) {
    for (Bone* bone : bones_) bone->setMovement(movement);
    refreshBoxes();
}

void Armature::refreshBoxes() {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool first = true;
    for (Bone* bone : bones_) {
        Rect r = bone->getBoundingBox();
        if (first) {
            minX = r.minX(); minY = r.minY(); maxX = r.maxX(); maxY = r.maxY();
            first = false;
            continue;
        }
        minX = std::min(minX, r.minX()); minY = std::min(minY, r.minY());
        maxX = std::max(maxX, r.maxX()); maxY = std::max(maxY, r.maxY());
    }
    bonesRect_ = Rect(minX, minY, maxX - minX, maxY - minY);
    setContentSize(bonesRect_.size);
    // The anchor that puts the armature's origin at the node's position.
    Vec2 natural(bonesRect_.size.width > 0 ? -minX / bonesRect_.size.width : 0,
                 bonesRect_.size.height > 0 ? -minY / bonesRect_.size.height : 0);
    if (getAnchorPoint() == naturalAnchor_) setAnchorPoint(natural);
    naturalAnchor_ = natural;
}

void Armature::pause() {
    Node::pause();
    animation_->pause();
}

void Armature::resume() {
    Node::resume();
    animation_->resume();
}

size_t Armature::liveCount() { return liveArmatures().size(); }

void Armature::stepAll(double dt) {
    // Held for the whole walk: a callback may remove any armature, itself included.
    std::vector<RefPtr<Armature>> snapshot(liveArmatures().begin(), liveArmatures().end());
    for (auto& armature : snapshot) {
        if (armature->isRunning()) armature->animation_->advance(dt);
    }
}

} // namespace engine
