#pragma once

#include "course/tables/ObstacleTileBase.h"
#include "engine/core/RefVector.h"

// Loader of "obstacleTile_SkyOb.json".
// One for the process; reads its file until the first successful load
// and never again.
class ObstacleTileLoad {
public:
    static ObstacleTileLoad* sharedDataRead();

    virtual int init();
    // True when the table is loaded, now or earlier.
    bool loadJson();
    // Releases every record and clears the loaded flag.
    void clearJson();
    bool isLoaded() const { return loaded; }
    // In file order; users take the first record with the id they need.
    const engine::RefVector<ObstacleTileBase>& getDataVector() const { return dataVector; }

protected:
    ObstacleTileLoad() = default;
    virtual ~ObstacleTileLoad() = default;

private:
    engine::RefVector<ObstacleTileBase> dataVector;
    bool loaded = false;
};
