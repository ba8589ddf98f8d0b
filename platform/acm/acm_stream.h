#pragma once
// A conversion stream of the codec service, from one wave format to another:
// integer or float PCM to PCM (any rate and channels), a compressed format to
// 16-bit PCM of its rate and channels, or 16-bit PCM to a compressed format of
// the same rate and channels. Longer chains go through PCM, one stream per step.
//
// A stream is used by one thread at a time.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/acm/acm_types.h"

namespace platform::acm {

class Converter;

class AcmStream {
public:
    // kErrNotPossible when no conversion between the two formats exists,
    // kErrInvalidParam when either record is not a usable format.
    static MmResult Open(const void* source, std::size_t sourceSize, const void* destination,
                         std::size_t destinationSize, std::unique_ptr<AcmStream>& stream);
    ~AcmStream();

    // kSizeSource: the destination bytes a conversion of input source bytes
    // may need at most; kSizeDestination: the source bytes that fill about
    // input destination bytes.
    MmResult Size(std::uint32_t input, std::uint32_t& output, unsigned flags);

    // kConvertStart forgets everything held from earlier calls (a new stream);
    // kConvertEnd converts what is held as the end of the stream;
    // kConvertBlockAlign is the only mode and may be given or not.
    MmResult Convert(StreamHeader& header, unsigned flags);

private:
    AcmStream(std::unique_ptr<Converter> converter, std::uint32_t outputBlock);

    std::unique_ptr<Converter> converter_;
    std::uint32_t outputBlock_;
    std::vector<std::uint8_t> pending_; // produced bytes the caller had no room for
    std::size_t pendingAt_ = 0;
};

} // namespace platform::acm
