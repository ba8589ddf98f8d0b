#pragma once
// The wave-file service: opens a RIFF WAVE file and gives access to its one
// audio stream, for reading whole stream samples (blocks of the stored format)
// and for writing them. A stream keeps its file alive; the file writes its
// final sizes (and a "fact" chunk for formats other than PCM) when the last
// reference to it goes. A file being written reads as a whole wave file all
// along: its header is written as soon as its format is set, and brought up
// to the data written at least once a second of audio, so a process that ends
// without closing it (killed, or crashed) leaves every frame up to there.
//
// It also opens RIFF AVI files for reading, with every stream they declare:
// a stream's samples are either of a fixed size (its bytes run on across its
// data chunks) or one data chunk each (a sample size of 0). Positions count
// from the stream's start, as its header gives it.
//
// Both objects serialise their calls, so a stream may be read on one thread
// while another asks for its information.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/avifile/avi_scan.h"
#include "platform/avifile/avi_types.h"
#include "platform/avifile/byte_file.h"
#include "platform/base/ref.h"

namespace platform::avifile {

class AviStream;

class AviFile : public virtual RefCounted {
public:
    // mode: kOpenRead, or kOpenWrite (an existing wave file, whose audio stream
    // is kept and can be written into), or kOpenCreate | kOpenWrite (a new empty
    // file, replacing any old one). kOpenShareExclusive is implied for writing.
    // When the file itself cannot be opened (kErrFileOpen), failure says why;
    // when it opened but cannot be read (kErrBadFormat, kErrFileRead), failure
    // says whether it is no wave or AVI file at all or one with a damaged header.
    // An open that runs out of memory is kErrMemory (failure OutOfMemory), and
    // leaves nothing open.
    static Result Open(const std::string& path, unsigned mode, Ref<AviFile>& file,
                       files::TOpenFailure* failure = nullptr);
    // A read-only file over bytes in memory.
    static Result OpenMemory(std::vector<std::uint8_t> bytes, Ref<AviFile>& file);

    // The index-th stream of the type (0: of any type); a wave file has only
    // index 0 of the audio stream. kErrNoData when there is no such stream.
    Result GetStream(std::uint32_t streamType, int index, Ref<AviStream>& stream);
    // The audio stream of a file opened for writing that has none yet.
    Result CreateStream(const StreamInfo& info, Ref<AviStream>& stream);

    ~AviFile() override;

private:
    friend class AviStream;
    AviFile(std::unique_ptr<ByteFile> file, bool writable);
    static Result OpenExisting(std::unique_ptr<ByteFile> bytes, bool writable, Ref<AviFile>& file,
                               files::TOpenFailure* failure);

    std::uint32_t BlockAlign() const;
    std::uint32_t BytesPerSecond() const;
    std::int32_t LengthLocked() const;
    Result FillZeros(std::uint64_t from, std::uint64_t to);
    Result ReadAvi(const AviStreamLayout& s, std::int32_t start, std::int32_t samples, void* buffer,
                   std::int32_t bufferBytes, std::int32_t* bytesRead, std::int32_t* samplesRead) const;
    // The bytes copied (fewer where the file now ends), or -1 for a failed read.
    std::int64_t CopyStreamBytes(const AviStreamLayout& s, std::uint64_t from, std::uint64_t size, void* buffer) const;
    Result ReadTail(void* buffer, std::int32_t bufferBytes, std::int32_t* bytesRead) const;
    Result PlaceData();
    bool PassesSizeLimit(std::uint64_t dataEnd) const;
    std::vector<std::uint8_t> HeaderPrefix() const;
    // Writes the header for the data written so far.
    Result Finish();
    // When a second of audio or more was written since the header last was:
    // its sizes brought up to the data, in the header Finish last wrote
    // (nothing is allocated while the file grows), or Finish.
    void KeepHeaderCurrent();

    mutable std::mutex mutex_;
    std::unique_ptr<ByteFile> file_;
    bool writable_;
    bool hasStream_ = false;
    bool dirty_ = false;
    bool dataPlaced_ = false;
    std::vector<std::uint8_t> format_;
    std::uint64_t dataOffset_ = 0;
    std::uint64_t dataSize_ = 0;
    std::uint64_t headerDataSize_ = 0;        // the data size the header on disk gives
    std::vector<std::uint8_t> header_;        // everything before the data as last written, when in one piece
    StreamInfo created_{};                    // the header given to CreateStream, used until a format is set
    std::vector<AviStreamLayout> aviStreams_; // the streams of an AVI file (empty for a wave file)
};

class AviStream : public virtual RefCounted {
public:
    Result Info(StreamInfo& info) const;
    std::int32_t Start() const;
    std::int32_t Length() const;

    // With format null, *size receives the format's size; otherwise up to *size
    // bytes are copied and *size receives the count copied.
    Result ReadFormat(std::int32_t position, void* format, std::int32_t* size) const;
    // Reads up to samples whole stream samples from start (fewer at the end, and
    // no more than bufferBytes hold). With buffer null, only reports the sizes
    // that a read would give. A read at the end gives the bytes of a last
    // partial sample, when there are any, with no sample counted.
    Result Read(std::int32_t start, std::int32_t samples, void* buffer, std::int32_t bufferBytes,
                std::int32_t* bytesRead, std::int32_t* samplesRead) const;

    // Sets the stored format to exactly these bytes.
    Result SetFormat(std::int32_t position, const void* format, std::int32_t size);
    // Writes bytes at stream sample start: past the end it appends (a gap is
    // filled with zero bytes), inside it overwrites.
    Result Write(std::int32_t start, std::int32_t samples, const void* buffer, std::int32_t bytes, std::uint32_t flags,
                 std::int32_t* samplesWritten, std::int32_t* bytesWritten);
    // Whether bytes written at stream sample start would take the file past
    // the wave format's size limit (its sizes are 32-bit: below 4 GiB), which
    // Write refuses.
    bool PassesSizeLimit(std::int32_t start, std::uint64_t bytes) const;
    // The system's error number of the last write into the file that failed
    // (0 when none failed or the failure had none): why Write refused.
    int WriteError() const;

    // Milliseconds at a stream sample and back; -1 without a rate.
    std::int32_t SampleToTime(std::int32_t sample) const;
    std::int32_t TimeToSample(std::int32_t milliseconds) const;

private:
    friend class AviFile;
    AviStream(Ref<AviFile> file, int layout) : file_(std::move(file)), layout_(layout) {}
    // The stream of an AVI file, null for the stream of a wave file.
    const AviStreamLayout* Layout() const { return layout_ < 0 ? nullptr : &file_->aviStreams_[layout_]; }
    // Stream time units: dwScale / dwRate seconds per sample.
    void TimeBase(std::uint64_t& scale, std::uint64_t& rate) const;
    Ref<AviFile> file_;
    int layout_;
};

} // namespace platform::avifile
