/*
 * Converts uncompressed sample data that arrives in byte pieces of any size, keeping bytes that do
 * not yet complete a frame for the next push. MakePcmConverter describes both formats and hands
 * back a converter only when its resampler could be set up. Pushed bytes collect in residue_, are
 * widened if they are packed 24-bit, and go through samples_, which appends to the caller's
 * buffer. Finish then drains what the resampler held back, while Restart drops pending input and
 * resampler state alike.
 */
#include <algorithm>

#include "platform/acm/converter.h"
#include "platform/acm/pcm_shape.h"
#include "platform/acm/sample_converter.h"

namespace platform::acm {

namespace {

class PcmConverter final : public Converter {
public:
    PcmConverter(const PcmShape& in, const PcmShape& out) : in_(in), out_(out) {}

    bool Init() { return samples_.Init({in_.format, in_.channels, in_.rate}, {out_.format, out_.channels, out_.rate}); }

    bool Push(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& out) override
    {
        residue_.insert(residue_.end(), data, data + size);
        const std::size_t frames = residue_.size() / in_.blockAlign;
        if (frames == 0) return true;
        const std::uint8_t* samples = residue_.data();
        // From here samples points into wide_, which must stay untouched until Convert has run.
        if (in_.packed24) {
            Widen24(residue_.data(), frames * in_.channels, wide_);
            samples = reinterpret_cast<const std::uint8_t*>(wide_.data());
        }
        // Convert appends to byte vectors, so out is swapped into the single interleaved plane and
        // back: its earlier contents stay and nothing is copied.
        planes_.assign(1, {});
        planes_[0].swap(out);
        const bool ok = samples_.Convert(&samples, static_cast<int>(frames), planes_);
        planes_[0].swap(out);
        // Whole frames leave even when Convert failed. With a block align of 4, 10 pending bytes
        // give 2 frames and leave 2 bytes.
        residue_.erase(residue_.begin(), residue_.begin() + static_cast<std::ptrdiff_t>(frames * in_.blockAlign));
        return ok;
    }

    bool Finish(std::vector<std::uint8_t>& out) override
    {
        // A partial last frame cannot be converted.
        residue_.clear();
        planes_.assign(1, {});
        planes_[0].swap(out);
        const bool ok = samples_.Drain(planes_);
        planes_[0].swap(out);
        return ok;
    }

    bool Restart() override
    {
        residue_.clear();
        return samples_.Reset();
    }

    std::uint64_t OutputBytesFor(std::uint64_t sourceBytes) override
    {
        const auto frames = static_cast<std::int64_t>((sourceBytes + residue_.size()) / in_.blockAlign);
        return static_cast<std::uint64_t>(samples_.OutputFramesFor(frames)) * out_.blockAlign;
    }

    std::uint64_t SourceBytesFor(std::uint64_t outputBytes) override
    {
        // From 44100 to 48000 Hz with 4-byte blocks, 1920 output bytes are 480 frames, hence 441
        // source frames or 1764 bytes.
        const std::uint64_t frames = outputBytes / out_.blockAlign;
        return frames * static_cast<std::uint64_t>(in_.rate) / static_cast<std::uint64_t>(out_.rate) * in_.blockAlign;
    }

private:
    PcmShape in_, out_;
    SampleConverter samples_;
    std::vector<std::uint8_t> residue_;
    std::vector<std::int32_t> wide_;
    std::vector<std::vector<std::uint8_t>> planes_;
};

} // namespace

std::unique_ptr<Converter> MakePcmConverter(const WaveFormatFields& source, const WaveFormatFields& destination)
{
    PcmShape in, out;
    // Packed 24-bit output is not made: PCM targets are 8, 16 or 32 bits.
    if (!DescribePcm(source, in) || !DescribePcm(destination, out) || out.packed24) return nullptr;
    auto converter = std::make_unique<PcmConverter>(in, out);
    if (!converter->Init()) return nullptr;
    return converter;
}

} // namespace platform::acm
