/*
 * Plays a file buffer by buffer: ProcessFrame reads at FSample through FReader, moves FSample on
 * and submits the buffer to the output pin. Its pace comes from the player's own clock, from the
 * clock pin or from another component's master pump, depending on ClockSource and the answer to
 * RequestPump. These callers share the player's state under FLock, and since a send through the
 * output gives the holds back, methods test Held again after it and leave when a stop has taken
 * over. The end of the range travels through main-thread notifies to DoStop, which closes the
 * file.
 */
#include "audio/player/kr_common_player.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>

#include "data/streams/nz_operations.h"
#include "framework/locks/lock_hold.h"
#include "framework/types/std_operations.h"
#include "platform/classes/typinfo.h"
#include "platform/mainthread/application_exception.h"

using platform::Ref;

namespace {

constexpr std::int64_t kUnitsPerSecond = 10000000; // 100 ns units

bool Held(const Ref<IGKLockSection>& ASection) { return RQSectionHeld(ASection); }

} // namespace

const platform::TClassInfo& TKRCommonPlayer::StaticClassInfo()
{
    static const platform::TClassInfo& info =
        platform::TClassBuilder<TKRCommonPlayer>("TKRCommonPlayer")
            .Property("FileName", &TKRCommonPlayer::FileName, &TKRCommonPlayer::SetFileName)
            .Property("RestartOnNewFile", &TKRCommonPlayer::RestartOnNewFile, &TKRCommonPlayer::SetRestartOnNewFile)
            .Default(true)
            .Property("PumpPriority", &TKRCommonPlayer::PumpPriority, &TKRCommonPlayer::SetPumpPriority)
            .Default(std::int32_t{0})
            .Property("Enabled", &TKRCommonPlayer::Enabled, &TKRCommonPlayer::SetEnabled)
            .Default(true)
            .Property("Paused", &TKRCommonPlayer::Paused, &TKRCommonPlayer::SetPaused)
            .Default(false)
            .Property("Loop", &TKRCommonPlayer::Loop, &TKRCommonPlayer::SetLoop)
            .Default(false)
            .Property("ClockSource", &TKRCommonPlayer::ClockSource, &TKRCommonPlayer::SetClockSource)
            .Default(TNZClockSource::csInternal)
            .Property("PlaySegment", &TKRCommonPlayer::PlaySegment, &TKRCommonPlayer::SetPlaySegment)
            .Property("BufferSize", &TKRCommonPlayer::BufferSize, &TKRCommonPlayer::SetBufferSize)
            .Default(std::int32_t{1024})
            .Property("OnProgress", &TKRCommonPlayer::OnProgress, &TKRCommonPlayer::OnProgress)
            .Property("OnStop", &TKRCommonPlayer::OnStop, &TKRCommonPlayer::OnStop)
            .Property("OutputPin", &TKRCommonPlayer::OutputPin)
            .Property("FileNamePin", &TKRCommonPlayer::FileNamePin)
            .Property("ProgressPin", &TKRCommonPlayer::ProgressPin)
            .Property("EnablePin", &TKRCommonPlayer::EnablePin)
            .Property("PausePin", &TKRCommonPlayer::PausePin)
            .Property("ClockPin", &TKRCommonPlayer::ClockPin)
            .Build();
    return info;
}

