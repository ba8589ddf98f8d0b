#pragma once
// The bytes under a wave file: a file on disk, or (for the fuzzer and tests)
// a block of memory. Offsets are 64-bit; reads past the end return fewer bytes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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

    // Reads exactly size bytes; false when the file is shorter or fails.
    bool ReadExact(std::uint64_t offset, void* data, std::size_t size) const
    {
        return ReadAt(offset, data, size) == static_cast<std::int64_t>(size);
    }
};

// Opens a file on disk. Writable files are created when create is set (and
// truncated), and are locked against other writers for as long as they are open.
// Returns null when the file cannot be opened or locked.
std::unique_ptr<ByteFile> OpenDiskFile(const std::string& path, bool writable, bool create);

std::unique_ptr<ByteFile> MakeMemoryFile(std::vector<std::uint8_t> bytes);

} // namespace platform::avifile
