/*
 * Registers the standard stream interfaces and forwards deliveries to handlers through
 * SubmitToStream, which is told by interface ID which kind of stream to look for.
 */
#include "framework/types/std_streams.h"

void RegisterStandardStreamInterfaces()
{
    RegisterStreamInterface<IGKClockStream>();
    RegisterStreamInterface<IGKDataStream>();
    RegisterStreamInterface<IGKIntegerStream>();
    RegisterStreamInterface<IGKFloatStream>();
    RegisterStreamInterface<IGKRealStream>();
    RegisterStreamInterface<IGKRealComplexStream>();
    RegisterStreamInterface<IGKBoolStream>();
    RegisterStreamInterface<IGKStringStream>();
    RegisterStreamInterface<IGKIntRangedStream>();
    RegisterStreamInterface<IGKInt64Stream>();
    RegisterStreamInterface<IGKInt64RangedStream>();
    RegisterStreamInterface<IGKDateTimeStream>();
    RegisterStreamInterface<IGKDateTimeRangedStream>();
}

TGKNotifyResult DataStreamNotification(TGKPin* /*Sender*/, IGKStream* Handler, PDataTypeID DataTypeID,
                                       const platform::Ref<IGKNotifyOperation>& Operation, TGKNotifyState State)
{
    // The handler is looked up under the base ID, while DataTypeID still names the type being
    // delivered, so one function can serve the types derived from IGKDataStream.
    return SubmitToStream(Handler, IGKDataStream::IID, DataTypeID, Operation, State);
}

TGKNotifyResult ClockStreamNotification(IGKStream* Handler, PDataTypeID DataTypeID,
                                        const platform::Ref<IGKNotifyOperation>& Operation, TGKNotifyState State)
{
    // The stream's answer is dropped on purpose: a clock sender gets an empty result whatever the
    // receiver returned.
    SubmitToStream(Handler, IGKClockStream::IID, DataTypeID, Operation, State);
    return {};
}
