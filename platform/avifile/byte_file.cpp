#include "platform/avifile/byte_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/open_files.h"

namespace platform::avifile {

namespace {

// Sets the file's size. A file already of that size is left alone: the call
// would change no byte, yet the kernel may take a file cut to nothing as one
// being rewritten in place and write it all out when it is closed (ext4's
// replace-by-truncate heuristic), which made closing a fresh log flush it.
bool SetFileSize(int fd, std::uint64_t size)
{
    struct stat st {};
    if (::fstat(fd, &st) == 0 && static_cast<std::uint64_t>(st.st_size) == size) return true;
    return ::ftruncate(fd, static_cast<off_t>(size)) == 0;
}

constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;

// Whether APath still names the opened file AOpened describes (without following a
// link where the open did not follow one either).
bool NamesFile(const std::string& APath, bool AFollow, const struct stat& AOpened)
{
    struct stat named {};
    const int r = AFollow ? ::stat(APath.c_str(), &named) : ::lstat(APath.c_str(), &named);
    return r == 0 && named.st_dev == AOpened.st_dev && named.st_ino == AOpened.st_ino;
}

// Opens a name that may be swapped meanwhile (by another instance replacing
// a file of several names) a few times before giving up.
constexpr int kOpenAttempts = 4;

// The descriptor of the opened file, registered in held as open for its use,
// or -1 with the reason in failure.
int OpenRegular(const std::string& path, bool writable, bool create, std::unique_ptr<files::TOpenFile>& held,
                files::TOpenFailure& failure)
{
    // Without blocking: opening a FIFO waits for its other end, a device may
    // wait for its hardware, and neither is a wave file.
    int flags = O_CLOEXEC | O_NONBLOCK | (writable ? O_RDWR : O_RDONLY);
    if (create) flags |= O_CREAT | O_NOFOLLOW;
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        const int fd = ::open(path.c_str(), flags, 0666);
        if (fd < 0) {
            failure = files::OpenFailureOfError(errno);
            // Refused for want of permission: a file that no one may write says so.
            struct stat st {};
            if (failure == files::TOpenFailure::PermissionDenied && writable && ::stat(path.c_str(), &st) == 0 &&
                S_ISREG(st.st_mode) && (st.st_mode & kAnyWrite) == 0)
                failure = files::TOpenFailure::ReadOnly;
            return -1;
        }
        const auto letGo = [&] {
            held.reset();
            ::close(fd);
        };
        const auto refuse = [&](files::TOpenFailure why) {
            failure = why;
            letGo();
            return -1;
        };
        struct stat st {};
        if (::fstat(fd, &st) != 0) return refuse(files::TOpenFailure::Other);
        if (S_ISDIR(st.st_mode)) return refuse(files::TOpenFailure::Directory);
        if (!S_ISREG(st.st_mode)) return refuse(files::TOpenFailure::NotRegular);
        if (writable && (st.st_mode & kAnyWrite) == 0) return refuse(files::TOpenFailure::ReadOnly);
        if (writable && ::flock(fd, LOCK_EX | LOCK_NB) != 0) return refuse(files::OpenFailureOfError(errno));
        // A file this process has open for the other use is left as it is.
        files::TFileIdentity identity;
        if (!files::IdentityOfDescriptor(fd, identity)) return refuse(files::TOpenFailure::Other);
        try {
            held = files::HoldOpenFile(identity, path, writable ? files::TFileUse::Writing : files::TFileUse::Reading);
        } catch (const std::bad_alloc&) {
            return refuse(files::TOpenFailure::OutOfMemory);
        }
        if (!held) return refuse(writable ? files::TOpenFailure::BeingRead : files::TOpenFailure::BeingWritten);
        if (writable) {
            // The lock counts only while the name still leads to the locked
            // file: another instance may have given the name a new file after
            // this one opened the old, and the two must not share it.
            if (!NamesFile(path, !create, st)) {
                letGo();
                continue;
            }
            // A file that has other names keeps its content for them; this
            // name gets a file of its own, as a symbolic link of the name does.
            if (create && st.st_nlink > 1) {
                if (::unlink(path.c_str()) != 0) return refuse(files::OpenFailureOfError(errno));
                letGo();
                continue;
            }
        }
        // A regular file's reads and writes never wait on anyone: plain
        // blocking calls from here on.
        if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) return refuse(files::TOpenFailure::Other);
        // Emptied only once the lock is held, so a file another writer holds is left alone.
        if (create && !SetFileSize(fd, 0)) return refuse(files::OpenFailureOfError(errno));
        return fd;
    }
    // The name kept changing under the open: someone else is making that file.
    failure = files::TOpenFailure::InUse;
    return -1;
}

