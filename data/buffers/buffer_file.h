#pragma once
// Raw buffer files: exactly a buffer's bytes, no header. Errors are the class
// library's: EFCreateError / EFOpenError when the file cannot be made or
// opened, EWriteError "Stream write error", EReadError "Stream read error".

#include <cstdint>
#include <cstdio>
#include <string>

void WriteBufferFile(const std::string& AFileName, const std::uint8_t* Data, std::uint32_t Size);

// Opens AFileName and checks that it holds at least Size bytes before anyone
// prepares memory for them; ReadInto then reads exactly those bytes.
class BufferFileReader {
public:
    BufferFileReader(const std::string& AFileName, std::uint32_t Size);
    ~BufferFileReader();
    BufferFileReader(const BufferFileReader&) = delete;
    BufferFileReader& operator=(const BufferFileReader&) = delete;

    void ReadInto(std::uint8_t* Data);

private:
    std::FILE* file_ = nullptr;
    std::uint32_t size_;
};
