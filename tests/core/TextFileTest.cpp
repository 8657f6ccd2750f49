#include "platform/core/TextFile.h"
#include "ReadFile.h"
#include "platform/core/Errors.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(TextFile, WritesNumbersCharactersAndCrLfAndTruncatesOnCreate) {
    const fs::path path = fs::temp_directory_path() / "textfile_test.txt";
    {
        TTextFile old(path);
        old.Write(std::string("something longer that must vanish"));
        old.Close();
    }
    TTextFile file(path);
    file.Write(int64_t{187});
    file.Write(';');
    file.Write(int64_t{-5});
    file.WriteLn();
    file.Close();
    EXPECT_EQ(ReadFile(path), "187;-5\r\n");
    fs::remove(path);
}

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
    EXPECT_EQ(DiagnosticPath("c:\\3.txt"), fs::current_path() / "3.txt");
    EXPECT_EQ(DiagnosticPath("C:\\logs\\1.txt"), fs::current_path() / "logs" / "1.txt");
}
