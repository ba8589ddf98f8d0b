#include "audio/player/wave_file_source.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/acm/codec_formats.h"
#include "platform/acm/codec_ids.h"
#include "platform/acm/mpeg_frames.h"
#include "platform/base/reason_text.h"
#include "platform/base/wave_blocks.h"
#include "platform/base/wave_format_names.h"

using namespace platform;
namespace avi = platform::avifile;
namespace acm = platform::acm;

namespace {

// Stored bytes read for one decoding step at most.
constexpr std::size_t kMaxCompressedRead = 1 << 20;
// Room given to one conversion call at most: the codec's estimate follows the
// stated byte rate, which a damaged header makes absurd, and what does not
// fit comes with the next call.
constexpr std::uint32_t kMaxDecodeRoom = 1 << 22;

std::uint32_t ChannelMask(std::uint16_t channels) { return channels >= 32 ? 0xFFFFFFFFu : (1u << channels) - 1; }

WaveFormatExtensibleRecord Extensible(const WaveFormatEx& head, std::uint16_t validBits, std::uint32_t mask)
{
    WaveFormatExtensibleRecord x{};
    x.Format = head;
    x.Format.wFormatTag = kWaveFormatExtensible;
    x.Format.cbSize = 22;
    x.wValidBitsPerSample = validBits;
    x.dwChannelMask = mask;
    WaveSubFormatFromTag(kWaveFormatPcm, x.SubFormat);
    return x;
}

// A quotient of products a stream header may make as large as it likes, in
// 128 bits (the largest here is under 2^120), saturated to the largest frame.
std::int64_t SaturatedQuotient(unsigned __int128 ANumerator, unsigned __int128 ADenominator)
{
    const unsigned __int128 q = ANumerator / ADenominator;
    constexpr auto largest = std::numeric_limits<std::int64_t>::max();
    return q > static_cast<unsigned __int128>(largest) ? largest : static_cast<std::int64_t>(q);
}

} // namespace

TKRWaveFileSource::TOpenResult TKRWaveFileSource::Open(const std::string& AFileName)
{
    Close();
    const TOpenResult r = OpenStream(AFileName);
    if (r.Status != TOpenStatus::Opened) Close();
    return r;
}

std::string TKRWaveFileSource::OpenErrorText(const TOpenResult& AResult, const std::string& AFileName)
{
    switch (AResult.Status) {
    case TOpenStatus::FileError:
        return "Can't open file : " + AFileName + " ." + files::ReasonSuffix(AResult.Failure, AFileName);
    case TOpenStatus::StreamError:
        return "Can't open stream : " + AFileName + " ." + ReasonInParentheses(AResult.Reason);
    default: return {};
    }
}

