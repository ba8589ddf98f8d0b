#include "audio/logger/kr_wave_logger.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "data/common/nz_exception.h"
#include "framework/locks/lock_hold.h"
#include "platform/files/file_system.h"
#include "platform/files/open_files.h"
#include "platform/files/open_failure.h"
#include "platform/files/write_failure.h"
#include "platform/base/reason_text.h"

using platform::Ref;
using platform::TClassBuilder;
using platform::TClassInfo;
namespace avi = platform::avifile;

namespace {

std::string WithFileName(const char* AFormat, const std::string& AFileName)
{
    const int n = std::snprintf(nullptr, 0, AFormat, AFileName.c_str());
    std::string text(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    std::snprintf(text.data(), text.size() + 1, AFormat, AFileName.c_str());
    return text;
}

// The 18-byte record of a format the short form describes: the head of the
// extensible record with the PCM tag and no extra bytes.
std::vector<std::uint8_t> ShortFormat(const TKRWaveFormatExtensible& AFormat)
{
    tWAVEFORMATEX head = AFormat.Format;
    head.wFormatTag = platform::kWaveFormatPcm;
    head.cbSize = 0;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&head);
    return {bytes, bytes + sizeof head};
}

// The extensible record states its containers' width as the valid bits: the
// samples written are whole values of their containers (the road's filters
// fill every bit of them), and common readers refuse a file whose valid bits
// leave the rest of each slot as padding.
std::vector<std::uint8_t> StoredFormat(const TKRWaveFormatExtensible& AFormat)
{
    if (IsStandardWaveFormat(&AFormat)) return ShortFormat(AFormat);
    TKRWaveFormatExtensible stored = AFormat;
    stored.Samples.wValidBitsPerSample = AFormat.Format.wBitsPerSample;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&stored);
    return {bytes, bytes + sizeof stored};
}

// What decides how stored bytes are read as samples.
bool SameSampleLayout(const platform::WaveFormatFields& A, const platform::WaveFormatFields& B)
{
    return A.codingTag == B.codingTag && A.head.nChannels == B.head.nChannels &&
           A.head.nSamplesPerSec == B.head.nSamplesPerSec && A.head.nBlockAlign == B.head.nBlockAlign &&
           A.head.wBitsPerSample == B.head.wBitsPerSample && A.validBits == B.validBits;
}

} // namespace

const TClassInfo& TKRWaveLogger::StaticClassInfo()
{
    static const TClassInfo& info =
        TClassBuilder<TKRWaveLogger>("TKRWaveLogger")
            .Property("Compression", &TKRWaveLogger::Compression, &TKRWaveLogger::SetCompression)
            .Property("FileMode", &TKRWaveLogger::FileMode, &TKRWaveLogger::SetFileMode)
            .Default(static_cast<int>(TKRLoggerFileMode::fmTruncate))
            .Build();
    return info;
}

TKRWaveLogger::TKRWaveLogger(platform::TComponent* AOwner) : TKRCommonLogger(AOwner)
{
    if (!ComponentState().Contains(platform::csDesigning))
        FForm =
            std::make_unique<TNZHiddenForm>([this](platform::TMessage& Message) { return ProgressMessage(Message); });
    FAudioCompression = new TKRAudioCompression(this, FLock);
}

TKRWaveLogger::~TKRWaveLogger()
{
    Close();
    platform::Free(FAudioCompression);
    FForm.reset();
}

void TKRWaveLogger::BeforeDestruction()
{
    FFreeing = true;
    inherited::BeforeDestruction();
}

void TKRWaveLogger::SetFileMode(TKRLoggerFileMode Value)
{
    auto section = FLock->WriteLock();
    if (!RQSectionHeld(section)) return;
    FFileMode = Value;
}

void TKRWaveLogger::SetOnError(TNZErrorEvent Value)
{
    auto section = FLock->WriteLock();
    if (!RQSectionHeld(section)) return;
    FOnError = std::move(Value);
}

