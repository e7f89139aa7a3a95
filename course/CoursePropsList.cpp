/*
 * Remembers the last item layer constructed; destroying an earlier one does not unset it.
 */
#include "course/CoursePropsList.h"

namespace {
CoursePropsList* currentList = nullptr;
}

CoursePropsList* CoursePropsList::current() { return currentList; }

CoursePropsList::CoursePropsList() { currentList = this; }

CoursePropsList::~CoursePropsList() {
    if (currentList == this) currentList = nullptr;
}