TKRWaveFileSource::TOpenResult TKRWaveFileSource::OpenStream(const std::string& AFileName)
{
    files::TOpenFailure failure = files::TOpenFailure::None;
    if (const avi::Result r = avi::AviFile::Open(AFileName, avi::kOpenRead, FAVIFile, &failure); r != avi::kOk)
        return {TOpenStatus::FileError, r, failure};
    if (const avi::Result r = FAVIFile->GetStream(avi::kStreamTypeAudio, 0, FAudioStream); r != avi::kOk)
        return {TOpenStatus::StreamError, r, {}, "the file holds no audio stream"};
    FAudioStream->Info(FInfo);
    std::int32_t size = 0;
    FAudioStream->ReadFormat(0, nullptr, &size);
    FStoredFormat.resize(static_cast<std::size_t>(std::max(size, 0)));
    FAudioStream->ReadFormat(0, FStoredFormat.data(), &size);

    WaveFormatFields fields;
    if (!ReadWaveFormat(FStoredFormat.data(), FStoredFormat.size(), fields))
        return {TOpenStatus::StreamError, avi::kErrBadFormat, {}, "the stream's format is damaged"};
    if (FInfo.dwScale == 0 || FInfo.dwRate == 0)
        return {TOpenStatus::StreamError, avi::kErrBadFormat, {}, "the stream has no rate"};
    if (fields.head.nChannels > kMaxChannels)
        return {TOpenStatus::StreamError,
                avi::kErrBadFormat,
                {},
                std::to_string(fields.head.nChannels) + " channels, more than " + std::to_string(kMaxChannels)};
    if (fields.head.nSamplesPerSec > kMaxRate)
        return {TOpenStatus::StreamError,
                avi::kErrBadFormat,
                {},
                std::to_string(fields.head.nSamplesPerSec) + " frames a second, more than " + std::to_string(kMaxRate)};

    const bool direct = fields.head.wFormatTag == kWaveFormatPcm ||
                        (fields.head.wFormatTag == kWaveFormatExtensible && fields.codingTag == kWaveFormatPcm);
    // A start past the last position leaves the stream no positions, which
    // the file service cuts its length to: the start is why, not the data.
    if (StartFrame(fields, !direct, direct ? 0 : FramesPerBlock(fields)) > kLastPosition)
        return StartPastTheLastPosition();
    if (direct) {
        if (std::string why = TakeDirect(fields); !why.empty())
            return {TOpenStatus::StreamError, avi::kErrBadFormat, {}, std::move(why)};
    } else if (std::string why = TakeDecoded(fields); !why.empty()) {
        return {TOpenStatus::StreamError, acm::kErrNotPossible, {}, std::move(why)};
    }
    // Stored samples as their size, or (varying in size) as the format's block.
    FStoredBytes = std::max<std::uint32_t>(FInfo.dwSampleSize != 0 ? FInfo.dwSampleSize : fields.head.nBlockAlign, 1);
    // Again at the rate a variable-rate stream's frames gave.
    FAudioStart = StartFrame(fields, Decoding(), FFramesPerBlock);
    if (FAudioStart > kLastPosition) return StartPastTheLastPosition();
    FLength = std::min(FLength, std::numeric_limits<std::int64_t>::max() - FAudioStart);
    // Captions are optional: no text stream is no error.
    if (FAVIFile->GetStream(avi::kStreamTypeText, 0, FTextStream) != avi::kOk) FTextStream = nullptr;
    ResetPosition(FAudioStart);
    // A stream whose data does not decode would play as nothing at all, as if it had.
    if (Decoding() && !DecodesFromTheStart())
        return {TOpenStatus::StreamError,
                acm::kErrNotPossible,
                {},
                "none of its data decodes as " + WaveCodingName(fields)};
    return {};
}

std::int64_t TKRWaveFileSource::StartFrame(const WaveFormatFields& AFields, bool ADecoded,
                                           std::int64_t AFramesPerBlock) const
{
    if (!ADecoded) return FInfo.dwStart;
    if (AFramesPerBlock > 0) return static_cast<std::int64_t>(FInfo.dwStart) * AFramesPerBlock;
    return SaturatedQuotient(
        static_cast<unsigned __int128>(AFields.head.nSamplesPerSec) * FInfo.dwStart * FInfo.dwScale, FInfo.dwRate);
}

TKRWaveFileSource::TOpenResult TKRWaveFileSource::StartPastTheLastPosition()
{
    // Play positions are stream positions, which end at the largest 32-bit one.
    return {TOpenStatus::StreamError,
            avi::kErrBadFormat,
            {},
            "a stream that starts past frame " + std::to_string(kLastPosition)};
}

bool TKRWaveFileSource::DecodesFromTheStart()
{
    // An empty stream has nothing to decode and plays as the empty file it is;
    // a read that fails is the play's to report.
    bool decodes = FLength == 0;
    for (std::size_t read = 0; !decodes && read < kDecodeCheckBytes;) {
        const std::int32_t before = FReadPosition;
        const int more = DecodeMore(kDecodeCheckFrames);
        if (more == 0) break;
        decodes = more < 0 || !FUncompressed.empty();
        read += static_cast<std::size_t>(FReadPosition - before) * FStoredBytes;
    }
    ResetPosition(FAudioStart);
    return decodes;
}

