/*
 * Checks that the width and height of an image can be read from the first bytes of a PNG or JPEG
 * without decoding it. The helpers build small headers byte by byte, and the tests feed them in
 * whole, damaged or cut short. A good header must give its exact size, and a bad one must return
 * false with both sides set to 0. Input sizes are exact, so a read beyond the buffer can be
 * detected.
 */
#include "engine/resource/ImageHeader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::ImageHeader;

namespace {

using Bytes = std::vector<uint8_t>;

// PNG stores numbers with the highest byte first: 100 becomes 0, 0, 0, 100.
void be32(Bytes& b, uint32_t v) {
    for (int shift : {24, 16, 8, 0}) b.push_back(static_cast<uint8_t>(v >> shift));
}

// Signature and IHDR chunk (13 data bytes and the CRC, which is not checked).
Bytes png(uint32_t w, uint32_t h, uint32_t length = 13, const char* type = "IHDR") {
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    be32(b, length);
    // Copies the four letters of the chunk type without the terminating zero.
    b.insert(b.end(), type, type + 4);
    be32(b, w);
    be32(b, h);
    // Five bytes complete the 13 of IHDR, beginning with bit depth 8 and colour type 6 (RGBA); the
    // last four stand in the place of the CRC.
    b.insert(b.end(), {8, 6, 0, 0, 0, 0xde, 0xad, 0xbe, 0xef});
    return b;
}

// SOI, an APP0 segment, a DHT segment, then the frame header `sof`.
Bytes jpeg(uint16_t w, uint16_t h, uint8_t sof = 0xc0) {
    // A segment length includes its own two bytes: 6 for APP0 covers the length and four letters,
    // and 0x0b covers the 11 bytes of the frame header. The second 0xff before `sof` is a fill
    // byte the reader has to skip. Height comes before width.
    return {0xff, 0xd8, 0xff, 0xe0, 0x00, 0x06, 'J',  'F',  'I',  'F',                                   // APP0
            0xff, 0xc4, 0x00, 0x04, 0x00, 0x00,                                                           // DHT
            0xff, 0xff, sof,  0x00, 0x0b, 0x08, uint8_t(h >> 8), uint8_t(h), uint8_t(w >> 8), uint8_t(w),  // SOF
            0x01, 0x01, 0x11, 0x00};
}

bool read(const Bytes& b, int& w, int& h) { return ImageHeader::readSize(b.data(), b.size(), w, h); }

} // namespace

TEST(ImageHeader, ReadsPngAndJpegSizes) {
    struct Case {
        const char* what;
        Bytes bytes;
        int w, h;
    } cases[] = {
        {"png", png(100, 50), 100, 50},
        {"png at the largest side", png(ImageHeader::kMaxSide, 1), ImageHeader::kMaxSide, 1},
        {"baseline jpeg", jpeg(800, 480), 800, 480},
        {"progressive jpeg", jpeg(3, 517, 0xc2), 3, 517},
        {"jpeg of 65535", jpeg(65535, 65535, 0xc1), 65535, 65535},
    };
    for (const Case& c : cases) {
        // Starting at -1 shows that the values were really written by the call.
        int w = -1, h = -1;
        EXPECT_TRUE(read(c.bytes, w, h)) << c.what;
        EXPECT_EQ(w, c.w) << c.what;
        EXPECT_EQ(h, c.h) << c.what;
    }
}

