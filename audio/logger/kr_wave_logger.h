#pragma once
// TKRWaveLogger: records the incoming audio stream into a wave file through
// the wave-file service. It creates, appends to or overwrites the file, sets
// the stream format (the 18-byte record for formats it can describe, else the
// 40-byte extensible one), writes each buffer as whole frames at the write
// position and reports progress to the main thread through its own hidden
// window, one message per written buffer.
//
// A failed write or format set ends the log and is reported, never passed
// over. Appending to, or overwriting inside, a file whose audio is in another
// format is refused: its samples would be read as this stream's. Replacing an
// existing file removes a symbolic link itself, never what it points to; any
// other file is emptied in place once it is locked, so a file another process
// is writing, a read-only file and a folder are refused and kept as they are.
// The file reads as a whole wave file while it grows (the wave-file service
// keeps its header current), so a run that ends without closing it leaves
// the frames written up to then.
//
// With compression enabled, the first candidate format the codec service can
// produce from the stream is logged instead; the last partial block is
// written when the log closes.
//
// Uncompressed buffers that follow each other in the file are gathered and
// written in runs of up to kStageBytes: one file write per buffer costs more
// than the samples' equalisation. Positions, lengths and progress count every
// buffer as written at once; the run reaches the file when it is full, when a
// write goes elsewhere, and when the log closes, so the file is complete
// whenever the log is. A failure of a gathered write is reported like any
// other write failure, at the buffer or the close that wrote the run, and
// once: the log ends there, and the file keeps every whole frame of the run
// that still fitted, with sizes in its header that match.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "audio/logger/kr_acm_compressor.h"
#include "audio/logger/kr_common_logger.h"
#include "audio/logger/kr_compression.h"
#include "data/common/hidden_form.h"
#include "data/common/nz_filter_types.h"
#include "platform/avifile/avi_file.h"
#include "platform/classes/typinfo.h"

enum class TKRLoggerFileMode : std::uint8_t { fmTruncate, fmAppend, fmOverride };
PLATFORM_ENUM(TKRLoggerFileMode, "fmTruncate", "fmAppend", "fmOverride")

using TKRLoggerProgressEvent = platform::TEvent<platform::TObject*, std::int64_t, std::int64_t>;

// WM_APP + 2.
inline constexpr std::uint32_t KR_LOGGER_PROGRESS_MESSAGE = 0x8002;

class TKRWaveLogger : public TKRCommonLogger {
    PLATFORM_CLASS(TKRWaveLogger, TKRCommonLogger)
public:
    explicit TKRWaveLogger(platform::TComponent* AOwner);
    ~TKRWaveLogger() override;
    // Marks the logger as being freed before the log closes, so that a
    // failure of the last gathered write is reported but not raised out of Free.
    void BeforeDestruction() override;

    TKRLoggerFileMode FileMode() const { return FFileMode; }
    void SetFileMode(TKRLoggerFileMode Value);
    const TNZErrorEvent& OnError() const { return FOnError; }
    void SetOnError(TNZErrorEvent Value);
    TKRLoggerProgressEvent OnProgress;
    TKRAudioCompression* Compression() const { return FAudioCompression; }
    void SetCompression(TKRAudioCompression* Value) { FAudioCompression->Assign(Value); }

    // Stream samples (frames of the logged format).
    std::int64_t WritePosition() const { return FLock->Getter(FCurrentAudioSample); }
    void SetWritePosition(std::int64_t Value) { FLock->Setter(FCurrentAudioSample, Value); }
    // 100 ns units.
    std::int64_t WritePositionTime();
    void SetWritePositionTime(std::int64_t Value);
    std::int64_t LoggedSampleCount() const { return FLock->Getter(FLoggedSamples); }
    std::int64_t LoggedTime();

    // The hidden window that answers the progress message (0 while designing).
    std::uintptr_t ProgressWindow() const { return FForm ? FForm->Handle() : 0; }

protected:
    void OpenStream(const TKRWaveFormatExtensible& AFormat) override;
    void CloseStream() override;
    bool WriteBuffer(const IKRAudioBuffer::Ptr& ABuffer) override;

    bool OpenFile();
    void SetPositions();
    // Writes the gathered run; false (the log ended and the failure reported)
    // when the write failed. ARaise False: reported to OnError only.
    bool FlushStage(bool ARaise = true);
    void ReportProgress();
    bool ProgressMessage(platform::TMessage& Message);
    void ReportError(const std::string& AText, std::uint32_t ACode, bool ARaise = true);

private:
    static constexpr std::size_t kStageBytes = 256 * 1024;

    // Whether the existing stream's samples may be continued or overwritten
    // in the format about to be set.
    bool StreamFormatFits(const std::vector<std::uint8_t>& AFormat);
    // The format of the first usable compression candidate, with its
    // compressor open; empty when the log is uncompressed.
    std::vector<std::uint8_t> ChooseCompression(const TKRWaveFormatExtensible& AFormat);
    // Writes whole frames at a stream sample; false (the log ended and the
    // failure reported) when the write failed, after the frames that fit
    // were written.
    bool WriteRun(std::int64_t AStart, const std::uint8_t* AData, std::uint32_t ABytes, bool ARaise);
    // Writes compressed bytes at the write position; false after a failure.
    bool WriteCompressed(const std::uint8_t* ABytes, std::uint32_t ACount);
    // "Can't write to file" for a failed write of ABytes at stream sample
    // AStart, with the reason when it is the wave format's size limit.
    std::string WriteFailureText(std::int64_t AStart, std::uint64_t ABytes) const;
    // Releases stream and file after a failure, so nothing more is written.
    void AbandonFile(const std::string& AText, std::uint32_t ACode, bool ARaise = true);

    platform::Ref<platform::avifile::AviFile> FFile;
    platform::Ref<platform::avifile::AviStream> FAudioStream;
    std::uint32_t FCompressedAudioSampleSize = 0;
    std::int64_t FIntSamplesCount = 0;
    std::uint32_t FAudioSampleSize = 0;
    TKRAcmCompressor FAcmCompressor;
    std::mutex FPositionLock;
    std::int64_t FCurrentAudioSample = 0;
    std::int64_t FLoggedSamples = 0;
    std::int64_t FLastSample = 0;
    std::int64_t FLastLength = 0;
    std::unique_ptr<TNZHiddenForm> FForm;
    TNZErrorEvent FOnError;
    TKRLoggerFileMode FFileMode = TKRLoggerFileMode::fmTruncate;
    TKRAudioCompression* FAudioCompression = nullptr; // owned
    std::string FOpenFileName;                        // for the writer's messages, read without the component lock
    // The gathered run (whole frames) and the stream sample it starts at;
    // under the output lock, like the writes.
    std::vector<std::uint8_t> FStage;
    std::int64_t FStageStart = 0;
    bool FFreeing = false;
};
