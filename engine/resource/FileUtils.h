#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Finds and reads the game's data files under the asset folder, and owns the
// writable folder where the game keeps its own files.
class FileUtils {
public:
    static FileUtils& instance();

    // The asset folder (a host setting). Search paths are relative to it unless absolute.
    void setAssetRoot(const std::string& dir);
    const std::string& getAssetRoot() const { return assetRoot_; }
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // The full path of a file found under the search paths, or "" when none has it.
    // An absolute path is taken as it is.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    // A file name that a data file gives (a layout's image, a sheet's texture)
    // may only name a file under the search paths: relative, no ".." part and
    // no NUL. The empty name passes; callers treat it as "none".
    static bool isSafeDataFileName(const std::string& name);
    // The file's text, or "" (and one log line) when it cannot be read.
    std::string getStringFromFile(const std::string& name) const;
    bool readText(const std::string& name, std::string& out) const;
    bool readBytes(const std::string& name, std::vector<uint8_t>& out) const;
    // Reads a path as it is, without searching or logging; safe on any thread.
    static bool readFile(const std::string& path, std::vector<uint8_t>& out, std::string& error);

    // The writable folder (a host setting): its path ends in "/" and it is created if missing.
    void setWritablePath(const std::string& dir);
    std::string getWritablePath() const;

    // Writes through a temporary file in the same folder and a rename, so a
    // reader never sees half a file. False (and one log line) on failure.
    bool writeFileAtomically(const std::string& fullPath, const void* data, size_t size) const;
    bool writeStringAtomically(const std::string& fullPath, const std::string& text) const {
        return writeFileAtomically(fullPath, text.data(), text.size());
    }

private:
    std::string assetRoot_ = "assets";
    std::vector<std::string> searchPaths_;
    std::string writable_;
};

} // namespace engine
