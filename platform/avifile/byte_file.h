#pragma once
// The bytes under a wave file: a file on disk, or (for the fuzzer and tests)
// a block of memory. Offsets are 64-bit; reads past the end return fewer bytes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/open_failure.h"

namespace platform::avifile {

class ByteFile {
public:
    virtual ~ByteFile() = default;
    virtual std::uint64_t Size() const = 0;
    // Reads up to size bytes at offset; returns the bytes read, -1 on an error.
    virtual std::int64_t ReadAt(std::uint64_t offset, void* data, std::size_t size) const = 0;
    // Writes all bytes at offset (growing the file); false on an error.
    virtual bool WriteAt(std::uint64_t offset, const void* data, std::size_t size) = 0;
    virtual bool Truncate(std::uint64_t size) = 0;
    // The system's error number of the last write or truncate that failed; 0
    // before one failed, or when the failure had none (a file in memory).
    int LastWriteError() const { return lastWriteError_; }

    // Reads exactly size bytes; false when the file is shorter or fails.
    bool ReadExact(std::uint64_t offset, void* data, std::size_t size) const
    {
        return ReadAt(offset, data, size) == static_cast<std::int64_t>(size);
    }

protected:
    int lastWriteError_ = 0;
};

// Opens a regular file on disk without ever waiting on it: a FIFO, a device or
// a folder is refused before anything could block on it. Writable files are
// locked against other writers for as long as they are open: a file another
// process is writing is refused and left as it is, and so is a file that no
// one may write (marked read-only), even for a user the system lets write
// anything, and so is a file this process is reading (under whatever name).
// A file this process is writing (under whatever name) is refused for reading.
// With create, a missing file is made (never through a symbolic link) and an
// existing one is emptied, only once the lock is held and the name is seen to
// still lead to the locked file; a file with other names (a hard link) is not
// emptied: the name is given a new file of its own, the others keep theirs.
// Returns null when the file cannot be opened, with the reason in failure
// (OutOfMemory when memory ran out, the file closed and nothing registered).
std::unique_ptr<ByteFile> OpenDiskFile(const std::string& path, bool writable, bool create,
                                       files::TOpenFailure* failure = nullptr);

std::unique_ptr<ByteFile> MakeMemoryFile(std::vector<std::uint8_t> bytes);

} // namespace platform::avifile
