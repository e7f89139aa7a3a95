#pragma once

#include "course/tables/ObstacleBase.h"
#include "engine/core/RefVector.h"

// Loader of "obstacle_SkyObMapTile.json".
// One for the process; reads its file until the first successful load
// and never again.
class ObstacleLoad {
public:
    static ObstacleLoad* sharedDataRead();

    virtual int init();
    // True when the table is loaded, now or earlier.
    bool loadJson();
    // Releases every record and clears the loaded flag.
    void clearJson();
    bool isLoaded() const { return loaded; }
    // In file order; users take the first record with the id they need.
    const engine::RefVector<ObstacleBase>& getDataVector() const { return dataVector; }

protected:
    ObstacleLoad() = default;
    virtual ~ObstacleLoad() = default;

private:
    engine::RefVector<ObstacleBase> dataVector;
    bool loaded = false;
};