std::string TKRWaveFileSource::TakeDirect(const WaveFormatFields& f)
{
    const WaveFormatEx& h = f.head;
    const int container = (h.wBitsPerSample + 7) / 8 * 8;
    const auto bits = [](int n) { return std::to_string(n) + "-bit"; };
    // The samples must fill the blocks exactly, in containers the audio
    // buffer knows, each holding its valid bits (any number of them, from
    // the top: the rest of a slot is padding).
    if (container > 32) return bits(h.wBitsPerSample) + " integer samples, wider than 32 bits";
    if (f.validBits == 0 || f.validBits > container)
        return std::to_string(f.validBits) + " valid bits in " + bits(container) + " slots";
    if (h.nBlockAlign != h.nChannels * container / 8)
        return "frames of " + std::to_string(h.nBlockAlign) + " bytes for " + std::to_string(h.nChannels) +
               (h.nChannels == 1 ? " channel of " : " channels of ") + bits(container) + " slots";
    if (FInfo.dwSampleSize != h.nBlockAlign)
        return "stream samples of " + std::to_string(FInfo.dwSampleSize) + " bytes in frames of " +
               std::to_string(h.nBlockAlign);
    const bool extensible = h.wFormatTag == kWaveFormatExtensible;
    FProducedFormat = Extensible(h, f.validBits, extensible ? f.channelMask : ChannelMask(h.nChannels));
    if (extensible) std::memcpy(FProducedFormat.SubFormat, FStoredFormat.data() + 24, 16);
    FProducedFormat.Format.wBitsPerSample = static_cast<std::uint16_t>(container);
    FLength = FInfo.dwLength;
    return {};
}

std::string TKRWaveFileSource::TakeDecoded(const WaveFormatFields& f)
{
    const WaveFormatEx& h = f.head;
    acm::CodecChoice codec;
    const bool decoder = f.codingTag == kWaveFormatIeeeFloat || acm::CodecForTag(f.codingTag, codec);
    if (!decoder) {
        const std::string coding = WaveCodingName(f);
        const bool noSubFormat = h.wFormatTag == kWaveFormatExtensible && f.codingTag == 0 && f.extraSize < 22;
        return noSubFormat ? coding : "no decoder for " + coding;
    }
    if (f.codingTag == kWaveFormatImaAdpcm && !ImaCodeWidthKnown(h.wBitsPerSample))
        return WaveCodingName(f) + " with " + std::to_string(h.wBitsPerSample) +
               "-bit codes; its decoder takes codes of 2 to 5 bits";
    const auto target = acm::MakeFormat(kWaveFormatPcm, h.nSamplesPerSec, h.nChannels, 16);
    if (target.empty() || acm::AcmStream::Open(FStoredFormat.data(), FStoredFormat.size(), target.data(), target.size(),
                                               FAcmStream) != acm::kOk)
        return WaveCodingName(f) + " in a layout its decoder cannot take";
    WaveFormatEx produced;
    std::memcpy(&produced, target.data(), sizeof produced);
    // The speakers an extensible format names stay with its decoded channels.
    const bool extensible = h.wFormatTag == kWaveFormatExtensible;
    FProducedFormat = Extensible(produced, 16, extensible ? f.channelMask : ChannelMask(h.nChannels));
    // Float decodes frame for frame; block codecs give a fixed count per block.
    FFramesPerBlock = static_cast<int>(FramesPerBlock(f));
    // The bytes after the last whole stored sample (a partial last block).
    std::int32_t tail = 0;
    FAudioStream->Read(static_cast<std::int32_t>(FInfo.dwStart + FInfo.dwLength), 1, nullptr, 0, &tail, nullptr);
    tail = std::max(tail, 0);
    if (FFramesPerBlock > 0) {
        FLength = static_cast<std::int64_t>(FInfo.dwLength) * FFramesPerBlock +
                  FramesInPartialBlock(f, static_cast<std::size_t>(tail));
        return {};
    }
    const std::uint64_t sampleBytes = std::max<std::uint32_t>(FInfo.dwSampleSize, 1);
    // Stored samples of a block's size at most (a wave file's are its blocks).
    if (codec.packing == acm::Packing::Parsed && FInfo.dwSampleSize != 0 && FInfo.dwSampleSize <= acm::kMaxMpegGranule)
        return TakeMpegFrames(f, std::uint64_t{FInfo.dwLength} * sampleBytes + static_cast<std::uint64_t>(tail));
    // Without fixed blocks the length follows from the stream's duration,
    // counting a last partial block (MPEG frames need not fill the declared
    // blocks); the end of the data ends playing when this is long.
    const std::uint64_t storedBytes =
        FInfo.dwSampleSize != 0 ? std::uint64_t{FInfo.dwLength} * sampleBytes + static_cast<std::uint64_t>(tail)
                                : FInfo.dwLength;
    FLength = SaturatedQuotient(static_cast<unsigned __int128>(h.nSamplesPerSec) * storedBytes * FInfo.dwScale,
                                static_cast<unsigned __int128>(FInfo.dwRate) * sampleBytes);
    return {};
}

