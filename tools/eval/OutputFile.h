// How terrain-eval writes its files. Every file is written whole into a new temporary file of
// its folder (created exclusively, never through a link) and renamed into place only when the
// whole run has succeeded: a failed run leaves no file under a final name, and the folders it
// made are removed again. A final name that is a symbolic link, a folder or anything but a
// regular file is refused, so no write lands on a link's target.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class TOutputFiles {
  public:
    TOutputFiles() = default;
    TOutputFiles(const TOutputFiles&) = delete;
    TOutputFiles& operator=(const TOutputFiles&) = delete;
    // Unless committed: removes the temporary files and the folders that MakeFolder made.
    ~TOutputFiles();

    // Makes the folder and its missing parents, and proves that a file can be created in it.
    // Raises EUsage with the reason.
    void MakeFolder(const std::filesystem::path& folder);

    // Checks, before any work, that `file` can be written: its folder takes a new file and the
    // name is free or a regular file (not a link, a folder, a device, not too long). Raises
    // EUsage naming the file and the reason.
    void Check(const std::filesystem::path& file);

    // Checks `file` and writes `bytes` to a temporary file beside it. Raises
    // std::runtime_error naming the file and the reason when a write fails (a full disk, a
    // file-size limit).
    void Stage(const std::filesystem::path& file, std::string_view bytes);

    // Renames every staged file into place.
    void Commit();

  private:
    struct TStaged {
        std::filesystem::path Temporary;
        std::filesystem::path Final;
    };
    // Creates and removes a file in folder; raises EUsage with refusal and the reason.
    void ProbeFolder(const std::filesystem::path& folder, const std::string& refusal);

    std::vector<TStaged> FStaged;
    std::vector<std::filesystem::path> FMadeFolders; // outermost first
    std::set<std::filesystem::path> FProbed;
    bool FCommitted = false;
};

// Writes all of text to standard output; raises std::runtime_error with the reason when it
// cannot (a full device, a closed pipe).
void WriteStandardOutput(std::string_view text);
