/*
 * Turns 16-bit PCM into a compressed format through an FFmpeg encoder. Source bytes gather in a
 * residue until they make whole frames, are converted to the encoder's sample format, and wait in
 * a FIFO until a full encoder frame can be sent. Finished packets are appended to the caller's
 * buffer as plain bytes. Open must succeed before the other steps, as they use the context and
 * FIFO it creates; after Finish, the next Push opens a new encoder.
 */
#include <algorithm>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/opt.h>
}

#include "platform/acm/codec_ids.h"
#include "platform/acm/converter.h"
#include "platform/acm/pcm_shape.h"
#include "platform/acm/sample_converter.h"
#include "platform/base/wave_blocks.h"

namespace platform::acm {

namespace {

// Frames per packet for codecs that take any number (A-law, mu-law).
constexpr int kFreeFrameSize = 1024;

// Owns the FFmpeg objects behind its raw pointers; Close releases them, both on destruction and
// before each reopening.
class Encoder final : public Converter {
public:
    Encoder(const WaveFormatFields& source, const WaveFormatFields& destination, const CodecChoice& codec)
        : target_(destination),
          codec_(codec),
          inBlock_(source.head.nBlockAlign),
          channels_(destination.head.nChannels),
          rate_(static_cast<int>(destination.head.nSamplesPerSec)),
          framesPerBlock_(static_cast<int>(FramesPerBlock(destination)))
    {}

    ~Encoder() override { Close(); }

    // Opens the encoder for the target record and checks that it writes blocks
    // of exactly the record's size and frame count.
    bool Open()
    {
        Close();
        const AVCodec* codec = avcodec_find_encoder_by_name(codec_.encoder);
        if (!codec || !(ctx_ = avcodec_alloc_context3(codec)) || !(packet_ = av_packet_alloc()) ||
            !(frame_ = av_frame_alloc()))
            return false;
        ctx_->sample_rate = rate_;
        ctx_->ch_layout = DefaultLayout(channels_);
        // The encoder's first listed format is taken, and samples_ converts the 16-bit input to
        // it.
        ctx_->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
        ctx_->bit_rate = static_cast<std::int64_t>(target_.head.nAvgBytesPerSec) * 8;
        // GSM at rates other than 8000 Hz is what the listed formats offer.
        ctx_->strict_std_compliance = FF_COMPLIANCE_UNOFFICIAL;
        // The block size is a private option of the ADPCM encoders and must be set before opening,
        // which derives the frame size from it.
        if (codec_.packing == Packing::Blocks && target_.head.wFormatTag != kWaveFormatGsm610)
            av_opt_set_int(ctx_->priv_data, "block_size", target_.head.nBlockAlign, 0);
        // Opening fills in block_align and frame_size, so the checks and the FIFO allocation below
        // have to follow it.
        if (avcodec_open2(ctx_, codec, nullptr) < 0) return false;
        if (codec_.packing == Packing::Blocks &&
            (ctx_->block_align != target_.head.nBlockAlign || ctx_->frame_size != framesPerBlock_))
            return false;
        // A frame_size of 0 means the encoder takes any number of frames per packet.
        frameSize_ = ctx_->frame_size > 0 ? ctx_->frame_size : kFreeFrameSize;
        fifo_ = av_audio_fifo_alloc(ctx_->sample_fmt, channels_, frameSize_);
        return fifo_ && samples_.Init({AV_SAMPLE_FMT_S16, channels_, rate_}, {ctx_->sample_fmt, channels_, rate_});
    }

    bool Push(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& out) override
    {
        // A drained encoder accepts no more frames, so input after Finish needs a fresh one. If
        // opening fails, finished_ stays set and the next Push tries again.
        if (finished_ && !Open()) return false;
        finished_ = false;
        residue_.insert(residue_.end(), data, data + size);
        // With 4-byte stereo frames, 10 bytes held give 2 frames, and the last 2 bytes stay for
        // the next call.
        const std::size_t frames = residue_.size() / inBlock_;
        bool ok = true;
        if (frames > 0) {
            const std::uint8_t* in = residue_.data();
            planes_.clear();
            ok = samples_.Convert(&in, static_cast<int>(frames), planes_) && Queue();
            // Erased only after the conversion, because in points into residue_.
            residue_.erase(residue_.begin(), residue_.begin() + static_cast<std::ptrdiff_t>(frames * inBlock_));
        }
        // One call may produce several packets or none: with 2500 frames queued and a frame size
        // of 1152, two are encoded and 196 frames wait.
        while (ok && av_audio_fifo_size(fifo_) >= frameSize_)
            ok = EncodeFrame(frameSize_, out);
        return ok;
    }