std::int64_t TKRWaveLogger::WritePositionTime()
{
    const TKRWaveFormatExtensible* format = WaveFormat();
    if (!format || format->Format.nSamplesPerSec == 0) return 0;
    return WritePosition() * 10000000 / format->Format.nSamplesPerSec;
}

void TKRWaveLogger::SetWritePositionTime(std::int64_t Value)
{
    auto section = FLock->WriteLock();
    if (!RQSectionHeld(section)) return;
    const TKRWaveFormatExtensible* format = WaveFormat();
    if (!format || format->Format.nSamplesPerSec == 0) return;
    FCurrentAudioSample = Value * format->Format.nSamplesPerSec / 10000000;
}

std::int64_t TKRWaveLogger::LoggedTime()
{
    const TKRWaveFormatExtensible* format = WaveFormat();
    if (!format || format->Format.nSamplesPerSec == 0) return 0;
    return LoggedSampleCount() * 10000000 / format->Format.nSamplesPerSec;
}

bool TKRWaveLogger::OpenFile()
{
    if (FFile) return true;
    const std::string name = FileName();
    if (name.empty()) return false;
    namespace files = platform::files;
    files::TOpenFailure failure = files::TOpenFailure::None;
    bool refused = false;
    if (files::NameOpenAs(name, files::TFileUse::Reading)) {
        // The file being played under another name (or through a link of
        // this one): nothing of it may change, not even a link in its place.
        failure = files::TOpenFailure::BeingRead;
        refused = true;
    } else if (FFileMode == TKRLoggerFileMode::fmTruncate) {
        // A fresh log. A symbolic link of that name goes itself, never what
        // it points to. Anything else is emptied in place, and only once it
        // is locked: a file another process is writing is refused and left
        // whole, and so is a read-only file or a folder; a file with other
        // names is left to them and the name gets a file of its own.
        if (files::IsSymbolicLink(name)) {
            const files::TOpenFailure kept = files::RemoveUnlessDirectory(name);
            // A link whose folder may not be changed stays, and the create
            // would only meet it again.
            refused = kept == files::TOpenFailure::PermissionDenied || kept == files::TOpenFailure::ReadOnly;
            if (refused) failure = files::TOpenFailure::LinkInReadOnlyFolder;
        }
    } else {
        const avi::Result result =
            avi::AviFile::Open(name, avi::kOpenWrite | avi::kOpenShareExclusive, FFile, &failure);
        if (result == avi::kOk) return true;
    }
    // The create never goes through a link that appeared since.
    const avi::Result result =
        refused
            ? avi::kErrFileOpen
            : avi::AviFile::Open(name, avi::kOpenCreate | avi::kOpenShareExclusive | avi::kOpenWrite, FFile, &failure);
    if (result == avi::kOk) return true;
    FFile = nullptr;
    ReportError(WithFileName("Can't open file : %s .", name) + files::ReasonSuffix(failure, name), result);
    return false;
}

std::string TKRWaveLogger::WriteFailureText(std::int64_t AStart, std::uint64_t ABytes) const
{
    std::string text = WithFileName("Can't write to file : %s .", FOpenFileName);
    if (!FAudioStream) return text;
    if (FAudioStream->PassesSizeLimit(static_cast<std::int32_t>(AStart), ABytes))
        return text + " (the wave format's size limit of 4 GB was reached)";
    return text + platform::ReasonInParentheses(platform::files::WriteFailureReason(FAudioStream->WriteError()));
}

bool TKRWaveLogger::StreamFormatFits(const std::vector<std::uint8_t>& AFormat)
{
    if (FAudioStream->Length() <= 0) return true;
    std::int32_t size = 0;
    if (FAudioStream->ReadFormat(0, nullptr, &size) != avi::kOk || size <= 0) return true;
    std::vector<std::uint8_t> stored(static_cast<std::size_t>(size));
    if (FAudioStream->ReadFormat(0, stored.data(), &size) != avi::kOk) return false;
    platform::WaveFormatFields have, want;
    if (!platform::ReadWaveFormat(stored.data(), stored.size(), have)) return false;
    if (!platform::ReadWaveFormat(AFormat.data(), AFormat.size(), want)) return false;
    return SameSampleLayout(have, want);
}

