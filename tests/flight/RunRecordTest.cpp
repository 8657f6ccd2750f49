// The record of a run: lines as documented read back into what they say, a record cut short in
// the middle of a line read up to the line before it, the lines that are not of the format
// refused with their number, and every line on disk as soon as it is written.
#include "flight/RunRecord.h"

#include "platform/core/Errors.h"
#include "platform/core/TextFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Checks both directions of the run record, a text of one JSON object per line: a header for the
// run, then its events. Parsing tests join these sample lines into a text for ParseRunRecord, and
// HeaderLine and EventLine must turn the result back into the same bytes, so key order and number
// spelling count. Writing tests put lines into a temporary file through TRunRecordWriter and read
// it back separately. The newline matters throughout, as it is what makes a line whole.
const std::string Header =
    R"({"kind":"run","format":1,"program":"terrain-demo","version":"1.0.0",)"
    R"("seeds":[3535738683,3532049950],"maps":[{"name":"Image1","hash":"fnv1a64:7c162428a0769666"}],)"
    R"("args":["--record","a.jsonl"],"navigator":false})"
    "\n";
// The pieces join into one line; the newline comes at the very end. Neighbouring numbers differ,
// so a swapped X and Y or a mixed-up field shows in the checks.
const std::string TickLine =
    R"({"kind":"tick","seq":7,"tick":6,"beat":9,"probe":[10,201],"craft":[11,176],)"
    R"("mode":"terrain","map":1,"fix":[13,205],"wind":{"on":true,"force":1},)"
    R"("navigator":{"estimate":[10,200],"state":"localised","radius":1.5,"candidates":2}})"
    "\n";
const std::string ClickLine =
    R"({"kind":"click","seq":8,"tick":6,"beat":9,"button":"right","at":[150,180]})"
    "\n";

// Opens the file afresh, so it sees what has reached the file and not what a writer may still hold
// in its own buffer.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

TEST(RunRecord, ReadsTheLinesAsDocumented) {
    const TRunRecord record = ParseRunRecord(Header + TickLine + ClickLine);
    EXPECT_FALSE(record.Cut);
    EXPECT_EQ(record.Header.Seeds, (std::vector<uint32_t>{3535738683U, 3532049950U}));
    // ASSERT rather than EXPECT, because the next line indexes Maps; the same holds for Events and
    // the optional Fix below.
    ASSERT_EQ(record.Header.Maps.size(), 1u);
    EXPECT_EQ(record.Header.Maps[0].Hash, "fnv1a64:7c162428a0769666");
    EXPECT_EQ(record.Header.Args, (std::vector<std::string>{"--record", "a.jsonl"}));
    ASSERT_EQ(record.Events.size(), 2u);
    const TRunEvent& tick = record.Events[0];
    EXPECT_EQ(tick.Kind, TRunEventKind::Tick);
    EXPECT_EQ(tick.Seq, 7);
    EXPECT_EQ(tick.Tick, 6);
    EXPECT_EQ(tick.Beat, 9);
    EXPECT_EQ(tick.Facts.Probe.Y, 201);
    EXPECT_EQ(tick.Facts.Craft.X, 11);
    EXPECT_EQ(tick.Facts.Map, 1);
    ASSERT_TRUE(tick.Facts.Fix);
    EXPECT_EQ(tick.Facts.Fix->X, 13);
    EXPECT_TRUE(tick.Facts.WindOn);
    EXPECT_EQ(tick.Facts.WindForce, 1);
    EXPECT_TRUE(tick.Facts.Navigator);
    EXPECT_EQ(tick.Facts.Estimate.Y, 200);
    EXPECT_EQ(tick.Facts.State, "localised");
    EXPECT_EQ(tick.Facts.Radius, 1.5);
    EXPECT_EQ(tick.Facts.Candidates, 2);
    EXPECT_EQ(record.Events[1].Kind, TRunEventKind::Click);
    EXPECT_EQ(record.Events[1].Button, "right");
    EXPECT_EQ(record.Events[1].At.X, 150);
    // Written again, the lines are what they were.
    EXPECT_EQ(HeaderLine(record.Header) + "\n", Header);
    // EventLine returns the line without its newline, which the caller adds.
    EXPECT_EQ(EventLine(tick) + "\n", TickLine);
    EXPECT_EQ(EventLine(record.Events[1]) + "\n", ClickLine);
}

// A change of the navigator's settings: each setting by name, in the line's order, whole
// numbers written as integers.
TEST(RunRecord, ANavigatorSettingsLineReadsAsItsSettings) {
    const std::string line = R"({"kind":"navigator-settings","seq":9,"tick":6,"beat":9,)"
                             R"("settings":{"CellError":0.2,"WindPeriod":3,"PruneShare":1e-09}})"
                             "\n";
    const TRunRecord record = ParseRunRecord(Header + line);
    ASSERT_EQ(record.Events.size(), 1u);
    const TRunEvent& e = record.Events[0];
    EXPECT_EQ(e.Kind, TRunEventKind::NavigatorSettings);
    // A list of pairs keeps the order of the line. Sorting by name would put PruneShare before
    // WindPeriod, and the line written back below would differ.
    const std::vector<std::pair<std::string, double>> settings = {
        {"CellError", 0.2}, {"WindPeriod", 3}, {"PruneShare", 1e-9}};
    EXPECT_EQ(e.Settings, settings);
    EXPECT_EQ(EventLine(e) + "\n", line);

    // The line is whole and valid JSON, but its settings are an array without names, so it is
    // refused and not taken as a cut record.
    const std::string notObject =
        R"({"kind":"navigator-settings","seq":9,"tick":6,"beat":9,"settings":[0.2]})"
        "\n";
    EXPECT_THROW(ParseRunRecord(Header + notObject), std::runtime_error);
}

