#pragma once

#include "engine/armature/ArmatureData.h"
#include "engine/core/WorkerThread.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture;

// The armatures the game can create, registered by file. A file "dir/B.ExportJson"
// comes with the sheet "dir/B0.plist" and its image "dir/B0.png"; loading a file
// reads the description, then the image through the TextureCache and the sheet
// through the SpriteFrameCache. Either everything of a file is registered or
// nothing is. Main thread only, except for the worker it runs itself.
class ArmatureDataManager {
public:
    using LoadCallback = std::function<void(bool ok)>;

    static ArmatureDataManager& instance();
    ~ArmatureDataManager();
    ArmatureDataManager(const ArmatureDataManager&) = delete;
    ArmatureDataManager& operator=(const ArmatureDataManager&) = delete;

    // True when the file is (now) registered; a file already known is true at
    // once. False and one log line naming the file and the fault otherwise.
    bool addArmatureFileInfo(const std::string& file);
    // Reads the description on a worker and the image through
    // TextureCache::addImageAsync; done runs once per call on the main thread.
    // A file already known completes at once, inside the call; everything else
    // completes at a frame's main-queue drain, failures with one log line.
    // Calls for a file already on its way share that load.
    void addArmatureFileInfoAsync(const std::string& file, LoadCallback done);

    // Forgets the file's armature and drops the sheet frames it loaded; a load
    // on its way is cancelled and completes with false. Live armatures keep
    // their data.
    void removeArmatureFileInfo(const std::string& file);
    // Forgets the armature and the registration of its file (so the file can be
    // loaded again); the sheet frames stay for whoever else shows them.
    void removeArmatureData(const std::string& name);
    // Everything, loads on their way included (tests).
    void removeAll();

    bool isFileRegistered(const std::string& file) const;
    // In the order they were registered.
    std::vector<std::string> registeredFiles() const;
    // Null when no registered file holds an armature of that name.
    std::shared_ptr<const ArmatureData> getArmatureData(const std::string& name) const;
    // The file that registered the armature, or "".
    std::string fileForArmature(const std::string& name) const;

    // Waits until the worker has nothing left (tests); completions still need a frame.
    void waitForAsync();

    static std::string sheetPlistFor(const std::string& file);
    static std::string sheetImageFor(const std::string& file);

private:
    struct Entry {
        std::string file;
        std::shared_ptr<const ArmatureData> data;
        std::string plist;
        bool ownsSheet = false;  // the sheet was loaded for this file
    };
    struct Load {
        uint64_t id = 0;
        std::vector<LoadCallback> done;
    };
    struct ReadResult {
        bool ok = false;
        std::shared_ptr<ArmatureData> data;
        std::string error;
    };

    ArmatureDataManager();
    static ReadResult readDescription(const std::string& fullPath);
    // The checks and the sheet step shared by both paths; logs its one line.
    bool registerParsed(const std::string& file, std::shared_ptr<const ArmatureData> data, Texture* texture);
    // The checks that come before the image is loaded; logs its one line.
    bool checkBeforeSheet(const std::string& file, const ArmatureData& data) const;
    void onDescriptionRead(const std::string& file, uint64_t id, ReadResult result);
    // hadTexture: the image was cached before this load, so a failure leaves it there.
    void onTextureLoaded(const std::string& file, uint64_t id, std::shared_ptr<const ArmatureData> data,
                         Texture* texture, bool hadTexture);
    bool isCurrentLoad(const std::string& file, uint64_t id) const;
    void finish(const std::string& file, bool ok);
    void forget(size_t index, bool dropSheet);
    int findFile(const std::string& file) const;

    std::vector<Entry> entries_;
    std::map<std::string, Load> loads_;
    uint64_t nextLoadId_ = 0;
    // Reads descriptions only.
    WorkerThread worker_;
};

} // namespace engine
