/*
 * Holds the newest monster layer for current(); an older layer destroyed later leaves that entry
 * alone.
 */
#include "course/CourseEnemyList.h"

namespace {
CourseEnemyList* currentList = nullptr;
}

CourseEnemyList* CourseEnemyList::current() { return currentList; }

CourseEnemyList::CourseEnemyList() { currentList = this; }

CourseEnemyList::~CourseEnemyList() {
    if (currentList == this) currentList = nullptr;
}
