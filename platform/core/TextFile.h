// Text files as the program writes them: created or replaced, never through a final symbolic
// link, CR LF line ends, every failed create or write raising EInOutError.
//
// An existing file is written over in place and cut to what was written when it is closed,
// rather than emptied at open: a file rewritten many times a second (one per tick) then costs
// no truncation at every open, nor the write-out that some file systems start when a file
// emptied at open is closed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// Where a diagnostic file named with a drive path ("c:\1.txt") lives on this system: the root
// of drive C maps to the current working directory.
std::filesystem::path DiagnosticPath(const std::string& windowsPath);

// Makes a write beyond the process's file-size limit fail (EFBIG, raised as EInOutError)
// instead of ending the program with SIGXFSZ. The application calls it at start.
void IgnoreFileSizeSignal();

class TTextFile {
  public:
    // Creates the file, or opens the existing one to replace its content, for writing; a
    // symbolic link in its place is refused.
    explicit TTextFile(const std::filesystem::path& path);
    ~TTextFile();
    TTextFile(const TTextFile&) = delete;
    TTextFile& operator=(const TTextFile&) = delete;

    void Write(int64_t value);
    void Write(char c);
    void Write(const std::string& text);
    void WriteLn();
    // Flushes, cuts off what is left of the old content and closes; a failure raises
    // EInOutError. The destructor does the same silently.
    void Close();

  private:
    void Put(const char* data, std::size_t size);
    // Writes the buffer out; false with errno set on failure.
    bool Flush();
    // Flushes and cuts the file to the bytes written; false with errno set on failure.
    bool Finish();

    std::filesystem::path FPath;
    int FFile = -1;
    std::string FBuffer;
    // A regular file's size at open (what the content must shrink from), otherwise -1.
    int64_t FOldSize = -1;
    int64_t FWritten = 0;
};