void TKRWaveLogger::OpenStream(const TKRWaveFormatExtensible& AFormat)
{
    auto section = FLock->WriteLock();
    if (!RQSectionHeld(section)) return;
    // A run gathered in the previous format goes out before the format changes.
    FlushStage();
    FAudioSampleSize = AFormat.Format.nBlockAlign;
    FLoggedSamples = 0;
    FIntSamplesCount = 0;
    // The name tried is the current one whether it opens or not: a failure
    // is reported once, since the buffers of this stream then find their
    // file already tried; a new name (or a new start) tries again.
    const std::string name = FileName();
    SetCurrentFileName(name);
    if (!OpenFile()) return;
    StartProcessing();
    FOpenFileName = name;

    avi::StreamInfo info{};
    info.fccType = avi::kStreamTypeAudio;
    info.dwScale = AFormat.Format.nBlockAlign;
    info.dwRate = AFormat.Format.nAvgBytesPerSec;
    info.dwSampleSize = static_cast<std::uint32_t>(AFormat.Format.wBitsPerSample / 8) * AFormat.Format.nChannels;

    std::vector<std::uint8_t> format = ChooseCompression(AFormat);
    if (format.empty()) format = StoredFormat(AFormat);
    avi::Result result = avi::kErrNoData;
    bool reused = false;
    if (FFileMode != TKRLoggerFileMode::fmTruncate) {
        result = FFile->GetStream(avi::kStreamTypeAudio, 0, FAudioStream);
        reused = result == avi::kOk;
    }
    if (!reused) result = FFile->CreateStream(info, FAudioStream);
    if (result != avi::kOk) {
        FAudioStream = nullptr;
        FAcmCompressor.CloseCompressor();
        ReportError(WithFileName("Can't open stream : %s .", name), result);
        return;
    }
    if (reused && !StreamFormatFits(format)) {
        FAcmCompressor.CloseCompressor();
        AbandonFile(WithFileName("Can't append to a file of another format : %s .", name), avi::kErrBadFormat);
        return;
    }
    result = FAudioStream->SetFormat(0, format.data(), static_cast<std::int32_t>(format.size()));
    if (result != avi::kOk) {
        FAcmCompressor.CloseCompressor();
        AbandonFile(WithFileName("Can't set the format : %s .", name), result);
        return;
    }
    SetPositions();
}

std::vector<std::uint8_t> TKRWaveLogger::ChooseCompression(const TKRWaveFormatExtensible& AFormat)
{
    if (!FAudioCompression->Enabled()) return {};
    const std::vector<std::uint8_t> pcm = ShortFormat(AFormat);
    TKRAudioCompressionItems* items = FAudioCompression->Compressions();
    for (int i = 0; i < items->Count(); ++i) {
        const TKRCompressionFormat* candidate = items->Items(i)->Format();
        if (candidate->IsEmpty()) continue;
        const std::vector<std::uint8_t>& target = candidate->FormatData();
        platform::WaveFormatFields fields;
        if (!platform::ReadWaveFormat(target.data(), target.size(), fields)) continue;
        if (FAcmCompressor.OpenCompressor(pcm.data(), pcm.size(), target.data(), target.size())) {
            FCompressedAudioSampleSize = fields.head.nBlockAlign;
            return target;
        }
        FAcmCompressor.CloseCompressor();
    }
    return {};
}