    // The last partial frame is padded with silence so it is not lost, then the
    // encoder gives what it still holds (an MPEG encoder's delay).
    bool Finish(std::vector<std::uint8_t>& out) override
    {
        if (finished_) return true;
        // Bytes short of a whole PCM frame cannot be converted and are dropped.
        residue_.clear();
        bool ok = true;
        const int left = av_audio_fifo_size(fifo_);
        if (left > 0) {
            const bool small =
                (ctx_->codec->capabilities & (AV_CODEC_CAP_SMALL_LAST_FRAME | AV_CODEC_CAP_VARIABLE_FRAME_SIZE)) != 0;
            // An encoder that needs full frames gets the rest as silence: with a frame size of 320
            // and 100 frames left, 220 are added.
            if (!small) {
                std::vector<std::uint8_t*> silence;
                std::vector<std::vector<std::uint8_t>> buffers;
                if (!MakeSilence(frameSize_ - left, buffers, silence) ||
                    av_audio_fifo_write(fifo_, reinterpret_cast<void**>(silence.data()), frameSize_ - left) < 0)
                    return false;
            }
            // The FIFO size is read again because padding may have raised it above left.
            ok = EncodeFrame(av_audio_fifo_size(fifo_), out);
        }
        // A null frame starts draining; Receive then collects the remaining packets until end of
        // stream.
        if (avcodec_send_frame(ctx_, nullptr) >= 0) ok = Receive(out) && ok;
        finished_ = true;
        return ok;
    }

    // Reopening replaces the context and the FIFO, so queued samples and delayed packets vanish
    // with them.
    bool Restart() override
    {
        residue_.clear();
        finished_ = false;
        return Open();
    }

    std::uint64_t OutputBytesFor(std::uint64_t sourceBytes) override
    {
        // Frames left over from earlier calls count too, as they can come out with this call's
        // data.
        const std::uint64_t frames = (sourceBytes + residue_.size()) / inBlock_ +
                                     static_cast<std::uint64_t>(fifo_ ? av_audio_fifo_size(fifo_) : 0);
        if (codec_.packing == Packing::Parsed) return frames * 5 / 4 + 7200; // the encoder's own worst case
        // The 2 covers the division's remainder and one spare block: 1000 frames at 320 a block
        // give 3 + 2 = 5, where padding needs 4.
        const std::uint64_t blocks = frames / static_cast<std::uint64_t>(frameSize_) + 2;
        if (codec_.packing == Packing::Frames)
            return blocks * static_cast<std::uint64_t>(frameSize_) * target_.head.nBlockAlign;
        return blocks * target_.head.nBlockAlign;
    }

    std::uint64_t SourceBytesFor(std::uint64_t outputBytes) override
    {
        std::uint64_t frames;
        // At 16000 bytes a second and 44100 Hz, 4000 output bytes are 11025 frames, or 44100 bytes
        // of 16-bit stereo. MakeEncoder rules out a zero divisor.
        if (codec_.packing == Packing::Parsed)
            frames = outputBytes * static_cast<std::uint64_t>(rate_) / target_.head.nAvgBytesPerSec;
        else if (codec_.packing == Packing::Frames)
            frames = outputBytes / target_.head.nBlockAlign;
        else
            frames = outputBytes / target_.head.nBlockAlign * static_cast<std::uint64_t>(frameSize_);
        return frames * inBlock_;
    }

private:
    // Works after a partly failed Open as well: FFmpeg's free functions accept null and clear the
    // pointers they are given, while the FIFO's does not clear it, so that is done by hand.
    void Close()
    {
        avcodec_free_context(&ctx_);
        av_packet_free(&packet_);
        av_frame_free(&frame_);
        if (fifo_) av_audio_fifo_free(fifo_);
        fifo_ = nullptr;
    }

