#pragma once
// TKRCommonPlayer: the base of file players. It owns what is not tied to a
// file format: the audio output pin and the control pins, who drives the
// stream (its own clock, an external clock pin, or a master pump downstream
// that claimed the pump request), one audio buffer of BufferSize frames per
// tick, the play segment and loop, pause and resume, the stop paths and the
// progress reports. Reading is left to the subclass (ReadData and friends).
//
// Threads: ticks run on the player's clock thread (or on the thread that
// delivers a clock or master-pump operation). Control (Enabled, FileName,
// Paused, stop requests, the end of the range) and every event run on the
// main thread through three main-thread notifiers, so OnProgress and OnStop
// always run there. The component lock guards all fields; the stop paths take
// the stop lock so that a tick in progress on another thread gives up.
//
// The clock runs at the exact duration of one buffer in 100 ns units, not at
// the whole milliseconds of FrameDelay: a clock rounded to milliseconds runs
// ahead of or behind the sound device by up to a millisecond per buffer and
// so builds a backlog or underruns over a long file. FrameDelay keeps its
// announced value (the pump request's desired rate).

#include <atomic>
#include <cstdint>
#include <string>

#include "audio/player/buffer_reader.h"
#include "audio/player/kr_audio_player_segment.h"
#include "data/audio/audio_buffer.h"
#include "data/audio/wave_format.h"
#include "data/streams/kr_audio_pins.h"
#include "data/threads/clock_gen.h"
#include "data/threads/main_thread_notify.h"
#include "framework/components/rq_component.h"
#include "framework/types/typed_pins_sink.h"
#include "framework/types/typed_pins_state.h"

using TKRAudioProgressEvent = platform::TEvent<platform::TObject*, std::int64_t, std::int64_t, std::int64_t>;

class TKRCommonPlayer : public TRQComponent {
    PLATFORM_CLASS(TKRCommonPlayer, TRQComponent)
public:
    explicit TKRCommonPlayer(platform::TComponent* AOwner);
    ~TKRCommonPlayer() override;
    void BeforeDestruction() override;

