#pragma once

class CourseObstacle;

// The sky-obstacle layer as the hero sees it: its obstacles in child order and
// the sweep. The layer implements this and is registered by construction: the
// constructor makes it current, the destructor clears the entry while it still
// names this object.
class CourseObstacleList {
public:
    // The live layer, or null when the run has none.
    static CourseObstacleList* current();

    virtual int getObstacleCount() const = 0;
    // Null outside 0..count-1.
    virtual CourseObstacle* getObstacleAt(int index) const = 0;
    // Hides and blows up every obstacle whose picture is visible.
    virtual void removeScreenAllObstacle() = 0;

protected:
    CourseObstacleList();
    ~CourseObstacleList();
    CourseObstacleList(const CourseObstacleList&) = delete;
    CourseObstacleList& operator=(const CourseObstacleList&) = delete;
};
