/*
 * Writes numbers and text as short one-line tokens, and reads whole numbers and doubles back
 * strictly. The formatters build and return new strings. The three parsers share one template over
 * std::from_chars and add their own limits around it. A failed parse returns false and leaves the
 * caller's variable as it was, because the result is assigned after the last check.
 */
#include "tools/runner/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace runner {

std::string formatNumber(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3f", value);
    std::string s = buffer;
    // The point ends the zero trimming, so digits before it stay: 400.000 becomes "400." and then
    // "400", while 12.500 becomes "12.5".
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    // -0.0001 rounds to "-0".
    if (s == "-0") s = "0";
    return s;
}

std::string quoteText(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: out += c; break;
        }
    }
    out += '"';
    return out;
}

namespace {

template <class T>
bool parseWhole(std::string_view text, T& out) {
    // Must come before the read of *first below, which needs at least one character.
    if (text.empty()) return false;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars takes no leading plus sign; the host does.
    if (*first == '+') {
        ++first;
        // Rejects a lone "+", and also "+-5", which would otherwise be read as -5 once the plus is
        // skipped.
        if (first == last || *first == '-') return false;
    }
    T value{};
    auto [end, ec] = std::from_chars(first, last, value);
    // A non-empty ec covers text that is no number and values too large for T; end != last rejects
    // trailing characters, as in "12x".
    if (ec != std::errc() || end != last) return false;
    out = value;
    return true;
}

} // namespace

bool parseInteger(std::string_view text, int64_t& out) { return parseWhole(text, out); }

bool parseUnsigned(std::string_view text, uint64_t& out) {
    if (!text.empty() && text.front() == '-') return false;
    return parseWhole(text, out);
}

bool parseDouble(std::string_view text, double& out) {
    double value = 0;
    // from_chars accepts "inf" and "nan" for a double, so the finite check is what turns them
    // away.
    if (!parseWhole(text, value) || !std::isfinite(value)) return false;
    out = value;
    return true;
}

} // namespace runner
