#pragma once
// The component that sits inside a link whose ends share no data type and
// translates one type into the other. It is counted through
// IGKFormatConverter: the source pins and state dispatchers whose links use a
// converter hold its references, and the last release frees it with its two
// pins. It has no owner and is never stored with a form.

#include "framework/locks/lock.h"
#include "framework/pins/stream.h"
#include "platform/base/ref.h"
#include "platform/classes/component.h"

class TGKBasicPin;
class TGKFormatConverter;
class TGKSinkPin;
class TGKSourcePin;

class IGKFormatConverter : public virtual platform::RefCounted {
public:
    static constexpr platform::Guid IID{0xF8E1AE7F, 0xABD3, 0x4BC0, {0x98, 0x4D, 0x2C, 0xC3, 0x4D, 0x2D, 0x83, 0xCB}};
    virtual TGKFormatConverter* Instance() = 0;
};

class TGKFormatConverter : public platform::TComponent, public IGKFormatConverter {
    PLATFORM_CLASS(TGKFormatConverter, platform::TComponent)
public:
    // The registry makes converters through the class reference with no
    // owner. The converter gets its own lock and no pins; a subclass makes its
    // output pin and its input pin (in that order, with this converter as
    // owner and FLock as owner lock), then calls CreateWithPins.
    explicit TGKFormatConverter(platform::TComponent* AOwner = nullptr);
    ~TGKFormatConverter() override;

    TGKFormatConverter* Instance() override { return this; }

    TGKSinkPin* InputPin() const { return FInputPin; }
    TGKSourcePin* OutputPin() const { return FOutputPin; }
    const platform::Ref<IGKLock>& Lock() const { return FLock; }

    // Sends Operation upstream from the input pin: installed as the output
    // pin's operation handler by converters whose output passes what comes
    // from below on to the source above.
    TGKNotifyResult InputPinNotification(TGKBasicPin* Sender, PDataTypeID DataTypeID,
                                         const platform::Ref<IGKNotifyOperation>& Operation, TGKNotifyState State);

    // Makes a converter of the class (nil for nil) and holds it.
    static platform::Ref<IGKFormatConverter> Make(platform::TClass AConverterClass);

protected:
    // Stores both pins and declares that the output's values come from the input.
    void CreateWithPins(TGKSinkPin* AInputPin, TGKSourcePin* AOutputPin);

    platform::Ref<IGKLock> FLock;
    TGKSinkPin* FInputPin = nullptr;    // owned
    TGKSourcePin* FOutputPin = nullptr; // owned
};