TKRCommonPlayer::TKRCommonPlayer(platform::TComponent* AOwner)
    : TRQComponent(AOwner), FReader([this](void* ABuffer, std::uint32_t ARoom, std::int32_t ACount) {
          return ReadData(ABuffer, ARoom, ACount);
      })
{
    // At design time none of the three notifies is made, which is why the code that posts them
    // tests the pointer first.
    if (!Designing()) {
        FProcessNotify = new TNZMainThreadNotify([this](platform::TObject*) { ProgressNotify(); });
        FStopNotify = new TNZMainThreadNotify([this](platform::TObject*) { StopRequested(); });
        FStoppingNotify = new TNZMainThreadNotify([this](platform::TObject*) { EndReached(); });
    }
    FPlaySegment = new TKRAudioPlayerSegment(this, FLock);
    FOutputPin = platform::Create<TKRGKAudioSourcePin>(
        this, FLock, nullptr,
        [this](TGKBasicPin*, PDataTypeID, const Ref<IGKNotifyOperation>& Operation, TGKNotifyState) {
            return OutputPinOperation(Operation);
        });
    FFileNamePin = platform::Create<TGKStringSinkPin>(
        this, FLock, [this](TGKPin*, const std::string& Value) { SetFileName(Value); });
    FProgressPin = platform::Create<TGKInt64TimeRangedStatePin>(
        this, FLock, [this](TGKPin*, std::int64_t Value, std::int64_t, std::int64_t, TDateTime, TDateTime, bool) {
            SetPlayPosition(Value);
        });
    FEnablePin = platform::Create<TGKBoolStatePin>(this, FLock, [this](TGKPin*, bool Value) { SetEnabled(Value); });
    FPausePin = platform::Create<TGKBoolStatePin>(this, FLock, [this](TGKPin*, bool Value) { SetPaused(Value); });
    FClockPin = platform::Create<TGKClockSinkPin>(
        this, FLock,
        [this](TGKPin*) {
            const Ref<IGKLockSection> section = FLock->WriteLock();
            // While paused, ProcessFrame sends nothing; the call still matters then, because
            // during a start under another pump it records that frames are owed to Resume.
            if (Held(section) && (FPaused || (FIsPump && FClockSource == TNZClockSource::csExternal))) ProcessFrame();
        },
        [this](TGKBasicPin*, PDataTypeID, const Ref<IGKNotifyOperation>& Operation, TGKNotifyState) {
            if (OperationAs<TGKClockOperation>(Operation)) return TGKNotifyResult{};
            // Operations other than clock ones are answered with whether the player needs a clock
            // at present: enabled and not paused.
            return FClockPin->Notify(NewOperation<TGKClockNeededOperation>(FEnabled && !FPaused));
        });
    // The output's values depend on the clock that paces them.
    FOutputPin->FunctionSources().Add(FClockPin);
}

TKRCommonPlayer::~TKRCommonPlayer()
{
    {
        const Ref<IGKLockSection> section = FLock->StopLock();
        // After BeforeDestruction has stopped the player, this call returns at the FOpened test,
        // so the sinks and OnStop are not told twice.
        DoStop(true, true, false);
    }
    delete FPlaySegment;
    platform::Free(FClockPin);
    platform::Free(FPausePin);
    platform::Free(FEnablePin);
    platform::Free(FProgressPin);
    platform::Free(FFileNamePin);
    platform::Free(FOutputPin);
    delete FProcessNotify;
    delete FStopNotify;
    delete FStoppingNotify;
}

void TKRCommonPlayer::BeforeDestruction()
{
    {
        const Ref<IGKLockSection> section = FLock->StopLock();
        // The stop comes before Disconnect, while the sinks can still receive it.
        DoStop(true, true, false);
    }
    FOutputPin->Disconnect();
    TRQComponent::BeforeDestruction();
}

void TKRCommonPlayer::InitializeAtRunTime()
{
    TRQComponent::InitializeAtRunTime();
    // Run while a stored form is read, when no caller could take an error of
    // the start (a file that does not open, a sink that cannot start): the
    // application's handler shows it, and the rest of the form is made.
    if (FEnabled) platform::CallGuarded([this] { BeginPlaying(false); });
}

// ---- properties ---------------------------------------------------------------------

void TKRCommonPlayer::SetEnabled(bool Value)
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    if (!Held(section)) return;
    // Setting true again on an enabled player whose file is not open is let through, so a start
    // that failed can be tried again.
    if (Value == FEnabled && !(FEnabled && !FOpened)) return;
    FEnabled = Value;
    if (!Designing() && !Loading() && FEnabled) BeginPlaying(false);
    // Starting and stopping send through the output with this thread's holds
    // given back: after a stop that came meanwhile the player is the
    // stopper's.
    if (!Held(section)) return;
    // With RestartOnNewFile the sinks get EndStop, otherwise Stop.
    if (!FEnabled) DoStop(true, true, FRestartOnNewFile);
    if (!Held(section)) return;
    FEnablePin->SetValue(FEnabled);
}

