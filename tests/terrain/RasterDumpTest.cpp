/*
 * Dumps rasters to a temporary text file, reads it back and compares the text with the expected
 * format. Each cell is a digit and a comma, a CR LF comes before each row, and one more before
 * each raster. One test checks how a single raster starts; the other cuts a dump of four into
 * lines and compares each cell with its raster.
 */
#include "terrain/RasterDump.h"
#include "ReadFile.h"
#include "TerrainFixtures.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
std::string Dump(const std::vector<TRaster>& rasters) {
    // One file per test and process: CTest may run tests side by side.
    const fs::path path =
        fs::temp_directory_path() /
        ("raster_dump_" +
         std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
         std::to_string(getpid()) + ".txt");
    {
        TTextFile file(path);
        for (const TRaster& raster : rasters) {
            DumpRaster(file, raster);
        }
        // Closed before the file is read back, so that no text is still waiting in a buffer.
        file.Close();
    }
    std::string text = ReadFile(path);
    fs::remove(path);
    return text;
}

std::string Repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}
} // namespace

TEST(RasterDump, StartsWithTwoLineEndsThenTheFirstRowsCells) {
    TRaster raster;
    raster.At(0, 0) = 1;
    raster.At(0, 120) = 1;
    raster.At(1, 1) = 1;
    const std::string expected =
        "\r\n\r\n1," + Repeat("0,", 119) + "1," + "\r\n0,1," + Repeat("0,", 119) + "\r\n0,";
    EXPECT_EQ(Dump({raster}).substr(0, expected.size()), expected);
}

TEST(RasterDump, FourRastersMakeTheWholeFileFormat) {
    std::vector<TRaster> rasters(4);
    TFixedSeed fixed(3);
    for (TRaster& raster : rasters) {
        FillRaster(raster, Picture([](int x, int y) { return (x + y) % 7 == 0 ? 0x00FFFFFF : 0; }));
    }
    // This cell lies in the border, which FillRaster fills at random; setting it makes the ending
    // checked below certain.
    rasters[3].At(120, 120) = 1;
    const std::string text = Dump(rasters);
    // A raster takes 2 + 121 * (2 + 242) = 29,526 characters, and four of them 118,104.
    ASSERT_EQ(text.size(), 118104u);
    EXPECT_EQ(text.substr(text.size() - 2), "1,"); // the last cell, and no final line end

    // Split at CR LF: one empty piece before the first raster, then per raster an empty
    // line and 121 rows of 121 cells.
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        pieces.push_back(text.substr(start, end - start));
    }
    // No CR LF follows the last row, so the loop leaves it over.
    pieces.push_back(text.substr(start));
    ASSERT_EQ(pieces.size(), 1u + 4u * 122u);
    EXPECT_EQ(pieces[0], "");
    for (std::size_t m = 0; m < 4; ++m) {
        EXPECT_EQ(pieces[1 + 122 * m], "") << m;
        for (std::size_t r = 0; r < 121; ++r) {
            // For raster 1 the empty line is piece 123 and the rows start at piece 124.
            const std::string& line = pieces[2 + 122 * m + r];
            ASSERT_EQ(line.size(), 242u) << m << "/" << r;
            for (std::size_t c = 0; c < 121; ++c) {
                ASSERT_EQ(line[2 * c + 1], ',') << m << "/" << r << "/" << c;
                // Cell c has its digit at 2 * c and its comma right after, which holds because
                // cells are 0 or 1.
                ASSERT_EQ(line[2 * c] - '0',
                          rasters[m].At(static_cast<int>(r), static_cast<int>(c)));
            }
        }
    }
}
