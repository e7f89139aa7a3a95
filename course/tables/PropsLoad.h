#pragma once

#include "course/tables/PropsBase.h"
#include "engine/core/RefVector.h"

// Loader of "daoju_DaojuMapTile.json".
// One for the process; reads its file until the first successful load
// and never again.
class PropsLoad {
public:
    static PropsLoad* sharedDataRead();

    int propsLoadInit();
    // True when the table is loaded, now or earlier.
    bool loadJson();
    // Releases every record and clears the loaded flag.
    void clearJson();
    bool isLoaded() const { return loaded; }
    // In file order; users take the first record with the id they need.
    const engine::RefVector<PropsBase>& getDataVector() const { return dataVector; }

private:
    PropsLoad() = default;
    ~PropsLoad() = delete;

    engine::RefVector<PropsBase> dataVector;
    bool loaded = false;
};