void TKRWaveLogger::SetPositions()
{
    auto section = FLock->WriteLock();
    if (!RQSectionHeld(section)) return;
    const std::int32_t length = FAudioStream ? FAudioStream->Length() : 0;
    FLoggedSamples = length < 0 ? 0 : length;
    if (FFileMode == TKRLoggerFileMode::fmTruncate)
        FCurrentAudioSample = 0;
    else if (FFileMode == TKRLoggerFileMode::fmAppend)
        FCurrentAudioSample = FLoggedSamples;
}

bool TKRWaveLogger::WriteBuffer(const IKRAudioBuffer::Ptr& ABuffer)
{
    const TGKKeptWriteHold section(*FOutputLock);
    if (!section.Held() || !FAudioStream || FAudioSampleSize == 0) return true;
    if (FAcmCompressor.HasStreams()) {
        std::uint32_t produced = 0;
        const std::vector<std::uint8_t>& out =
            FAcmCompressor.CompressBuffer(ABuffer->Read(), ABuffer->GetByteSize(), produced);
        if (WriteCompressed(out.data(), produced)) ReportProgress();
        return true;
    }
    const std::uint32_t bytes = ABuffer->GetByteSize();
    const std::uint32_t samples = bytes / FAudioSampleSize;
    if (samples == 0) return true;
    // Only whole frames: the file's data must stay frame-aligned.
    const std::uint32_t whole = samples * FAudioSampleSize;
    const bool continues =
        FStageStart + static_cast<std::int64_t>(FStage.size() / FAudioSampleSize) == FCurrentAudioSample;
    if (!FStage.empty() && (!continues || FStage.size() + whole > kStageBytes) && !FlushStage()) return true;
    if (whole >= kStageBytes) {
        if (!WriteRun(FCurrentAudioSample, ABuffer->Read(), whole, true)) return true;
    } else {
        if (FStage.empty()) {
            FStage.reserve(kStageBytes);
            FStageStart = FCurrentAudioSample;
        }
        const std::uint8_t* data = ABuffer->Read();
        FStage.insert(FStage.end(), data, data + whole);
    }
    FCurrentAudioSample += samples;
    if (FCurrentAudioSample > FLoggedSamples) FLoggedSamples = FCurrentAudioSample;
    ReportProgress();
    return true;
}

bool TKRWaveLogger::WriteRun(std::int64_t AStart, const std::uint8_t* AData, std::uint32_t ABytes, bool ARaise)
{
    std::int32_t written = 0;
    std::int32_t writtenBytes = 0;
    const avi::Result result =
        FAudioStream->Write(static_cast<std::int32_t>(AStart), static_cast<std::int32_t>(ABytes / FAudioSampleSize),
                            AData, static_cast<std::int32_t>(ABytes), avi::kKeyFrame, &written, &writtenBytes);
    if (result == avi::kOk) return true;
    // A run the file had no room for whole (a full disk): the frames that
    // fit still go in, in pieces halved on each refusal down to one frame,
    // so the file ends with every whole frame there was room for.
    const std::uint32_t frame = FAudioSampleSize;
    std::uint32_t piece = std::max<std::uint32_t>(frame, std::min<std::uint32_t>(ABytes, 64 * 1024) / frame * frame);
    std::uint32_t done = 0;
    while (done < ABytes) {
        piece = std::min(piece, ABytes - done);
        if (FAudioStream->Write(
                static_cast<std::int32_t>(AStart + done / frame), static_cast<std::int32_t>(piece / frame),
                AData + done, static_cast<std::int32_t>(piece), avi::kKeyFrame, &written, &writtenBytes) == avi::kOk) {
            done += piece;
        } else if (piece > frame) {
            piece = std::max(frame, piece / 2 / frame * frame);
        } else {
            break;
        }
    }
    // The log ends at what the file holds; the header written when the file
    // is released gives those sizes.
    const std::int32_t length = FAudioStream->Length();
    FLoggedSamples = std::max<std::int32_t>(length, 0);
    FCurrentAudioSample = FLoggedSamples;
    AbandonFile(WriteFailureText(AStart, ABytes), result, ARaise);
    return false;
}