    // Published.
    const std::string& FileName() const { return FFileName; }
    void SetFileName(const std::string& Value);
    bool RestartOnNewFile() const { return FRestartOnNewFile; }
    void SetRestartOnNewFile(bool Value) { FRestartOnNewFile = Value; }
    std::int32_t PumpPriority() const { return FPumpPriority; }
    void SetPumpPriority(std::int32_t Value) { FPumpPriority = Value; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    bool Paused() const { return FPaused; }
    void SetPaused(bool Value);
    bool Loop() const { return FLoop; }
    void SetLoop(bool Value) { FLoop = Value; }
    TNZClockSource ClockSource() const { return FClockSource; }
    void SetClockSource(TNZClockSource Value) { FLock->Setter(FClockSource, Value); }
    TKRAudioPlayerSegment* PlaySegment() const { return FPlaySegment; }
    void SetPlaySegment(TKRAudioPlayerSegment* Value) { FPlaySegment->Assign(Value); }
    std::int32_t BufferSize() const { return FBufferSize; }
    void SetBufferSize(std::int32_t Value) { FLock->SetterMin(FBufferSize, Value, 1); }
    TKRAudioProgressEvent OnProgress;
    platform::TNotifyEvent OnStop;

    TKRGKAudioSourcePin* OutputPin() const { return FOutputPin; }
    TGKStringSinkPin* FileNamePin() const { return FFileNamePin; }
    TGKInt64TimeRangedStatePin* ProgressPin() const { return FProgressPin; }
    TGKBoolStatePin* EnablePin() const { return FEnablePin; }
    TGKBoolStatePin* PausePin() const { return FPausePin; }
    TGKClockSinkPin* ClockPin() const { return FClockPin; }

    // Public, not published.
    void Pump();
    void Start() { SetEnabled(true); }
    void Stop() { SetEnabled(false); }
    void Pause();
    void Resume();
    void Open();
    void Close();
    std::int64_t PlayPosition();
    void SetPlayPosition(std::int64_t Value);
    std::int64_t PlayTime();
    void SetPlayTime(std::int64_t Value);
    std::int64_t TotalSamples();
    std::int64_t TotalTime();
    TKRWaveFormatExtensible OutputFormat();
    // Milliseconds between buffers as the opening announced them.
    std::int32_t FrameDelay() const { return FFrameDelay; }
    // The interval of the player's own clock (100 ns units), 0 without one.
    std::int64_t ClockInterval() const;
    bool IsPump() const { return FIsPump; }

protected:
    void InitializeAtRunTime() override;

    virtual void OpenFile() = 0;
    virtual void CloseFile() = 0;
    virtual void StartPlaying(bool ARestart) = 0;
    virtual void ReadBuffer(std::int32_t APosition, platform::Ref<IKRAudioBuffer>& ABuffer);
    virtual void ResetPosition();
    // Reads up to ACount frames of FWaveFormat into ABuffer, which holds
    // ARoom bytes: never more than fit. The frames read, 0 at the end,
    // negative on a read failure.
    virtual std::int32_t ReadData(void* ABuffer, std::uint32_t ARoom, std::int32_t ACount) = 0;
    virtual void ProcessCaptions() {}

    void BeginPlaying(bool ARestart);
    void CreateClock();
    void FreeClock();
    void ProcessFrame();
    void RequestStop(bool ASendStop, bool ADestroyTimer, bool AIsEndStop);
    void DoStop(bool ASendStop, bool ADestroyTimer, bool AIsEndStop);
    // Sends the pump request of a start: DesiredRate as given; afterwards
    // FIsPump and FMasterPump say who won.
    void RequestPump(float ADesiredRate);
    bool Designing() const { return ComponentState().Contains(platform::csDesigning); }
    bool Loading() const { return ComponentState().Contains(platform::csLoading); }

    TKRGKAudioSourcePin* FOutputPin = nullptr;
    TGKBoolStatePin* FEnablePin = nullptr;
    TGKInt64TimeRangedStatePin* FProgressPin = nullptr;
    TGKStringSinkPin* FFileNamePin = nullptr;
    TGKBoolStatePin* FPausePin = nullptr;
    TGKClockSinkPin* FClockPin = nullptr;
    bool FEnabled = true;
    std::string FFileName;
    TNZClockSource FClockSource = TNZClockSource::csInternal;
    std::int32_t FPumpPriority = 0;
    bool FRestartOnNewFile = true;
    bool FPaused = false;
    bool FLoop = false;
    TKRAudioPlayerSegment* FPlaySegment = nullptr;
    std::int32_t FBufferSize = 1024;
    std::int32_t FFrameDelay = 0;
    TKRWaveFormatExtensible FWaveFormat{};
    // The buffers sent, read through ReadData, and the frames read ahead of them.
    TKRBufferReader FReader;
    std::int64_t FStartSample = 0;
    std::int64_t FStopSample = 0;
    std::int64_t FSample = 0;
    std::int64_t FLength = 0;
    TNZClockGen* FClockGen = nullptr;
    TNZMainThreadNotify* FStopNotify = nullptr;
    TNZMainThreadNotify* FStoppingNotify = nullptr;
    // The last sample of the range went out and the position shows it: a
    // tick that comes before the stop reads nothing more (the file is past
    // it) until the position is set again.
    bool FEndReached = false;
    TNZMainThreadNotify* FProcessNotify = nullptr;
    bool FOpened = false;
    bool FRequestSendStop = false;
    bool FRequestDestroyTimer = false;
    bool FIsEndStop = false;
    bool FIsPump = false;
    platform::TObject* FMasterPump = nullptr;
    bool FFirstRequest = true;
    bool FFirstBuffer = true;
    bool FRunning = false;
    std::uint32_t FLastOperationID = 0;
    // Ends with the start even when a stop took the player during it (the
    // start's deliveries give this thread's holds back), so it is written
    // without a hold then.
    std::atomic<bool> FInStartPump{false};
    std::int32_t FPumpCounter = 0;

private:
    void ClockTick();
    void ProgressNotify();
    void StopRequested();
    void EndReached();
    void MasterPumpArrived(platform::TObject* APump, std::uint32_t AOperationID);
    TGKNotifyResult OutputPinOperation(const platform::Ref<IGKNotifyOperation>& Operation);
};
