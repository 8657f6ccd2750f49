/*
 * Turns a path into a file's raw bytes or decoded pixels, using POSIX descriptors. Both loaders go
 * through OpenPicture, which takes regular files only and yields the size; that size is held
 * against a limit before the body is read, and ReadUpTo then reads at most that many bytes. A
 * failure to open leaves as EPictureOpenError, a later one as a plain EInOutError from Fail, which
 * also rewraps the decoder's errors so that the message names the file.
 */
#include "platform/core/BitmapFile.h"

#include "platform/core/Errors.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
[[noreturn]] void Fail(const char* what, const std::string& path, const std::string& why) {
    throw EInOutError(std::string(what) + " \"" + path + "\": " + why);
}

class TFileHandle {
  public:
    TFileHandle() = default;
    ~TFileHandle() { Reset(-1); }
    // Takes ownership of fd and closes the descriptor held before; -1 only closes.
    void Reset(int fd) {
        if (FFd >= 0) {
            ::close(FFd);
        }
        FFd = fd;
    }
    TFileHandle(const TFileHandle&) = delete;
    TFileHandle& operator=(const TFileHandle&) = delete;
    int Fd() const { return FFd; }

  private:
    int FFd = -1;
};

// Up to size bytes from the start of the file; fewer when it has shrunk meanwhile.
std::vector<uint8_t> ReadUpTo(int fd, std::size_t size, const std::string& path) {
    std::vector<uint8_t> bytes(size);
    std::size_t got = 0;
    // One read may return fewer bytes than asked for, so the loop goes on until size is reached or
    // read returns 0 at the end of the file. A call interrupted by a signal is simply repeated.
    while (got < size) {
        const ssize_t n = ::read(fd, bytes.data() + got, size - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            Fail("Cannot read picture", path, std::strerror(errno));
        }
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    // Cuts off the zero-filled tail, so that a file that shrank is seen as short and its missing
    // bytes are not taken for black pixels.
    bytes.resize(got);
    return bytes;
}
} // namespace

EPictureOpenError::EPictureOpenError(const std::string& path, const std::string& why)
    : EInOutError("Cannot open picture \"" + path + "\": " + why), FWhy(why) {}

std::string MissingPictureMessage(const std::string& path, const std::string& why) {
    const std::filesystem::path file(path);
    std::error_code error;
    // The error_code overload does not throw when the working folder cannot be determined; the
    // text then names no path. Started in /home/u, "pics/a.bmp" gives the folder "/home/u/pics"
    // and the name "a.bmp".
    const std::filesystem::path absolute = std::filesystem::absolute(file, error);
    const std::string folder =
        error ? "the working folder" : "the folder \"" + absolute.parent_path().string() + "\"";
    const std::string name = file.filename().string();
    const std::string start = "Cannot open picture \"" + name + "\" in " + folder + ": " + why;
    if (file.is_absolute()) {
        return start + ". Put a BMP picture named \"" + name + "\" there.";
    }
    return start + ". Start the program from a folder that holds a BMP picture named \"" + name +
           "\", or put one there.";
}

TBitmapPixels DecodeBitmapFile(std::span<const uint8_t> bytes, const std::string& path,
                               int64_t maxPixels) {
    try {
        return DecodeBitmap(bytes, maxPixels);
    } catch (const EBitmapError& e) {
        Fail("Cannot read picture", path, e.what());
    }
}

namespace {
// Opens a picture file for reading, non-blocking, so that opening a FIFO or a device cannot wait
// for a writer; only a regular file is taken. Returns the file's size.
int64_t OpenPicture(const std::string& path, TFileHandle& file) {
    file.Reset(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.Fd() < 0) {
        throw EPictureOpenError(path, std::strerror(errno));
    }
    struct stat info {};
    // Asks the open descriptor, not the path, so the type and size belong to the very file read
    // later, even if the path is replaced meanwhile.
    if (::fstat(file.Fd(), &info) != 0) {
        throw EPictureOpenError(path, std::strerror(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        throw EPictureOpenError(path, "not a regular file");
    }
    return info.st_size;
}
} // namespace

std::vector<uint8_t> ReadPictureFile(const std::string& path, int64_t maxBytes) {
    TFileHandle file;
    const int64_t size = OpenPicture(path, file);
    if (size > maxBytes) {
        Fail("Cannot read picture", path,
             "too large (" + std::to_string(size) + " bytes); the limit is " +
                 std::to_string(maxBytes) + " bytes");
    }
    return ReadUpTo(file.Fd(), static_cast<std::size_t>(size), path);
}

TBitmapPixels LoadBitmapFile(const std::string& path, int64_t maxPixels) {
    TFileHandle file;
    const int64_t size = OpenPicture(path, file);
    // With the default limit of 4096 x 4096 pixels this is 16777216 * 4 + 65536 = 67174400 bytes.
    if (size > MaxBitmapFileBytes(maxPixels)) {
        // The headers say best what is wrong with an oversized bitmap.
        const std::vector<uint8_t> head = ReadUpTo(file.Fd(), 4096, path);
        try {
            CheckBitmapHeader(head, maxPixels);
        } catch (const EBitmapError& e) {
            Fail("Cannot read picture", path, e.what());
        }
        // Reached when the headers are acceptable and only the file's length is not.
        Fail("Cannot read picture", path,
             "too large (" + std::to_string(size) + " bytes); the limit is " +
                 std::to_string(MaxBitmapFileBytes(maxPixels)) + " bytes");
    }
    const std::vector<uint8_t> bytes = ReadUpTo(file.Fd(), static_cast<std::size_t>(size), path);
    return DecodeBitmapFile(bytes, path, maxPixels);
}
