#pragma once
// The stream interfaces and the delivery signatures of the pin framework.
//
// Every link carries one data type, named by the GUID of a stream interface.
// A pin accepts a data type when it implements that interface (asked through
// QueryInterface), and it sends a data type through the submit function it
// registered for that type. Pins implement IGKStream only to be passed as the
// Handler of a delivery; they are not counted.
//
// The stream interface of a data type derives (virtually) from IGKBasicStream
// and adds no methods; only its IID matters. A pin class implements one by
// deriving from it, and the interface is made known once with
// RegisterStreamInterface<I>() so that QueryInterface answers its IID.

#include <cstdint>
#include <functional>
#include <type_traits>

#include "framework/pins/notify_operation.h"
#include "platform/base/guid.h"
#include "platform/base/ref.h"

class TGKPin;

// A data-type ID; the null GUID means no type (no common type found, a link
// without type).
using PDataTypeID = const platform::Guid*;

// Results of an interface query, as the system's objects answer them.
using HResult = std::int32_t;
inline constexpr HResult S_OK = 0;
inline constexpr HResult E_NOINTERFACE = static_cast<HResult>(0x80004002u);

class IGKStream {
public:
    static constexpr platform::Guid IID{0x2BFF1BE1, 0x1698, 0x4CFA, {0xA4, 0x27, 0x9E, 0x08, 0x01, 0xC5, 0xB3, 0x57}};

    virtual ~IGKStream() = default;

    // S_OK when the object implements the interface IID, else E_NOINTERFACE.
    // The default answers IGKStream, IGKBasicStream and every registered
    // stream interface by the object's class.
    virtual HResult QueryInterface(const platform::Guid& IID);
};

class IGKBasicStream : public virtual IGKStream {
public:
    static constexpr platform::Guid IID{0x561B072C, 0x1698, 0x49C6, {0x9F, 0x22, 0x21, 0x79, 0x1E, 0xF9, 0x77, 0xD9}};

    virtual TGKNotifyResult DispatchData(PDataTypeID DataTypeID, const platform::Ref<IGKNotifyOperation>& Operation,
                                         TGKNotifyState State) = 0;
};

// A pin's send function for one data type; an empty one means the pin cannot
// send that type.
using TGKSubmit =
    std::function<TGKNotifyResult(IGKStream* Handler, PDataTypeID DataTypeID,
                                  const platform::Ref<IGKNotifyOperation>& Operation, TGKNotifyState State)>;

// The registry's send function of a data type: a TGKSubmit with the sending
// pin in front.
using TGKGlobalSubmit = TGKNotifyResult (*)(TGKPin* Sender, IGKStream* Handler, PDataTypeID DataTypeID,
                                            const platform::Ref<IGKNotifyOperation>& Operation, TGKNotifyState State);

// Makes QueryInterface answer I::IID for every object whose class derives
// from I. Registering again replaces the earlier test for that IID.
void RegisterStreamInterfaceTest(const platform::Guid& IID, bool (*Implements)(IGKStream*));
template <class I>
void RegisterStreamInterface()
{
    static_assert(std::is_base_of_v<IGKBasicStream, I>, "a stream interface derives from IGKBasicStream");
    RegisterStreamInterfaceTest(I::IID, [](IGKStream* AObject) { return platform::CachedCast<I>(AObject) != nullptr; });
}

// The submit contract: when Handler implements the stream interface IID (the
// link's type, or the base interface of a family of types), the delivery goes
// to its DispatchData and the result is DispatchData's; otherwise nothing is
// delivered and the result is empty.
TGKNotifyResult SubmitToStream(IGKStream* Handler, const platform::Guid& IID, PDataTypeID DataTypeID,
                               const platform::Ref<IGKNotifyOperation>& Operation, TGKNotifyState State);
