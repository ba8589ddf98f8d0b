/*
 * Builds exact reads, exact writes and a size query on the virtual Read, Write and Seek, and
 * implements those three over a byte vector. Memory operations share one position. It stays
 * between 0 and the vector's size, which the subtraction in Read depends on.
 */
#include "platform/classes/stream.h"

#include <algorithm>
#include <cstring>

#include "platform/classes/errors.h"

namespace platform {

std::int64_t TStream::Size()
{
    const std::int64_t pos = Seek(0, soCurrent);
    const std::int64_t size = Seek(0, soEnd);
    // Put back so that asking for the size does not disturb a caller halfway through.
    Seek(pos, soBeginning);
    return size;
}

void TStream::ReadBuffer(void* Buffer, std::size_t Count)
{
    if (Count != 0 && Read(Buffer, Count) != Count) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* Buffer, std::size_t Count)
{
    if (Count != 0 && Write(Buffer, Count) != Count) throw EWriteError("Stream write error");
}

std::size_t TMemoryStream::Read(void* Buffer, std::size_t Count)
{
    const std::size_t n = std::min(Count, data_.size() - pos_);
    if (n != 0) std::memcpy(Buffer, data_.data() + pos_, n);
    pos_ += n;
    return n;
}

std::size_t TMemoryStream::Write(const void* Buffer, std::size_t Count)
{
    if (Count == 0) return 0;
    // With 4 bytes and position 3, writing 2 bytes overwrites one and grows the data to 5.
    if (data_.size() < pos_ + Count) data_.resize(pos_ + Count);
    std::memcpy(data_.data() + pos_, Buffer, Count);
    pos_ += Count;
    return Count;
}

std::int64_t TMemoryStream::Seek(std::int64_t Offset, TSeekOrigin Origin)
{
    const auto size = static_cast<std::int64_t>(data_.size());
    std::int64_t base = Origin == soBeginning ? 0 : Origin == soCurrent ? static_cast<std::int64_t>(pos_) : size;
    // Clamped before adding, so no offset can overflow.
    const std::int64_t target = Offset > size - base ? size : Offset < -base ? 0 : base + Offset;
    pos_ = static_cast<std::size_t>(target);
    return target;
}

void TMemoryStream::Clear()
{
    data_.clear();
    pos_ = 0;
}

} // namespace platform