void TKRCommonPlayer::SetFileName(const std::string& Value)
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    if (!Held(section) || Value == FFileName) return;
    FFileName = Value;
    if (!FEnabled) return;
    if (FRestartOnNewFile) {
        // Going through SetEnabled stops and closes the old file before the new name is opened;
        // changing the name alone would leave the old file playing.
        SetEnabled(false);
        SetEnabled(true);
    } else if (!Designing() && !Loading()) {
        RequestStop(false, false, false);
        BeginPlaying(false);
    }
}

void TKRCommonPlayer::SetPaused(bool Value)
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    if (!Held(section) || Value == FPaused) return;
    if (FPaused)
        Resume();
    else
        Pause();
}

void TKRCommonPlayer::Pause()
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    if (!Held(section) || FPaused) return;
    // Set before the pin and the output are told, so that a call back into SetPaused with the same
    // value, or a frame asked for meanwhile, finds the pause in place.
    FPaused = true;
    FPausePin->SetValue(true);
    if (Designing()) return;
    if (FEnabled) FOutputPin->Notify(NewOperation<TGKNZPauseOperation>());
    // A stop that came during the delivery frees the clock itself.
    if (!Held(section)) return;
    // The clock thread may be inside a tick that waits for this component's
    // lock, which the caller holds: let go of this thread's holds while the
    // clock ends, or the two would wait for each other. The tick sees the
    // pause and sends no further frame.
    const Ref<IGKLockSection> unlock = FLock->UnlockAll();
    FreeClock();
}

void TKRCommonPlayer::Resume()
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    if (!Held(section) || !FPaused) return;
    FPaused = false;
    FPausePin->SetValue(false);
    if (Designing() || !FEnabled) return;
    // Each delivery gives this thread's holds back; after a stop that came
    // meanwhile no clock is made and no frame is sent.
    FOutputPin->Notify(NewOperation<TGKNZResumeOperation>());
    if (!Held(section)) return;
    // The first frame goes out on this thread, before the clock is made, so the sound does not
    // wait for a tick.
    ProcessFrame();
    if (!Held(section)) return;
    CreateClock();
    // Sends the frames owed from a start under another pump that met the pause: FPumpCounter 2
    // gives two more after the one above. The counter is 0 otherwise and the loop does nothing.
    for (; FPumpCounter > 0; --FPumpCounter) {
        ProcessFrame();
        if (!Held(section)) return;
    }
}

void TKRCommonPlayer::Pump()
{
    // With the internal clock and no pause this does nothing, since the clock or the master pump
    // already paces the frames.
    if (FClockSource == TNZClockSource::csExternal || FPaused) ProcessFrame();
}

void TKRCommonPlayer::Open()
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    if (Held(section) && !FOpened) OpenFile();
}

void TKRCommonPlayer::Close()
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    if (!Held(section) || !FOpened) return;
    // The sinks hear of the end while the file is still open. Unlike DoStop, Close neither calls
    // OnStop nor frees the clock; with FOpened false, later ticks read nothing.
    FOutputPin->Notify(NewOperation<TGKEndStopOperation>());
    if (!Held(section)) return; // a stop that came meanwhile closes the file itself
    FRunning = false;
    CloseFile();
    FOpened = false;
}

std::int64_t TKRCommonPlayer::PlayPosition()
{
    const Ref<IGKLockSection> section = FLock->ReadLock();
    // FSample is the next frame to be read, so it runs ahead of what is heard by the buffers still
    // waiting downstream.
    return FSample;
}

void TKRCommonPlayer::SetPlayPosition(std::int64_t Value)
{
    {
        const Ref<IGKLockSection> section = FLock->WriteLock();
        if (!Held(section)) return;
        FSample = Value;
        // Frames read ahead belong to the old position and are dropped together with the end mark;
        // the flush below then tells downstream, after this method's own hold is released.
        ResetPosition();
    }
    FOutputPin->Notify(NewOperation<TGKFlushStreamOperation>());
}

std::int64_t TKRCommonPlayer::PlayTime()
{
    const Ref<IGKLockSection> section = FLock->ReadLock();
    const std::int64_t rate = FWaveFormat.Format.nSamplesPerSec;
    // At 44100 frames a second, frame 22050 gives 5000000 units, half a second. The rate is 0
    // until a format is known, and the test avoids dividing by it.
    return rate == 0 ? 0 : FSample * kUnitsPerSecond / rate;
}

