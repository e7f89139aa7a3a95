/*
 * Lets current() find the newest obstacle layer, and returns null once that one is destroyed.
 */
#include "course/CourseObstacleList.h"

namespace {
CourseObstacleList* currentList = nullptr;
}

CourseObstacleList* CourseObstacleList::current() { return currentList; }

CourseObstacleList::CourseObstacleList() { currentList = this; }

CourseObstacleList::~CourseObstacleList() {
    if (currentList == this) currentList = nullptr;
}
