/*
 * Registers the NZ and KR stream formats with the pin framework and keeps a separate table that
 * maps a format's ID to its sample size and buffer functions. The two start-ups fill the
 * framework's registries and hand in NZStreamSend as the function that passes operations on to a
 * handler; the NZ one also fills the table, which FindNZStreamType reads. Each start-up has its
 * own call counter, so nested calls register only once. The table is reached under gTableLock,
 * while the counters are plain integers that rely on start-ups and finalizations sharing one
 * thread.
 */
#include "data/streams/stream_types_unit.h"

#include <mutex>
#include <vector>

#include "data/buffers/block_buffer.h"
#include "data/buffers/complex_buffer.h"
#include "data/buffers/integer_buffer.h"
#include "data/buffers/real_buffer.h"
#include "data/streams/format_converters.h"
#include "data/streams/text_converters.h"
#include "framework/registry/converter_registry.h"
#include "framework/registry/data_type_registry.h"

using platform::Ref;

void RegisterNZStreamInterfaces()
{
    RegisterStreamInterface<IGKNZGenericStream>();
    RegisterStreamInterface<IGKNZChannelStream>();
    RegisterStreamInterface<IGKNZBinaryStream>();
    RegisterStreamInterface<IGKNZRealStream>();
    RegisterStreamInterface<IGKNZIntegerStream>();
    RegisterStreamInterface<IGKNZComplexStream>();
    RegisterStreamInterface<IGKNZPairedStream>();
    RegisterStreamInterface<IGKNZStringStream>();
    RegisterStreamInterface<IGKNZRealMatrixStream>();
    // The audio interface is registered here because KRStreamTypesInitialization does not do it
    // itself.
    RegisterStreamInterface<IGKKRAudioStream>();
}

TGKNotifyResult NZStreamSend(TGKPin*, IGKStream* Handler, PDataTypeID DataTypeID,
                             const Ref<IGKNotifyOperation>& Operation, TGKNotifyState State)
{
    // A notification flagged as a new link ends here with a default result and is not dispatched.
    if (State.Contains(nsNewLink)) return {};
    // The divisors equal the sample sizes registered below, 8 for real and 4 for integer: a start
    // at 8000 arrives as 1000 or 2000. Real is asked first, so a handler offering both interfaces
    // gets the rate / 8. A handler with neither falls through and gets the original operation.
    if (auto* start = OperationAs<TGKStartSampleRateOperation>(Operation)) {
        if (auto* real = QueryStreamAs<IGKNZRealStream>(Handler))
            return real->DispatchData(DataTypeID, NewOperation<TGKStartSampleRateOperation>(start->SampleRate / 8),
                                      State);
        if (auto* ints = QueryStreamAs<IGKNZIntegerStream>(Handler))
            return ints->DispatchData(DataTypeID, NewOperation<TGKStartSampleRateOperation>(start->SampleRate / 4),
                                      State);
    }
    if (auto* generic = QueryStreamAs<IGKNZGenericStream>(Handler))
        return generic->DispatchData(DataTypeID, Operation, State);
    return {};
}

namespace {

std::mutex gTableLock;
std::vector<TNZGKStreamTypeEntry> gTable;
int gNZInit = 0;
int gKRInit = 0;

// Class-library colour values: red in the low byte.
constexpr std::int32_t kBlue = 0xFF0000, kRed = 0x0000FF, kFuchsia = 0xFF00FF, kAqua = 0xFFFF00, kSilver = 0xC0C0C0,
                       kTeal = 0x808000, kYellow = 0x00FFFF;

template <class B>
TNZGKCreateBufferFunction Factory()
{
    // The size becomes unsigned, so it must not be negative: -1 would ask for 4294967295.
    return [](std::int32_t ASize) -> Ref<TNZGenericBuffer> { return B::CreateSize(static_cast<std::uint32_t>(ASize)); };
}

// Stored instead of an empty std::function, which would throw std::bad_function_call when called.
void NoUpdate(TNZGenericBuffer*, const Ref<IGKNotifyOperation>&) {}

template <class C>
void Converter(const platform::Guid& From, const platform::Guid& To)
{
    RegisterTypeConverter(From, To, &C::StaticClassInfo());
}

} // namespace

void RegisterNZStreamType(const platform::Guid& ID, std::int32_t SampleSize, TNZGKCreateBufferFunction CreateFunction,
                          TNZGKUpdateBufferFunction UpdateFunction)
{
    std::lock_guard<std::mutex> hold(gTableLock);
    TNZGKStreamTypeEntry* entry = nullptr;
    for (auto& e : gTable)
        if (e.ID == ID) entry = &e;
    if (!entry) {
        // The entry starts with empty functions, filled below on the path shared with existing
        // entries. Its address is taken after push_back, since growing the vector moves the
        // elements.
        gTable.push_back({ID, SampleSize, {}, {}});
        entry = &gTable.back();
    }
    entry->CreateFunction = std::move(CreateFunction);
    entry->UpdateFunction = std::move(UpdateFunction);
}

// The result points into the table and is not a copy: a registration that appends an entry, or the
// last finalization, can invalidate it. An unknown ID gives nullptr.
const TNZGKStreamTypeEntry* FindNZStreamType(const platform::Guid& ID)
{
    std::lock_guard<std::mutex> hold(gTableLock);
    for (auto& e : gTable)
        if (e.ID == ID) return &e;
    return nullptr;
}

