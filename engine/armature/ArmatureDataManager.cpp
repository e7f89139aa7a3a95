/*
 * Loads armature files and keeps the table of those registered, by a blocking route and a queued
 * one that share their checks. Both parse the description, check the armature name and sheet
 * files, get the image, and let registerParsed load the sheet and append the entry last. The
 * queued route goes from the worker to the main queue and on to the texture callback; after each
 * hop the load's id is compared with loads_, as the load may have been cancelled or replaced
 * meanwhile.
 */
#include "engine/armature/ArmatureDataManager.h"

#include "engine/armature/ArmatureDataReader.h"
#include "engine/core/Log.h"
#include "engine/core/MainQueue.h"
#include "engine/resource/FileUtils.h"
#include "engine/resource/SpriteFrameCache.h"
#include "engine/resource/TextureCache.h"

#include <fstream>
#include <sstream>

namespace engine {

namespace {

// The dot counts only after the last slash: "dir/B.ExportJson" gives "dir/B", while "a.b/B" has no
// extension and stays whole.
std::string sheetBase(const std::string& file) {
    size_t slash = file.find_last_of('/');
    size_t dot = file.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return file;
    return file.substr(0, dot);
}

} // namespace

ArmatureDataManager& ArmatureDataManager::instance() {
    static ArmatureDataManager manager;
    return manager;
}

ArmatureDataManager::ArmatureDataManager() {
    // Made first so they are destroyed after us: the worker may still use them.
    MainQueue::instance();
    FileUtils::instance();
}

// Queued jobs carry a pointer to this manager, so the worker is stopped while the other members
// still exist.
ArmatureDataManager::~ArmatureDataManager() { worker_.stop(); }

std::string ArmatureDataManager::sheetPlistFor(const std::string& file) { return sheetBase(file) + "0.plist"; }

std::string ArmatureDataManager::sheetImageFor(const std::string& file) { return sheetBase(file) + "0.png"; }

// Compares the exact string, so two spellings of one path count as two files. The index goes stale
// once forget erases an entry before it.
int ArmatureDataManager::findFile(const std::string& file) const {
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].file == file) return static_cast<int>(i);
    }
    return -1;
}

bool ArmatureDataManager::isFileRegistered(const std::string& file) const { return findFile(file) >= 0; }

std::vector<std::string> ArmatureDataManager::registeredFiles() const {
    std::vector<std::string> files;
    for (const Entry& e : entries_) files.push_back(e.file);
    return files;
}

// The shared pointer keeps the description alive for the caller after its entry is erased.
std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(const std::string& name) const {
    for (const Entry& e : entries_) {
        if (e.data->name == name) return e.data;
    }
    return nullptr;
}

// checkBeforeSheet takes the empty result to mean that the name is free.
std::string ArmatureDataManager::fileForArmature(const std::string& name) const {
    for (const Entry& e : entries_) {
        if (e.data->name == name) return e.file;
    }
    return {};
}

// A fault travels back as text for the main thread to log; data is set only when ok is true.
ArmatureDataManager::ReadResult ArmatureDataManager::readDescription(const std::string& fullPath) {
    // Runs on the worker too: no logging and no engine objects here.
    ReadResult result;
    // Binary mode passes the bytes on unchanged, so the offset in a JSON error fits the file on
    // disk.
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) {
        result.error = "cannot be read";
        return result;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto data = std::make_shared<ArmatureData>();
    result.ok = ArmatureDataReader::parse(text.str(), *data, result.error);
    if (result.ok) result.data = std::move(data);
    return result;
}

// Runs before the sheet is touched. The queued route runs it a second time once the image has
// arrived, because the table may have changed during the wait.
bool ArmatureDataManager::checkBeforeSheet(const std::string& file, const ArmatureData& data) const {
    std::string owner = fileForArmature(data.name);
    if (!owner.empty()) {
        log("ArmatureDataManager: '%s': armature '%s' is already registered by '%s'", file.c_str(),
            data.name.c_str(), owner.c_str());
        return false;
    }
    const FileUtils& files = FileUtils::instance();
    for (const std::string& sheetFile : {sheetImageFor(file), sheetPlistFor(file)}) {
        if (!files.isFileExist(sheetFile)) {
            log("ArmatureDataManager: '%s': sheet file '%s' is missing", file.c_str(), sheetFile.c_str());
            return false;
        }
    }
    return true;
}