    // Moves the samples that Push has just converted from planes_ into the FIFO; a short write
    // counts as failure.
    bool Queue()
    {
        std::vector<void*> ptrs;
        for (auto& p : planes_)
            ptrs.push_back(p.data());
        // A planar format keeps each channel in its own plane, so 2304 bytes of 16-bit stereo in
        // planes_[0] are 1152 frames when planar but 576 when interleaved.
        const int bytesPerFrame =
            av_get_bytes_per_sample(ctx_->sample_fmt) * (av_sample_fmt_is_planar(ctx_->sample_fmt) ? 1 : channels_);
        const int frames = planes_.empty() ? 0 : static_cast<int>(planes_[0].size() / bytesPerFrame);
        return frames == 0 || av_audio_fifo_write(fifo_, ptrs.data(), frames) == frames;
    }

    // buffers owns the memory that ptrs points into, so it must outlive the FIFO write.
    bool MakeSilence(int frames, std::vector<std::vector<std::uint8_t>>& buffers, std::vector<std::uint8_t*>& ptrs)
    {
        const bool planar = av_sample_fmt_is_planar(ctx_->sample_fmt) != 0;
        const int planes = planar ? channels_ : 1;
        const int bytes = av_get_bytes_per_sample(ctx_->sample_fmt) * frames * (planar ? 1 : channels_);
        buffers.assign(static_cast<std::size_t>(planes), std::vector<std::uint8_t>(static_cast<std::size_t>(bytes)));
        // Every sample format an encoder here takes is signed: silence is zero.
        for (auto& b : buffers)
            ptrs.push_back(b.data());
        return true;
    }

    bool EncodeFrame(int frames, std::vector<std::uint8_t>& out)
    {
        // The count, format and layout must be set before av_frame_get_buffer, which sizes the
        // buffers from them; the unref below resets them, so they are set anew for each frame.
        frame_->nb_samples = frames;
        frame_->format = ctx_->sample_fmt;
        frame_->sample_rate = rate_;
        if (av_channel_layout_copy(&frame_->ch_layout, &ctx_->ch_layout) < 0 || av_frame_get_buffer(frame_, 0) < 0)
            return false;
        const bool ok = av_audio_fifo_read(fifo_, reinterpret_cast<void**>(frame_->data), frames) == frames &&
                        avcodec_send_frame(ctx_, frame_) >= 0;
        // The encoder holds its own reference to the data it still needs, so the frame can be
        // released at once.
        av_frame_unref(frame_);
        return ok && Receive(out);
    }

    bool Receive(std::vector<std::uint8_t>& out)
    {
        for (;;) {
            const int r = avcodec_receive_packet(ctx_, packet_);
            // Neither is an error: the encoder wants more input before its next packet, or it is
            // fully drained.
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
            if (r < 0) return false;
            out.insert(out.end(), packet_->data, packet_->data + packet_->size);
            av_packet_unref(packet_);
        }
    }

    WaveFormatFields target_;
    CodecChoice codec_;
    std::size_t inBlock_;
    int channels_, rate_, framesPerBlock_;
    // Frames sent to the encoder at a time, set by Open; framesPerBlock_ is what the target record
    // demands.
    int frameSize_ = kFreeFrameSize;
    bool finished_ = false;
    AVCodecContext* ctx_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVAudioFifo* fifo_ = nullptr;
    SampleConverter samples_;
    // Between calls, less than one source frame of inBlock_ bytes.
    std::vector<std::uint8_t> residue_;
    std::vector<std::vector<std::uint8_t>> planes_;
};

} // namespace

std::unique_ptr<Converter> MakeEncoder(const WaveFormatFields& source, const WaveFormatFields& destination)
{
    CodecChoice codec;
    // Encoding takes 16-bit PCM of the target's own rate and channels.
    if (!CodecForTag(destination.head.wFormatTag, codec) || !codec.encoder || !IsPcm16(source) ||
        destination.head.nChannels != source.head.nChannels ||
        destination.head.nSamplesPerSec != source.head.nSamplesPerSec)
        return nullptr;
    // An MPEG target's byte rate is the bit rate it is encoded at.
    if (codec.packing == Packing::Parsed && destination.head.nAvgBytesPerSec == 0) return nullptr;
    auto encoder = std::make_unique<Encoder>(source, destination, codec);
    // The constructor only stores values, so an encoder is handed out only once Open has created
    // what Push and Finish use unchecked.
    if (!encoder->Open()) return nullptr;
    return encoder;
}

} // namespace platform::acm
