/*
 * Checks what a text file holds on disk after it is written and closed, how a failed creation is
 * reported, and where paths with a drive letter end up. The tests write through TTextFile and read
 * the bytes back with ReadFile, after Close() or the destructor has finished the file. They work
 * in the system's temporary folder and remove their files at the end.
 */
#include "platform/core/TextFile.h"
#include "ReadFile.h"
#include "platform/core/Errors.h"

#include <gtest/gtest.h>

#include <string>

namespace fs = std::filesystem;

TEST(TextFile, WritesNumbersCharactersAndCrLfAndTruncatesOnCreate) {
    const fs::path path = fs::temp_directory_path() / "textfile_test.txt";
    {
        TTextFile old(path);
        old.Write(std::string("something longer that must vanish"));
        old.Close();
    }
    TTextFile file(path);
    // The braces fix the type, so 187 is written as digits while ';' goes out as one character.
    file.Write(int64_t{187});
    file.Write(';');
    file.Write(int64_t{-5});
    file.WriteLn();
    file.Close();
    EXPECT_EQ(ReadFile(path), "187;-5\r\n");
    fs::remove(path);
}

// Whatever the file held before, it holds just what was written once it is closed, by Close()
// or by the destructor.
struct TReplaceCase {
    const char* Name;
    std::string Old;
    std::string New;
    bool CloseExplicitly;
};

class TTextFileReplace : public ::testing::TestWithParam<TReplaceCase> {};

TEST_P(TTextFileReplace, LeavesExactlyTheNewContent) {
    // A file of each case's own: the cases run side by side as separate processes.
    const fs::path path =
        fs::temp_directory_path() / ("textfile_replace_" + std::string(GetParam().Name) + ".txt");
    // A file left by an earlier run that broke off would turn the NewFile case into a replacement.
    fs::remove(path);
    if (!GetParam().Old.empty()) {
        TTextFile old(path);
        old.Write(GetParam().Old);
        old.Close();
        ASSERT_EQ(ReadFile(path), GetParam().Old);
    }
    {
        TTextFile file(path);
        file.Write(GetParam().New);
        if (GetParam().CloseExplicitly) {
            file.Close();
        }
    }
    // The block has ended, so without Close() the destructor has already finished the file.
    EXPECT_EQ(ReadFile(path), GetParam().New);
    fs::remove(path);
}

// Old text must not show behind shorter new text: "5;6" and its line end cover five of the nine
// bytes of "100;100" and its line end, and without truncation "00" and a line end would remain.
INSTANTIATE_TEST_SUITE_P(
    TextFile, TTextFileReplace,
    ::testing::Values(TReplaceCase{"NewFile", "", "12;7\r\n", true},
                      TReplaceCase{"ShorterOverLonger", "100;100\r\n", "5;6\r\n", true},
                      TReplaceCase{"LongerOverShorter", "5;6\r\n", "100;100\r\n", true},
                      TReplaceCase{"SameLength", "11;22\r\n", "33;44\r\n", true},
                      TReplaceCase{"NothingOverSomething", "11;22\r\n", "", true},
                      TReplaceCase{"ShorterOverLongerClosedByDestructor", "100;100\r\n", "5",
                                   false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(TextFile, CreateInMissingFolderRaisesInOutErrorNamingTheFile) {
    const fs::path path = fs::temp_directory_path() / "no_such_folder_xyz" / "1.txt";
    try {
        TTextFile file(path);
        FAIL() << "no error raised";
    } catch (const EInOutError& e) {
        EXPECT_NE(std::string(e.what()).find("1.txt"), std::string::npos) << e.what();
    }
}

TEST(TextFile, DriveRootMapsToWorkingDirectory) {
    // The drive letter, in either case, and the root are dropped, and backslashes become folder
    // separators.
    EXPECT_EQ(DiagnosticPath("c:\\3.txt"), fs::current_path() / "3.txt");
    EXPECT_EQ(DiagnosticPath("C:\\logs\\1.txt"), fs::current_path() / "logs" / "1.txt");
}
