#include <algorithm>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include "platform/acm/codec_ids.h"
#include "platform/acm/converter.h"
#include "platform/acm/pcm_shape.h"
#include "platform/acm/sample_converter.h"
#include "platform/base/wave_blocks.h"

namespace platform::acm {

namespace {

// Bytes given to the decoder at once for codecs without blocks.
constexpr std::size_t kPacketBytes = 16384;
// 128 kbit/s, a common MPEG audio rate.
constexpr std::uint64_t kCommonBytesPerSecond = 16000;

class Decoder final : public Converter {
public:
    Decoder(const WaveFormatFields& source, const WaveFormatFields& destination, const CodecChoice& codec)
        : source_(source),
          codec_(codec),
          block_(source.head.nBlockAlign),
          framesPerBlock_(static_cast<int>(FramesPerBlock(source))),
          outChannels_(destination.head.nChannels),
          outRate_(static_cast<int>(destination.head.nSamplesPerSec)),
          outBlock_(destination.head.nBlockAlign),
          extra_(source.extra, source.extra + source.extraSize)
    {}

    ~Decoder() override { Close(); }

    bool Open()
    {
        Close();
        const AVCodec* codec = avcodec_find_decoder(codec_.decoder);
        if (!codec || !(ctx_ = avcodec_alloc_context3(codec)) || !(packet_ = av_packet_alloc()) ||
            !(frame_ = av_frame_alloc()))
            return false;
        ctx_->sample_rate = static_cast<int>(source_.head.nSamplesPerSec);
        ctx_->ch_layout = DefaultLayout(source_.head.nChannels);
        ctx_->block_align = source_.head.nBlockAlign;
        ctx_->bits_per_coded_sample = source_.head.wBitsPerSample;
        ctx_->bit_rate = static_cast<std::int64_t>(source_.head.nAvgBytesPerSec) * 8; // 0: variable
        if (!extra_.empty()) {
            ctx_->extradata = static_cast<std::uint8_t*>(av_mallocz(extra_.size() + AV_INPUT_BUFFER_PADDING_SIZE));
            if (!ctx_->extradata) return false;
            std::memcpy(ctx_->extradata, extra_.data(), extra_.size());
            ctx_->extradata_size = static_cast<int>(extra_.size());
        }
        if (avcodec_open2(ctx_, codec, nullptr) < 0) return false;
        if (codec_.packing == Packing::Parsed && !(parser_ = av_parser_init(codec_.decoder))) return false;
        return true;
    }

    bool Push(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& out) override
    {
        residue_.insert(residue_.end(), data, data + size);
        std::size_t used = 0;
        bool ok = true;
        switch (codec_.packing) {
        case Packing::Blocks:
            for (; ok && residue_.size() - used >= block_; used += block_)
                ok = Decode(residue_.data() + used, block_, out);
            break;
        case Packing::Frames:
            while (ok && residue_.size() - used >= block_) {
                const std::size_t n =
                    std::max(std::min(residue_.size() - used, kPacketBytes) / block_, std::size_t{1}) * block_;
                ok = Decode(residue_.data() + used, n, out);
                used += n;
            }
            break;
        case Packing::Parsed:
            // The parser keeps a partial frame itself; its input must be padded.
            residue_.resize(residue_.size() + AV_INPUT_BUFFER_PADDING_SIZE, 0);
            ok = Parse(residue_.data(), residue_.size() - AV_INPUT_BUFFER_PADDING_SIZE, out);
            used = residue_.size();
            break;
        }
        residue_.erase(residue_.begin(), residue_.begin() + static_cast<std::ptrdiff_t>(used));
        return ok;
    }

    bool Finish(std::vector<std::uint8_t>& out) override
    {
        bool ok = true;
        if (parser_) ok = Parse(nullptr, 0, out);
        // A partial last block gives what whole codes it holds (ADPCM); a
        // codec that cannot decode one skips it as damaged.
        if (codec_.packing == Packing::Blocks && !residue_.empty())
            ok = Decode(residue_.data(), residue_.size(), out) && ok;
        residue_.clear();
        if (avcodec_send_packet(ctx_, nullptr) >= 0) ok = Receive(out) && ok;
        avcodec_flush_buffers(ctx_);
        if (samples_.Ready()) ok = Emit(nullptr, out) && ok;
        return ok;
    }

    bool Restart() override
    {
        residue_.clear();
        avcodec_flush_buffers(ctx_);
        if (parser_) {
            av_parser_close(parser_);
            parser_ = av_parser_init(codec_.decoder);
        }
        return (!samples_.Ready() || samples_.Reset()) && (parser_ || codec_.packing != Packing::Parsed);
    }

    std::uint64_t OutputBytesFor(std::uint64_t sourceBytes) override
    {
        const std::uint64_t bytes = sourceBytes + residue_.size();
        std::uint64_t frames;
        if (codec_.packing == Packing::Parsed) {
            // Frames held by the parser and decoder, and a lower bit rate than announced.
            frames = (bytes * source_.head.nSamplesPerSec / BytesPerSecond()) * 2 + 4 * 1152;
        } else {
            frames = (bytes / block_ + 1) * static_cast<std::uint64_t>(std::max(framesPerBlock_, 1));
        }
        return (frames + 64) * outBlock_;
    }

