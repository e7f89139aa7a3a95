#include "course/tables/BraceList.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

struct ParseCase {
    const char* text;
    std::vector<std::string> elements;
};

TEST(BraceListTest, ParseCases) {
    const ParseCase cases[] = {
        {"{12,0,12,3}", {"12", "0", "12", "3"}},
        {"{7}", {"7"}},
        {"7", {"7"}},
        // Without braces only the first element is taken.
        {"1,2,3", {"1"}},
        {"", {""}},
        {"{}", {""}},
        // Blanks stay in the element; atoi skips them.
        {"{1, 2}", {"1", " 2"}},
        {"{3,5,8}", {"3", "5", "8"}},
        // A stray closing brace: the last element is the text before it.
        {"{1,2,3,4}}", {"1", "2", "3", "4"}},
        {"7}", {"7"}},
        // Reversed bounds give an empty element, never a crash.
        {"}{", {""}},
        {",{1", {""}},
        {"{-1,42}", {"-1", "42"}},
    };
    for (const ParseCase& c : cases) {
        EXPECT_EQ(BraceList::parse(c.text), c.elements) << '"' << c.text << '"';
    }
}

TEST(BraceListTest, ToIntHasAtoiSemantics) {
    const std::pair<const char*, int> cases[] = {
        {"12", 12},    {" 2", 2},  {"\t-7x", -7},        {"+5", 5},          {"", 0},
        {"abc", 0},    {"3.9", 3}, {"-", 0},             {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},  {"99999999999", INT_MAX}, {"-99999999999", INT_MIN},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(BraceList::toInt(text), value) << '"' << text << '"';
}

TEST(BraceListTest, BetweenWithReversedOrOutsideBoundsIsEmpty) {
    EXPECT_EQ(BraceList::between("abcdef", 1, 3), "bc");
    EXPECT_EQ(BraceList::between("abcdef", 3, 1), "");
    EXPECT_EQ(BraceList::between("abcdef", 2, 2), "");
    EXPECT_EQ(BraceList::between("abc", 5, 9), "");
    EXPECT_EQ(BraceList::between("abc", 1, std::string::npos), "bc");
}

} // namespace