// Relies on the caller having run checkBeforeSheet and does not look for duplicates itself. On
// failure it takes back the frames it added, but leaves the texture for the caller to drop.
bool ArmatureDataManager::registerParsed(const std::string& file, std::shared_ptr<const ArmatureData> data,
                                         Texture* texture) {
    SpriteFrameCache& frames = SpriteFrameCache::instance();
    std::string plist = sheetPlistFor(file);
    bool hadSheet = frames.isLoaded(plist);
    if (!hadSheet && !frames.addSpriteFramesWithFile(plist, texture)) {
        log("ArmatureDataManager: '%s': sheet '%s' could not be read", file.c_str(), plist.c_str());
        return false;
    }
    for (const BoneData& bone : data->bones) {
        std::vector<const std::string*> shown{&bone.display};
        for (const auto& [movement, d] : bone.perMovement) {
            // An empty override means the default display, which is already first in the list.
            if (!d.display.empty()) shown.push_back(&d.display);
        }
        for (const std::string* image : shown) {
            if (frames.getSpriteFrameByName(*image)) continue;
            if (!hadSheet) frames.removeSpriteFramesFromFile(plist);
            log("ArmatureDataManager: '%s': bone '%s' shows '%s', which sheet '%s' does not have", file.c_str(),
                bone.name.c_str(), image->c_str(), plist.c_str());
            return false;
        }
    }
    // Appended after every display was found, so a failure leaves no entry. The last field is true
    // only if this call loaded the sheet; forget uses it to spare a sheet that was there before.
    entries_.push_back({file, std::move(data), plist, !hadSheet});
    return true;
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& file) {
    if (findFile(file) >= 0) return true;
    std::string full = FileUtils::instance().fullPathForFilename(file);
    if (full.empty()) {
        log("ArmatureDataManager: cannot find '%s'", file.c_str());
        return false;
    }
    ReadResult read = readDescription(full);
    if (!read.ok) {
        log("ArmatureDataManager: '%s': %s", file.c_str(), read.error.c_str());
        return false;
    }
    if (!checkBeforeSheet(file, *read.data)) return false;
    std::string image = sheetImageFor(file);
    TextureCache& textures = TextureCache::instance();
    // Must be asked before addImage: afterwards the image is cached either way, and the failure
    // path could not tell whether this call put it there.
    bool hadTexture = textures.getTextureForKey(image) != nullptr;
    Texture* texture = textures.addImage(image);
    if (!texture) {
        log("ArmatureDataManager: '%s': sheet image '%s' could not be loaded", file.c_str(), image.c_str());
        return false;
    }
    // A load of the same file on its way finds it registered and completes with true.
    if (registerParsed(file, std::move(read.data), texture)) return true;
    if (!hadTexture) textures.removeTextureForKey(image);
    return false;
}

void ArmatureDataManager::addArmatureFileInfoAsync(const std::string& file, LoadCallback done) {
    if (findFile(file) >= 0) {
        if (done) done(true);
        return;
    }
    // Joins the load under way: three calls for one file cause one read and three completions, in
    // call order. An empty callback is stored too and skipped in finish.
    auto it = loads_.find(file);
    if (it != loads_.end()) {
        it->second.done.push_back(std::move(done));
        return;
    }
    Load& load = loads_[file];
    // Tells this load from an earlier one of the same file. If load 1 is cancelled and the file
    // requested again as load 2, the late result of load 1 finds id 2 and is dropped.
    load.id = ++nextLoadId_;
    load.done.push_back(std::move(done));
    const uint64_t id = load.id;

    std::string full = FileUtils::instance().fullPathForFilename(file);
    if (full.empty()) {
        log("ArmatureDataManager: cannot find '%s'", file.c_str());
        // Posted rather than finished here, so the callback cannot run inside the caller's own
        // call. The load can be cancelled before the drain, hence the id check.
        MainQueue::instance().post([this, file, id] {
            if (isCurrentLoad(file, id)) finish(file, false);
        });
        return;
    }
    // The path was resolved on the main thread, so the job needs only its own copies of the
    // strings.
    worker_.post([this, file, id, full] {
        ReadResult read = readDescription(full);
        MainQueue::instance().post([this, file, id, read] { onDescriptionRead(file, id, read); });
    });
}

