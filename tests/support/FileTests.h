// Helpers of the tests that put odd files in a folder and look at how the program refuses them.
#pragma once

#include "platform/core/Errors.h"

#include <filesystem>
#include <random>
#include <string>

// A fresh temporary folder, removed with everything in it at the end.
class TTempDir {
  public:
    explicit TTempDir(const std::string& prefix) {
        std::random_device rd;
        FPath = std::filesystem::temp_directory_path() / (prefix + std::to_string(rd()));
        std::filesystem::create_directories(FPath);
    }
    ~TTempDir() {
        std::error_code ec;
        std::filesystem::remove_all(FPath, ec);
    }
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;

    const std::filesystem::path& Path() const { return FPath; }

  private:
    std::filesystem::path FPath;
};

// The message of the EInOutError that action raises, or "" when it raises none.
template <class F> std::string InOutErrorOf(F action) {
    try {
        action();
    } catch (const EInOutError& e) {
        return e.what();
    }
    return {};
}
