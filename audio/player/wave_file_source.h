#pragma once
// The file side of the wave-file player: opens the first audio stream of a
// wave or AVI file through the wave-file service, decides whether its samples
// go out as they are (integer PCM, plain or extensible) or are decoded to
// 16-bit PCM through the codec service (every other format it has a converter
// for), and reads frames of the produced format from a play position.
//
// Opening refuses what would make the player misbehave rather than fail: a
// compressed format without a decoder, an extensible format that is short or
// whose sub-format is neither integer PCM nor float, and rates, channel counts
// or block sizes no clock or buffer can work with.
//
// Used under the player's lock; one thread at a time.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/acm/acm_stream.h"
#include "platform/avifile/avi_file.h"
#include "platform/base/wave_format.h"
#include "platform/files/open_failure.h"

class TKRWaveFileSource {
public:
    enum class TOpenStatus { Opened, FileError, StreamError };
    struct TOpenResult {
        TOpenStatus Status = TOpenStatus::Opened;
        std::uint32_t Code = 0; // the service's code, printed in the messages
        // Why the file itself could not be opened or read, when that is the failure.
        platform::files::TOpenFailure Failure = platform::files::TOpenFailure::None;
        // Why a stream that opened cannot be played, in words ("24 valid bits
        // in 16-bit slots"); empty when there is nothing more to say.
        std::string Reason = {};
    };

    // Limits past which a format is absurd for playing.
    static constexpr std::uint32_t kMaxRate = 1000000;
    static constexpr std::uint16_t kMaxChannels = 64;
    // The last position a stream has (its positions are 32-bit).
    static constexpr std::int64_t kLastPosition = 0x7FFFFFFF;

    TKRWaveFileSource() = default;
    TKRWaveFileSource(const TKRWaveFileSource&) = delete;
    TKRWaveFileSource& operator=(const TKRWaveFileSource&) = delete;

    TOpenResult Open(const std::string& AFileName);
    // The player's message for a failed open: "Can't open file : %s ." or
    // "Can't open stream : %s ." with the file name, followed by the reason
    // when the file itself could not be opened or read ("(no such file)",
    // "(not a wave file)", "(the same file as Output.wav)") or its samples
    // cannot be carried ("(24 valid bits in 16-bit slots)"); empty when it
    // opened.
    static std::string OpenErrorText(const TOpenResult& AResult, const std::string& AFileName);
    void Close();
    bool IsOpen() const { return static_cast<bool>(FAudioStream); }

    // The 40-byte extensible format of the frames ReadData gives.
    const platform::WaveFormatExtensibleRecord& ProducedFormat() const { return FProducedFormat; }
    bool Decoding() const { return static_cast<bool>(FAcmStream); }
    // Frames in the file, in the produced format, and the position of the
    // first (the stream's start); positions run from it to it + Length() - 1.
    std::int64_t Length() const { return FLength; }
    std::int64_t AudioStart() const { return FAudioStart; }
    // Milliseconds per buffer of ABufferSize frames, as the player announces it.
    int FrameDelay(int ABufferSize) const;
    // The stored format bytes and the stream information as read.
    const std::vector<std::uint8_t>& StoredFormat() const { return FStoredFormat; }
    const platform::avifile::StreamInfo& StreamInfo() const { return FInfo; }
    // The audio stream, and the caption stream when the file has one (nil otherwise).
    const platform::Ref<platform::avifile::AviStream>& AudioStream() const { return FAudioStream; }
    const platform::Ref<platform::avifile::AviStream>& TextStream() const { return FTextStream; }

    // The next ReadData starts at this produced frame. A decoded stream starts
    // again at the stored block that holds the frame, with a fresh decoder, and
    // drops the frames before it in that block.
    void ResetPosition(std::int64_t ASample);