class DiskFile final : public ByteFile {
public:
    // The file is known as open for its use, by the name it was opened by,
    // for as long as it is open.
    DiskFile(int fd, std::unique_ptr<files::TOpenFile> held) : fd_(fd), held_(std::move(held)) {}
    ~DiskFile() override { ::close(fd_); }

    std::uint64_t Size() const override
    {
        struct stat st {};
        return ::fstat(fd_, &st) == 0 && st.st_size > 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
    }

    std::int64_t ReadAt(std::uint64_t offset, void* data, std::size_t size) const override
    {
        auto* out = static_cast<char*>(data);
        std::size_t done = 0;
        while (done < size) {
            const ssize_t n = ::pread(fd_, out + done, size - done, static_cast<off_t>(offset + done));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return -1;
            if (n == 0) break;
            done += static_cast<std::size_t>(n);
        }
        return static_cast<std::int64_t>(done);
    }

    bool WriteAt(std::uint64_t offset, const void* data, std::size_t size) override
    {
        const auto* in = static_cast<const char*>(data);
        std::size_t done = 0;
        while (done < size) {
            const ssize_t n = ::pwrite(fd_, in + done, size - done, static_cast<off_t>(offset + done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                lastWriteError_ = n < 0 ? errno : 0;
                return false;
            }
            done += static_cast<std::size_t>(n);
        }
        return true;
    }

    bool Truncate(std::uint64_t size) override
    {
        if (SetFileSize(fd_, size)) return true;
        lastWriteError_ = errno;
        return false;
    }

private:
    int fd_;
    std::unique_ptr<files::TOpenFile> held_;
};

class MemoryFile final : public ByteFile {
public:
    explicit MemoryFile(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    std::uint64_t Size() const override { return bytes_.size(); }

    std::int64_t ReadAt(std::uint64_t offset, void* data, std::size_t size) const override
    {
        if (offset >= bytes_.size() || size == 0) return 0;
        const std::size_t n = std::min<std::uint64_t>(size, bytes_.size() - offset);
        std::memcpy(data, bytes_.data() + offset, n);
        return static_cast<std::int64_t>(n);
    }

    bool WriteAt(std::uint64_t, const void*, std::size_t) override { return false; }
    bool Truncate(std::uint64_t) override { return false; }

private:
    std::vector<std::uint8_t> bytes_;
};

} // namespace

std::unique_ptr<ByteFile> OpenDiskFile(const std::string& path, bool writable, bool create,
                                       files::TOpenFailure* failure)
{
    files::TOpenFailure why = files::TOpenFailure::None;
    std::unique_ptr<files::TOpenFile> held;
    const int fd = OpenRegular(path, writable, create, held, why);
    std::unique_ptr<ByteFile> file;
    if (fd >= 0) {
        try {
            file = std::make_unique<DiskFile>(fd, std::move(held));
        } catch (const std::bad_alloc&) {
            ::close(fd);
            why = files::TOpenFailure::OutOfMemory;
        }
    }
    if (failure) *failure = why;
    return file;
}

std::unique_ptr<ByteFile> MakeMemoryFile(std::vector<std::uint8_t> bytes)
{
    return std::make_unique<MemoryFile>(std::move(bytes));
}

} // namespace platform::avifile
