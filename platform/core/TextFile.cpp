#include "platform/core/TextFile.h"

#include "platform/core/Errors.h"

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
[[noreturn]] void Fail(const char* what, const std::filesystem::path& path, int err) {
    // O_NOFOLLOW reports a final symbolic link as a loop of links.
    const std::string why = err == ELOOP ? "it is a symbolic link" : std::strerror(err);
    throw EInOutError(std::string(what) + " \"" + path.string() + "\": " + why);
}
} // namespace

void IgnoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

std::filesystem::path DiagnosticPath(const std::string& windowsPath) {
    std::string rest = windowsPath;
    if (rest.size() >= 2 && rest[1] == ':') {
        rest.erase(0, 2);
    }
    while (!rest.empty() && (rest.front() == '\\' || rest.front() == '/')) {
        rest.erase(0, 1);
    }
    for (char& c : rest) {
        if (c == '\\') {
            c = '/';
        }
    }
    return std::filesystem::current_path() / rest;
}

namespace {
// Writes are gathered up to this size: one system call for a small file.
constexpr std::size_t kBufferSize = std::size_t{64} * 1024;
} // namespace

TTextFile::TTextFile(const std::filesystem::path& path) : FPath(path) {
    // Never through a final symbolic link: whoever can put one in the folder would choose which
    // file is destroyed. Non-blocking, so that a FIFO without a reader fails instead of hanging.
    const int fd = ::open(
        path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
    if (fd < 0) {
        Fail("Cannot create file", path, errno);
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        const int err = errno;
        ::close(fd);
        Fail("Cannot create file", path, err);
    }
    if (S_ISREG(status.st_mode)) {
        FOldSize = status.st_size;
    }
    FFile = fd;
}

TTextFile::~TTextFile() {
    if (FFile >= 0) {
        Finish();
        ::close(FFile);
    }
}

bool TTextFile::Flush() {
    std::size_t done = 0;
    while (done < FBuffer.size()) {
        const ssize_t n = ::write(FFile, FBuffer.data() + done, FBuffer.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            if (n == 0) {
                errno = EIO; // nothing written and no reason given
            }
            FBuffer.erase(0, done);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    FBuffer.clear();
    return true;
}

bool TTextFile::Finish() {
    if (!Flush()) {
        return false;
    }
    // Cut only where the old content was longer: a cut, even to the file's own size, costs
    // what rewriting in place saves.
    return FOldSize <= FWritten || ::ftruncate(FFile, FWritten) == 0;
}

void TTextFile::Put(const char* data, std::size_t size) {
    if (FFile < 0) {
        throw EInOutError("File not open for writing \"" + FPath.string() + "\"");
    }
    FBuffer.append(data, size);
    FWritten += static_cast<int64_t>(size);
    if (FBuffer.size() >= kBufferSize && !Flush()) {
        Fail("Cannot write file", FPath, errno);
    }
}

void TTextFile::Write(int64_t value) {
    const std::string text = std::to_string(value);
    Put(text.data(), text.size());
}

void TTextFile::Write(char c) {
    Put(&c, 1);
}

void TTextFile::Write(const std::string& text) {
    Put(text.data(), text.size());
}

void TTextFile::WriteLn() {
    Put("\r\n", 2);
}

void TTextFile::Close() {
    if (FFile < 0) {
        return;
    }
    const bool failed = !Finish();
    const int err = errno;
    const int fd = FFile;
    FFile = -1;
    if (::close(fd) != 0 || failed) {
        Fail("Cannot write file", FPath, failed ? err : errno);
    }
}
