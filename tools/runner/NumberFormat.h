#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace runner {

// At most three decimals, trailing zeros dropped: 400, 12.5, 0.333; never "-0".
std::string formatNumber(double value);
// The text in double quotes, with quotes, backslashes and line breaks escaped
// so that one answer stays on one line.
std::string quoteText(std::string_view text);

// Strict parses: the whole text must be the number, else false.
bool parseInteger(std::string_view text, int64_t& out);
bool parseUnsigned(std::string_view text, uint64_t& out);
bool parseDouble(std::string_view text, double& out);

} // namespace runner