TEST(RunRecord, ARecordCutInALineIsReadUpToTheLineBefore) {
    // Tries every seventh length. The bound leaves out the final newline, so the tail is never a
    // whole line: it sets Cut and adds no event, which leaves the click alone.
    for (std::size_t keep = 1; keep < TickLine.size(); keep += 7) {
        const TRunRecord record = ParseRunRecord(Header + ClickLine + TickLine.substr(0, keep));
        EXPECT_TRUE(record.Cut) << keep;
        EXPECT_EQ(record.Events.size(), 1u) << keep;
    }
    EXPECT_FALSE(ParseRunRecord(Header + ClickLine).Cut);
}

TEST(RunRecord, LinesNotOfTheFormatAreRefusedWithTheirNumber) {
    struct TCase {
        std::string text;
        std::string message; // a part of it
    };
    const TCase cases[] = {
        {"", "line 1: no whole line"},
        {Header.substr(0, 40), "line 1: no whole line"},
        {ClickLine, "line 1: the first line is not the run's"},
        {R"({"kind":"run","format":2})"
         "\n",
         "line 1: format 2, not 1"},
        {Header + ClickLine + R"({"kind":"jump","seq":9,"tick":6,"beat":9})" + "\n",
         "line 3: unknown kind \"jump\""},
        {Header + "{\"kind\":\"tick\"\n" + ClickLine, "line 2:"},
        {Header + R"({"kind":"mode","seq":1,"tick":0,"beat":0,"mode":"upside-down"})" + "\n",
         "line 2: unknown mode"},
        {Header + R"({"kind":"click","seq":1,"tick":0,"beat":0,"button":"left","at":[1]})" + "\n",
         "line 2: a point is not [x, y]"},
    };
    for (const TCase& c : cases) {
        try {
            ParseRunRecord(c.text);
            ADD_FAILURE() << "read: " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << e.what() << " for " << c.text;
        }
    }
}

TEST(RunRecord, EveryLineIsOnDiskAsSoonAsItIsWritten) {
    // The random suffix keeps test runs at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("terrain_record_test_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    const auto path = dir / "run.jsonl";
    {
        TRunRecordWriter writer(path.string());
        writer.Write("{\"a\":1}");
        // Read while the writer is still open: the line must have left the writer's buffer within
        // Write itself, not when the file is closed.
        EXPECT_EQ(ReadAll(path), "{\"a\":1}\n");
        writer.Write("{\"b\":2}");
        EXPECT_EQ(ReadAll(path), "{\"a\":1}\n{\"b\":2}\n");
    }
    // The writer does not create missing folders. A file that cannot be opened raises EInOutError,
    // for writing as for reading.
    EXPECT_THROW(TRunRecordWriter((dir / "no" / "such.jsonl").string()), EInOutError);
    EXPECT_THROW(ReadRunRecord((dir / "none.jsonl").string()), EInOutError);
    std::filesystem::remove_all(dir);
}

// A record that can no longer be written (here: past the process's file-size limit) tells its
// failure once and drops the lines after it, so that the run goes on.
TEST(RunRecord, AWriteThatFailsStopsTheRecordOnce) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("terrain_record_full_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    const auto path = dir / "run.jsonl";
    // The size limit and the ignored signal hold for a whole process, so they are set in a child
    // and the test program keeps its own settings.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default, going past the limit raises SIGXFSZ, which ends the process; ignored, the
        // write fails with an error instead.
        IgnoreFileSizeSignal();
        const rlimit limit{100, 100};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        int told = 0;
        std::string why;
        TRunRecordWriter writer(path.string());
        // Twenty lines of 31 bytes make 620, far past the limit of 100. The fourth fails and calls
        // back; the sixteen after it must be dropped without another call.
        for (int i = 0; i < 20; ++i) {
            writer.WriteOrStop(std::string(30, 'x'), [&](const std::string& w) {
                ++told;
                why = w;
            });
        }
        // The verdict travels as the exit code, as a failed expectation in the child would not
        // reach the parent's results. With _exit the child leaves without running the exit
        // handlers or flushing the output buffers it copied from the parent.
        const bool expected = told == 1 && writer.Stopped() &&
                              why == "Cannot write the record " + path.string() +
                                         ": File too large; the record stops here, the run goes on";
        ::_exit(expected ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit code means something only after a normal exit, so death by a signal is ruled out
    // first.
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "told more or less than once, or another message";
    // The lines before the failure are whole: three of 31 bytes, then a cut one up to the limit.
    const std::string line = std::string(30, 'x') + "\n";
    // 3 x 31 = 93 bytes, and 100 - 93 = 7 of the fourth line still fit. Nothing follows them,
    // which shows that no later line was written.
    EXPECT_EQ(ReadAll(path), line + line + line + std::string(7, 'x'));
    std::filesystem::remove_all(dir);
}
