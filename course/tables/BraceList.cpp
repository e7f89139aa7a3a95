/*
 * Splits a brace list into text elements and converts such text to int. Each pass of parse cuts
 * one element off the front of a working copy, and the loop runs for as long as a closing brace is
 * left.
 */
#include "course/tables/BraceList.h"

#include <cctype>
#include <climits>

std::string BraceList::between(const std::string& text, size_t begin, size_t end) {
    if (begin >= end || begin >= text.size()) return {};
    return text.substr(begin, end - begin);
}

std::vector<std::string> BraceList::parse(const std::string& text) {
    std::vector<std::string> result;
    std::string t = text;
    for (;;) {
        const size_t comma = t.find(',');
        const size_t open = t.find('{');
        const size_t close = t.find('}');
        const bool hasComma = comma != std::string::npos;
        const bool hasOpen = open != std::string::npos;
        const bool hasClose = close != std::string::npos;
        if (!hasComma && hasOpen && hasClose) {
            result.push_back(between(t, open + 1, close));
            t.clear();
        } else if (hasOpen && hasComma) {
            // For {12,0,3} this takes 12 and leaves "0,3}"; the next pass takes 0 and leaves "3}";
            // the last takes 3 and drops the brace, which ends the loop.
            result.push_back(between(t, open + 1, comma));
            t = t.substr(comma + 1);
        } else if (!hasOpen && hasComma) {
            result.push_back(t.substr(0, comma));
            t = t.substr(comma + 1);
        } else if (hasClose && !hasComma) {
            t = t.substr(0, close);
            result.push_back(t);
        } else {
            result.push_back(t);
        }
        if (t.find('}') == std::string::npos) break;
    }
    return result;
}

int BraceList::toInt(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        // Held at one above INT_MAX, so long digit strings cannot overflow and -2147483648 still
        // converts exactly. Without a minus sign the held value becomes INT_MAX below.
        if (value > static_cast<long long>(INT_MAX) + 1) {
            value = static_cast<long long>(INT_MAX) + 1;
        }
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}
