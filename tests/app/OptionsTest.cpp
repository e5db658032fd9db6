/*
 * Feeds argument lists to ParseOptions and checks both of its results: the options it returns, and
 * the error text it fills in when it returns none. The accepted lists are compared field by field;
 * ASSERT_TRUE guards the dereferences after it and prints the parser's own message. The rejected
 * lists sit in a table that pins the wording of the message, so rewording an error in the parser
 * means editing the table too. The lists begin with the first real argument, not with a program
 * name.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

namespace {

using app::ParseOptions;

TEST(Options, ReadsEveryFlag) {
    std::string error;
    const auto options =
        ParseOptions({"--headless", "--frames", "120", "--seed", "42", "--data-dir", "/tmp/x"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->frames, 120);
    EXPECT_EQ(options->seed, 42u);
    EXPECT_EQ(options->dataDir, "/tmp/x");
    // Flags left out keep their defaults: false for a switch, an empty string for a file name.
    EXPECT_FALSE(options->resetData);
    EXPECT_TRUE(options->traceFile.empty());
}

TEST(Options, ReadsTheDataAndTraceFlags) {
    std::string error;
    const auto options = ParseOptions({"--reset-data", "--trace", "run.jsonl", "--trace-every", "30",
                                       "--script", "taps.jsonl", "--content", "levels-wip", "--debug-panel",
                                       "--record", "out.jsonl", "--frame-times", "--render-scale", "0.5"},
                                      error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->contentDir, "levels-wip");
    EXPECT_TRUE(options->resetData);
    EXPECT_EQ(options->traceFile, "run.jsonl");
    EXPECT_EQ(options->traceEvery, 30);
    EXPECT_EQ(options->scriptFile, "taps.jsonl");
    EXPECT_TRUE(options->debugPanel);
    EXPECT_EQ(options->recordFile, "out.jsonl");
    EXPECT_TRUE(options->frameTimes);
    // Comparing against an optional also fails when the parser leaves the scale unset. 0.5 has an
    // exact binary form, so plain equality holds.
    EXPECT_EQ(options->renderScale, std::optional<float>(0.5f));
}

// A runner's "--" may come first; the flags after it are the game's, a later one as given last wins.
TEST(Options, ReadsFlagsAfterALeadingDoubleDash) {
    std::string error;
    // A value may be joined with an equals sign or follow as the next argument. Both spellings
    // fill the same field, so the 7 replaces the 5.
    const auto options =
        ParseOptions({"--", "--headless", "--frames=5", "--frames", "7", "--version"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->headless);
    EXPECT_TRUE(options->version);
    EXPECT_EQ(options->frames, 7);
}

TEST(Options, ReadsTheLevelAuthoringFlags) {
    std::string error;
    // Some flags are accepted only beside a partner, as the table of bad arguments shows:
    // --write-proofs needs --check-content, and --generate-levels and --out need each other. The
    // lists here have to keep those pairs together.
    const auto check = ParseOptions({"--check-content", "wip", "--write-proofs", "--jobs", "3"}, error);
    ASSERT_TRUE(check) << error;
    EXPECT_EQ(check->checkContentDir, "wip");
    EXPECT_TRUE(check->writeProofs);
    EXPECT_EQ(check->jobs, 3);
    const auto generate = ParseOptions({"--generate-levels", "40", "--seed", "7", "--out", "gen"}, error);
    ASSERT_TRUE(generate) << error;
    EXPECT_EQ(generate->generateLevels, 40);
    EXPECT_EQ(generate->generateOut, "gen");
}

TEST(Options, ReadsTheScreenshotMoments) {
    std::string error;
    const auto options = ParseOptions({"--screenshot", "shots", "--at", "0.5,2,10"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->screenshotDir, "shots");
    // The text is split at its commas into seconds, in the order given. Comparing whole vectors
    // also catches a missing or an extra moment.
    EXPECT_EQ(options->screenshotTimes, (std::vector<double>{0.5, 2, 10}));
}

TEST(Options, BadArgumentsAreNamed) {
    // The rows mix several kinds of fault: an unknown name, a missing or unusable value, a value
    // given to a switch, an option without its partner. Only one message is compared, so a row
    // should hold a single fault: the zero for --trace-every comes with '--trace t', which keeps
    // the missing partner from being the thing reported.
    const struct {
        std::vector<std::string> arguments;
        // For --at the message quotes the faulty piece and then the whole list: '1,,2' has an
        // empty middle piece, reported as '' in '1,,2'. The words inf and nan have to be refused
        // too, although common number parsers accept them.
        std::string message;
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--write-proofs"}, "option '--write-proofs' needs '--check-content DIR'"},
        {{"--watch"}, "option '--watch' needs '--content DIR'"},
        {{"--generate-levels", "4"}, "option '--generate-levels' needs '--out DIR'"},
        {{"--out", "gen"}, "option '--out' needs '--generate-levels N'"},
        {{"--jobs", "0"}, "option '--jobs' needs a whole number of at least 1, not '0'"},
        {{"--frames"}, "option '--frames' needs a value"},
        {{"--frames", "ten"}, "option '--frames' needs a whole number of at least 1, not 'ten'"},
        {{"--frames", "0"}, "option '--frames' needs a whole number of at least 1, not '0'"},
        {{"--seed", "-3"}, "option '--seed' needs a whole number from 0 to 4294967295, not '-3'"},
        {{"--data-dir", ""}, "option '--data-dir' needs a directory"},
        {{"--trace"}, "option '--trace' needs a value"},
        {{"--trace", ""}, "option '--trace' needs a file"},
        {{"--trace", "t", "--trace-every", "0"},
         "option '--trace-every' needs a whole number of at least 1, not '0'"},
        {{"--trace-every", "5"}, "option '--trace-every' needs '--trace FILE'"},
        {{"--reset-data=1"}, "option '--reset-data' takes no value"},
        {{"--frames=x"}, "option '--frames' needs a whole number of at least 1, not 'x'"},
        {{"run"}, "unknown option 'run'"},
        {{"--content"}, "option '--content' needs a value"},
        {{"--content", ""}, "option '--content' needs a directory"},
        {{"--screenshot", "shots"}, "option '--screenshot' needs '--at T1,T2,...'"},
        {{"--at", "1"}, "option '--at' needs '--screenshot DIR'"},
        {{"--screenshot", "s", "--at", "1,x"},
         "option '--at' needs seconds like 0.5,2,3.25, not 'x' in '1,x'"},
        {{"--screenshot", "s", "--at", "1,,2"},
         "option '--at' needs seconds like 0.5,2,3.25, not '' in '1,,2'"},
        {{"--screenshot", "s", "--at", "1,inf"},
         "option '--at' needs seconds like 0.5,2,3.25, not 'inf' in '1,inf'"},
        {{"--screenshot", "s", "--at", "-1"},
         "option '--at' needs seconds like 0.5,2,3.25, not '-1' in '-1'"},
        {{"--screenshot", "s", "--at", "2,1"}, "option '--at' needs its moments in ascending order ('2,1')"},
        {{"--render-scale", "0.2"}, "option '--render-scale' needs a number from 0.25 to 1, not '0.2'"},
        {{"--render-scale", "nan"}, "option '--render-scale' needs a number from 0.25 to 1, not 'nan'"},
    };
    for (const auto& c : cases) {
        // A fresh string for each row keeps the message of an earlier row from satisfying this
        // one.
        std::string error;
        EXPECT_FALSE(ParseOptions(c.arguments, error));
        // A mismatch prints both strings, which identifies the row; the check above does not name
        // it.
        EXPECT_EQ(error, c.message);
    }
}

} // namespace
