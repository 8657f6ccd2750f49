// terrain-maps from outside: what it refuses and with which exit code, the four files it writes,
// and the shares it prints, which terrain-eval's code gives for the same files.
#include "FileTests.h"
#include "GdalFixtures.h"
#include "ReadFile.h"
#include "platform/core/BmpDecoder.h"
#include "platform/core/Random.h"
#include "terrain/BmpPicture.h"
#include "tools/eval/Evaluation.h"
#include "tools/eval/MapSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include <sys/stat.h>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

struct TRun {
    // Stays -1 unless the shell that ran the program exited normally.
    int Code = -1;
    std::string Out;
    std::string Err;
};

// Makes one shell word of any argument. Nothing is special inside single quotes except the quote
// itself, which is closed, escaped and reopened: it's becomes 'it'\''s'.
std::string Quoted(const std::string& arg) {
    std::string q = "'";
    for (char c : arg) {
        if (c == '\'') {
            q.append("'\\''");
        } else {
            q.push_back(c);
        }
    }
    q.push_back('\'');
    return q;
}

// Runs a program with the arguments in `folder`, its output and errors caught.
TRun RunProgram(const fs::path& folder, const std::string& program,
                const std::vector<std::string>& args) {
    // The shell opens these after it has changed into `folder`, so `folder` has to be an absolute
    // path.
    const fs::path out = folder / ".stdout";
    const fs::path err = folder / ".stderr";
    // Appended piece by piece: g++ 12 warns falsely of "literal" + std::string&& (-Wrestrict).
    std::string command = "cd ";
    // The && stays unquoted to remain an operator: if the cd fails, the program is not run in the
    // wrong place.
    for (const std::string& word : {Quoted(folder.string()), std::string("&&"), Quoted(program)}) {
        command += word;
        command += ' ';
    }
    for (const std::string& a : args) {
        command += Quoted(a);
        command += ' ';
    }
    command += ">";
    command += Quoted(out.string());
    command += " 2>";
    command += Quoted(err.string());
    // With empty input, a program that reads stdin gets end of file instead of waiting for a
    // terminal.
    command += " </dev/null";
    const int status = std::system(command.c_str());
    TRun run;
    // std::system returns a wait status, not an exit code. A program the shell could not find
    // shows as 127, one killed by a signal as a code above 128.
    run.Code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.Out = ReadFile(out);
    run.Err = ReadFile(err);
    fs::remove(out);
    fs::remove(err);
    return run;
}

// Stays between 120 and 480, as 300 plus or minus 120 and 60. An interval of 100 therefore has
// levels to draw, while 5000 exceeds the whole relief.
double Hills(int x, int y) {
    return 300 + 120 * std::sin(x * 0.13) * std::cos(y * 0.11) + 60 * std::sin((x - 2 * y) * 0.05);
}

// GoogleTest builds a new fixture for each test, so rasters and outputs of one test are not seen
// by another. The program runs inside Dir, which is why the tests pass bare names such as
// hills.tif.
class MapsCli : public ::testing::Test {
  protected:
    TRun Maps(const std::vector<std::string>& args) const {
        return RunProgram(Dir.Path(), TERRAIN_MAPS_EXE, args);
    }
    TTempDir Dir{"terrain-maps-cli-"};
};

} // namespace