std::string TKRWaveFileSource::TakeMpegFrames(const WaveFormatFields& f, std::uint64_t AStoredBytes)
{
    // The frames are counted in the stored bytes, read a run of whole stored
    // samples at a time.
    const std::uint32_t sampleBytes = FInfo.dwSampleSize;
    const acm::StreamBytesReader read = [&](std::uint64_t at, std::uint8_t* into, std::size_t n) -> std::int64_t {
        const auto first = static_cast<std::int32_t>(FInfo.dwStart + at / sampleBytes);
        std::int32_t bytes = 0, samples = 0;
        if (FAudioStream->Read(first, static_cast<std::int32_t>(n / sampleBytes), into, static_cast<std::int32_t>(n),
                               &bytes, &samples) != avi::kOk)
            return -1;
        // The bytes of a last partial sample come from a read of it alone.
        std::int32_t tailBytes = 0;
        if (static_cast<std::size_t>(bytes) < n &&
            FAudioStream->Read(first + samples, 1, into + bytes, static_cast<std::int32_t>(n) - bytes, &tailBytes,
                               nullptr) != avi::kOk)
            return -1;
        return bytes + tailBytes;
    };
    const acm::MpegFrameCount frames = acm::CountMpegFrames(read, AStoredBytes, sampleBytes);
    if (frames.frames == 0) return "none of its data decodes as " + WaveCodingName(f);
    FLength = static_cast<std::int64_t>(frames.samples);
    FFirstFrameSample = static_cast<std::int64_t>(frames.firstFrame / sampleBytes);
    FFirstFrameSkip = static_cast<std::size_t>(frames.firstFrame % sampleBytes);
    // A stream whose format states no byte rate (a variable rate) is placed
    // by the rate of its frames.
    if (f.head.nAvgBytesPerSec == 0) {
        const auto rate = static_cast<unsigned __int128>(AStoredBytes) * f.head.nSamplesPerSec * FInfo.dwScale /
                          (static_cast<unsigned __int128>(frames.samples) * sampleBytes);
        FInfo.dwRate = static_cast<std::uint32_t>(
            std::clamp<unsigned __int128>(rate, 1, std::numeric_limits<std::uint32_t>::max()));
    }
    return {};
}

void TKRWaveFileSource::Close()
{
    FAcmStream.reset();
    FAudioStream = nullptr;
    FTextStream = nullptr;
    FAVIFile = nullptr;
    FStoredFormat.clear();
    FProducedFormat = {};
    FInfo = {};
    FLength = 0;
    FAudioStart = 0;
    FFramesPerBlock = 0;
    FFirstFrameSample = 0;
    FFirstFrameSkip = 0;
    FStoredBytes = 1;
    FUncompressed.clear();
    FExtractPosition = 0;
    FAhead = {};
    FAheadFrames = 0;
}

int TKRWaveFileSource::FrameDelay(int ABufferSize) const
{
    if (!IsOpen() || ABufferSize <= 0) return 0;
    if (Decoding())
        return static_cast<int>(
            std::lround(999.0 / (static_cast<double>(FProducedFormat.Format.nSamplesPerSec) / ABufferSize)));
    const std::int64_t num = static_cast<std::int64_t>(FInfo.dwScale) * ABufferSize * 1000;
    return static_cast<int>((num + FInfo.dwRate / 2) / FInfo.dwRate);
}

void TKRWaveFileSource::ResetPosition(std::int64_t ASample)
{
    ASample = std::max<std::int64_t>(ASample, 0);
    FUncompressed.clear();
    FExtractPosition = 0;
    FSkipFrames = 0;
    FSkipBytes = 0;
    FFlushed = false;
    FFirstBuffer = true;
    std::int64_t block = ASample;
    if (Decoding()) {
        if (FFramesPerBlock > 0) {
            block = ASample / FFramesPerBlock;
            FSkipFrames = ASample % FFramesPerBlock;
        } else {
            // Without fixed blocks the position is found through the byte rate.
            block = SaturatedQuotient(
                static_cast<unsigned __int128>(ASample) * FInfo.dwRate,
                static_cast<unsigned __int128>(std::max<std::uint32_t>(FProducedFormat.Format.nSamplesPerSec, 1)) *
                    FInfo.dwScale);
            // Decoding starts at the first frame: bytes before it that no tag
            // announces (damage, stray bytes) could mislead the decoder.
            const std::int64_t firstFrame = FInfo.dwStart + FFirstFrameSample;
            if ((FFirstFrameSample > 0 || FFirstFrameSkip > 0) && block <= firstFrame) {
                block = firstFrame;
                FSkipBytes = FFirstFrameSkip;
            }
        }
    }
    FReadPosition = static_cast<std::int32_t>(std::min<std::int64_t>(block, std::numeric_limits<std::int32_t>::max()));
}

