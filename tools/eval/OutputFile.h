// How terrain-eval writes its files. Every file is written whole into a new temporary file of
// its folder (created exclusively, never through a link) and renamed into place only when the
// whole run has succeeded: a failed run leaves no file under a final name, and the folders it
// made are removed again. A final name that is a symbolic link, a folder or anything but a
// regular file is refused, so no write lands on a link's target. An output that names an input
// or another output of the run is refused before any work. Ended by SIGINT, SIGTERM or SIGHUP
// (once CleanUpOnSignals has run), the program removes what every TOutputFiles made and then
// ends by that signal.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class TOutputFiles {
  public:
    TOutputFiles();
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

    // Checks `file` as above and reserves it for an output of the run. Raises EUsage when it
    // names an input or a file reserved before (the same file under another name included).
    void Reserve(const std::filesystem::path& file);

    // Declares a file that the run reads; no output may name it.
    void Protect(const std::filesystem::path& input);

    // Checks `file` and writes `bytes` to a temporary file beside it. Raises
    // std::runtime_error naming the file and the reason when a write fails (a full disk, a
    // file-size limit).
    void Stage(const std::filesystem::path& file, std::string_view bytes);

    // Renames every staged file into place, all or none: should a rename fail, the files that
    // the earlier renames replaced are put back (each kept under a second name meanwhile, a hard
    // link; where none can be made, as on a file system without links, that one file cannot be
    // put back) and the files they added are removed, and it raises std::runtime_error.
    void Commit();

    // From now on SIGINT, SIGTERM and SIGHUP remove the files and folders that every live
    // TOutputFiles made (unless committed) and then end the program by that signal. Call it
    // first in main, before any other thread starts: the signals are blocked in every thread and
    // taken by a thread of their own.
    static void CleanUpOnSignals();

  private:
    struct TStaged {
        std::filesystem::path Temporary;
        std::filesystem::path Final;
    };
    // Creates and removes a file in folder; raises EUsage with refusal and the reason.
    void ProbeFolder(const std::filesystem::path& folder, const std::string& refusal);
    // Removes the temporary files and the folders made, unless committed.
    void Abandon();
    // Whether file is one of these: the same path, or the same file under another name.
    static bool Names(const std::vector<std::filesystem::path>& files,
                      const std::filesystem::path& file);

    std::vector<TStaged> FStaged;
    std::vector<std::filesystem::path> FMadeFolders; // outermost first
    std::set<std::filesystem::path> FProbed;
    std::vector<std::filesystem::path> FInputs;
    std::vector<std::filesystem::path> FReserved;
    bool FCommitted = false;
};

// Writes all of text to standard output; raises std::runtime_error with the reason when it
// cannot (a full device, a closed pipe).
void WriteStandardOutput(std::string_view text);
