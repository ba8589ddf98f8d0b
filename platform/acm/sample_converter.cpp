/*
 * Wraps a libswresample context that changes sample format, rate and channel count. Init must
 * succeed first, since the other calls give false or 0 without a context. Convert sizes its output
 * with OutputFramesFor and appends to the caller's planes, and Drain is the same call without
 * input.
 */
#include "platform/acm/sample_converter.h"

#include <algorithm>

extern "C" {
#include <libswresample/swresample.h>
}

namespace platform::acm {

AVChannelLayout DefaultLayout(int channels)
{
    AVChannelLayout layout{};
    av_channel_layout_default(&layout, channels);
    return layout;
}

SampleConverter::~SampleConverter() { swr_free(&swr_); }

bool SampleConverter::Init(const SampleShape& in, const SampleShape& out)
{
    swr_free(&swr_);
    in_ = in;
    out_ = out;
    AVChannelLayout inLayout = DefaultLayout(in.channels), outLayout = DefaultLayout(out.channels);
    const int r =
        swr_alloc_set_opts2(&swr_, &outLayout, out.format, out.rate, &inLayout, in.format, in.rate, 0, nullptr);
    // The context holds its own copies of the layouts, so both are released whatever the call
    // returned.
    av_channel_layout_uninit(&inLayout);
    av_channel_layout_uninit(&outLayout);
    if (r < 0 || swr_init(swr_) < 0) {
        swr_free(&swr_);
        return false;
    }
    return true;
}

// Buffered samples go because Init frees the context and builds a new one; if that fails, swr_ is
// left null.
bool SampleConverter::Reset() { return Init(in_, out_); }

std::int64_t SampleConverter::OutputFramesFor(std::int64_t inFrames) const
{
    if (!swr_) return 0;
    // Buffered samples plus the rate ratio, rounded up, and a little room.
    const std::int64_t delay = swr_get_delay(swr_, out_.rate);
    // With no delay, 441 frames from 44100 to 48000 Hz give 480 + 32 = 512.
    return delay + (inFrames * out_.rate + in_.rate - 1) / in_.rate + 32;
}

bool SampleConverter::Convert(const std::uint8_t* const* in, int frames, std::vector<std::vector<std::uint8_t>>& planes)
{
    if (!swr_) return false;
    const int capacity = static_cast<int>(OutputFramesFor(frames));
    const bool planar = av_sample_fmt_is_planar(out_.format) != 0;
    const int planeCount = planar ? out_.channels : 1;
    // Stereo 16-bit output takes 4 bytes a frame interleaved, but 2 in each plane when planar.
    const int frameBytes = av_get_bytes_per_sample(out_.format) * (planar ? 1 : out_.channels);
    planes.resize(static_cast<std::size_t>(planeCount));
    std::vector<std::uint8_t*> outPtrs(static_cast<std::size_t>(planeCount));
    std::vector<std::size_t> oldSizes(static_cast<std::size_t>(planeCount));
    for (int p = 0; p < planeCount; ++p) {
        oldSizes[p] = planes[p].size();
        planes[p].resize(oldSizes[p] + static_cast<std::size_t>(capacity) * frameBytes);
        outPtrs[p] = planes[p].data() + oldSizes[p];
    }
    const int got = swr_convert(swr_, outPtrs.data(), capacity, const_cast<const std::uint8_t**>(in), frames);
    // Cuts the unused capacity off again; after a failed conversion the planes return to their old
    // sizes.
    for (int p = 0; p < planeCount; ++p)
        planes[p].resize(oldSizes[p] + static_cast<std::size_t>(std::max(got, 0)) * frameBytes);
    return got >= 0;
}

// A null input makes swr_convert flush its delayed samples, and the capacity for 0 frames already
// includes that delay.
bool SampleConverter::Drain(std::vector<std::vector<std::uint8_t>>& planes) { return Convert(nullptr, 0, planes); }

} // namespace platform::acm
