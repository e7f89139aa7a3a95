/*
 * Pins down how the runner writes numbers and text and how strictly it reads numbers back. Each
 * test walks a table of cases and adds the input to the failure message, so a failing row can be
 * told from its neighbours. Written numbers are rounded for reading, so they need not parse back
 * to the same value.
 */
#include "tools/runner/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Rounding comes first, then trailing zeros and a bare point are dropped: 12.3456 gives 12.346 and
// 239.99999f gives 240. A negative value that rounds to zero loses its sign, so -0.0001 prints as
// 0.
TEST(NumberFormat, FormatsWithAtMostThreeDecimals) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {400, "400"},
        {12.5, "12.5"},
        {1.0 / 3, "0.333"},
        {2.0 / 3, "0.667"},
        {0, "0"},
        {-0.0, "0"},
        {-0.0001, "0"},
        {-3.25, "-3.25"},
        {0.1f, "0.1"},          // a float's binary noise does not show
        {239.99999f, "240"},
        {12.3456, "12.346"},
        {1000000, "1000000"},
        {0.05, "0.05"},
        {1.0 / 60 * 10, "0.167"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(runner::formatNumber(c.value), c.text) << c.value;
    }
}

// Quotes, backslashes, newlines and tabs are escaped, so a quoted text cannot split a line.
TEST(NumberFormat, QuotesTextOnOneLine) {
    struct Case {
        const char* text;
        const char* quoted;
    };
    const Case cases[] = {
        {"", "\"\""},
        {"Play", "\"Play\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"a\\b", "\"a\\\\b\""},
        {"two\nlines", "\"two\\nlines\""},
        {"tab\there", "\"tab\\there\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(runner::quoteText(c.text), c.quoted) << c.text;
    }
}

// Every text goes through all three parsers. -3 is refused only as unsigned, and twenty nines
// overflow both 64-bit integer types but still read as the double 1e20.
TEST(NumberFormat, ParsesOnlyWholeNumbers) {
    struct Case {
        const char* text;
        bool isInteger;
        int64_t integer;
        bool isUnsigned;
        bool isDouble;
        double value;
    };
    const Case cases[] = {
        {"42", true, 42, true, true, 42},
        {"+7", true, 7, true, true, 7},
        {"-3", true, -3, false, true, -3},
        {"0.5", false, 0, false, true, 0.5},
        {"-12.25", false, 0, false, true, -12.25},
        {"1e3", false, 0, false, true, 1000},
        {"", false, 0, false, false, 0},
        {"+", false, 0, false, false, 0},
        {"+-1", false, 0, false, false, 0},
        {"12abc", false, 0, false, false, 0},
        {" 1", false, 0, false, false, 0},
        {"1 ", false, 0, false, false, 0},
        {"nan", false, 0, false, false, 0},
        {"inf", false, 0, false, false, 0},
        {"99999999999999999999", false, 0, false, true, 1e20},
    };
    for (const Case& c : cases) {
        // These starting values match no row, so a parser that reports success without writing its
        // result fails the comparison.
        int64_t i = -99;
        uint64_t u = 99;
        double d = -99;
        EXPECT_EQ(runner::parseInteger(c.text, i), c.isInteger) << c.text;
        if (c.isInteger) {
            EXPECT_EQ(i, c.integer) << c.text;
        }
        EXPECT_EQ(runner::parseUnsigned(c.text, u), c.isUnsigned) << c.text;
        if (c.isUnsigned) {
            EXPECT_EQ(static_cast<int64_t>(u), c.integer) << c.text;
        }
        EXPECT_EQ(runner::parseDouble(c.text, d), c.isDouble) << c.text;
        if (c.isDouble) {
            EXPECT_DOUBLE_EQ(d, c.value) << c.text;
        }
    }
}

} // namespace
