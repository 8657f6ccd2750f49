// Own map pictures read with Qt's image reader: any format it reads, 100 x 100 pixels, the
// colours as 0x00BBGGRR; every file that cannot be a map is refused, named, with its reason.
#include "platform/MapFiles.h"
#include "FileTests.h"

#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {
// A picture of one colour in 32-bit RGB, so that setPixel can later store a colour as it is given.
QImage Picture(int width, int height, QRgb fill) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

class MapFiles : public ::testing::Test {
  protected:
    // The format is passed on its own and not taken from the name. A failed save is reported by an
    // EXPECT, so the test goes on and the path is returned all the same.
    fs::path Save(const std::string& name, const QImage& image, const char* format) const {
        const fs::path path = Dir.Path() / name;
        EXPECT_TRUE(image.save(QString::fromStdString(path.string()), format)) << name;
        return path;
    }
    // Returns the text of the error that reading these files ends in; the table of refusals below
    // compares its beginning.
    std::string Refusal(const std::vector<fs::path>& files) const {
        return InOutErrorOf([&files] { ReadMapFiles(files); });
    }

    TTempDir Dir{"map_files_test_"};
};
} // namespace

TEST_F(MapFiles, APngAndABmpAreReadWithTheirColoursAsBlueGreenRed) {
    QImage picture = Picture(100, 100, qRgb(0x31, 0x00, 0x63));
    picture.setPixel(3, 7, qRgb(0x12, 0x34, 0x56)); // column 3, row 7
    picture.setPixel(99, 0, qRgb(0xFF, 0x00, 0x00));
    const std::vector<fs::path> files = {Save("mine.png", picture, "PNG"),
                                         Save("other.bmp", picture, "BMP")};
    const std::vector<TMapFile> maps = ReadMapFiles(files);
    ASSERT_EQ(maps.size(), 2u);
    // PNG and BMP both keep pixels without loss, so the same exact values hold for either file.
    for (const TMapFile& map : maps) {
        SCOPED_TRACE(map.Path.string());
        EXPECT_EQ(map.Picture.size(), QSize(100, 100));
        // Red 0x12, green 0x34 and blue 0x56 come back with blue highest and red lowest:
        // 0x00563412.
        EXPECT_EQ(map.Pixel(3, 7), 0x00563412);
        EXPECT_EQ(map.Pixel(99, 0), 0x000000FF);
        EXPECT_EQ(map.Pixel(0, 0), 0x00630031);
        // Column 100 is the first one outside. The answer there is -1, which no colour can equal,
        // because a colour's top byte is 0.
        EXPECT_EQ(map.Pixel(100, 0), -1);
        EXPECT_EQ(map.Pixel(0, -1), -1);
    }
    EXPECT_EQ(maps[0].Name(), "mine");
    EXPECT_EQ(maps[1].Name(), "other");
    // What was read is what was decoded: the file's bytes, kept.
    std::ifstream in(files[0], std::ios::binary);
    // The extra parentheses round the first iterator keep this from being parsed as the
    // declaration of a function.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(maps[0].Bytes, bytes);
}

TEST_F(MapFiles, NoFilesGiveNoMaps) {
    EXPECT_TRUE(ReadMapFiles({}).empty());
}

TEST_F(MapFiles, EveryFileThatCannotBeAMapIsRefusedNamedWithItsReason) {
    const fs::path good = Save("good.png", Picture(100, 100, qRgb(0, 0, 0)), "PNG");
    const fs::path wide = Save("wide.png", Picture(120, 80, qRgb(0, 0, 0)), "PNG");
    const fs::path tiny = Save("tiny.bmp", Picture(2, 1, qRgb(0, 0, 0)), "BMP");
    const fs::path text = Dir.Path() / "notes.png";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // file is read.
    std::ofstream(text) << "not a picture at all\n";
    const fs::path cut = Dir.Path() / "cut.png";
    {
        std::ifstream in(good, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A PNG's signature takes 8 bytes and its IHDR chunk 25, so byte 33 ends the header and a
        // cut at 40 falls inside the next chunk. The size can still be read, but decoding must
        // fail.
        bytes.resize(40); // the header, not the pixels
        std::ofstream(cut, std::ios::binary) << bytes;
    }
    const fs::path folder = Dir.Path() / "folder.bmp";
    fs::create_directory(folder);
    const fs::path fifo = Dir.Path() / "fifo.bmp";
    // A blocking open of a FIFO for reading waits for a writer, and none comes here. The kind of
    // file must therefore be checked before such an open, or the test would hang.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path dangling = Dir.Path() / "dangling.bmp";
    // A symbolic link can be made to a target that does not exist. The refusal has to name the
    // link that was given, not its target.
    fs::create_symlink(Dir.Path() / "gone.bmp", dangling);
    const fs::path toFolder = Dir.Path() / "to-folder.bmp";
    fs::create_symlink(folder, toFolder);
    const fs::path missing = Dir.Path() / "missing.bmp";
    const fs::path empty = Dir.Path() / "empty.bmp";
    // The braces matter: with parentheses this would declare a new stream called empty instead of
    // creating the file of no bytes.
    std::ofstream{empty};

    const auto quoted = [](const fs::path& p) {
        std::string q = "\"";
        q += p.string();
        q += '"';
        return q;
    };
    struct TCase {
        std::vector<fs::path> files;
        std::string refusal;
    };
    // A refusal that ends in a space is only the beginning of the message, with the reader's own
    // reason to follow; the others already hold their reason. In the row of good and tiny, the
    // valid map in front must not hide the bad one or be named in its place.
    const TCase cases[] = {
        {{wide}, "Map " + quoted(wide) + " is 120 x 80 pixels; a map must be 100 x 100"},
        {{good, tiny}, "Map " + quoted(tiny) + " is 2 x 1 pixels; a map must be 100 x 100"},
        {{text}, "Map " + quoted(text) + " is no picture that can be read: "},
        {{cut}, "Map " + quoted(cut) + " is no picture that can be read: "},
        {{empty}, "Map " + quoted(empty) + " is no picture that can be read: "},
        {{folder}, "Cannot open picture " + quoted(folder) + ": not a regular file"},
        {{fifo}, "Cannot open picture " + quoted(fifo) + ": not a regular file"},
        {{toFolder}, "Cannot open picture " + quoted(toFolder) + ": not a regular file"},
        {{dangling}, "Cannot open picture " + quoted(dangling) + ": No such file or directory"},
        {{missing}, "Cannot open picture " + quoted(missing) + ": No such file or directory"},
        {{good, good, good, good, good}, "At most 4 maps can be given, not 5"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.refusal);
        const std::string refusal = Refusal(c.files);
        EXPECT_EQ(refusal.substr(0, c.refusal.size()), c.refusal) << refusal;
        // Where the expected text ends in a space, something must follow it, so an empty reason
        // fails. For the other rows this asks only that there is a message.
        EXPECT_GT(refusal.size(), c.refusal.back() == ' ' ? c.refusal.size() : 0) << refusal;
    }
    // Four is the most that is accepted, and the same path may be given more than once.
    EXPECT_EQ(ReadMapFiles(std::vector<fs::path>{good, good, good, good}).size(), 4u);
}
