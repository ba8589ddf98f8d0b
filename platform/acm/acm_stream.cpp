/*
 * Runs one wave format conversion as a stream. Open picks a converter for the two formats, and
 * Convert feeds it source bytes and hands out the result in whole output blocks. Bytes the caller
 * has no room for stay in pending_, with pendingAt_ marking how far they have been delivered, and
 * Size counts them too.
 */
#include "platform/acm/acm_stream.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <mutex>

extern "C" {
#include <libavutil/log.h>
}

#include "platform/acm/converter.h"
#include "platform/base/wave_format.h"

namespace platform::acm {

// outputBlock must not be zero, as Convert divides by it.
AcmStream::AcmStream(std::unique_ptr<Converter> converter, std::uint32_t outputBlock)
    : converter_(std::move(converter)), outputBlock_(outputBlock)
{}

// Defined here because destroying the unique_ptr needs the complete Converter, which the header
// only declares.
AcmStream::~AcmStream() = default;

MmResult AcmStream::Open(const void* source, std::size_t sourceSize, const void* destination,
                         std::size_t destinationSize, std::unique_ptr<AcmStream>& stream)
{
    stream.reset();
    // The system keeps no log: damaged blocks are skipped without a word.
    static std::once_flag quiet;
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });
    WaveFormatFields from, to;
    if (!ReadWaveFormat(source, sourceSize, from) || !ReadWaveFormat(destination, destinationSize, to))
        return kErrInvalidParam;
    std::unique_ptr<Converter> converter = MakePcmConverter(from, to);
    if (!converter) converter = MakeDecoder(from, to);
    if (!converter) converter = MakeEncoder(from, to);
    if (!converter) return kErrNotPossible;
    stream.reset(new AcmStream(std::move(converter), to.head.nBlockAlign));
    return kOk;
}

MmResult AcmStream::Size(std::uint32_t input, std::uint32_t& output, unsigned flags)
{
    std::uint64_t n;
    if ((flags & ~kSizeDestination) != 0) return kErrInvalidFlag;
    if (flags & kSizeDestination) {
        n = converter_->SourceBytesFor(input);
    } else {
        // Held bytes leave before new ones, so the room needed includes them.
        n = converter_->OutputBytesFor(input) + (pending_.size() - pendingAt_);
    }
    if (n > std::numeric_limits<std::uint32_t>::max()) return kErrNotPossible;
    output = static_cast<std::uint32_t>(n);
    return kOk;
}

MmResult AcmStream::Convert(StreamHeader& header, unsigned flags)
{
    header.sourceLengthUsed = 0;
    header.destinationLengthUsed = 0;
    if ((flags & ~(kConvertBlockAlign | kConvertStart | kConvertEnd)) != 0) return kErrInvalidFlag;
    if ((header.sourceLength > 0 && !header.source) || (header.destinationLength > 0 && !header.destination))
        return kErrInvalidParam;
    if (flags & kConvertStart) {
        pending_.clear();
        pendingAt_ = 0;
        if (!converter_->Restart()) return kErrError;
    }
    // Push and Finish must append to pending_, since it may still hold undelivered bytes. The
    // source counts as used even if Push fails.
    bool ok = header.sourceLength == 0 || converter_->Push(header.source, header.sourceLength, pending_);
    header.sourceLengthUsed = header.sourceLength;
    // Finish stands on the left so that it runs even after a failed Push.
    if (flags & kConvertEnd) ok = converter_->Finish(pending_) && ok;

    // Whole output blocks only; the rest waits for the next call.
    const std::size_t room = header.destinationLength / outputBlock_ * outputBlock_;
    // With blocks of 512, 1300 bytes held and room for 1000, 512 are copied and 788 stay.
    const std::size_t n = std::min(room, (pending_.size() - pendingAt_) / outputBlock_ * outputBlock_);
    if (n > 0) std::memcpy(header.destination, pending_.data() + pendingAt_, n);
    pendingAt_ += n;
    header.destinationLengthUsed = static_cast<std::uint32_t>(n);
    if (pendingAt_ == pending_.size()) {
        pending_.clear();
        pendingAt_ = 0;
    } else if (pendingAt_ > pending_.size() / 2) {
        // Dropping the delivered part only once it exceeds half means each erase moves fewer bytes
        // than were delivered, so draining a large buffer in small calls stays cheap.
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(pendingAt_));
        pendingAt_ = 0;
    }
    return ok ? kOk : kErrError;
}

} // namespace platform::acm