void TKRCommonPlayer::SetPlayTime(std::int64_t Value)
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    if (!Held(section)) return;
    const std::int64_t rate = FWaveFormat.Format.nSamplesPerSec;
    // The reverse of PlayTime, rounded down to a whole frame: 15000000 units at 48000 give frame
    // 72000.
    FSample = rate == 0 ? 0 : Value * rate / kUnitsPerSecond;
    ResetPosition();
}

std::int64_t TKRCommonPlayer::TotalSamples()
{
    const Ref<IGKLockSection> section = FLock->ReadLock();
    return FLength;
}

std::int64_t TKRCommonPlayer::TotalTime()
{
    const Ref<IGKLockSection> section = FLock->ReadLock();
    const std::int64_t rate = FWaveFormat.Format.nSamplesPerSec;
    return rate == 0 ? 0 : FLength * kUnitsPerSecond / rate;
}

TKRWaveFormatExtensible TKRCommonPlayer::OutputFormat()
{
    const Ref<IGKLockSection> section = FLock->ReadLock();
    // FWaveFormat is not cleared by Close or DoStop, so FOpened decides whether it still counts.
    return FOpened ? FWaveFormat : TKRWaveFormatExtensible{};
}

std::int64_t TKRCommonPlayer::ClockInterval() const { return FClockGen ? FClockGen->Interval() : 0; }

// ---- starting and driving -----------------------------------------------------------------

void TKRCommonPlayer::RequestPump(float ADesiredRate)
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    if (!Held(section)) return;
    // The request starts out naming this player as the pump. Whoever answers downstream may put
    // another object in its Pump field, and the value read back after the delivery decides who
    // paces the frames.
    auto operation = NewOperation<TGKPumpRequestOperation>(this, ptMaster, FPumpPriority, ADesiredRate);
    FOutputPin->Notify(operation);
    if (!Held(section)) return; // a stop that came during the request has the player
    platform::TObject* winner = OperationAs<TGKPumpRequestOperation>(operation)->Pump;
    FIsPump = winner == this;
    // Remembered so that MasterPumpArrived can ignore pumps other than the winner.
    if (!FIsPump) FMasterPump = winner;
}

void TKRCommonPlayer::BeginPlaying(bool ARestart)
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    if (!Held(section)) return;
    if (FClockSource == TNZClockSource::csExternal) {
        // An external clock needs no agreement with downstream: the player counts as the pump,
        // which lets the clock pin's ticks through and keeps RequestPump out.
        FIsPump = true;
        StartPlaying(ARestart);
        return;
    }
    RequestPump(1.0f);
    if (!Held(section)) return;
    if (FIsPump) {
        StartPlaying(ARestart);
        return;
    }
    // Tells ProcessFrame that frames asked for now come from a start under another pump. It is
    // cleared on an exception too, or a later paused tick would be taken for part of a start.
    FInStartPump = true;
    try {
        StartPlaying(ARestart);
    } catch (...) {
        FInStartPump = false;
        throw;
    }
    FInStartPump = false;
}

void TKRCommonPlayer::CreateClock()
{
    // An existing clock is kept, so a repeated call does not make a second one that would double
    // the pace.
    if (!FIsPump || FClockSource != TNZClockSource::csInternal || FClockGen) return;
    // One buffer's exact duration; the announced whole milliseconds only
    // when the format gives no rate.
    const std::int64_t rate = FWaveFormat.Format.nSamplesPerSec;
    std::int64_t interval = std::int64_t{FFrameDelay} * 10000;
    // Half the rate is added to round to the nearest unit: 1024 frames at 44100 give 232200 units,
    // about 23.22 ms, where plain division gives 232199. Whole milliseconds would drift against
    // the sound.
    if (rate > 0) interval = (std::int64_t{FBufferSize} * kUnitsPerSecond + rate / 2) / rate;
    if (interval <= 0) return;
    FClockGen = new TNZClockGen(this, interval, [this] { ClockTick(); });
}

