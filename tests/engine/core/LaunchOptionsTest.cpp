/*
 * Checks how command-line words become LaunchOptions: one full set that must be read, an empty
 * list that must leave the defaults, and a table of bad input that must fail with a telling
 * message.
 */
#include "engine/core/LaunchOptions.h"

#include <gtest/gtest.h>

using engine::LaunchOptions;

namespace {

TEST(LaunchOptions, ReadsEveryOption) {
    LaunchOptions o;
    std::string error;
    // The word after an option is taken as its value even if it starts with a dash, as the seed
    // -42 does.
    ASSERT_TRUE(engine::parseLaunchOptions({"--headless", "--resources", "/r", "--data", "/d", "--seed", "-42", "--size",
                                            "720x1280", "--script", "s.txt", "--frames", "90", "--clock", "1767225600",
                                            "--fullscreen"},
                                           o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.resourceDir, "/r");
    EXPECT_EQ(o.dataDir, "/d");
    EXPECT_TRUE(o.hasSeed);
    EXPECT_EQ(o.seed, -42);
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    EXPECT_EQ(o.scriptFile, "s.txt");
    EXPECT_EQ(o.frames, 90);
    EXPECT_TRUE(o.hasClock);
    EXPECT_EQ(o.clock, 1767225600);
    // The flag tells a clock that was not given from one set to 0, which is a valid time.
    EXPECT_FALSE(LaunchOptions().hasClock);
    EXPECT_TRUE(o.hasSize);
    EXPECT_TRUE(o.fullscreen);
    LaunchOptions none;
    ASSERT_TRUE(engine::parseLaunchOptions({}, none, error));
    EXPECT_FALSE(none.hasSize) << "the remembered window may be used";
    EXPECT_FALSE(none.fullscreen);
}

TEST(LaunchOptions, RejectsWhatItDoesNotUnderstand) {
    // The large numbers would look harmless if cut to 32 bits: 4294967297 is 2^32 + 1 and would
    // become 1 frame, and 4294967312 is 2^32 + 16 and would become a width of 16. "0x100" reads as
    // width 0 and height 100, and is refused.
    const struct {
        std::vector<std::string> args;
        const char* fragment;
    } cases[] = {
        {{"--seed"}, "needs a value"},
        {{"--seed", "12abc"}, "whole number"},
        {{"--size", "720"}, "WIDTHxHEIGHT"},
        {{"--size", "0x100"}, "WIDTHxHEIGHT"},
        {{"--frames", "-1"}, "count of frames"},
        {{"--clock", "-5"}, "seconds since 1970"},
        {{"--clock", "noon"}, "seconds since 1970"},
        {{"--full-screen"}, "unknown option"},
        // Numbers past their type are refused, not cut to fit.
        {{"--frames", "2147483648"}, "from 0 to 2147483647"},
        {{"--frames", "4294967297"}, "from 0 to 2147483647"},
        {{"--seed", "99999999999999999999"}, "fits in"},
        {{"--size", "4294967312x100"}, "WIDTHxHEIGHT"},
        // Outside bytes are quoted escaped.
        {{"--\x1b[2Jx"}, "'--\\x1b[2Jx'"},
        {{"--seed", "1\n2"}, "'1\\x0a2'"},
    };
    for (const auto& c : cases) {
        LaunchOptions o;
        std::string error;
        EXPECT_FALSE(engine::parseLaunchOptions(c.args, o, error)) << c.args[0];
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
}

}  // namespace