int TKRWaveFileSource::TakeDecodedFrames(std::uint8_t* ABuffer, int ACount)
{
    const std::size_t block = FProducedFormat.Format.nBlockAlign;
    const std::size_t frames = std::min<std::size_t>(ACount, (FUncompressed.size() - FExtractPosition) / block);
    if (frames > 0) std::memcpy(ABuffer, FUncompressed.data() + FExtractPosition, frames * block);
    FExtractPosition += frames * block;
    if (FExtractPosition == FUncompressed.size()) {
        FUncompressed.clear();
        FExtractPosition = 0;
    }
    return static_cast<int>(frames);
}

// Reads stored blocks for about AFrames frames and decodes them; 1 when it
// went on, 0 at the end of the stream, -1 when reading failed.
int TKRWaveFileSource::DecodeMore(int AFrames)
{
    if (FFlushed) return 0;
    // Enough stored samples for about AFrames frames, within the read limit.
    const double framesPerStored =
        FFramesPerBlock > 0 ? FFramesPerBlock
                            : static_cast<double>(FProducedFormat.Format.nSamplesPerSec) * FInfo.dwScale / FInfo.dwRate;
    const double need = std::ceil(AFrames / std::max(framesPerStored, 1e-3));
    const std::size_t blocks = static_cast<std::size_t>(
        std::clamp(need, 1.0, static_cast<double>(std::max<std::size_t>(1, kMaxCompressedRead / FStoredBytes))));
    // Stored samples differ in size in some files: the service says how many
    // bytes these take (at the end, the bytes of a last partial block).
    std::int32_t bytes = 0, samples = 0;
    if (FAudioStream->Read(FReadPosition, static_cast<std::int32_t>(blocks), nullptr, 0, &bytes, &samples) != avi::kOk)
        return -1;
    // Within the read limit, unless one sample alone is larger: a buffer
    // takes as many whole samples as it holds.
    if (static_cast<std::size_t>(bytes) > kMaxCompressedRead) {
        std::int32_t one = 0;
        if (FAudioStream->Read(FReadPosition, 1, nullptr, 0, &one, nullptr) != avi::kOk) return -1;
        bytes = std::max(static_cast<std::int32_t>(kMaxCompressedRead), one);
    }
    FCompressed.resize(static_cast<std::size_t>(std::max(bytes, 1)));
    if (FAudioStream->Read(FReadPosition, static_cast<std::int32_t>(blocks), FCompressed.data(),
                           static_cast<std::int32_t>(FCompressed.size()), &bytes, &samples) != avi::kOk)
        return -1;
    FReadPosition += samples;

    unsigned flags = acm::kConvertBlockAlign;
    if (FFirstBuffer) flags |= acm::kConvertStart;
    FFirstBuffer = false;
    if (samples == 0) {
        // What the decoder still holds (an MPEG frame, a resampler's delay).
        flags |= acm::kConvertEnd;
        FFlushed = true;
    }
    if (FExtractPosition > 0) {
        FUncompressed.erase(FUncompressed.begin(),
                            FUncompressed.begin() + static_cast<std::ptrdiff_t>(FExtractPosition));
        FExtractPosition = 0;
    }
    const std::size_t before = FUncompressed.size();
    acm::StreamHeader header;
    const std::size_t beforeFrame = std::min<std::size_t>(FSkipBytes, static_cast<std::size_t>(bytes));
    FSkipBytes = 0;
    header.source = FCompressed.data() + beforeFrame;
    header.sourceLength = static_cast<std::uint32_t>(static_cast<std::size_t>(bytes) - beforeFrame);
    for (;;) {
        std::uint32_t room = 0;
        if (FAcmStream->Size(header.sourceLength, room, acm::kSizeSource) != acm::kOk) break;
        room = std::clamp<std::uint32_t>(room, FProducedFormat.Format.nBlockAlign, kMaxDecodeRoom);
        const std::size_t at = FUncompressed.size();
        FUncompressed.resize(at + room);
        header.destination = FUncompressed.data() + at;
        header.destinationLength = room;
        const bool converted = FAcmStream->Convert(header, flags) == acm::kOk;
        FUncompressed.resize(at + header.destinationLengthUsed);
        // Output that did not fit comes with further calls without source.
        if (!converted || header.destinationLengthUsed == 0) break;
        header.source = nullptr;
        header.sourceLength = 0;
        flags = acm::kConvertBlockAlign;
    }
    const std::size_t block = FProducedFormat.Format.nBlockAlign;
    const std::size_t skip = std::min<std::size_t>(FSkipFrames, (FUncompressed.size() - before) / block);
    if (skip > 0) {
        FUncompressed.erase(FUncompressed.begin() + static_cast<std::ptrdiff_t>(before),
                            FUncompressed.begin() + static_cast<std::ptrdiff_t>(before + skip * block));
        FSkipFrames -= static_cast<std::int64_t>(skip);
    }
    return samples == 0 && FUncompressed.size() == before ? 0 : 1;
}