void TKRCommonPlayer::FreeClock()
{
    delete FClockGen;
    // Cleared so that CreateClock can make a new clock and a second FreeClock does nothing.
    FClockGen = nullptr;
}

void TKRCommonPlayer::ClockTick()
{
    if (!FPaused) ProcessFrame();
}

void TKRCommonPlayer::ProcessFrame()
{
    const TGKKeptWriteHold section(*FLock);
    if (!section.Held() || !FEnabled) return;
    if (FPaused) {
        // A frame wanted during the start cannot be sent while paused; Resume makes up for it with
        // two extra frames. The value is set, not added, so several such calls still owe two.
        if (FInStartPump) FPumpCounter = 2;
        return;
    }
    if (FSample <= FStopSample && !FEndReached) {
        ProcessCaptions();
        if (FOpened) {
            Ref<IKRAudioBuffer> buffer;
            ReadBuffer(static_cast<std::int32_t>(FSample), buffer);
            // Without a buffer the position stays where it is. If the data ran out at frame 40960,
            // ReadBuffer has set FStopSample to 40959, so the next call skips the read and goes
            // straight to the end handling below.
            if (!buffer) return;
            // A new buffer of its own, never touched again: handed over.
            if (FOutputPin->IsConnected()) FOutputPin->SubmitBuffer(Ref<INZData>(std::move(buffer)), TGKHandOver{});
            // The delivery gave this thread's holds back; a stop that came
            // meanwhile has the player now, position included.
            if (!section.Held()) return;
        }
    }
    // FStopSample is itself part of the range, so the end is reached once the next frame to read
    // lies beyond it.
    if (FSample > FStopSample) {
        if (FLoop) {
            FSample = FStartSample;
            ResetPosition();
        } else {
            // The position goes back inside the range, where the test above would read it again at
            // every tick; FEndReached prevents that until ResetPosition clears it.
            FSample = FStopSample;
            FEndReached = true;
            // The stop is left to the main thread, through EndReached and RequestStop, because
            // DoStop frees the clock and this code may be running inside that clock's tick.
            if (FStoppingNotify) FStoppingNotify->Notify(false);
        }
    }
}

void TKRCommonPlayer::ResetPosition()
{
    FReader.Reset();
    FEndReached = false;
}

void TKRCommonPlayer::ReadBuffer(std::int32_t, Ref<IKRAudioBuffer>& ABuffer)
{
    ABuffer = nullptr;
    const TGKKeptWriteHold section(*FLock);
    if (!section.Held() || !FOutputPin->IsConnected()) return;
    // With a length of 2500 and buffers of 1024, a read at 2048 has 452 frames left to play. At or
    // past the length nothing is read.
    const std::int64_t end = std::min(FSample + FBufferSize, FLength);
    if (end <= FSample) return;
    bool none = false;
    Ref<IKRAudioBuffer> buffer = FReader.Next(FWaveFormat, FBufferSize, static_cast<std::int32_t>(end - FSample), none);
    // The data ended before the length the file announced (a length
    // estimated from a byte rate): the range ends here, or playing would
    // stay at this position for good.
    if (none && FSample <= FStopSample) FStopSample = FSample - 1;
    if (!buffer) return;
    // Moves on by the frames really delivered, so a short buffer leaves no gap in the position.
    FSample += buffer->GetSize();
    ABuffer = buffer;
    // Posted only when a handler or a connected pin would use it, which spares the main thread a
    // message per buffer.
    if ((OnProgress || FProgressPin->IsConnected()) && FProcessNotify) FProcessNotify->Notify(false);
}

// ---- main-thread events -------------------------------------------------------------------

void TKRCommonPlayer::ProgressNotify()
{
    std::int64_t start = 0, stop = 0, sample = 0;
    double rate = 0;
    {
        const Ref<IGKLockSection> section = FLock->WriteLock();
        if (!Held(section)) return;
        // Copied together under the lock, so the handler and the pin get values that belong to one
        // moment, and both are called after this hold is released.
        start = FStartSample;
        stop = FStopSample;
        sample = FSample;
        rate = FWaveFormat.Format.nSamplesPerSec;
    }
    if (OnProgress) OnProgress(this, start, stop, sample);
    // The times are fractions of a day: at 44100, frame 1323000 is 30 seconds, or 30 / 86400. The
    // rate is a double, so the division keeps the fraction.
    if (rate > 0) FProgressPin->SubmitValueRange(sample, start, stop, start / rate / 86400.0, stop / rate / 86400.0);
}

