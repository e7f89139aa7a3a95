/*
 * Answers each question about a bone's image and box from one of two sources: the shared armature
 * data, looked up for the current movement, or the override in display_ and box_ while changed_ is
 * set. Changing or resetting the display switches the source and then has the armature refresh its
 * boxes, so that call comes after the fields are final.
 */
#include "engine/armature/Bone.h"

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureData.h"
#include "engine/core/Log.h"
#include "engine/resource/SpriteFrameCache.h"
#include "engine/resource/TextureCache.h"

namespace engine {

Bone::Bone(Armature* armature, std::shared_ptr<const ArmatureData> data, int index)
    : armature_(armature), data_(std::move(data)), index_(index) {}

const std::string& Bone::getName() const { return data_->bones[static_cast<size_t>(index_)].name; }

const std::string& Bone::getDisplayImage() const {
    return changed_ ? display_ : data_->bones[static_cast<size_t>(index_)].displayFor(movement_);
}

Rect Bone::getBoundingBox() const {
    return changed_ ? box_ : data_->bones[static_cast<size_t>(index_)].boxFor(movement_);
}

bool Bone::changeDisplayWithName(const std::string& image) {
    Size size;
    bool known = false;
    if (SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrameByName(image)) {
        size = frame->getOriginalSize();
        known = true;
    } else if (Texture* texture = TextureCache::instance().getTextureForKey(image)) {
        size = texture->getContentSize();
        known = true;
    }
    // Read before changed_ is set, because from then on getBoundingBox() returns box_, which still
    // holds an older value.
    Rect current = getBoundingBox();
    changed_ = true;
    display_ = image;
    // A 40x20 box at (10, 10) has its centre at (30, 20), so a 20x20 image gets the box (20, 10,
    // 20, 20).
    if (known) {
        // A display is drawn centred on its bone, so the new box shares the old centre.
        box_ = Rect(current.midX() - size.width / 2, current.midY() - size.height / 2, size.width, size.height);
    } else {
        box_ = current;
        log("Bone '%s': no sprite frame or texture '%s' is loaded; its box stays", getName().c_str(), image.c_str());
    }
    if (armature_) armature_->refreshBoxes();
    return known;
}

void Bone::resetDisplay() {
    if (!changed_) return;
    changed_ = false;
    display_.clear();
    if (armature_) armature_->refreshBoxes();
}

Rect Bone::getBoxInArmatureParent() const {
    Rect box = getBoundingBox();
    return armature_ ? armature_->armatureRectToParent(box) : box;
}

} // namespace engine
