// Diagnostic files in a folder someone else may have prepared: links are refused, a FIFO does
// not hang the writer, and a file-size limit fails the write instead of killing the process.
#include "FifoWatchdog.h"
#include "FileTests.h"
#include "ReadFile.h"
#include "platform/core/Errors.h"
#include "platform/core/TextFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
class DiagnosticFile : public ::testing::Test {
  protected:
    // The message of the EInOutError that creating the file raises, or "" when it opens.
    static std::string CreateRefusal(const fs::path& path) {
        return InOutErrorOf([&path] { TTextFile file(path); });
    }

    TTempDir Temp{"diagnostic_file_test_"};
    const fs::path Dir = Temp.Path();
};
} // namespace

TEST_F(DiagnosticFile, ALinkInThePlaceOfTheFileIsRefusedAndItsTargetKept) {
    const fs::path target = Dir / "precious.txt";
    std::ofstream(target) << "keep me";
    const fs::path link = Dir / "3.txt";
    fs::create_symlink(target, link);
    EXPECT_EQ(CreateRefusal(link),
              "Cannot create file \"" + link.string() + "\": it is a symbolic link");
    EXPECT_EQ(ReadFile(target), "keep me");
    // A dangling link does not create its target either.
    const fs::path dangling = Dir / "1.txt";
    fs::create_symlink(Dir / "new.txt", dangling);
    EXPECT_NE(CreateRefusal(dangling), "");
    EXPECT_FALSE(fs::exists(Dir / "new.txt"));
}

TEST_F(DiagnosticFile, AFifoWithoutReaderFailsAtOnce) {
    const fs::path fifo = Dir / "3.txt";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    TFifoWatchdog watchdog(fifo, O_RDONLY);
    const std::string message = CreateRefusal(fifo);
    const bool blocked = watchdog.Stop();
    EXPECT_FALSE(blocked) << "creating the file blocked on the FIFO";
    EXPECT_EQ(message, "Cannot create file \"" + fifo.string() + "\": No such device or address");
}

TEST_F(DiagnosticFile, AFileSizeLimitFailsTheWriteWithTheInOutError) {
    const fs::path path = Dir / "1.txt";
    // In a child process: the limit holds for the whole process, and without the program's
    // start-up setting the signal would kill it.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        IgnoreFileSizeSignal();
        const rlimit limit{1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        int code = 3;
        try {
            TTextFile file(path);
            for (int i = 0; i < 5000; ++i) {
                file.Write(',');
            }
            file.Close();
            code = 1; // no error
        } catch (const EInOutError& e) {
            code = std::string(e.what()) ==
                           "Cannot write file \"" + path.string() + "\": File too large"
                       ? 0
                       : 2;
        }
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: no error raised, 2: another message";
    EXPECT_EQ(fs::file_size(path), 1024u);
}