// The inputs are made once and shared by the cases, each of which is a separate run in the same
// folder.
TEST_F(MapsCli, RefusalsSayWhyAndExitWithTwoForUsageAndOneForUnreadableFiles) {
    using gdalfix::TRasterKind;
    gdalfix::WriteRaster(Dir.Path() / "hills.tif", 400, 100, Hills);
    // One byte band would be an ordinary raster, so the count of four is what the refusal has to
    // name.
    gdalfix::WriteRaster(Dir.Path() / "rgba.tif", 20, 20, Hills,
                         TRasterKind().Of(GDT_Byte).WithBands(4));
    gdalfix::WriteRaster(Dir.Path() / "paletted.tif", 20, 20, Hills,
                         TRasterKind().Of(GDT_Byte).Paletted());
    gdalfix::WriteRaster(Dir.Path() / "flat.tif", 20, 20, [](int, int) { return 12; });
    gdalfix::WriteRaster(Dir.Path() / "tiny.tif", 1, 3, Hills);
    std::ofstream(Dir.Path() / "notes.txt") << "no raster\n";
    std::ofstream(Dir.Path() / "taken") << "a file where the output folder would go\n";
    // Opening a pipe for reading blocks while nobody writes to it, so the program must refuse it
    // before such an open, or this test would hang.
    ASSERT_EQ(mkfifo((Dir.Path() / "pipe").c_str(), 0600), 0);
    struct {
        std::vector<std::string> args;
        int code;
        // A fragment that must occur somewhere in the error output, not the whole message.
        const char* reason;
    } const cases[] = {
        {{}, 2, "Which elevation model?"},
        {{"--bogus", "hills.tif"}, 2, "Unknown option \"--bogus\""},
        {{"hills.tif", "flat.tif"}, 2, "One elevation model at a time"},
        {{"--interval", "-3", "hills.tif"}, 2, "--interval takes a height difference above 0"},
        {{"--interval", "ten", "hills.tif"}, 2, "--interval takes"},
        {{"--window", "1,2", "hills.tif"}, 2, "four numbers"},
        {{"--window"}, 2, "--window needs a value"},
        {{"missing.tif"}, 1, "Cannot open \"missing.tif\""},
        {{"notes.txt"}, 1, "Cannot open \"notes.txt\""},
        {{"pipe"}, 1, "not a regular file"},
        {{"rgba.tif"}, 2, "it has 4 bands"},
        {{"paletted.tif"}, 2, "its band is paletted"},
        {{"tiny.tif"}, 2, "it has 1 x 3 cells, too few for a contour"},
        {{"flat.tif"}, 2, "The window is flat: every height is 12"},
        {{"--window", "0,0,401,100", "hills.tif"}, 2, "reaches outside the raster"},
        {{"--window", "0,0,1,100", "hills.tif"}, 2, "too few cells for a contour"},
        {{"--interval", "5000", "--window", "0,0,400,100", "hills.tif"}, 2, "No contour level"},
        {{"--out", "taken", "--window", "0,0,400,100", "hills.tif"}, 2, "taken"},
    };
    for (const auto& c : cases) {
        const std::string what = ::testing::PrintToString(c.args);
        const TRun run = Maps(c.args);
        EXPECT_EQ(run.Code, c.code) << what << ": " << run.Err;
        EXPECT_NE(run.Err.find(c.reason), std::string::npos) << what << ": " << run.Err;
        // rfind with position 0 can match only at the start, so this tests that the message begins
        // with the program's name.
        EXPECT_EQ(run.Err.rfind("terrain-maps: ", 0), 0u) << what << ": " << run.Err;
        EXPECT_EQ(run.Out, "") << what;
        // A refused run must not leave the default output folder behind. As the folder is shared,
        // one left by an earlier case would fail the later ones too.
        EXPECT_FALSE(fs::exists(Dir.Path() / "terrain-maps-out")) << what;
    }
}

TEST_F(MapsCli, HelpAndVersionAnswerWithoutAFile) {
    const TRun help = Maps({"--help"});
    EXPECT_EQ(help.Code, 0);
    EXPECT_NE(help.Out.find("Usage: terrain-maps [OPTION]... FILE"), std::string::npos);
    const TRun version = Maps({"--version"});
    EXPECT_EQ(version.Code, 0);
    // The whole output is compared. TERRAIN_VERSION has to be a string literal, since it is joined
    // to its neighbours at compile time.
    EXPECT_EQ(version.Out, "terrain-maps " TERRAIN_VERSION "\n");
}

