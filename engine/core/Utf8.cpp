/*
 * Converts between UTF-8 bytes and code points. decode reads one sequence and reports how many
 * bytes it used; length and prefix walk a text by adding that number to their position. It is at
 * least 1 even for a bad byte, so both walks come to an end. append is the way back, and prefix
 * also uses it to write the replacement character.
 */
#include "engine/core/Utf8.h"

#include <cstdint>

namespace engine {

Utf8::Decoded Utf8::decode(std::string_view text, size_t at) {
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
    const uint8_t lead = byte(at);
    if (lead < 0x80) return {lead, 1, true};
    size_t n = 0;
    char32_t code = 0;
    if ((lead & 0xE0) == 0xC0) {
        n = 2;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        n = 3;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        n = 4;
        code = lead & 0x07;
    } else {
        return {};
    }
    // Checked before the loop reads on, so byte() stays inside the text. As at is below
    // text.size(), the subtraction cannot wrap.
    if (n > text.size() - at) return {};
    for (size_t k = 1; k < n; ++k) {
        const uint8_t c = byte(at + k);
        if ((c & 0xC0) != 0x80) return {};
        // Each continuation byte adds six low bits. For E2 82 AC the lead gives 0x2, then 0x82,
        // then 0x20AC.
        code = (code << 6) | (c & 0x3F);
    }
    // The smallest code that needs n bytes, indexed by n. C0 80 gives code 0 with n = 2, which is
    // below 0x80, so it is refused as overlong.
    static constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kShortest[n] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
    return {code, n, true};
}

void Utf8::append(std::string& out, char32_t code) {
    // Replaced before the width is chosen, so the replacement takes the three-byte branch like any
    // other code of its size.
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = kReplacement;
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

size_t Utf8::length(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); i += decode(text, i).length) ++count;
    return count;
}

std::string Utf8::prefix(std::string_view text, size_t count) {
    std::string out;
    size_t taken = 0;
    for (size_t i = 0; i < text.size() && taken < count; ++taken) {
        const Decoded d = decode(text, i);
        if (d.valid) {
            out.append(text.substr(i, d.length));
        } else {
            // One bad byte becomes three here, so the result can be longer in bytes than the
            // input.
            append(out, kReplacement);
        }
        i += d.length;
    }
    return out;
}

} // namespace engine
