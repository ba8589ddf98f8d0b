#pragma once
// The audio stream pins ("KR Audio buffer"). Besides the last start, the
// source pin remembers the last resume (cleared by a stop; a pause is not
// remembered), so a sink linked into a running audio stream receives the
// start-wave operation and then the last resume.

#include "data/streams/nz_pins.h"

class TKRGKAudioSourcePin : public TNZGKSourcePin, public virtual IGKKRAudioStream {
    PLATFORM_CLASS(TKRGKAudioSourcePin, TNZGKSourcePin)
public:
    TKRGKAudioSourcePin(platform::TComponent* AOwner, platform::Ref<IGKLock> AOwnerLock,
                        platform::Ref<IGKLock> AInputOwnerLock, TNZOperationEvent AOperationEvent = {});

    TGKNotifyResult Notify(const platform::Ref<IGKNotifyOperation>& Operation) override;
    void LinkSinkPin(TGKBasicPin* ASinkPin, TGKBasicPin* NotifyAfterPin) override;

private:
    platform::Ref<IGKNotifyOperation> FResumeOperation;
};

class TKRGKAudioSinkPin : public TNZGKSinkPin, public virtual IGKKRAudioStream {
    PLATFORM_CLASS(TKRGKAudioSinkPin, TNZGKSinkPin)
public:
    TKRGKAudioSinkPin(platform::TComponent* AOwner, platform::Ref<IGKLock> AOwnerLock,
                      TNZOperationEvent AOperationEvent = {});
};
