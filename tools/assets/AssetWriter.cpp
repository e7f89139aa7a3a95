/*
 * Writes text and generated pixels to files under the output folder, and keeps the list of
 * generators that ask for them. Each image or text writer resolves its path with full(), has
 * ensureParent() create the folders and gives up with false if that fails; sound() goes through
 * text(). Registration objects fill the list during static initialisation, so it must not depend
 * on another file's statics being ready.
 */
#include "tools/assets/AssetWriter.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace assetgen {

namespace {

// Colour bytes are taken from the top down, so a three-channel caller must place red in the
// highest byte. The colour array has four entries, which limits channels to 4.
std::vector<uint8_t> pixels(int w, int h, int channels, uint32_t color) {
    std::vector<uint8_t> p(static_cast<size_t>(w) * static_cast<size_t>(h) * static_cast<size_t>(channels));
    const uint8_t c[4] = {static_cast<uint8_t>(color >> 24), static_cast<uint8_t>(color >> 16),
                          static_cast<uint8_t>(color >> 8), static_cast<uint8_t>(color)};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            for (int k = 0; k < channels; ++k) {
                uint8_t v = c[k];
                // Only the colour channels are halved (0x3a becomes 0x1d); alpha is kept, so the
                // border is as opaque as the inside.
                if (edge && k < 3) v = static_cast<uint8_t>(v / 2);
                // Rows are packed without padding, which is why png() passes width * 4 as its
                // stride.
                p[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * static_cast<size_t>(channels) + static_cast<size_t>(k)] = v;
            }
        }
    }
    return p;
}

} // namespace

bool AssetWriter::ensureParent(const std::string& full) {
    std::error_code ec;
    // The return value is ignored because it is false for a folder that already exists; only the
    // error code tells a real failure.
    std::filesystem::create_directories(std::filesystem::path(full).parent_path(), ec);
    return !ec;
}

bool AssetWriter::png(const std::string& path, int width, int height, uint32_t rgba) {
    std::string f = full(path);
    if (!ensureParent(f)) return false;
    auto p = pixels(width, height, 4, rgba);
    return stbi_write_png(f.c_str(), width, height, 4, p.data(), width * 4) != 0;
}

bool AssetWriter::jpeg(const std::string& path, int width, int height, uint32_t rgb) {
    std::string f = full(path);
    if (!ensureParent(f)) return false;
    // 0x2A1B4D becomes 0x2A1B4D00, putting red where pixels() reads its first channel.
    auto p = pixels(width, height, 3, rgb << 8);
    return stbi_write_jpg(f.c_str(), width, height, 3, p.data(), 80) != 0;
}

bool AssetWriter::text(const std::string& path, const std::string& content) {
    std::string f = full(path);
    if (!ensureParent(f)) return false;
    // Binary mode keeps "\n" as one byte on Windows too. If the file cannot be opened, the stream
    // stays failed and the result is false.
    std::ofstream out(f, std::ios::binary);
    out << content;
    return static_cast<bool>(out);
}

bool AssetWriter::sound(const std::string& folder, const std::string& name) {
    // The length test keeps size() - 4 from wrapping round on short names.
    const bool ogg = name.size() > 4 && name.compare(name.size() - 4, 4, ".ogg") == 0;
    return text(folder.empty() ? name : folder + "/" + name,
                std::string(ogg ? "OggS" : "ID3") + " placeholder " + name + "\n");
}

// The list is a local static, built on the first call, so a Registration in any source file can
// use it whatever order the files are initialised in.
std::vector<std::pair<std::string, Generator>>& generators() {
    static std::vector<std::pair<std::string, Generator>> list;
    return list;
}

Registration::Registration(const char* name, Generator fn) { generators().emplace_back(name, std::move(fn)); }

} // namespace assetgen
