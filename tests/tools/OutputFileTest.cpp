// terrain-eval's output files: a commit lands every staged file or none.
#include "tools/eval/OutputFile.h"

#include "ReadFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
class OutputFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FRoot = fs::temp_directory_path() /
                ("output-file-test-" +
                 std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(FRoot);
        fs::create_directories(FRoot / "a");
        fs::create_directories(FRoot / "b");
    }
    void TearDown() override { fs::remove_all(FRoot); }

    static void Write(const fs::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }
    // Every file under the test's folder, hidden ones included.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(FRoot)) {
            if (entry.is_regular_file()) {
                names.push_back(fs::relative(entry.path(), FRoot).string());
            }
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path FRoot;
};
} // namespace

TEST_F(OutputFileTest, ACommitLandsEveryFile) {
    Write(FRoot / "a" / "old.md", "old");
    {
        TOutputFiles files;
        files.Stage(FRoot / "a" / "old.md", "new");
        files.Stage(FRoot / "b" / "added.md", "added");
        files.Commit();
    }
    EXPECT_EQ(ReadFile(FRoot / "a" / "old.md"), "new");
    EXPECT_EQ(ReadFile(FRoot / "b" / "added.md"), "added");
    EXPECT_EQ(Files(), (std::vector<std::string>{"a/old.md", "b/added.md"}));
}

// The second file's rename fails (its staged copy is gone): the first file, already renamed
// into place, is put back as it was, and the file the first commit added is removed.
TEST_F(OutputFileTest, ACommitThatFailsHalfWayPutsBackWhatItReplaced) {
    Write(FRoot / "a" / "old.md", "old");
    {
        TOutputFiles files;
        files.Stage(FRoot / "a" / "old.md", "new");
        files.Stage(FRoot / "a" / "added.md", "added");
        files.Stage(FRoot / "b" / "last.md", "last");
        for (const auto& entry : fs::directory_iterator(FRoot / "b")) {
            fs::remove(entry.path()); // the staged copy of last.md
        }
        EXPECT_THROW(files.Commit(), std::runtime_error);
    }
    EXPECT_EQ(ReadFile(FRoot / "a" / "old.md"), "old");
    EXPECT_EQ(Files(), (std::vector<std::string>{"a/old.md"}));
}
