/*
 * Backs current() with one file-local pointer, so the newest play layer built answers until
 * destroyed.
 */
#include "course/CoursePlayLayer.h"

namespace {
CoursePlayLayer* currentPlayLayer = nullptr;
}

CoursePlayLayer* CoursePlayLayer::current() { return currentPlayLayer; }

CoursePlayLayer::CoursePlayLayer() { currentPlayLayer = this; }

CoursePlayLayer::~CoursePlayLayer() {
    if (currentPlayLayer == this) currentPlayLayer = nullptr;
}
