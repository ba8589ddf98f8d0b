#pragma once
// TStream / TMemoryStream: the byte streams that binary stored properties
// (TFiler::DefineBinaryProperty) are read from and written to.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

enum TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream {
public:
    virtual ~TStream() = default;
    // Reads up to Count bytes; returns how many were read.
    virtual std::size_t Read(void* Buffer, std::size_t Count) = 0;
    virtual std::size_t Write(const void* Buffer, std::size_t Count) = 0;
    virtual std::int64_t Seek(std::int64_t Offset, TSeekOrigin Origin) = 0;

    std::int64_t Position() { return Seek(0, soCurrent); }
    void SetPosition(std::int64_t Pos) { Seek(Pos, soBeginning); }
    std::int64_t Size();
    // Reads exactly Count bytes or raises EReadError "Stream read error".
    void ReadBuffer(void* Buffer, std::size_t Count);
    // Writes exactly Count bytes or raises EWriteError "Stream write error".
    void WriteBuffer(const void* Buffer, std::size_t Count);
};

class TMemoryStream : public TStream {
public:
    TMemoryStream() = default;
    explicit TMemoryStream(std::vector<std::uint8_t> Data) : data_(std::move(Data)) {}

    std::size_t Read(void* Buffer, std::size_t Count) override;
    std::size_t Write(const void* Buffer, std::size_t Count) override;
    // A position outside 0 .. Size is clamped to it.
    std::int64_t Seek(std::int64_t Offset, TSeekOrigin Origin) override;

    const std::vector<std::uint8_t>& Data() const { return data_; }
    void Clear();

private:
    std::vector<std::uint8_t> data_;
    std::size_t pos_ = 0;
};

} // namespace platform
