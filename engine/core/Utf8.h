#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The engine's one UTF-8 reader. Its rule for bad bytes: a byte that does not
// start a valid sequence (a stray continuation byte, an overlong form, an
// encoded surrogate, a value past U+10FFFF, a sequence cut short) decodes as
// U+FFFD and the reader moves on by that one byte, so the bytes after it are
// read again from a fresh start.
class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    struct Decoded {
        char32_t code = kReplacement;
        size_t length = 1; // bytes consumed, 1..4
        bool valid = false;
    };

    // The character starting at text[at]; at must be below text.size().
    static Decoded decode(std::string_view text, size_t at);
    // Appends code as UTF-8; a surrogate or a value past U+10FFFF appends U+FFFD.
    static void append(std::string& out, char32_t code);
    // The number of characters, each bad byte counting as one.
    static size_t length(std::string_view text);
    // The first count characters as valid UTF-8: bad bytes come out as U+FFFD.
    static std::string prefix(std::string_view text, size_t count);
};

} // namespace engine