TEST(ImageHeader, RefusesBrokenHeadersWithinTheBuffer) {
    // Each buffer is exactly its bytes, so AddressSanitizer sees any read past them.
    Bytes noFrame = {0xff, 0xd8, 0xff, 0xe0, 0x00, 0x04, 0x00, 0x00, 0xff, 0xd9};
    // 0xda starts the scan data, so a search for the frame header has to end there.
    Bytes scanFirst = {0xff, 0xd8, 0xff, 0xda, 0x00, 0x04, 0x00, 0x00, 0xff, 0xd9};
    // A length of 1 cannot even cover the length field itself. Stepping on by it would land inside
    // the segment.
    Bytes lengthTooShort = {0xff, 0xd8, 0xff, 0xe0, 0x00, 0x01, 0xff, 0xc0, 0x00, 0x0b};
    // The length of 5 leaves room for the precision and the height but not for the width.
    Bytes shortFrame = {0xff, 0xd8, 0xff, 0xc0, 0x00, 0x05, 0x08, 0x00, 0x10};
    Bytes notMarker = {0xff, 0xd8, 0x00, 0xc0, 0x00, 0x0b, 0x08, 0x00, 0x10, 0x00, 0x10};
    Bytes onlyFill = {0xff, 0xd8, 0xff, 0xff, 0xff, 0xff};
    Bytes pngNotFirst = png(10, 10, 13, "tEXt");
    Bytes pngBadLength = png(10, 10, 12);
    struct Case {
        const char* what;
        Bytes bytes;
    } cases[] = {
        // A DHT marker whose length runs far past the end: the decoder it replaces wrote out of bounds here.
        {"10-byte jpeg", {0xff, 0xd8, 0xff, 0xc4, 0x01, 0x00, 0x00, 0xb6, 0x08, 0xb9}},
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"png signature only", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}},
        {"png zero width", png(0, 10)},
        {"png zero height", png(10, 0)},
        {"png width over 2^31", png(0x80000000u, 10)},
        {"png height 2^32-1", png(10, 0xffffffffu)},
        {"png side above the limit", png(ImageHeader::kMaxSide + 1, 10)},
        {"png without IHDR first", pngNotFirst},
        {"png IHDR of the wrong length", pngBadLength},
        {"jpeg zero width", jpeg(0, 10)},
        {"jpeg zero height", jpeg(10, 0)},
        {"jpeg without a frame header", noFrame},
        {"jpeg scan before the frame header", scanFirst},
        {"jpeg segment length below 2", lengthTooShort},
        {"jpeg frame header too short", shortFrame},
        {"jpeg bytes between markers", notMarker},
        {"jpeg fill bytes to the end", onlyFill},
    };
    for (const Case& c : cases) {
        int w = -1, h = -1;
        EXPECT_FALSE(read(c.bytes, w, h)) << c.what;
        // A refused header must also overwrite the outputs with 0, so a caller never sees the old
        // values.
        EXPECT_EQ(w, 0) << c.what;
        EXPECT_EQ(h, 0) << c.what;
    }
    int w = -1, h = -1;
    // A null pointer is refused even when the size claims 100 bytes.
    EXPECT_FALSE(ImageHeader::readSize(nullptr, 100, w, h));
}

TEST(ImageHeader, EveryTruncationOfAGoodHeaderIsRefused) {
    const Bytes goodPng = png(64, 32);
    const Bytes goodJpeg = jpeg(64, 32);
    // A PNG up to the last byte of its height; a JPEG's segments must be whole.
    const struct {
        const Bytes* bytes;
        size_t needed;
    } cases[] = {{&goodPng, 24}, {&goodJpeg, goodJpeg.size()}};
    // A PNG needs 24 bytes: 8 of signature, 4 of length, 4 of type and 4 for each side. The JPEG
    // needs all its 30, because its frame header is the last segment.
    for (const auto& c : cases) {
        for (size_t n = 0; n < c.needed; ++n) {
            // Each prefix is copied to a buffer of its own, so the bytes that were cut off are not
            // readable behind it.
            const Bytes cut(c.bytes->begin(), c.bytes->begin() + static_cast<long>(n));
            int w = -1, h = -1;
            EXPECT_FALSE(read(cut, w, h)) << n << " of " << c.needed << " bytes";
        }
        const Bytes enough(c.bytes->begin(), c.bytes->begin() + static_cast<long>(c.needed));
        int w = 0, h = 0;
        // Exactly the needed bytes are enough, which shows that the limit in the table is not set
        // too high.
        EXPECT_TRUE(read(enough, w, h));
        EXPECT_EQ(w, 64);
        EXPECT_EQ(h, 32);
    }
}
