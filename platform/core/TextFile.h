// Text files as the program writes them: created or truncated at open, never through a final
// symbolic link, CR LF line ends, every failed create or write raising EInOutError.
#pragma once

#include <cstdint>
#include <cstdio>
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
    // Creates the file (replacing any existing one) and opens it for writing; a symbolic link
    // in its place is refused.
    explicit TTextFile(const std::filesystem::path& path);
    ~TTextFile();
    TTextFile(const TTextFile&) = delete;
    TTextFile& operator=(const TTextFile&) = delete;

    void Write(int64_t value);
    void Write(char c);
    void Write(const std::string& text);
    void WriteLn();
    // Flushes and closes; a failure raises EInOutError. The destructor closes silently.
    void Close();

  private:
    void Put(const char* data, std::size_t size);

    std::filesystem::path FPath;
    std::FILE* FFile = nullptr;
};
