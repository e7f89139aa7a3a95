#include "engine/resource/ImageHeader.h"

#include <cstring>

namespace engine {

namespace {

uint32_t be32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

uint32_t be16(const uint8_t* p) { return (uint32_t(p[0]) << 8) | uint32_t(p[1]); }

bool sideOk(uint32_t side) { return side > 0 && side <= static_cast<uint32_t>(ImageHeader::kMaxSide); }

} // namespace

bool ImageHeader::readSize(const uint8_t* data, size_t size, int& width, int& height) {
    width = height = 0;
    if (!data) return false;
    int w = 0;
    int h = 0;
    if (!readPng(data, size, w, h) && !readJpeg(data, size, w, h)) return false;
    width = w;
    height = h;
    return true;
}

bool ImageHeader::readPng(const uint8_t* data, size_t size, int& width, int& height) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Signature, then the IHDR chunk must come first: length 13, type, width, height.
    if (size < 8 + 8 + 8 || std::memcmp(data, kSignature, 8) != 0) return false;
    const uint8_t* chunk = data + 8;
    if (be32(chunk) != 13 || std::memcmp(chunk + 4, "IHDR", 4) != 0) return false;
    uint32_t w = be32(chunk + 8);
    uint32_t h = be32(chunk + 12);
    if (!sideOk(w) || !sideOk(h)) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool ImageHeader::readJpeg(const uint8_t* data, size_t size, int& width, int& height) {
    if (size < 4 || data[0] != 0xff || data[1] != 0xd8) return false;
    size_t pos = 2;
    while (pos < size) {
        if (data[pos] != 0xff) return false;
        // Any number of 0xff fill bytes may stand before a marker code.
        while (pos < size && data[pos] == 0xff) ++pos;
        if (pos >= size) return false;
        const uint8_t marker = data[pos++];
        // Markers without a length: restart markers and TEM.
        if ((marker >= 0xd0 && marker <= 0xd7) || marker == 0x01) continue;
        // End of image or start of scan before any frame header: no size to find.
        if (marker == 0xd9 || marker == 0xda || marker == 0x00) return false;
        if (size - pos < 2) return false;
        const size_t length = be16(data + pos);
        if (length < 2 || length > size - pos) return false;
        // SOF0..SOF15, except DHT (c4), JPG (c8) and DAC (cc), which share the range.
        const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame) {
            // Precision, then height, then width.
            if (length < 2 + 1 + 2 + 2) return false;
            uint32_t h = be16(data + pos + 3);
            uint32_t w = be16(data + pos + 5);
            if (!sideOk(w) || !sideOk(h)) return false;
            width = static_cast<int>(w);
            height = static_cast<int>(h);
            return true;
        }
        pos += length;
    }
    return false;
}

} // namespace engine
