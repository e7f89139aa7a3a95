/*
 * Finds files by name, reads them whole and writes them through a temporary file.
 * fullPathForFilename() resolves names for the existence check and the reading methods; readFile()
 * works on a finished path and returns its error as text, leaving the logging to readBytes(). The
 * search paths and asset root are plain shared members without a lock, so set them before other
 * threads resolve names. Saving is separate: getWritablePath() supplies a folder, and
 * writeFileAtomically() takes a full path that is not searched for.
 */
#include "engine/resource/FileUtils.h"

#include "engine/core/Log.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

bool isAbsolute(const std::string& p) { return !p.empty() && p[0] == '/'; }

std::string join(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

// The error_code overload makes a missing or unreadable path come back as false instead of
// throwing. Folders do not count as files.
bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// An empty string becomes "/", the root folder, so setWritablePath() handles that case before
// calling this.
std::string withSlash(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

} // namespace

FileUtils& FileUtils::instance() {
    static FileUtils utils;
    return utils;
}

void FileUtils::setAssetRoot(const std::string& dir) { assetRoot_ = dir; }

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) { searchPaths_ = paths; }

void FileUtils::addSearchPath(const std::string& path) { searchPaths_.push_back(path); }

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    if (isAbsolute(name)) return isRegularFile(name) ? name : "";
    // The search paths in order, then the asset folder itself.
    for (const auto& sp : searchPaths_) {
        // A relative search path lies under the asset root: root "assets" and path "hd" turn
        // "a.png" into "assets/hd/a.png". The first match wins, so earlier paths override later
        // ones.
        std::string dir = isAbsolute(sp) ? sp : join(assetRoot_, sp);
        std::string candidate = join(dir, name);
        if (isRegularFile(candidate)) return candidate;
    }
    std::string candidate = join(assetRoot_, name);
    return isRegularFile(candidate) ? candidate : "";
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

// Looks at each part between slashes: "a/../b" is refused, while "a..b/c" passes because no part
// is exactly "..". An embedded zero byte is refused since C file calls would cut the name there.
bool FileUtils::isSafeDataFileName(const std::string& name) {
    if (isAbsolute(name) || name.find('\0') != std::string::npos) return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        if (slash == std::string::npos) slash = name.size();
        if (name.compare(start, slash - start, "..") == 0) return false;
        start = slash + 1;
    }
    return true;
}

// A failed read and an empty file both give ""; use readText() to tell them apart.
std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::string text;
    readText(name, text);
    return text;
}

bool FileUtils::readText(const std::string& name, std::string& out) const {
    std::vector<uint8_t> bytes;
    if (!readBytes(name, bytes)) {
        out.clear();
        return false;
    }
    out.assign(bytes.begin(), bytes.end());
    return true;
}

bool FileUtils::readBytes(const std::string& name, std::vector<uint8_t>& out) const {
    out.clear();
    std::string path = fullPathForFilename(name);
    if (path.empty()) {
        log("FileUtils: file not found: %s", name.c_str());
        return false;
    }
    std::string error;
    // The search and the open are separate steps, so a file that was found can still fail here.
    if (!readFile(path, out, error)) {
        log("FileUtils: cannot read %s: %s", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

// Static and free of shared state; the caller gets the reason in error and decides whether to log
// it.
bool FileUtils::readFile(const std::string& path, std::vector<uint8_t>& out, std::string& error) {
    out.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // Not strerror: this runs on the loader thread too.
        error = std::generic_category().message(errno);
        return false;
    }
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    if (size < 0) {
        error = "cannot tell its size";
        return false;
    }
    in.seekg(0, std::ios::beg);
    out.resize(static_cast<size_t>(size));
    // An empty file skips the read and succeeds with an empty buffer. A partial read clears the
    // buffer, so callers never see half a file.
    if (size > 0 && !in.read(reinterpret_cast<char*>(out.data()), size)) {
        out.clear();
        error = "short read";
        return false;
    }
    return true;
}

void FileUtils::setWritablePath(const std::string& dir) { writable_ = dir.empty() ? std::string() : withSlash(dir); }

// Runs the folder check on each call, so a folder deleted meanwhile is made again. With no path
// set, the result is "save/" under the current directory. The path is returned even if creating it
// failed; the later write then reports its own error.
std::string FileUtils::getWritablePath() const {
    std::string dir = writable_;
    if (dir.empty()) {
        std::error_code ec;
        fs::path cwd = fs::current_path(ec);
        dir = withSlash((ec ? fs::path(".") : cwd).string()) + "save/";
    }
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        fs::create_directories(dir, ec);
        if (ec) log("FileUtils: cannot create writable folder %s: %s", dir.c_str(), ec.message().c_str());
    }
    return dir;
}

// The data goes to a temporary file that replaces the target by rename, so a reader sees the old
// contents or the new, not a mix. The target's folder must already exist.
bool FileUtils::writeFileAtomically(const std::string& fullPath, const void* data, size_t size) const {
    if (fullPath.empty() || fullPath.back() == '/') {
        log("FileUtils: cannot write to \"%s\": not a file name", fullPath.c_str());
        return false;
    }
    // The process id and this counter keep temporary names apart between processes and threads, as
    // in "save.dat.tmp4120-0".
    static std::atomic<unsigned> counter{0};
    // Same folder as the target, so the rename never crosses file systems.
    std::string temp = fullPath + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log("FileUtils: cannot write %s: %s", fullPath.c_str(), std::strerror(errno));
        return false;
    }
    const char* p = static_cast<const char*>(data);
    size_t left = size;
    const char* failed = nullptr;
    int err = 0;
    while (left > 0) {
        // write() may take fewer bytes than asked: if 4096 of 10000 are accepted, the loop
        // continues with the remaining 5904.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            failed = "write";
            err = errno;
            break;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // Flushed before the rename, so that after a power loss the target name does not point at data
    // that never reached the disk.
    if (!failed && ::fsync(fd) != 0) {
        failed = "fsync";
        err = errno;
    }
    // Runs even after an earlier failure, to release the descriptor, but the first error is the
    // one reported.
    if (::close(fd) != 0 && !failed) {
        failed = "close";
        err = errno;
    }
    if (!failed && ::rename(temp.c_str(), fullPath.c_str()) != 0) {
        failed = "rename";
        err = errno;
    }
    // The error number was saved in err because unlink() may overwrite errno before it is logged.
    if (failed) {
        ::unlink(temp.c_str());
        log("FileUtils: cannot write %s (%s): %s", fullPath.c_str(), failed, std::strerror(err));
        return false;
    }
    return true;
}

} // namespace engine
