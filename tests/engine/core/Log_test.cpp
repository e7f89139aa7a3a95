#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class LogTest : public ::testing::Test {
protected:
    void SetUp() override { engine::setLogQuiet(true); }
    void TearDown() override { engine::setLogQuiet(false); }
};

TEST_F(LogTest, CaptureSeesFormattedLines) {
    engine::LogCapture capture;
    engine::log("loaded %d of %s", 3, "files");
    engine::log("done");
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"loaded 3 of files", "done"}));
    EXPECT_TRUE(capture.contains("3 of"));
    EXPECT_FALSE(capture.contains("missing"));
}

TEST_F(LogTest, PercentInAnArgumentIsPrintedAsIs) {
    engine::LogCapture capture;
    const std::string outside = "100% %s %d %n";
    engine::log("bad name: %s", outside.c_str());
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0], "bad name: 100% %s %d %n");
}

TEST_F(LogTest, TakeReturnsOnlyNewLines) {
    engine::LogCapture capture;
    engine::log("one");
    engine::log("two");
    EXPECT_EQ(capture.take(), (std::vector<std::string>{"one", "two"}));
    EXPECT_TRUE(capture.take().empty());
    engine::log("three");
    EXPECT_EQ(capture.take(), std::vector<std::string>{"three"});
    EXPECT_EQ(capture.lines().size(), 3u);
}

TEST_F(LogTest, NestedCapturesBothSeeLinesAndTheOuterResumesAlone) {
    engine::LogCapture outer;
    {
        engine::LogCapture inner;
        engine::log("both");
        EXPECT_EQ(inner.lines(), std::vector<std::string>{"both"});
    }
    engine::log("outer only");
    EXPECT_EQ(outer.lines(), (std::vector<std::string>{"both", "outer only"}));
}

TEST_F(LogTest, HookSeesLinesAndIsRemovedByAnEmptyHook) {
    std::vector<std::string> seen;
    engine::setLogHook([&](const std::string& line) { seen.push_back(line); });
    engine::log("x=%d", 1);
    engine::setLogHook({});
    engine::log("x=%d", 2);
    EXPECT_EQ(seen, std::vector<std::string>{"x=1"});
}

TEST_F(LogTest, VeryLongLineIsCutNotOverrun) {
    engine::LogCapture capture;
    std::string big(10000, 'a');
    engine::log("%s", big.c_str());
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0], std::string(4095, 'a'));
}

} // namespace
