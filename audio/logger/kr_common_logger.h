#pragma once
// TKRCommonLogger: the base of components that record the incoming audio
// stream into a file. The file opens at the stream start on the delivering
// thread. When it has to open in the middle of a stream (the logger was
// enabled, or its file name changed, while the stream ran) it opens on the
// main thread instead: from then on every operation is queued and replayed
// there in arrival order, the buffer that made the switch included, so no
// buffer is written before its file exists and none is lost. The file format
// itself belongs to the subclass.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "data/audio/audio_buffer.h"
#include "data/filters/nz_basic_threaded_filter.h"
#include "data/queues/nz_operation_list.h"
#include "data/streams/kr_audio_pins.h"
#include "data/threads/main_thread_notify.h"
#include "framework/types/typed_pins_sink.h"

class TKRCommonLogger : public TNZBasicThreadedEnableFilter {
    PLATFORM_CLASS(TKRCommonLogger, TNZBasicThreadedEnableFilter)
public:
    explicit TKRCommonLogger(platform::TComponent* AOwner);
    ~TKRCommonLogger() override;
    void BeforeDestruction() override;

    std::string FileName() const { return FLock->Getter(FFileName); }
    void SetFileName(const std::string& Value)
    {
        FLock->Setter(FFileName, Value);
        FFileNameChanges.fetch_add(1, std::memory_order_release);
    }
    TGKStringSinkPin* FileNamePin() const { return FFileNamePin; }
    TKRGKAudioSinkPin* InputPin() const { return FInputPin; }

    virtual void Close() { CloseLog(); }

    // Whether operations are being queued for the main thread.
    bool InSyncMode() const { return FInSyncMode.load(); }
    bool Started() const { return FStarted.load(); }

protected:
    virtual TGKNotifyResult ReceiveOperation(TGKBasicPin* Sender, PDataTypeID DataTypeID,
                                             const platform::Ref<IGKNotifyOperation>& AOperation,
                                             TGKNotifyState AState);
    // One stream operation; False stops a replay.
    virtual bool HandleOperation(const platform::Ref<IGKNotifyOperation>& AOperation, bool AFromQueue);
    // Without a worker the buffer is written at once; with one it is handed over.
    virtual bool QueueOperation(const platform::Ref<IGKNotifyOperation>& AOperation);
    virtual void OpenStream(const TKRWaveFormatExtensible& AFormat) = 0;
    virtual void CloseStream() = 0;
    // ABuffer is the delivered handle itself, shared with the sender and the
    // other receivers: it is only read.
    virtual bool WriteBuffer(const IKRAudioBuffer::Ptr& ABuffer) = 0;

    void ProcessOperation(const platform::Ref<IGKNotifyOperation>& AOperation) override;
    void DoSetEnabled(bool Value) override;

    bool WriteOperation(const platform::Ref<IGKNotifyOperation>& AOperation);
    void StartLog(const TKRWaveFormatExtensible& AFormat);
    void CloseLog();
    void KeepFormat(const TKRWaveFormatExtensible* AFormat);
    void FreeFormat();
    void ProcessSyncQueue(bool AFromQueue);
    // The kept copy of the stream's format, or nil.
    const TKRWaveFormatExtensible* WaveFormat() const { return FWaveFormat.get(); }
    void SetCurrentFileName(const std::string& AName)
    {
        FCurrentFileName = AName;
        FFileNameCheckedAt = kNeverChecked;
    }
    TNZOperationList& AudioSyncQueue() { return *FAudioSyncQueue; }

private:
    // A supplied buffer, under HandleOperation's section.
    bool HandleBuffer(const platform::Ref<IGKNotifyOperation>& AOperation, bool AFromQueue);
    void EnterSyncMode(const platform::Ref<IGKNotifyOperation>& AStart, bool AtHead);

    TKRGKAudioSinkPin* FInputPin = nullptr;   // owned
    TGKStringSinkPin* FFileNamePin = nullptr; // owned
    std::string FFileName;
    std::unique_ptr<TNZMainThreadNotify> FMainThreadNotify;
    std::atomic<bool> FInSyncMode{false};
    std::unique_ptr<TNZOperationList> FAudioSyncQueue;
    std::unique_ptr<TKRWaveFormatExtensible> FWaveFormat;
    std::string FCurrentFileName;
    std::atomic<bool> FStarted{false};
    // Every buffer asks whether the file name changed, and reading the name
    // takes the component's lock: SetFileName counts its calls, and a buffer
    // compares the names only when the count moved since the last comparison
    // (or the open file's name was set since). Under the input section.
    static constexpr std::uint64_t kNeverChecked = ~std::uint64_t{0};
    std::atomic<std::uint64_t> FFileNameChanges{0};
    std::uint64_t FFileNameCheckedAt = kNeverChecked;
};
