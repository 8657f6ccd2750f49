// Opening picture files: only regular files are read, nothing blocks, and every refusal names
// the file.
#include "platform/core/BitmapFile.h"
#include "BmpCases.h"
#include "FifoWatchdog.h"
#include "FileTests.h"
#include "platform/core/Errors.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// Each test starts with a private folder and a path in it where nothing exists yet, and puts there
// whatever it needs: a file, a FIFO, a folder or a link.
class BitmapFile : public ::testing::Test {
  protected:
    // The message of the EInOutError that loading raises, or "" when it loads.
    std::string Refusal() const {
        // The tests compare the whole text, so a file that loads by mistake gives "" and fails the
        // comparison.
        return InOutErrorOf([this] { LoadBitmapFile(Path); });
    }

    // Must stay declared before Path, whose initializer calls Dir.Path(); members are initialized
    // in declaration order.
    TTempDir Dir{"bitmap_file_test_"};
    std::string Path = (Dir.Path() / "craft.bmp").string();
};
} // namespace

TEST_F(BitmapFile, AValidFileLoads) {
    const bmp::TBytes bytes = bmp::Direct(24).Bytes();
    std::ofstream(Path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    const TBitmapPixels b = LoadBitmapFile(Path);
    EXPECT_EQ(b.Width, 7);
    EXPECT_EQ(b.Height, 5);
}

TEST_F(BitmapFile, AFifoIsRefusedAtOnce) {
    ASSERT_EQ(::mkfifo(Path.c_str(), 0600), 0);
    // Opening a FIFO for reading normally waits for a writer, and here there is none. The watchdog
    // has to be in place before the load, so that a blocked open shows as a failed check and not
    // as a hung run.
    TFifoWatchdog watchdog(Path, O_RDWR);
    const std::string message = Refusal();
    const bool blocked = watchdog.Stop();
    EXPECT_FALSE(blocked) << "loading blocked on the FIFO";
    EXPECT_EQ(message, "Cannot open picture \"" + Path + "\": not a regular file");
}

TEST_F(BitmapFile, FoldersAndDevicesAreRefusedMissingFilesNamed) {
    fs::create_directory(Path);
    EXPECT_EQ(Refusal(), "Cannot open picture \"" + Path + "\": not a regular file");
    fs::remove(Path);
    // Reading this device never reaches an end, so the refusal must come before any attempt to
    // read it whole. The later remove deletes the link, not the device.
    fs::create_symlink("/dev/zero", Path);
    EXPECT_EQ(Refusal(), "Cannot open picture \"" + Path + "\": not a regular file");
    fs::remove(Path);
    EXPECT_EQ(Refusal(), "Cannot open picture \"" + Path + "\": No such file or directory");
}

// Why() carries the bare reason, the form MissingPictureMessage takes as its second argument,
// while what() is the full sentence with the path.
TEST_F(BitmapFile, AnUnopenedPictureIsRaisedWithItsReasonAlone) {
    try {
        LoadBitmapFile(Path);
        FAIL() << "a missing file loaded";
    } catch (const EPictureOpenError& e) {
        EXPECT_EQ(e.Why(), "No such file or directory");
        EXPECT_EQ(std::string(e.what()),
                  "Cannot open picture \"" + Path + "\": No such file or directory");
    }
}

TEST(MissingPicture, NamesTheFolderItLookedInAndHowToProvideOne) {
    const TTempDir dir("missing_picture_test_");
    const fs::path before = fs::current_path();
    fs::current_path(dir.Path());
    // Read back after the change, so the expected texts hold the folder as the system reports it,
    // even if the temporary path runs through a link.
    const std::string here = fs::current_path().string();
    EXPECT_EQ(MissingPictureMessage("craft.bmp", "No such file or directory"),
              "Cannot open picture \"craft.bmp\" in the folder \"" + here +
                  "\": No such file or directory. Start the program from a folder that holds a "
                  "BMP picture named \"craft.bmp\", or put one there.");
    EXPECT_EQ(MissingPictureMessage("sprites/craft.bmp", "not a regular file"),
              "Cannot open picture \"craft.bmp\" in the folder \"" + here +
                  "/sprites\": not a regular file. Start the program from a folder that holds a "
                  "BMP picture named \"craft.bmp\", or put one there.");
    // With an absolute path the starting folder makes no difference, so the advice to start the
    // program elsewhere is dropped.
    EXPECT_EQ(MissingPictureMessage(here + "/pics/map.bmp", "Permission denied"),
              "Cannot open picture \"map.bmp\" in the folder \"" + here +
                  "/pics\": Permission denied. Put a BMP picture named \"map.bmp\" there.");
    // A working folder that has been removed has no name left to give.
    const fs::path gone = dir.Path() / "gone";
    fs::create_directory(gone);
    fs::current_path(gone);
    // Linux lets a process remove its own working folder; asking for the current path then fails,
    // and the message must still be built.
    fs::remove(gone);
    EXPECT_EQ(MissingPictureMessage("craft.bmp", "No such file or directory"),
              "Cannot open picture \"craft.bmp\" in the working folder: No such file or "
              "directory. Start the program from a folder that holds a BMP picture named "
              "\"craft.bmp\", or put one there.");
    // The working folder is shared by the whole process; without this, later tests would run in a
    // removed folder.
    fs::current_path(before);
}

TEST_F(BitmapFile, TruncatedPixelDataIsRefusedNamingTheFile) {
    bmp::TBytes bytes = bmp::Direct(24).Bytes();
    // A row of 7 pixels takes 21 bytes, padded to 24 in a BMP, so the cut removes just the last
    // row's padding, and even that is refused.
    bytes.erase(bytes.end() - 3, bytes.end());
    std::ofstream(Path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    EXPECT_EQ(Refusal(), "Cannot read picture \"" + Path + "\": pixel data ends early");
}

TEST_F(BitmapFile, OversizedFilesAreRefusedUnreadByTheirHeaderOrTheirSize) {
    // A real 20000 x 20000 bitmap, sparse on disk: the header tells.
    bmp::TFile huge = bmp::Direct(24);
    huge.Width = 20000;
    huge.Height = 20000;
    bmp::TBytes header = huge.Bytes();
    // Keeps the 14-byte file header and the 40-byte info header, which hold the dimensions.
    header.resize(54);
    {
        std::ofstream out(Path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(header.data()), 54);
    }
    // 20000 rows of 20000 * 3 = 60000 bytes, already a multiple of 4. The file also exceeds the
    // byte limit, yet the message expected gives pixels, so the header's verdict comes first.
    fs::resize_file(Path, 54 + 20000ull * 60000ull);
    EXPECT_EQ(Refusal(), "Cannot read picture \"" + Path +
                             "\": too large (20000 x 20000 pixels); the limit is 16777216 "
                             "pixels, for example 4096 x 4096");
    // A small bitmap with a huge tail: the size tells.
    const bmp::TBytes small = bmp::Direct(24).Bytes();
    {
        std::ofstream out(Path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(small.data()), static_cast<long>(small.size()));
    }
    // The header still describes 7 x 5 pixels, so only the file size, 70000000 against 67174400,
    // can cause this refusal.
    fs::resize_file(Path, 70000000);
    EXPECT_EQ(Refusal(), "Cannot read picture \"" + Path +
                             "\": too large (70000000 bytes); the limit is 67174400 bytes");
}
