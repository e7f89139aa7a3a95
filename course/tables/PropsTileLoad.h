#pragma once

#include "course/tables/PropsTileBase.h"
#include "engine/core/RefVector.h"

// Loader of "daojuTile_Daoju.json".
// One for the process; reads its file until the first successful load
// and never again.
class PropsTileLoad {
public:
    static PropsTileLoad* sharedDataRead();

    int init();
    // True when the table is loaded, now or earlier.
    bool loadJson();
    // Releases every record and clears the loaded flag.
    void clearJson();
    bool isLoaded() const { return loaded; }
    // In file order; users take the first record with the id they need.
    const engine::RefVector<PropsTileBase>& getDataVector() const { return dataVector; }

private:
    PropsTileLoad() = default;
    ~PropsTileLoad() = delete;

    engine::RefVector<PropsTileBase> dataVector;
    bool loaded = false;
};