TEST_F(MapsCli, WritesFourMapsThatTheProgramsLoadAndPrintsTheirShares) {
    gdalfix::WriteRaster(Dir.Path() / "hills.tif", 400, 100, Hills);
    // The window covers the whole raster, 400 x 100 cells, which matches four maps of 100 x 100
    // side by side.
    const TRun run =
        Maps({"--window", "0,0,400,100", "--interval", "100", "--out", "maps", "hills.tif"});
    ASSERT_EQ(run.Code, 0) << run.Err;
    EXPECT_NE(run.Out.find("raster: hills.tif, 400 x 100 cells (GTiff)\n"), std::string::npos);
    EXPECT_NE(run.Out.find("window: 0,0,400,100 (as given)\n"), std::string::npos);
    EXPECT_NE(run.Out.find("; contour interval 100, "), std::string::npos);
    // One text per map in the form "N (P %)", map M at index M - 1, kept for the comparison at the
    // end.
    std::vector<std::string> shares;
    for (int m = 1; m <= 4; ++m) {
        const fs::path file = Dir.Path() / "maps" / ("map-" + std::to_string(m) + ".bmp");
        const std::string bytes = ReadFile(file);
        const TBitmapPixels decoded = DecodeBitmap(
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        EXPECT_EQ(decoded.Width, 100);
        EXPECT_EQ(decoded.Height, 100);
        EXPECT_EQ(decoded.Bits, 24);
        const TBmpPicture picture(file); // terrain-eval's reader of --map
        int lit = 0;
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x) {
                const int32_t v = picture.Pixel(x, y);
                EXPECT_TRUE(v == 0x00630031 || v == 0x00FFFFFF || v == 0x00FFE0A0) << v;
                // Both other permitted colours are numerically above 0x00630031, so this counts
                // the pixels that differ from that ground colour.
                lit += v > 0x00630031 ? 1 : 0;
            }
        }
        EXPECT_GT(lit, 100) << file;
        // "map-M.bmp: N of 9801 probe positions fix exactly (P %)", its own line.
        const std::string head = "map-" + std::to_string(m) + ".bmp: ";
        const std::string middle = " of 9801 probe positions fix exactly (";
        const std::size_t at = run.Out.find(head);
        ASSERT_NE(at, std::string::npos) << run.Out;
        // For "map-1.bmp: 9000 of 9801 probe positions fix exactly (91.8 %)", `count` points at
        // the 9 of 9000, `exact` becomes "9000" and `share` "91.8 %".
        const std::size_t count = at + head.size();
        const std::size_t of = run.Out.find(middle, count);
        const std::size_t end = run.Out.find(")\n", count);
        // The searches run on past the line's end, so a line without the middle text could match a
        // later map's. Requiring `of` before the first closing bracket rules that out.
        ASSERT_TRUE(of != std::string::npos && end != std::string::npos && of < end) << run.Out;
        const std::string exact = run.Out.substr(count, of - count);
        // Checked apart from the digits, because an empty string would pass the next test.
        ASSERT_FALSE(exact.empty()) << run.Out;
        ASSERT_EQ(exact.find_first_not_of("0123456789"), std::string::npos) << run.Out;
        const std::string share = run.Out.substr(of + middle.size(), end - of - middle.size());
        shares.push_back(exact + " (" + share + ")");
    }
    // terrain-eval's figures for the same files, as its run makes them: its reader of --map, the
    // maps in the order given, their borders from its default seed 1.
    SetFixedRandomSeed(1);
    // Filled only after the seed is set, so that whatever adding the maps draws at random repeats
    // from run to run.
    TMapSet set;
    for (int m = 1; m <= 4; ++m) {
        const TBmpPicture picture(Dir.Path() / "maps" / ("map-" + std::to_string(m) + ".bmp"));
        set.Add("map-" + std::to_string(m), picture.Reader());
    }
    const auto quality = MapFixQualities(set);
    for (std::size_t m = 0; m < 4; ++m) {
        const TFixFigures& f = quality[m]->Figures();
        char percent[32];
        // The text must match the program's own format, one decimal and a space before the percent
        // sign. The casts keep the division out of integers, where 9000 / 9801 would give 0.
        std::snprintf(percent, sizeof percent, "%.1f %%",
                      100.0 * static_cast<double>(f.Exact) / static_cast<double>(f.Probes));
        // The count is compared exactly, the percentage only as rounded to one decimal.
        EXPECT_EQ(shares[m], std::to_string(f.Exact) + " (" + percent + ")") << "map " << m + 1;
    }
}
