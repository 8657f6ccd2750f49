// The command line of terrain-eval.
#include "tools/eval/EvalOptions.h"

#include <gtest/gtest.h>

// An empty argument list shows the defaults by themselves. The second call gives its options
// values that differ from the defaults checked above, so a value that was parsed but not stored
// would show.
TEST(EvalOptions, DefaultsAndValues) {
    const TEvalOptions none = ParseEvalOptions({});
    EXPECT_EQ(none.Trials, 200);
    EXPECT_EQ(none.Crossings, 20);
    EXPECT_TRUE(none.Maps.empty());
    const TEvalOptions o =
        ParseEvalOptions({"--out", "d", "--csv", "f.csv", "--trials", "7", "--seed", "0",
                          "--crossings", "3", "--map", "a.bmp", "--map", "b.bmp"});
    EXPECT_EQ(o.Out, "d");
    EXPECT_EQ(o.Csv, std::filesystem::path("f.csv"));
    EXPECT_EQ(o.Trials, 7);
    // Zero is a valid seed, while the counts start at 1: the table in the next test has "--trials
    // 0" refused.
    EXPECT_EQ(o.Seed, 0u);
    EXPECT_EQ(o.Crossings, 3);
    // A repeated --map adds to the list in the order given; it does not replace the earlier one.
    EXPECT_EQ(o.Maps, (std::vector<std::filesystem::path>{"a.bmp", "b.bmp"}));
    EXPECT_TRUE(ParseEvalOptions({"--help"}).Help);
}

TEST(EvalOptions, BadCommandLinesSayWhatIsWrong) {
    struct {
        std::vector<std::string> args;
        // Only a part of the expected text, looked up with find: the --seed case stops before the
        // rejected value.
        const char* message;
    } const cases[] = {
        {{"--trails", "5"}, "Unknown option \"--trails\""},
        {{"--trials"}, "--trials needs a value"},
        {{"--trials", "0"}, "--trials takes a whole number of at least 1, not \"0\""},
        {{"--trials", "5x"}, "--trials takes a whole number of at least 1, not \"5x\""},
        {{"--crossings", "-2"}, "--crossings takes a whole number of at least 1, not \"-2\""},
        {{"--seed", "99999999999"}, "--seed takes a whole number of at least 0"},
        {{"--out", ""}, "--out needs a value"},
        {{"--map", "1", "--map", "2", "--map", "3", "--map", "4", "--map", "5"},
         "--map may be given at most 4 times"},
    };
    for (const auto& c : cases) {
        try {
            ParseEvalOptions(c.args);
            // Reached only when the parser returns without throwing, so a bad command line that is
            // accepted fails here by name.
            ADD_FAILURE() << c.message << ": accepted";
        } catch (const EUsage& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(EvalOptions, RelocationsDefaultToAThousandAndTakeAPositiveCount) {
    EXPECT_EQ(ParseEvalOptions({}).Relocations, 1000);
    EXPECT_EQ(ParseEvalOptions({"--relocations", "7"}).Relocations, 7);
    // Two separate refusals: a count below 1, and an option that ends the command line with no
    // value after it.
    EXPECT_THROW(ParseEvalOptions({"--relocations", "0"}), EUsage);
    EXPECT_THROW(ParseEvalOptions({"--relocations"}), EUsage);
}

TEST(EvalOptions, QuietTakesNoValue) {
    EXPECT_FALSE(ParseEvalOptions({}).Quiet);
    for (const char* spelling : {"--quiet", "-q"}) {
        // The flag stands before another option on purpose. Had it taken a value, it would have
        // swallowed "--trials", and Trials would not come out as 3.
        const TEvalOptions o = ParseEvalOptions({spelling, "--trials", "3"});
        EXPECT_TRUE(o.Quiet) << spelling;
        EXPECT_EQ(o.Trials, 3) << spelling;
    }
}

TEST(EvalOptions, ReplayTakesARecordFile) {
    EXPECT_FALSE(ParseEvalOptions({}).Replay);
    EXPECT_EQ(ParseEvalOptions({"--replay", "run.jsonl"}).Replay, "run.jsonl");
    EXPECT_THROW(ParseEvalOptions({"--replay"}), EUsage);
}
