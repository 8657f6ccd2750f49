// Map pictures from files: what a map must be, and that reading one never blocks or reads
// without end. Every refusal names the file.
#include "terrain/BmpPicture.h"
#include "BmpCases.h"
#include "FifoWatchdog.h"
#include "FileTests.h"

#include <gtest/gtest.h>

#include <fstream>

#include <fcntl.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {
// A 100 x 100 24-bit map: pixel (x, y) is blue x, green y, red 7.
bmp::TFile Map() {
    bmp::TFile f;
    f.Width = 100;
    f.Height = 100;
    for (int r = 0; r < 100; ++r) {
        const int y = 99 - r; // bottom-up
        for (int x = 0; x < 100; ++x) {
            // Three bytes a pixel make 300 bytes a row, a multiple of four, so these rows need
            // none of the padding that BMP rows may carry.
            f.Data.insert(f.Data.end(),
                          {static_cast<uint8_t>(x), static_cast<uint8_t>(y), uint8_t{7}});
        }
    }
    return f;
}

class MapFile : public ::testing::Test {
  protected:
    // Opening the stream truncates the file, so each case of a loop replaces the one before it.
    // The stream closes on return, so the bytes are written out before a picture reads them.
    void Write(const bmp::TBytes& bytes, std::size_t extra = 0) const {
        std::ofstream out(Path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        const std::string more(extra, '\0');
        out.write(more.data(), static_cast<std::streamsize>(more.size()));
    }
    std::string Quoted() const {
        std::string q = "\"";
        q += Path.string();
        q += '"';
        return q;
    }
    std::string NotRegular() const {
        return "Cannot open picture " + Quoted() + ": not a regular file";
    }
    std::string Refusal() const {
        return InOutErrorOf([this] { TBmpPicture picture(Path); });
    }

    // Declared before Path, whose initializer asks it for the folder: members are initialized in
    // order of declaration.
    TTempDir Dir{"bmp_picture_test_"};
    fs::path Path = Dir.Path() / "map.bmp";
};
} // namespace

TEST_F(MapFile, AMapLoadsAsBlueGreenRed) {
    Write(Map().Bytes());
    const TBmpPicture picture(Path);
    ASSERT_EQ(picture.Width(), 100);
    ASSERT_EQ(picture.Height(), 100);
    // Blue is the high byte and red the low one, so x = 3, y = 5 and red 7 give 0x030507. Read
    // upside down, the same pixel would have green 94 and give 0x035E07.
    EXPECT_EQ(picture.Pixel(3, 5), 0x030507);
    EXPECT_EQ(picture.Pixel(99, 0), 0x630007);
    // Columns run from 0 to 99; past them the result is -1, which no 24-bit colour can equal.
    EXPECT_EQ(picture.Pixel(100, 0), -1);
}

TEST_F(MapFile, FilesThatAreNoMapAreRefusedNamingTheFileAndWhy) {
    bmp::TFile small = Map();
    small.Width = 2;
    small.Height = 1;
    // Two 24-bit pixels take 6 bytes, padded to 8 because a BMP row fills a multiple of four
    // bytes.
    small.Data.assign(8, 0);
    bmp::TFile eightBit;
    eightBit.Width = 100;
    eightBit.Height = 100;
    eightBit.Bits = 8;
    eightBit.Palette = bmp::Palette(256);
    eightBit.Data.assign(100 * 100, 1);
    bmp::TFile offsetZero = Map();
    offsetZero.DataOffset = 0;
    bmp::TFile offsetInHeader = Map();
    offsetInHeader.DataOffset = 30;
    const struct {
        const char* Name;
        bmp::TBytes Bytes;
        std::size_t Extra;
        std::string Reason;
    } cases[] = {
        {"2 x 1", small.Bytes(), 0, "is 2 x 1 pixels; a map must be 100 x 100"},
        {"8-bit", eightBit.Bytes(), 0, "has 8 bits per pixel"},
        {"offset 0", offsetZero.Bytes(), 0, "says its pixels start at byte 0, inside its headers"},
        {"offset 30", offsetInHeader.Bytes(), 0, "start at byte 30, inside its headers"},
        // A whole map with a megabyte after it: refused by the file's size, unread.
        {"trailing data", Map().Bytes(), 1 << 20, "too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Write(c.Bytes, c.Extra);
        const std::string message = Refusal();
        EXPECT_NE(message.find(Quoted()), std::string::npos) << message;
        EXPECT_NE(message.find(c.Reason), std::string::npos) << message;
    }
}

TEST_F(MapFile, AFifoAFolderAndADeviceAreRefusedAtOnce) {
    ASSERT_EQ(::mkfifo(Path.c_str(), 0600), 0);
    {
        // Opening a FIFO to read normally blocks until a writer comes, which would hang the test
        // without the watchdog. The inner scope ends the watchdog before its path is removed.
        TFifoWatchdog watchdog(Path, O_RDWR);
        const std::string message = Refusal();
        EXPECT_FALSE(watchdog.Stop()) << "reading the map blocked on a FIFO";
        EXPECT_EQ(message, NotRegular());
    }
    fs::remove(Path);
    fs::create_directory(Path);
    EXPECT_EQ(Refusal(), NotRegular());
    fs::remove(Path);
    // Reading /dev/zero never comes to an end, so a reader that went on to the end of the file
    // would not return.
    fs::create_symlink("/dev/zero", Path);
    EXPECT_EQ(Refusal(), NotRegular());
}