void ArmatureDataManager::onDescriptionRead(const std::string& file, uint64_t id, ReadResult read) {
    if (!isCurrentLoad(file, id)) return;  // cancelled meanwhile
    // A blocking add may have registered the file while the worker was reading; the load then
    // counts as a success.
    if (findFile(file) >= 0) {
        finish(file, true);
        return;
    }
    if (!read.ok) {
        log("ArmatureDataManager: '%s': %s", file.c_str(), read.error.c_str());
        finish(file, false);
        return;
    }
    if (!checkBeforeSheet(file, *read.data)) {
        finish(file, false);
        return;
    }
    std::shared_ptr<const ArmatureData> data = std::move(read.data);
    std::string image = sheetImageFor(file);
    // Taken before the request and carried through the callback, for the same reason as in the
    // blocking route.
    bool hadTexture = TextureCache::instance().getTextureForKey(image) != nullptr;
    TextureCache::instance().addImageAsync(image, [this, file, id, data, hadTexture](Texture* texture) {
        onTextureLoaded(file, id, data, texture, hadTexture);
    });
}

void ArmatureDataManager::onTextureLoaded(const std::string& file, uint64_t id,
                                          std::shared_ptr<const ArmatureData> data, Texture* texture,
                                          bool hadTexture) {
    if (!isCurrentLoad(file, id)) return;
    if (findFile(file) >= 0) {
        finish(file, true);
        return;
    }
    if (!texture) {
        log("ArmatureDataManager: '%s': sheet image '%s' could not be loaded", file.c_str(),
            sheetImageFor(file).c_str());
        finish(file, false);
        return;
    }
    // Another file may have registered the same armature name meanwhile.
    bool ok = checkBeforeSheet(file, *data) && registerParsed(file, std::move(data), texture);
    // Drops the image only if it was not cached when the load asked for it.
    if (!ok && !hadTexture) TextureCache::instance().removeTextureForKey(sheetImageFor(file));
    finish(file, ok);
}

// False once the load was cancelled or finished, since both erase it from loads_.
bool ArmatureDataManager::isCurrentLoad(const std::string& file, uint64_t id) const {
    auto it = loads_.find(file);
    return it != loads_.end() && it->second.id == id;
}

// Takes the callbacks out and erases the load before calling them. A callback may request the same
// file again, and that must start a new load instead of joining the finished one.
void ArmatureDataManager::finish(const std::string& file, bool ok) {
    auto it = loads_.find(file);
    if (it == loads_.end()) return;
    std::vector<LoadCallback> done = std::move(it->second.done);
    loads_.erase(it);
    for (auto& fn : done) {
        if (fn) fn(ok);
    }
}

void ArmatureDataManager::forget(size_t index, bool dropSheet) {
    // Copied because the plist name is still needed after the erase.
    Entry entry = entries_[index];
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
    if (dropSheet && entry.ownsSheet) SpriteFrameCache::instance().removeSpriteFramesFromFile(entry.plist);
}

// Erasing the load is what cancels it: the worker job still runs, but its result no longer passes
// isCurrentLoad. A file can have both a load and an entry, when a blocking add overtook the load,
// so both parts run.
void ArmatureDataManager::removeArmatureFileInfo(const std::string& file) {
    auto it = loads_.find(file);
    if (it != loads_.end()) {
        std::vector<LoadCallback> done = std::move(it->second.done);
        loads_.erase(it);
        log("ArmatureDataManager: load of '%s' cancelled", file.c_str());
        // Completions keep to the queue drain, as every load's do.
        MainQueue::instance().post([done] {
            for (auto& fn : done) {
                if (fn) fn(false);
            }
        });
    }
    int index = findFile(file);
    if (index >= 0) forget(static_cast<size_t>(index), true);
}

// Returns after the first hit, since names are unique in the table and the erase shifts the later
// indexes.
void ArmatureDataManager::removeArmatureData(const std::string& name) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].data->name == name) {
            forget(i, false);
            return;
        }
    }
}

void ArmatureDataManager::removeAll() {
    // The names are copied first because removeArmatureFileInfo erases from loads_, which would
    // invalidate the iterator of a loop over it.
    std::vector<std::string> pending;
    for (const auto& [file, load] : loads_) pending.push_back(file);
    for (const std::string& file : pending) removeArmatureFileInfo(file);
    while (!entries_.empty()) forget(entries_.size() - 1, true);
}

void ArmatureDataManager::waitForAsync() { worker_.waitIdle(); }

} // namespace engine
