#pragma once

#include <string>
#include <vector>

// The list values of the level tables: elements separated by "," inside "{"
// and "}", kept as text and converted when used.
class BraceList {
public:
    // {12,0,12,3} gives 12, 0, 12, 3; {7} and 7 give 7; 1,2,3 gives only 1;
    // "" gives one empty element. Always ends: each pass removes a "}" or
    // shortens the text.
    static std::vector<std::string> parse(const std::string& text);
    // atoi semantics (leading blanks, optional sign, digits up to the first
    // other character, 0 without digits), saturating at the int range
    // instead of overflowing.
    static int toInt(const std::string& text);
    // The text from begin up to (not including) end; empty when the bounds
    // are reversed or out of the text.
    static std::string between(const std::string& text, size_t begin, size_t end);
};