    std::uint64_t SourceBytesFor(std::uint64_t outputBytes) override
    {
        const std::uint64_t frames = outputBytes / outBlock_;
        if (codec_.packing == Packing::Parsed) return frames * BytesPerSecond() / source_.head.nSamplesPerSec;
        return std::max<std::uint64_t>(1, frames / static_cast<std::uint64_t>(std::max(framesPerBlock_, 1))) * block_;
    }

private:
    // The stream's average byte rate: the format's, or for a variable-rate
    // stream whose format says none, the rate of the frames decoded so far,
    // before any a common one: the size estimates only need its order, as
    // output beyond a destination waits in the stream for the next call.
    std::uint64_t BytesPerSecond() const
    {
        if (source_.head.nAvgBytesPerSec != 0) return source_.head.nAvgBytesPerSec;
        if (ctx_ && ctx_->bit_rate >= 8) return static_cast<std::uint64_t>(ctx_->bit_rate) / 8;
        return kCommonBytesPerSecond;
    }

    void Close()
    {
        if (parser_) av_parser_close(parser_);
        parser_ = nullptr;
        avcodec_free_context(&ctx_);
        av_packet_free(&packet_);
        av_frame_free(&frame_);
    }

    bool Parse(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& out)
    {
        bool ok = true;
        do {
            std::uint8_t* packet = nullptr;
            int packetSize = 0;
            const int used = av_parser_parse2(parser_, ctx_, &packet, &packetSize, data, static_cast<int>(size),
                                              AV_NOPTS_VALUE, AV_NOPTS_VALUE, 0);
            if (used < 0) return false;
            data += used;
            size -= static_cast<std::size_t>(used);
            if (packetSize > 0)
                ok = Decode(packet, static_cast<std::size_t>(packetSize), out) && ok;
            else if (used == 0)
                break;
        } while (size > 0);
        return ok;
    }

    bool Decode(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& out)
    {
        if (av_new_packet(packet_, static_cast<int>(size)) < 0) return false;
        std::memcpy(packet_->data, data, size);
        const int sent = avcodec_send_packet(ctx_, packet_);
        av_packet_unref(packet_);
        // A damaged block is skipped; the stream goes on with the next one.
        if (sent < 0 && sent != AVERROR_INVALIDDATA) return false;
        return Receive(out);
    }

    bool Receive(std::vector<std::uint8_t>& out)
    {
        for (;;) {
            const int r = avcodec_receive_frame(ctx_, frame_);
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
            if (r == AVERROR_INVALIDDATA) continue;
            if (r < 0) return false;
            const bool ok = Emit(frame_, out);
            av_frame_unref(frame_);
            if (!ok) return false;
        }
    }

    // Decoded frames in whatever layout the decoder gives, as 16-bit PCM of the
    // destination's rate and channels (a stream that differs from its header is
    // converted to what the header announced).
    bool Emit(AVFrame* frame, std::vector<std::uint8_t>& out)
    {
        if (frame) {
            const SampleShape in{static_cast<AVSampleFormat>(frame->format), frame->ch_layout.nb_channels,
                                 frame->sample_rate > 0 ? frame->sample_rate : outRate_};
            const SampleShape& was = shape_;
            if (!samples_.Ready() || was.format != in.format || was.channels != in.channels || was.rate != in.rate) {
                shape_ = in;
                if (!samples_.Init(in, {AV_SAMPLE_FMT_S16, outChannels_, outRate_})) return false;
            }
        }
        planes_.assign(1, {});
        planes_[0].swap(out);
        const bool ok =
            frame ? samples_.Convert(frame->extended_data, frame->nb_samples, planes_) : samples_.Drain(planes_);
        planes_[0].swap(out);
        return ok;
    }

    WaveFormatFields source_;
    CodecChoice codec_;
    std::size_t block_;
    int framesPerBlock_;
    int outChannels_, outRate_, outBlock_;
    std::vector<std::uint8_t> extra_;
    AVCodecContext* ctx_ = nullptr;
    AVCodecParserContext* parser_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* frame_ = nullptr;
    SampleConverter samples_;
    SampleShape shape_;
    std::vector<std::uint8_t> residue_;
    std::vector<std::vector<std::uint8_t>> planes_;
};

} // namespace

std::unique_ptr<Converter> MakeDecoder(const WaveFormatFields& source, const WaveFormatFields& destination)
{
    CodecChoice codec;
    // Decoding keeps the rate and channels and gives 16-bit PCM.
    if (!CodecForTag(source.codingTag, codec) || !IsPcm16(destination) ||
        destination.head.nChannels != source.head.nChannels ||
        destination.head.nSamplesPerSec != source.head.nSamplesPerSec)
        return nullptr;
    if (codec.packing == Packing::Blocks && FramesPerBlock(source) == 0) return nullptr;
    // Companded samples are one byte each: a frame is one byte per channel.
    if (codec.packing == Packing::Frames && source.head.nBlockAlign != source.head.nChannels) return nullptr;
    auto decoder = std::make_unique<Decoder>(source, destination, codec);
    if (!decoder->Open()) return nullptr;
    return decoder;
}

} // namespace platform::acm
