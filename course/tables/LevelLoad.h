#pragma once

#include "course/tables/LevelBase.h"
#include "engine/core/RefVector.h"

// Loader of "level_Level.json". One for the process; reads its file until
// the first successful load and never again.
class LevelLoad {
public:
    static LevelLoad* sharedDataRead();

    int init();
    // True when the table is loaded, now or earlier.
    bool loadJson();
    // Releases every record and clears the loaded flag.
    void clearJson();
    bool isLoaded() const { return loaded; }
    // In file order; users take the first record with the id they need.
    const engine::RefVector<LevelBase>& getDataVector() const { return dataVector; }

private:
    LevelLoad() = default;
    ~LevelLoad() = delete;

    engine::RefVector<LevelBase> dataVector;
    bool loaded = false;
};
