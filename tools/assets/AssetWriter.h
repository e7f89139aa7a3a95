#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

// Output helpers shared by the generators. Paths are relative to the output folder.
// A placeholder image: its size is what matters (hit boxes and layouts come from it).
struct PngImage {
    const char* path;
    int width;
    int height;
    uint32_t rgba;
};

class AssetWriter {
public:
    explicit AssetWriter(std::string outDir) : out_(std::move(outDir)) {}

    // A solid image with a one-pixel darker border, so sizes show when viewed.
    bool png(const std::string& path, int width, int height, uint32_t rgba);
    bool png(const PngImage& image) { return png(image.path, image.width, image.height, image.rgba); }
    bool jpeg(const std::string& path, int width, int height, uint32_t rgb);
    bool text(const std::string& path, const std::string& content);
    // A placeholder sound file named name in folder ("" for the root): nothing
    // is played, so it holds only its format's magic and its own name.
    bool sound(const std::string& folder, const std::string& name);
    const std::string& outDir() const { return out_; }
    std::string full(const std::string& path) const { return out_ + "/" + path; }

private:
    bool ensureParent(const std::string& full);
    std::string out_;
};

// A generator is a named function that writes its files; each file of the
// folder registers one with a static Registration.
using Generator = std::function<bool(AssetWriter&)>;

struct Registration {
    Registration(const char* name, Generator fn);
};

std::vector<std::pair<std::string, Generator>>& generators();

} // namespace assetgen
