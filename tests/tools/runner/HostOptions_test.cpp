/*
 * Checks how command-line arguments become the runner's options: the defaults, a full set of
 * values, the frame count that depends on whether a script is given, and the rejections. Parsing
 * returns a bool, fills the options on success and gives a single reason on failure. No host is
 * started here, so the tests need no engine state and can run in any order.
 */
#include "tools/runner/HostOptions.h"

#include <gtest/gtest.h>

namespace {

// An empty argument list is valid. Seed and clock stay unset instead of getting a default value,
// so a caller can tell that they were not asked for.
TEST(HostOptions, DefaultsWithoutArguments) {
    runner::HostOptions opts;
    std::string error;
    ASSERT_TRUE(runner::HostOptions::parse({}, opts, error));
    EXPECT_EQ(opts.assetRoot, "");
    EXPECT_EQ(opts.writablePath, "");
    EXPECT_EQ(opts.frameSize, engine::Size(800, 480));
    EXPECT_FALSE(opts.seed.has_value());
    EXPECT_FALSE(opts.clockEpoch.has_value());
    EXPECT_EQ(opts.script, "");
    EXPECT_DOUBLE_EQ(opts.dt, 1.0 / 60);
    // The 60 frames are worked out by a method, not stored as a plain default, because the number
    // changes once a script is named.
    EXPECT_EQ(opts.framesAfterLaunch(), 60u);
    EXPECT_EQ(opts.replyFrames, 1u);
}

// The values all differ from the defaults, so an option that was parsed but not stored would show
// up.
TEST(HostOptions, ReadsEveryOption) {
    runner::HostOptions opts;
    std::string error;
    ASSERT_TRUE(runner::HostOptions::parse({"--assets", "assets", "--save", "build/save", "--frame", "1280x720",
                                            "--seed", "1234", "--clock", "1700000000.5", "--frames", "5",
                                            "--script", "-", "--dt", "0.02", "--reply-frames", "30"},
                                           opts, error))
        << error;
    EXPECT_EQ(opts.assetRoot, "assets");
    EXPECT_EQ(opts.writablePath, "build/save");
    EXPECT_EQ(opts.frameSize, engine::Size(1280, 720));
    EXPECT_EQ(opts.seed, 1234u);
    // The EXPECT_DOUBLE_EQ macro needs a plain double, so the optional is dereferenced; the
    // successful parse above is what makes a value expected here.
    EXPECT_DOUBLE_EQ(*opts.clockEpoch, 1700000000.5);
    EXPECT_EQ(opts.framesAfterLaunch(), 5u);
    EXPECT_EQ(opts.script, "-");
    EXPECT_DOUBLE_EQ(opts.dt, 0.02);
    EXPECT_EQ(opts.replyFrames, 30u);
}

// A script is meant to control its own frames, so naming one turns the default of 60 into 0.
TEST(HostOptions, NoFramesAfterLaunchBeforeAScriptUnlessAsked) {
    runner::HostOptions opts;
    std::string error;
    ASSERT_TRUE(runner::HostOptions::parse({"--script", "play.txt"}, opts, error));
    EXPECT_EQ(opts.framesAfterLaunch(), 0u);
    ASSERT_TRUE(runner::HostOptions::parse({"--script", "play.txt", "--frames", "0"}, opts, error));
    EXPECT_EQ(opts.framesAfterLaunch(), 0u);
    // An explicit 0 has to count as a given value: these arguments name no script, and the default
    // for that is 60.
    ASSERT_TRUE(runner::HostOptions::parse({"--frames", "0"}, opts, error));
    EXPECT_EQ(opts.framesAfterLaunch(), 0u);
}

// Each case fails for one reason, and the message must match to the letter, including the
// offending option and value.
TEST(HostOptions, RejectsBadOptionsWithOneReason) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // The cases cover unknown names, options at the end without their value, and values outside
    // the range. A valid option before the bad one, as in the seed and frames case, does not
    // rescue the parse. Step and reply frames are bounded above as well as below: 16 and 5184001
    // are both refused.
    const Case cases[] = {
        {{"--window"}, "unknown option --window"},
        {{"assets"}, "unknown option assets"},
        {{"--assets"}, "missing value for --assets"},
        {{"--seed", "1", "--frames"}, "missing value for --frames"},
        {{"--frame", "800"}, "bad value for --frame: 800"},
        {{"--frame", "800x"}, "bad value for --frame: 800x"},
        {{"--frame", "0x480"}, "bad value for --frame: 0x480"},
        {{"--frame", "-800x480"}, "bad value for --frame: -800x480"},
        {{"--frame", "800x480x2"}, "bad value for --frame: 800x480x2"},
        {{"--frame", "800.5x480"}, "bad value for --frame: 800.5x480"},
        {{"--seed", "-1"}, "bad value for --seed: -1"},
        {{"--seed", "abc"}, "bad value for --seed: abc"},
        {{"--clock", "soon"}, "bad value for --clock: soon"},
        {{"--clock", "-5"}, "bad value for --clock: -5"},
        {{"--frames", "1.5"}, "bad value for --frames: 1.5"},
        {{"--frames", "-2"}, "bad value for --frames: -2"},
        {{"--dt", "0"}, "bad value for --dt: 0"},
        {{"--dt", "-0.01"}, "bad value for --dt: -0.01"},
        {{"--dt", "16"}, "bad value for --dt: 16"},
        {{"--script", ""}, "bad value for --script: "},
        {{"--reply-frames", "0"}, "bad value for --reply-frames: 0"},
        {{"--reply-frames", "2.5"}, "bad value for --reply-frames: 2.5"},
        {{"--reply-frames", "5184001"}, "bad value for --reply-frames: 5184001"},
    };
    for (const Case& c : cases) {
        runner::HostOptions opts;
        // A value that differs from the default, so a parse that reset the options before failing
        // would be caught too.
        opts.assetRoot = "untouched";
        std::string error;
        // The expected message is streamed on failure to tell which row of the table broke.
        EXPECT_FALSE(runner::HostOptions::parse(c.args, opts, error)) << c.error;
        EXPECT_EQ(error, c.error);
        // A failed parse leaves the options as they were.
        EXPECT_EQ(opts.assetRoot, "untouched") << c.error;
    }
}

} // namespace
