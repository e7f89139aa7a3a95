/*
 * Cuts text into UTF-8 characters, counts them and takes a leading part. The loops step through
 * the bytes with sequenceAt, which gives the size of the character there, or 0 for a byte to skip,
 * so skipped bytes count towards neither a length nor a prefix.
 */
#include "engine/ui/Utf8.h"

#include <cstdint>

namespace engine::ui {

namespace {

// The length of the valid sequence starting at i, or 0.
size_t sequenceAt(const std::string& s, size_t i) {
    const auto b = static_cast<uint8_t>(s[i]);
    size_t n = 0;
    uint32_t cp = 0;
    if (b < 0x80) return 1;
    if ((b & 0xE0) == 0xC0) {
        n = 2;
        cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        n = 3;
        cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        n = 4;
        cp = b & 0x07;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        const auto c = static_cast<uint8_t>(s[i + k]);
        if ((c & 0xC0) != 0x80) return 0;
        // Each further byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    static constexpr uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    // C0 80 would decode to 0, below the 0x80 that two bytes need, so it is refused.
    if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

} // namespace

std::vector<std::string> Utf8::split(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        size_t n = sequenceAt(text, i);
        if (n == 0) {
            // Skipping one byte, not the length it announced, keeps a good character that follows:
            // E2 41 still yields "A".
            ++i;
            continue;
        }
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

size_t Utf8::length(const std::string& text) { return split(text).size(); }

std::string Utf8::prefix(const std::string& text, size_t count) {
    std::string out;
    size_t taken = 0;
    for (size_t i = 0; i < text.size() && taken < count;) {
        size_t n = sequenceAt(text, i);
        if (n == 0) {
            ++i;
            continue;
        }
        out.append(text, i, n);
        i += n;
        ++taken;
    }
    return out;
}

} // namespace engine::ui