void TKRCommonPlayer::RequestStop(bool ASendStop, bool ADestroyTimer, bool AIsEndStop)
{
    const Ref<IGKLockSection> section = FLock->StopLock();
    if (!FOpened) return;
    // The wishes wait in fields until StopRequested runs on the main thread; a second request made
    // before then replaces the first one's.
    FRequestSendStop = ASendStop;
    FRequestDestroyTimer = ADestroyTimer;
    FIsEndStop = AIsEndStop;
    if (FStopNotify) FStopNotify->Notify(false);
}

void TKRCommonPlayer::StopRequested()
{
    DoStop(FRequestSendStop, FRequestDestroyTimer, FIsEndStop);
    // After the end of the file the player counts as disabled, so setting Enabled to true starts
    // it again.
    if (FIsEndStop) FEnabled = false;
}

// Without RestartOnNewFile the file is closed and the clock freed, but the sinks are sent no stop.
void TKRCommonPlayer::EndReached() { RequestStop(FRestartOnNewFile, true, true); }

void TKRCommonPlayer::DoStop(bool ASendStop, bool ADestroyTimer, bool AIsEndStop)
{
    const Ref<IGKLockSection> section = FLock->StopLock();
    if (!FOpened) return;
    // Lets the first master pump operation after a stop through even if its ID equals the last one
    // seen.
    FFirstRequest = true;
    // The handler runs under the stop lock while the file is still open, so it can still ask for
    // the position and the format.
    if (OnStop) OnStop(this);
    if (ADestroyTimer) FreeClock();
    // The player stops even when a sink fails to (a logger whose last write
    // finds the disk full); the error reaches the caller afterwards.
    std::exception_ptr sinkError;
    if (ASendStop) {
        sinkError = platform::CallKeepingError([&] {
            if (AIsEndStop)
                FOutputPin->EndStop();
            else
                FOutputPin->Stop();
        });
        FRunning = false;
    }
    CloseFile();
    FOpened = false;
    if (sinkError) std::rethrow_exception(sinkError);
}

// ---- operations from downstream ---------------------------------------------------------

void TKRCommonPlayer::MasterPumpArrived(platform::TObject* APump, std::uint32_t AOperationID)
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    if (!Held(section)) return;
    // One operation can arrive more than once; its ID makes it count for one frame. If ID 7 comes
    // twice, the second is ignored unless a stop in between has set FFirstRequest.
    if (!FIsPump && APump == FMasterPump && (AOperationID != FLastOperationID || FFirstRequest)) ProcessFrame();
    if (!Held(section)) return;
    FFirstRequest = false;
    FLastOperationID = AOperationID;
}

TGKNotifyResult TKRCommonPlayer::OutputPinOperation(const Ref<IGKNotifyOperation>& Operation)
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    if (!Held(section)) return {};
    if (OperationAs<TGKStartSampleRateOperation>(Operation)) {
        StartPlaying(false);
        return FOutputPin->Notify(Operation);
    }
    if (OperationAs<TGKStopOperation>(Operation)) {
        // A stop from downstream is posted rather than carried out here, inside the sink's own
        // call; the operation itself is passed on at once.
        RequestStop(true, true, false);
        return FOutputPin->Notify(Operation);
    }
    if (auto* pump = OperationAs<TGKMasterPumpOperation>(Operation)) {
        MasterPumpArrived(pump->Pump, Operation->Instance()->OperationID());
        // A master pump operation ends here and is not sent on through the output, unlike the
        // others.
        return {};
    }
    // A disabled player, or one without a file name, has nothing to send and tells downstream not
    // to count on this stream before the query goes on.
    if (OperationAs<TGKQueryStreamOperation>(Operation) && (!FEnabled || FFileName.empty()))
        FOutputPin->Notify(NewOperation<TGKIgnoreStreamOperation>());
    return FOutputPin->Notify(Operation);
}