int TKRWaveFileSource::ReadDirect(std::uint8_t* ABuffer, int ACount)
{
    const std::size_t block = FProducedFormat.Format.nBlockAlign;
    const auto aheadFrames = static_cast<std::int32_t>(std::max<std::size_t>(1, kReadAheadBytes / block));
    int got = 0;
    while (got < ACount) {
        if (FReadPosition < FAheadStart || FReadPosition >= FAheadStart + FAheadFrames) {
            FAheadFrames = 0;
            if (ACount - got >= aheadFrames) break;
            FAhead.resize(static_cast<std::size_t>(aheadFrames) * block);
            std::int32_t bytes = 0, samples = 0;
            if (FAudioStream->Read(FReadPosition, aheadFrames, FAhead.data(), static_cast<std::int32_t>(FAhead.size()),
                                   &bytes, &samples) != avi::kOk)
                break;
            if (samples == 0) return got;
            FAheadStart = FReadPosition;
            FAheadFrames = samples;
        }
        const int n = std::min(ACount - got, FAheadStart + FAheadFrames - FReadPosition);
        std::memcpy(ABuffer + static_cast<std::size_t>(got) * block,
                    FAhead.data() + static_cast<std::size_t>(FReadPosition - FAheadStart) * block,
                    static_cast<std::size_t>(n) * block);
        FReadPosition += n;
        got += n;
    }
    if (got == ACount) return got;
    // A request as large as the read-ahead, or a read-ahead that failed: the
    // rest is read as asked, and fails on its own.
    std::int32_t bytes = 0, samples = 0;
    const auto room = static_cast<std::int32_t>(
        std::min<std::int64_t>(static_cast<std::int64_t>(ACount - got) * static_cast<std::int64_t>(block),
                               std::numeric_limits<std::int32_t>::max()));
    if (FAudioStream->Read(FReadPosition, ACount - got, ABuffer + static_cast<std::size_t>(got) * block, room, &bytes,
                           &samples) != avi::kOk)
        return got > 0 ? got : -1;
    FReadPosition += samples;
    return got + samples;
}

int TKRWaveFileSource::ReadData(void* ABuffer, std::size_t ARoom, int ACount)
{
    const int block = FProducedFormat.Format.nBlockAlign;
    if (!IsOpen() || block == 0) return 0;
    ACount = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(std::max(ACount, 0)), ARoom / block));
    if (ACount == 0) return 0;
    auto* out = static_cast<std::uint8_t*>(ABuffer);
    if (!Decoding()) return ReadDirect(out, ACount);
    int got = TakeDecodedFrames(out, ACount);
    while (got < ACount) {
        const int more = DecodeMore(ACount - got);
        // Frames already handed out are kept; a failure alone reads nothing.
        if (more < 0) return got > 0 ? got : -1;
        if (more == 0) break;
        got += TakeDecodedFrames(out + static_cast<std::size_t>(got) * block, ACount - got);
    }
    return got;
}
