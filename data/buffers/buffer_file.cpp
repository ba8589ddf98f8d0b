/*
 * Saves a block of memory to disk and loads it back, turning stdio failures into the class
 * library's exceptions.
 */
#include "data/buffers/buffer_file.h"

#include <cerrno>
#include <cstring>

#include "platform/classes/errors.h"
#include "platform/files/file_system.h"

namespace {

// Reads errno, so it belongs directly after the call that failed.
std::string Reason() { return std::strerror(errno); }

} // namespace

void WriteBufferFile(const std::string& AFileName, const std::uint8_t* Data, std::uint32_t Size)
{
    std::FILE* file = std::fopen(AFileName.c_str(), "wb");
    if (!file) throw platform::EFCreateError("Cannot create file \"" + AFileName + "\". " + Reason());
    // An empty buffer skips fwrite and leaves an empty file.
    const bool written = Size == 0 || std::fwrite(Data, 1, Size, file) == Size;
    // Closing flushes buffered bytes, so a full disk may show up only here; it also runs after a
    // failed write.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) throw platform::EWriteError("Stream write error");
}

BufferFileReader::BufferFileReader(const std::string& AFileName, std::uint32_t Size) : size_(Size)
{
    file_ = std::fopen(AFileName.c_str(), "rb");
    if (!file_) throw platform::EFOpenError("Cannot open file \"" + AFileName + "\". " + Reason());
    std::uint64_t length = 0;
    if (!platform::files::RegularFileSize(file_, length) || length < Size) {
        // A throwing constructor gets no destructor call, so the handle is closed here.
        std::fclose(file_);
        file_ = nullptr;
        throw platform::EReadError("Stream read error");
    }
}

BufferFileReader::~BufferFileReader()
{
    if (file_) std::fclose(file_);
}

void BufferFileReader::ReadInto(std::uint8_t* Data)
{
    if (size_ && std::fread(Data, 1, size_, file_) != size_) throw platform::EReadError("Stream read error");
}
