#include "tools/eval/OutputFile.h"

#include "tools/eval/Usage.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>
#include <random>
#include <stdexcept>
#include <thread>

#include <pthread.h>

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

// Every TOutputFiles that lives, and the lock that each takes while it makes or removes a
// file or a folder: a signal's clean-up takes it for good, so that nothing is made after it.
std::mutex& FilesLock() {
    static std::mutex lock;
    return lock;
}
std::set<TOutputFiles*>& LiveFiles() {
    static std::set<TOutputFiles*> live;
    return live;
}

constexpr std::array<int, 3> EndingSignals = {SIGINT, SIGTERM, SIGHUP};

} // namespace

TOutputFiles::TOutputFiles() {
    const std::lock_guard lock(FilesLock());
    LiveFiles().insert(this);
}

TOutputFiles::~TOutputFiles() {
    const std::lock_guard lock(FilesLock());
    LiveFiles().erase(this);
    Abandon();
}

void TOutputFiles::Abandon() {
    if (FCommitted) {
        return;
    }
    for (const TStaged& s : FStaged) {
        ::unlink(s.Temporary.c_str());
    }
    FStaged.clear();
    for (auto it = FMadeFolders.rbegin(); it != FMadeFolders.rend(); ++it) {
        ::rmdir(it->c_str()); // only while empty
    }
    FMadeFolders.clear();
}

void TOutputFiles::CleanUpOnSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    for (int signal : EndingSignals) {
        sigaddset(&signals, signal);
    }
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::thread([signals] {
        int signal = 0;
        while (sigwait(&signals, &signal) != 0) {
        }
        FilesLock().lock(); // held until the end: nothing more is made
        for (TOutputFiles* files : LiveFiles()) {
            files->Abandon();
        }
        // Ended by the signal itself, so that the caller sees how it ended.
        std::signal(signal, SIG_DFL);
        sigset_t one;
        sigemptyset(&one);
        sigaddset(&one, signal);
        pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
        std::raise(signal);
    }).detach();
}

bool TOutputFiles::Names(const std::vector<fs::path>& files, const fs::path& file) {
    std::error_code ec;
    const fs::path canonical = fs::weakly_canonical(file, ec);
    return std::any_of(files.begin(), files.end(), [&](const fs::path& other) {
        std::error_code otherEc;
        std::error_code sameEc;
        return (!ec && fs::weakly_canonical(other, otherEc) == canonical && !otherEc) ||
               (fs::equivalent(other, file, sameEc) && !sameEc);
    });
}

void TOutputFiles::Protect(const fs::path& input) {
    FInputs.push_back(input);
}

void TOutputFiles::Reserve(const fs::path& file) {
    if (Names(FInputs, file)) {
        throw EUsage(Named("Refusing to write", file) + ": it is an input of this run");
    }
    if (Names(FReserved, file)) {
        throw EUsage(Named("Refusing to write", file) + ": another output of this run goes there");
    }
    Check(file);
    FReserved.push_back(file);
}

void TOutputFiles::MakeFolder(const fs::path& folder) {
    std::unique_lock lock(FilesLock());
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
    lock.unlock();
    if (ec) {
        throw EUsage(Named("Cannot write into the folder", folder) + ": " + ec.message());
    }
    ProbeFolder(folder, Named("Cannot write into the folder", folder));
}

void TOutputFiles::ProbeFolder(const fs::path& folder, const std::string& refusal) {
    if (FProbed.count(folder) != 0) {
        return;
    }
    const std::lock_guard lock(FilesLock());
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
    int fd = -1;
    {
        const std::lock_guard lock(FilesLock());
        fd = CreateTemporary(FolderOf(file), temporary);
        if (fd < 0) {
            throw std::runtime_error(Named("Cannot write", file) + ": " + std::strerror(errno));
        }
        FStaged.push_back({temporary, file}); // removed with the rest should anything fail
    }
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
    const std::lock_guard lock(FilesLock());
    // A file that a rename replaces keeps a second name until every rename has succeeded, so
    // that a rename that fails puts back what the earlier ones replaced and removes what they
    // added: all the files land, or none.
    std::vector<fs::path> kept(FStaged.size()); // empty: nothing stood there, or no link could
    std::size_t renamed = 0;
    const auto keepAside = [](const fs::path& file) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            fs::path aside;
            const int fd = CreateTemporary(FolderOf(file), aside);
            if (fd < 0) {
                break;
            }
            ::close(fd);
            ::unlink(aside.c_str());
            if (::link(file.c_str(), aside.c_str()) == 0) {
                return aside;
            }
            if (errno != EEXIST) {
                break;
            }
        }
        return fs::path();
    };
    for (; renamed < FStaged.size(); ++renamed) {
        const TStaged& s = FStaged[renamed];
        struct stat info {};
        if (::lstat(s.Final.c_str(), &info) == 0) {
            kept[renamed] = keepAside(s.Final);
        }
        if (::rename(s.Temporary.c_str(), s.Final.c_str()) != 0) {
            const int error = errno;
            for (std::size_t i = renamed; i-- > 0;) {
                if (kept[i].empty()) {
                    ::unlink(FStaged[i].Final.c_str());
                } else {
                    ::rename(kept[i].c_str(), FStaged[i].Final.c_str());
                }
            }
            if (!kept[renamed].empty()) {
                ::unlink(kept[renamed].c_str());
            }
            throw std::runtime_error(Named("Cannot write", s.Final) + ": " + std::strerror(error));
        }
    }
    for (const fs::path& aside : kept) {
        if (!aside.empty()) {
            ::unlink(aside.c_str());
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
