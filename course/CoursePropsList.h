#pragma once

#include "engine/core/Geometry.h"

class CourseProps;

// The item layer as the hero sees it: its items in child order and the
// pick-up detection. The layer implements this and is registered by
// construction: the constructor makes it current, the destructor clears the
// entry while it still names this object.
class CoursePropsList {
public:
    // The live layer, or null when the run has none.
    static CoursePropsList* current();

    virtual int getPropsCount() const = 0;
    // Null outside 0..count-1.
    virtual CourseProps* getPropsAt(int index) const = 0;
    // The item the hero takes this frame: the first in child order that is
    // present, left of the screen's middle and whose box meets heroBox; null
    // when none does.
    virtual CourseProps* getTouchedProps(const engine::Rect& heroBox) const = 0;

protected:
    CoursePropsList();
    ~CoursePropsList();
    CoursePropsList(const CoursePropsList&) = delete;
    CoursePropsList& operator=(const CoursePropsList&) = delete;
};
