#pragma once

#include "course/tables/GroundTileBase.h"
#include "engine/core/RefVector.h"

// Loader of "groundTile_GroundOb.json".
// One for the process; reads its file until the first successful load
// and never again.
class GroundTileLoad {
public:
    static GroundTileLoad* sharedDataRead();

    virtual int init();
    // True when the table is loaded, now or earlier.
    bool loadJson();
    // Releases every record and clears the loaded flag.
    void clearJson();
    bool isLoaded() const { return loaded; }
    // In file order; users take the first record with the id they need.
    const engine::RefVector<GroundTileBase>& getDataVector() const { return dataVector; }

protected:
    GroundTileLoad() = default;
    virtual ~GroundTileLoad() = default;

private:
    engine::RefVector<GroundTileBase> dataVector;
    bool loaded = false;
};
