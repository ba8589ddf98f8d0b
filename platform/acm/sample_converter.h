#pragma once
// Sample format, rate and channel conversion between interleaved or planar
// buffers, over libswresample.

#include <cstdint>
#include <vector>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/samplefmt.h>
}

struct SwrContext;

namespace platform::acm {

struct SampleShape {
    AVSampleFormat format = AV_SAMPLE_FMT_NONE;
    int channels = 0;
    int rate = 0;
};

class SampleConverter {
public:
    SampleConverter() = default;
    SampleConverter(const SampleConverter&) = delete;
    SampleConverter& operator=(const SampleConverter&) = delete;
    ~SampleConverter();

    bool Init(const SampleShape& in, const SampleShape& out);
    bool Reset(); // drops buffered samples
    bool Ready() const { return swr_ != nullptr; }
    const SampleShape& Out() const { return out_; }

    // Converts frames of input (one pointer per plane; one for interleaved) and
    // appends the output to planes (one byte vector per output plane).
    bool Convert(const std::uint8_t* const* in, int frames, std::vector<std::vector<std::uint8_t>>& planes);
    // Appends what the converter still holds (a resampler's delay).
    bool Drain(std::vector<std::vector<std::uint8_t>>& planes);
    std::int64_t OutputFramesFor(std::int64_t inFrames) const;

private:
    SwrContext* swr_ = nullptr;
    SampleShape in_, out_;
};

// The default channel order for a count (unspecified beyond the known layouts).
AVChannelLayout DefaultLayout(int channels);

} // namespace platform::acm