bool TKRWaveLogger::FlushStage(bool ARaise)
{
    if (FStage.empty() || !FAudioStream) {
        FStage.clear();
        return true;
    }
    const bool ok = WriteRun(FStageStart, FStage.data(), static_cast<std::uint32_t>(FStage.size()), ARaise);
    FStage.clear();
    return ok;
}

bool TKRWaveLogger::WriteCompressed(const std::uint8_t* ABytes, std::uint32_t ACount)
{
    if (ACount == 0 || FCompressedAudioSampleSize == 0) return true;
    FIntSamplesCount += ACount / FCompressedAudioSampleSize;
    std::int32_t written = 0;
    std::int32_t writtenBytes = 0;
    const avi::Result result =
        FAudioStream->Write(static_cast<std::int32_t>(FCurrentAudioSample), static_cast<std::int32_t>(FIntSamplesCount),
                            ABytes, static_cast<std::int32_t>(ACount), avi::kKeyFrame, &written, &writtenBytes);
    if (result != avi::kOk) {
        FAcmCompressor.CloseCompressor();
        AbandonFile(WriteFailureText(FCurrentAudioSample, ACount), result);
        return false;
    }
    FCurrentAudioSample += FIntSamplesCount;
    FIntSamplesCount = 0;
    if (FCurrentAudioSample > FLoggedSamples) FLoggedSamples = FCurrentAudioSample;
    return true;
}

void TKRWaveLogger::AbandonFile(const std::string& AText, std::uint32_t ACode, bool ARaise)
{
    FStage.clear();
    FAudioStream = nullptr;
    FFile = nullptr;
    ReportError(AText, ACode, ARaise);
}

void TKRWaveLogger::CloseStream()
{
    auto section = FLock->WriteLock();
    if (!RQSectionHeld(section)) return;
    StopProcessing();
    AudioSyncQueue().Clear();
    // The gathered run belongs to the file before it is complete. A failure
    // is not raised while the logger is being freed.
    FlushStage(!FFreeing);
    if (FAcmCompressor.HasStreams()) {
        // The codec's last partial block belongs to the log too.
        std::uint32_t produced = 0;
        const std::vector<std::uint8_t>& out = FAcmCompressor.Flush(produced);
        if (FAudioStream) WriteCompressed(out.data(), produced);
        FAcmCompressor.CloseCompressor();
    }
    FAudioStream = nullptr;
    FFile = nullptr;
}

void TKRWaveLogger::ReportProgress()
{
    // The output lock, which the writer already holds: the worker must not
    // wait for the input lock, held by a stop that waits for the worker.
    const TGKKeptWriteHold section(*FOutputLock);
    if (!section.Held() || !OnProgress || !FForm) return;
    if (FCurrentAudioSample == FLastSample) return;
    {
        std::lock_guard<std::mutex> guard(FPositionLock);
        FLastSample = FCurrentAudioSample;
        FLastLength = FLoggedSamples;
    }
    TNZHiddenForm::PostMessage(FForm->Handle(), KR_LOGGER_PROGRESS_MESSAGE, 0, 0);
}

bool TKRWaveLogger::ProgressMessage(platform::TMessage& Message)
{
    if (Message.Msg != KR_LOGGER_PROGRESS_MESSAGE) return false;
    std::int64_t sample = 0;
    std::int64_t length = 0;
    {
        std::lock_guard<std::mutex> guard(FPositionLock);
        sample = FLastSample;
        length = FLastLength;
    }
    if (OnProgress) OnProgress(this, sample, length);
    return true;
}

void TKRWaveLogger::ReportError(const std::string& AText, std::uint32_t ACode, bool ARaise)
{
    bool handled = false;
    if (FOnError) FOnError(this, AText, static_cast<std::int32_t>(ACode), handled);
    if (!handled && ARaise) throw ENZException::FromError(AText, static_cast<std::int32_t>(ACode));
}