std::size_t NZStreamTypeCount()
{
    std::lock_guard<std::mutex> hold(gTableLock);
    return gTable.size();
}

void NZStreamTypesInitialization()
{
    // The old count is tested: the first call sees 0 and registers, a second sees 1 and only
    // counts.
    if (gNZInit++ > 0) return;
    RegisterNZStreamInterfaces();
    RegisterStreamType(IGKNZBinaryStream::IID, "NZ binary buffer", kBlue, 2.0f);
    RegisterStreamType(IGKNZRealStream::IID, "NZ real buffer", kRed, 2.0f);
    RegisterStreamType(IGKNZIntegerStream::IID, "NZ integer buffer", kFuchsia, 2.0f);
    RegisterStreamType(IGKNZComplexStream::IID, "NZ complex buffer", kAqua, 2.0f);
    RegisterStreamType(NZUniversalBufferID, "NZ Universal buffer", kSilver, 2.0f);
    RegisterStreamType(IGKNZChannelStream::IID, "NZ Generic buffer", kSilver, 2.0f);
    RegisterStreamType(IGKNZPairedStream::IID, "NZ Paired Buffers", kSilver, 3.0f);
    RegisterStreamType(IGKNZStringStream::IID, "NZ String", kTeal, 2.0f);
    RegisterStreamType(IGKNZRealMatrixStream::IID, "NZ Real Matrix", kRed, 3.0f);
    RegisterStreamTypeName(NZUserControlID, "User control");
    // NZUniversalBufferID and NZUserControlID are left out, so they get no send function here.
    for (const platform::Guid& id :
         {IGKNZBinaryStream::IID, IGKNZRealStream::IID, IGKNZIntegerStream::IID, IGKNZComplexStream::IID,
          IGKNZStringStream::IID, IGKNZChannelStream::IID, IGKNZPairedStream::IID, IGKNZRealMatrixStream::IID})
        RegisterStreamTypeSendFunction(id, NZStreamSend);
    // Only these five formats get a factory; looking up the string, paired or matrix format finds
    // nothing unless it is registered elsewhere. Channel and binary share the block buffer with a
    // sample size of 1.
    RegisterNZStreamType(IGKNZChannelStream::IID, 1, Factory<TNZBlockBuffer>(), NoUpdate);
    RegisterNZStreamType(IGKNZBinaryStream::IID, 1, Factory<TNZBlockBuffer>(), NoUpdate);
    RegisterNZStreamType(IGKNZRealStream::IID, 8, Factory<TNZRealBuffer>(), NoUpdate);
    RegisterNZStreamType(IGKNZIntegerStream::IID, 4, Factory<TNZIntegerBuffer>(), NoUpdate);
    RegisterNZStreamType(IGKNZComplexStream::IID, 16, Factory<TNZComplexBuffer>(), NoUpdate);
    Converter<TNZGKIntToBinaryFormatConverter>(IGKNZIntegerStream::IID, IGKNZBinaryStream::IID);
    Converter<TNZGKRealToBinaryFormatConverter>(IGKNZRealStream::IID, IGKNZBinaryStream::IID);
    Converter<TNZGKComplexToBinaryFormatConverter>(IGKNZComplexStream::IID, IGKNZBinaryStream::IID);
    Converter<TNZGKIntToRealFormatConverter>(IGKNZIntegerStream::IID, IGKNZRealStream::IID);
    // The next three converters start from the framework's own value streams, not from the NZ
    // buffer streams.
    Converter<TNZGKTimeToStringFormatConverter>(IGKDateTimeStream::IID, IGKNZStringStream::IID);
    Converter<TNZGKIntegerToStringFormatConverter>(IGKIntegerStream::IID, IGKNZStringStream::IID);
    Converter<TNZGKRealToStringFormatConverter>(IGKRealStream::IID, IGKNZStringStream::IID);
    Converter<TNZGKRealToRealMatrixFormatConverter>(IGKNZRealStream::IID, IGKNZRealMatrixStream::IID);
}

void NZStreamTypesFinalization()
{
    // A call without a matching start-up is ignored, so the count cannot go below zero. After two
    // start-ups the first call lowers it to 1 and returns; the second reaches 0 and clears the
    // table.
    if (gNZInit == 0 || --gNZInit > 0) return;
    std::lock_guard<std::mutex> hold(gTableLock);
    gTable.clear();
}

void KRStreamTypesInitialization()
{
    if (gKRInit++ > 0) return;
    RegisterStreamType(IGKKRAudioStream::IID, "KR Audio buffer", kYellow, 2.0f);
    RegisterStreamTypeSendFunction(IGKKRAudioStream::IID, NZStreamSend);
    Converter<TGKAudioToIntFormatConverter>(IGKKRAudioStream::IID, IGKNZIntegerStream::IID);
    Converter<TGKAudioToRealFormatConverter>(IGKKRAudioStream::IID, IGKNZRealStream::IID);
    Converter<TGKAudioToBinaryFormatConverter>(IGKKRAudioStream::IID, IGKNZBinaryStream::IID);
}

void KRStreamTypesFinalization()
{
    // There is nothing to clear, as the KR start-up adds no table entries. Once the count is back
    // at 0, the next start-up registers again.
    if (gKRInit > 0) --gKRInit;
}
