#pragma once

class CourseEnemy;

// The monster layer as the hero sees it: its monsters in child order, the full
// sweep, and the stop of its actions (which ends the frenzy waves). The layer
// implements this and is registered by construction, like CourseObstacleList.
class CourseEnemyList {
public:
    // The live layer, or null when the run has none.
    static CourseEnemyList* current();

    virtual int getEnemyCount() const = 0;
    // Null outside 0..count-1.
    virtual CourseEnemy* getEnemyAt(int index) const = 0;
    virtual void removeScreenAllEnemy() = 0;
    virtual void stopEnemyActions() = 0;
    // The frenzy's second sweep, and the start of its monster waves. Empty
    // defaults, so a stand-in layer need not give them.
    virtual void vanishScreenEnemy() {}
    virtual void crazyBlastingRefreshEnemy() {}

protected:
    CourseEnemyList();
    ~CourseEnemyList();
    CourseEnemyList(const CourseEnemyList&) = delete;
    CourseEnemyList& operator=(const CourseEnemyList&) = delete;
};
