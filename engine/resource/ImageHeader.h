#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// Reads the pixel size from the first bytes of a PNG or JPEG file without
// decoding it. Every read is checked against the buffer, so any bytes are safe.
class ImageHeader {
public:
    // Sides above this are refused as damage: no image of the game comes near it.
    static constexpr int kMaxSide = 1 << 24;

    // {width, height} of a PNG (its IHDR chunk) or a JPEG (its first frame
    // header); false, with both 0, for anything else or a side of 0 or above kMaxSide.
    static bool readSize(const uint8_t* data, size_t size, int& width, int& height);

private:
    static bool readPng(const uint8_t* data, size_t size, int& width, int& height);
    static bool readJpeg(const uint8_t* data, size_t size, int& width, int& height);
};

} // namespace engine
