/*
 * Checks UTF-8 decoding, counting, cutting and encoding against tables of exact bytes. The common
 * rule is that a bad byte counts as one character of length 1 and reads as the replacement
 * character, after which decoding goes on at the next byte. Counting and cutting have to follow
 * the same steps as decoding, and what append writes has to decode again.
 */
#include "engine/core/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Utf8;

namespace {

constexpr char32_t kBad = Utf8::kReplacement;

// Every character of a text as (code, length) pairs.
std::vector<std::pair<char32_t, size_t>> decodeAll(const std::string& text) {
    std::vector<std::pair<char32_t, size_t>> out;
    // The step comes from decode(), which must report a length of at least 1 or the loop would not
    // end.
    for (size_t i = 0; i < text.size();) {
        const Utf8::Decoded d = Utf8::decode(text, i);
        // A replacement character properly written in the text takes three bytes and is valid;
        // only with length 1 does it mean a bad byte.
        EXPECT_EQ(d.valid, !(d.code == kBad && d.length == 1)) << "at " << i;
        out.emplace_back(d.code, d.length);
        i += d.length;
    }
    return out;
}

TEST(Utf8Test, DecodesEachCharacterOrOneReplacementPerBadByte) {
    using Chars = std::vector<std::pair<char32_t, size_t>>;
    // Some literals are split, as in "\xC3" "a", because a hex escape takes in every hex digit
    // after it and a is one. The text with a nul gives its length, or it would end there.
    struct Case {
        const char* what;
        std::string text;
        Chars chars;
    } cases[] = {
        {"ascii and nul", std::string("a\0~", 3), {{'a', 1}, {0, 1}, {'~', 1}}},
        {"two bytes, lowest and highest", "\xC2\x80\xDF\xBF", {{0x80, 2}, {0x7FF, 2}}},
        {"three bytes, lowest and highest", "\xE0\xA0\x80\xEF\xBF\xBF", {{0x800, 3}, {0xFFFF, 3}}},
        {"four bytes, lowest and highest", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", {{0x10000, 4}, {0x10FFFF, 4}}},
        {"around the surrogates", "\xED\x9F\xBF\xEE\x80\x80", {{0xD7FF, 3}, {0xE000, 3}}},
        {"stray continuation bytes", "\x80\xBF" "a", {{kBad, 1}, {kBad, 1}, {'a', 1}}},
        {"bytes that start nothing", "\xF8\xFE\xFF", {{kBad, 1}, {kBad, 1}, {kBad, 1}}},
        {"overlong nul", "\xC0\x80", {{kBad, 1}, {kBad, 1}}},
        {"overlong '/' in two bytes", "\xC1\xAF", {{kBad, 1}, {kBad, 1}}},
        {"overlong in three bytes", "\xE0\x9F\xBF", {{kBad, 1}, {kBad, 1}, {kBad, 1}}},
        {"overlong in four bytes", "\xF0\x8F\xBF\xBF", {{kBad, 1}, {kBad, 1}, {kBad, 1}, {kBad, 1}}},
        {"high surrogate", "\xED\xA0\x80", {{kBad, 1}, {kBad, 1}, {kBad, 1}}},
        {"low surrogate", "\xED\xBF\xBF", {{kBad, 1}, {kBad, 1}, {kBad, 1}}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {{kBad, 1}, {kBad, 1}, {kBad, 1}, {kBad, 1}}},
        {"cut at the end", "a\xE4\xBD", {{'a', 1}, {kBad, 1}, {kBad, 1}}},
        {"four bytes cut at the end", "\xF0\x9F\x98", {{kBad, 1}, {kBad, 1}, {kBad, 1}}},
        // The reader moves on by one byte, so a good character right after a
        // broken lead is still found.
        {"cut by a new character", "\xE4\xBD\xE2\x82\xAC", {{kBad, 1}, {kBad, 1}, {0x20AC, 3}}},
        {"cut by ascii", "\xC3" "a", {{kBad, 1}, {'a', 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(decodeAll(c.text), c.chars);
        EXPECT_EQ(Utf8::length(c.text), c.chars.size());
    }
}

TEST(Utf8Test, PrefixCutsBetweenCharactersAndReplacesBadBytes) {
    const std::string bad = "\xEF\xBF\xBD";
    // The count is in characters: three of the first text end after the three-byte sign, at byte
    // 5, and two end before it. A bad byte grows to three bytes, so a prefix can be longer than
    // its text: "a\xFFb" goes from 3 bytes to 5.
    struct Case {
        std::string text;
        size_t count;
        std::string prefix;
    } cases[] = {
        {"ab\xE2\x82\xAC" "d", 3, "ab\xE2\x82\xAC"},
        {"ab\xE2\x82\xAC" "d", 2, "ab"},
        {"ab", 0, ""},
        {"ab", 10, "ab"},
        {"a\xFF" "b", 10, "a" + bad + "b"},
        {"a\xE4\xBD", 2, "a" + bad},
        {"\xED\xA0\x80" "x", 4, bad + bad + bad + "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text) + " " + std::to_string(c.count));
        EXPECT_EQ(Utf8::prefix(c.text, c.count), c.prefix);
    }
}

TEST(Utf8Test, AppendEncodesEveryLengthAndRefusesNonCharacters) {
    // The codes lie on both sides of each change in length: 0x7F and 0x80, 0x7FF and 0x800, 0xFFFF
    // and 0x10000. The last three cannot be encoded and give the replacement character.
    struct Case {
        char32_t code;
        std::string bytes;
    } cases[] = {
        {'A', "A"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0xD800, "\xEF\xBF\xBD"},
        {0xDFFF, "\xEF\xBF\xBD"},
        {0x110000, "\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.code));
        std::string out;
        Utf8::append(out, c.code);
        EXPECT_EQ(out, c.bytes);
        // Whatever append writes reads back as one valid character.
        const Utf8::Decoded d = Utf8::decode(out, 0);
        // Holds for the refused codes too, as their replacement is a valid character of three
        // bytes.
        EXPECT_TRUE(d.valid);
        EXPECT_EQ(d.length, out.size());
    }
}

} // namespace
