#pragma once
// The conversion kinds behind a codec stream: integer or float PCM to PCM
// (format, rate and channel changes), compressed to 16-bit PCM (decoding) and
// 16-bit PCM to compressed (encoding). Each takes any number of source bytes,
// keeps what does not make a whole block or frame for the next call, and
// appends what it produces.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/wave_format.h"

namespace platform::acm {

class Converter {
public:
    virtual ~Converter() = default;
    virtual bool Push(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& out) = 0;
    // The end of the stream: what is held inside is converted and appended.
    virtual bool Finish(std::vector<std::uint8_t>& out) = 0;
    // A new stream: everything held inside is dropped.
    virtual bool Restart() = 0;
    // Upper bounds of the bytes one call may produce, and the source bytes
    // that produce about the given output.
    virtual std::uint64_t OutputBytesFor(std::uint64_t sourceBytes) = 0;
    virtual std::uint64_t SourceBytesFor(std::uint64_t outputBytes) = 0;
};

// Null when the pair is not a conversion of that kind or the codec refuses it.
std::unique_ptr<Converter> MakePcmConverter(const WaveFormatFields& source, const WaveFormatFields& destination);
std::unique_ptr<Converter> MakeDecoder(const WaveFormatFields& source, const WaveFormatFields& destination);
std::unique_ptr<Converter> MakeEncoder(const WaveFormatFields& source, const WaveFormatFields& destination);

} // namespace platform::acm
