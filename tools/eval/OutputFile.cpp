#include "tools/eval/OutputFile.h"

#include "tools/eval/EvalOptions.h"

#include <cerrno>
#include <cstring>
#include <random>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// what "path", built by appending (g++ 12 warns wrongly about a literal + a string temporary).
std::string Named(const char* what, const fs::path& path) {
    std::string text = what;
    text += " \"";
    text += path.string();
    text += '"';
    return text;
}

fs::path FolderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// Writes all bytes to fd; false with errno set when a write fails.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            if (n == 0) {
                errno = EIO;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A new file of a name no other file has, in folder: opened exclusively, never through a link.
// Returns its descriptor and sets path; -1 with errno set when none can be made.
int CreateTemporary(const fs::path& folder, fs::path& path) {
    static std::mt19937_64 names{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[17];
        std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(names()));
        path = folder / (std::string(".terrain-eval-") + suffix + ".tmp");
        const int fd =
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

} // namespace

TOutputFiles::~TOutputFiles() {
    if (FCommitted) {
        return;
    }
    for (const TStaged& s : FStaged) {
        ::unlink(s.Temporary.c_str());
    }
    for (auto it = FMadeFolders.rbegin(); it != FMadeFolders.rend(); ++it) {
        ::rmdir(it->c_str()); // only while empty
    }
}

void TOutputFiles::MakeFolder(const fs::path& folder) {
    // The folders that do not exist yet, outermost first: a failed run removes them.
    std::vector<fs::path> missing;
    for (fs::path p = folder; !p.empty(); p = p.parent_path()) {
        struct stat info {};
        if (::lstat(p.c_str(), &info) == 0 || errno != ENOENT) {
            break;
        }
        missing.insert(missing.begin(), p);
        if (p == p.parent_path()) {
            break;
        }
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    for (const fs::path& p : missing) {
        if (fs::is_directory(p)) {
            FMadeFolders.push_back(p);
        }
    }
    if (ec) {
        throw EUsage(Named("Cannot write into the folder", folder) + ": " + ec.message());
    }
    ProbeFolder(folder, Named("Cannot write into the folder", folder));
}

void TOutputFiles::ProbeFolder(const fs::path& folder, const std::string& refusal) {
    if (FProbed.count(folder) != 0) {
        return;
    }
    fs::path probe;
    const int fd = CreateTemporary(folder, probe);
    if (fd < 0) {
        throw EUsage(refusal + ": " + std::strerror(errno));
    }
    ::close(fd);
    ::unlink(probe.c_str());
    FProbed.insert(folder);
}

void TOutputFiles::Check(const fs::path& file) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) == 0) {
        if (S_ISLNK(info.st_mode)) {
            throw EUsage(Named("Refusing to write", file) +
                         ": it is a symbolic link (files are never written through links)");
        }
        if (S_ISDIR(info.st_mode)) {
            throw EUsage(Named("Cannot write", file) + ": it is a folder");
        }
        if (!S_ISREG(info.st_mode)) {
            throw EUsage(Named("Cannot write", file) + ": it is not a regular file");
        }
    } else if (errno != ENOENT) {
        throw EUsage(Named("Cannot write", file) + ": " + std::strerror(errno));
    }
    ProbeFolder(FolderOf(file),
                Named("Cannot write", file) + Named(" into the folder", FolderOf(file)));
}

void TOutputFiles::Stage(const fs::path& file, std::string_view bytes) {
    Check(file);
    fs::path temporary;
    const int fd = CreateTemporary(FolderOf(file), temporary);
    if (fd < 0) {
        throw std::runtime_error(Named("Cannot write", file) + ": " + std::strerror(errno));
    }
    FStaged.push_back({temporary, file}); // removed with the rest should anything fail
    const bool written = WriteAll(fd, bytes);
    const int writeError = errno;
    if (::close(fd) != 0 && written) {
        throw std::runtime_error(Named("Cannot write", file) + ": " + std::strerror(errno));
    }
    if (!written) {
        throw std::runtime_error(Named("Cannot write", file) + ": " + std::strerror(writeError));
    }
}

void TOutputFiles::Commit() {
    for (const TStaged& s : FStaged) {
        Check(s.Final); // a link made while the run went on is refused too
    }
    for (const TStaged& s : FStaged) {
        if (::rename(s.Temporary.c_str(), s.Final.c_str()) != 0) {
            throw std::runtime_error(Named("Cannot write", s.Final) + ": " + std::strerror(errno));
        }
    }
    FCommitted = true;
}

void WriteStandardOutput(std::string_view text) {
    if (!WriteAll(STDOUT_FILENO, text)) {
        throw std::runtime_error(std::string("Cannot write to standard output: ") +
                                 std::strerror(errno));
    }
}
