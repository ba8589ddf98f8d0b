#include "audio/player/kr_wave_player.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <limits>

#include "data/common/nz_exception.h"
#include "data/streams/nz_operations.h"
#include "framework/locks/lock_hold.h"
#include "platform/classes/typinfo.h"
#include "platform/mainthread/application_exception.h"
#include "framework/types/std_operations.h"

using platform::Ref;

const platform::TClassInfo& TKRWavePlayer::StaticClassInfo()
{
    static const platform::TClassInfo& info =
        platform::TClassBuilder<TKRWavePlayer>("TKRWavePlayer")
            .Property("OnCaptionText", &TKRWavePlayer::OnCaptionText, &TKRWavePlayer::OnCaptionText)
            .Property("OnError", &TKRWavePlayer::OnError, &TKRWavePlayer::SetOnError)
            .Build();
    return info;
}

TKRWavePlayer::TKRWavePlayer(platform::TComponent* AOwner) : TKRCommonPlayer(AOwner) {}

TKRWavePlayer::~TKRWavePlayer()
{
    // The base's destructor can no longer reach this class's CloseFile.
    const Ref<IGKLockSection> section = FLock->StopLock();
    DoStop(true, true, false);
}

void TKRWavePlayer::SetOnError(TNZErrorEvent Value)
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    FOnError = std::move(Value);
}

void TKRWavePlayer::ReportError(const std::string& AText, std::int32_t ACode)
{
    bool handled = false;
    if (FOnError) FOnError(this, AText, ACode, handled);
    if (!handled) throw ENZException::FromError(AText, ACode);
}

void TKRWavePlayer::OpenFile()
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    if (!RQSectionHeld(section) || FOpened) return;
    FFirstRequest = true;
    if (FFileName.empty()) return;
    const TKRWaveFileSource::TOpenResult result = FSource.Open(FFileName);
    if (result.Status != TKRWaveFileSource::TOpenStatus::Opened) {
        ReportError(TKRWaveFileSource::OpenErrorText(result, FFileName), static_cast<std::int32_t>(result.Code));
        return;
    }
    const platform::WaveFormatExtensibleRecord& produced = FSource.ProducedFormat();
    static_assert(sizeof produced == sizeof FWaveFormat);
    std::memcpy(&FWaveFormat, &produced, sizeof FWaveFormat);
    // Play positions count from the stream's own start: a stream that starts
    // later than 0 ends that much later as well.
    FLength = FSource.AudioStart() + FSource.Length();
    FFrameDelay = FSource.FrameDelay(FBufferSize);
    FOpened = true;
}

void TKRWavePlayer::CloseFile() { FSource.Close(); }

void TKRWavePlayer::StartPlaying(bool ARestart)
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    if (!RQSectionHeld(section) || FFileName.empty()) return;
    OpenFile();
    if (FPlaySegment->Enabled()) {
        FStartSample = std::min(FPlaySegment->StartSample(), FLength - 1);
        FStopSample = std::min(FPlaySegment->StopSample(), FLength - 1);
    } else {
        FStartSample = FSource.AudioStart();
        FStopSample = FLength - 1;
    }
    FSample = FStartSample;
    FFirstBuffer = true;
    ResetPosition();
    // Every sink gets the start even when one of them fails (an output
    // whose device does not open); the road then plays to the others, and
    // the first failure reaches the caller once the start is complete.
    std::exception_ptr sinkError;
    if (FOpened) {
        if (ARestart || !FRunning)
            sinkError = platform::CallKeepingError(
                [&] { FOutputPin->Notify(NewOperation<TGKStartWaveOperation>(&FWaveFormat, FPaused)); });
        if (RQSectionHeld(section) && FClockSource == TNZClockSource::csInternal && !FIsPump) {
            const std::exception_ptr pumpError = platform::CallKeepingError(
                [&] { FOutputPin->Notify(NewOperation<TGKStartPumpOperation>(FMasterPump)); });
            platform::KeepFirstError(sinkError, pumpError);
        }
    }
    // The starts and the pump request go out with this thread's holds given
    // back: a stop that came meanwhile has the player now and ends what was
    // started; nothing more is set up.
    if (RQSectionHeld(section)) {
        FReader.Prepare(FWaveFormat, FBufferSize);
        RequestPump(static_cast<float>(FFrameDelay));
    }
    if (RQSectionHeld(section)) {
        if (FFrameDelay == 0) FFrameDelay = 10;
        if (FOpened && !FPaused) CreateClock();
        FRunning = true;
    }
    if (sinkError) std::rethrow_exception(sinkError);
}

void TKRWavePlayer::ResetPosition()
{
    TKRCommonPlayer::ResetPosition();
    // Through the file side, which restarts a decoded stream at the stored
    // block that holds the frame rather than reading a frame count as a block.
    if (FSource.IsOpen()) FSource.ResetPosition(std::max<std::int64_t>(FSample, 0));
    FOldTextStart = -1;
}

std::int32_t TKRWavePlayer::ReadData(void* ABuffer, std::uint32_t ARoom, std::int32_t ACount)
{
    const TGKKeptWriteHold section(*FLock);
    if (!section.Held() || !FSource.IsOpen()) return 0;
    return FSource.ReadData(ABuffer, ARoom, ACount);
}

void TKRWavePlayer::ProcessCaptions()
{
    const Ref<platform::avifile::AviStream>& text = FSource.TextStream();
    if (!FEnabled || !text || !FSource.IsOpen()) return;
    const std::int64_t from = FSample > FStopSample ? FStopSample - 1 : FSample;
    const std::int64_t to = std::min(FSample + FBufferSize, FStopSample);
    // Play positions are frames of the produced format, which are not the
    // stored samples of a decoded stream: their time comes from its rate.
    const std::int64_t rate = std::max<std::int64_t>(FWaveFormat.Format.nSamplesPerSec, 1);
    auto toMilliseconds = [&](std::int64_t frame) {
        return static_cast<std::int32_t>(
            std::clamp<std::int64_t>(frame * 1000 / rate, 0, std::numeric_limits<std::int32_t>::max()));
    };
    const std::int32_t textStart = text->TimeToSample(toMilliseconds(from));
    if (textStart == FOldTextStart) return;
    FOldTextStart = textStart;
    if (textStart < text->Start() || textStart >= text->Start() + text->Length()) return;
    // A caption longer than a buffer starts and ends in the same text sample:
    // the sample the buffer starts in is delivered once all the same.
    const std::int32_t textEnd = std::max(text->TimeToSample(toMilliseconds(to)), textStart + 1);
    std::int32_t bytes = 0, samples = 0;
    if (text->Read(textStart, textEnd - textStart, nullptr, 0, &bytes, &samples) != 0 || bytes <= 0) return;
    std::string caption(static_cast<std::size_t>(bytes), '\0');
    if (text->Read(textStart, textEnd - textStart, caption.data(), bytes, &bytes, &samples) != 0) return;
    caption.resize(static_cast<std::size_t>(std::max(bytes, 0)));
    if (OnCaptionText && !caption.empty()) OnCaptionText(this, caption);
}