    // Reads up to ACount frames of the produced format into ABuffer, which
    // holds ARoom bytes: never more frames than fit there, whatever the file
    // says. Every read of samples goes through here. 0 at the end (or without
    // room for a frame), -1 on a read failure.
    int ReadData(void* ABuffer, std::size_t ARoom, int ACount);

private:
    TOpenResult OpenStream(const std::string& AFileName);
    // Integer PCM used as it is; the reason in words when it cannot be.
    std::string TakeDirect(const platform::WaveFormatFields& AFields);
    // Decoded through the codec service; the reason in words when it cannot be.
    std::string TakeDecoded(const platform::WaveFormatFields& AFields);
    // MPEG audio stored as bytes: the length in its frames, counted, and for a
    // variable rate the stream's rate from them; the reason in words when it
    // holds no frame.
    std::string TakeMpegFrames(const platform::WaveFormatFields& AFields, std::uint64_t AStoredBytes);
    // The produced frame the stream starts at, its stored samples decoded or
    // not (AFramesPerBlock 0: their frames follow from the stream's rate).
    std::int64_t StartFrame(const platform::WaveFormatFields& AFields, bool ADecoded,
                            std::int64_t AFramesPerBlock) const;
    static TOpenResult StartPastTheLastPosition();
    // Whether the stream's first data gives decoded frames; the position is
    // at the start again after.
    bool DecodesFromTheStart();
    int DecodeMore(int AFrames);
    int TakeDecodedFrames(std::uint8_t* ABuffer, int ACount);
    // Frames of a file used as it is, from the read-ahead (refilled from the
    // play position when it does not hold them); -1 on a read failure.
    int ReadDirect(std::uint8_t* ABuffer, int ACount);

    // One file read per buffer costs more than the copy out of a larger run
    // read ahead of the play position.
    static constexpr std::size_t kReadAheadBytes = 64 * 1024;
    // Stored bytes an open decodes at most to see that the data decodes (from
    // the first frame of MPEG audio stored as bytes), in steps of about so
    // many frames.
    static constexpr std::size_t kDecodeCheckBytes = 1 << 20;
    static constexpr int kDecodeCheckFrames = 4096;

    platform::Ref<platform::avifile::AviFile> FAVIFile;
    platform::Ref<platform::avifile::AviStream> FAudioStream;
    platform::Ref<platform::avifile::AviStream> FTextStream;
    platform::avifile::StreamInfo FInfo{};
    std::vector<std::uint8_t> FStoredFormat;
    platform::WaveFormatExtensibleRecord FProducedFormat{};
    std::unique_ptr<platform::acm::AcmStream> FAcmStream;
    std::int64_t FLength = 0;
    std::int64_t FAudioStart = 0;
    int FFramesPerBlock = 0; // decoded frames per stored block, 0 when not fixed
    // Where the first MPEG frame starts, which decoding starts at: the stored
    // sample from the stream's start, and the bytes before it in that sample.
    std::int64_t FFirstFrameSample = 0;
    std::size_t FFirstFrameSkip = 0;
    std::size_t FStoredBytes = 1;            // bytes of a stored sample (about, when they vary)
    std::int32_t FReadPosition = 0;          // next stored block
    bool FFirstBuffer = true;                // the next conversion starts a stream
    bool FFlushed = false;                   // the end of the stream was converted
    std::int64_t FSkipFrames = 0;            // decoded frames to drop after a reset
    std::size_t FSkipBytes = 0;              // stored bytes before the first MPEG frame in the next read
    std::vector<std::uint8_t> FCompressed;   // stored blocks read for decoding
    std::vector<std::uint8_t> FUncompressed; // decoded frames not handed out yet
    std::size_t FExtractPosition = 0;        // bytes of FUncompressed handed out
    std::vector<std::uint8_t> FAhead;        // stored frames read ahead (not decoding)
    std::int32_t FAheadStart = 0;            // the stored sample FAhead begins at
    std::int32_t FAheadFrames = 0;           // frames FAhead holds
};
