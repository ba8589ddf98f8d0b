/*
 * Adds the audio stream format to the buffer pins and, on the source side, keeps the last resume
 * beside the base's stored start. Notify updates that record after the broadcast, and LinkSinkPin
 * sends it to a newly linked sink behind the replayed start. The record shares the base's
 * FLPDataSection.
 */
#include "data/streams/kr_audio_pins.h"

#include <algorithm>

#include "data/streams/nz_operations.h"
#include "framework/components/plain_class_info.h"

using platform::Ref;

GK_PLAIN_CLASS_INFO(TKRGKAudioSourcePin)
GK_PLAIN_CLASS_INFO(TKRGKAudioSinkPin)

TKRGKAudioSourcePin::TKRGKAudioSourcePin(platform::TComponent* AOwner, Ref<IGKLock> AOwnerLock,
                                         Ref<IGKLock> AInputOwnerLock, TNZOperationEvent AOperationEvent)
    : TNZGKSourcePin(AOwner, std::move(AOwnerLock), std::move(AInputOwnerLock), std::move(AOperationEvent))
{
    AddBufferType(IGKKRAudioStream::IID);
}

TGKNotifyResult TKRGKAudioSourcePin::Notify(const Ref<IGKNotifyOperation>& Operation)
{
    const TGKNotifyResult result = TNZGKSourcePin::Notify(Operation);
    platform::CriticalSectionGuard hold(FLPDataSection);
    if (OperationAs<TGKNZResumeOperation>(Operation))
        FResumeOperation = Operation;
    else if (OperationAs<TGKStopOperation>(Operation))
        FResumeOperation = nullptr;
    return result;
}

void TKRGKAudioSourcePin::LinkSinkPin(TGKBasicPin* ASinkPin, TGKBasicPin* NotifyAfterPin)
{
    // Only a link that the start reached just now also gets the resume, so a
    // link announced twice hears it once.
    bool fresh = false;
    {
        platform::CriticalSectionGuard hold(FLPDataSection);
        // Must be read before the base call: ReplayStart in there adds ASinkPin to FStartedPins,
        // after which the sink would look as if it had been started earlier.
        fresh = std::find(FStartedPins.begin(), FStartedPins.end(), ASinkPin) == FStartedPins.end();
    }
    TNZGKSourcePin::LinkSinkPin(ASinkPin, NotifyAfterPin);
    Ref<IGKNotifyOperation> resume;
    {
        platform::CriticalSectionGuard hold(FLPDataSection);
        resume = FResumeOperation;
    }
    // Sent outside the section, since a receiver's code runs here. Deliver ignores nil, so without
    // a remembered resume nothing goes out.
    if (fresh) Deliver(ASinkPin, resume);
}

TKRGKAudioSinkPin::TKRGKAudioSinkPin(platform::TComponent* AOwner, Ref<IGKLock> AOwnerLock,
                                     TNZOperationEvent AOperationEvent)
    : TNZGKSinkPin(AOwner, std::move(AOwnerLock), std::move(AOperationEvent))
{
    AddBufferType(IGKKRAudioStream::IID);
}
