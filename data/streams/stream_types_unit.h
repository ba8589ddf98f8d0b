#pragma once
// The stream-format units. NZStreamTypes registers the buffer formats (name,
// link colour, thickness), their send function, the buffer factories and the
// buffer converters; KRStreamTypes registers "KR Audio buffer" and its three
// converters. Both run on the main thread after the pin framework's and the
// standard types' start-ups; repeated start-ups are counted.

#include <cstdint>
#include <functional>

#include "data/buffers/generic_buffer.h"
#include "framework/pins/stream.h"

// The registry's send function of the buffer formats: a sampled start reaches
// a real-buffer handler with its rate / 8 and an integer-buffer handler with
// its rate / 4 (as a new plain sampled start); everything else goes unchanged
// to the handler's generic stream.
TGKNotifyResult NZStreamSend(TGKPin* Sender, IGKStream* Handler, PDataTypeID DataTypeID,
                             const platform::Ref<IGKNotifyOperation>& Operation, TGKNotifyState State);

using TNZGKCreateBufferFunction = std::function<platform::Ref<TNZGenericBuffer>(std::int32_t ASize)>;
using TNZGKUpdateBufferFunction =
    std::function<void(TNZGenericBuffer* Buffer, const platform::Ref<IGKNotifyOperation>&)>;

struct TNZGKStreamTypeEntry {
    platform::Guid ID;
    std::int32_t SampleSize = 0;
    TNZGKCreateBufferFunction CreateFunction;
    TNZGKUpdateBufferFunction UpdateFunction;
};

// Finds the entry of ID or appends one with ASampleSize; then stores both
// functions (an existing entry keeps its sample size).
void RegisterNZStreamType(const platform::Guid& ID, std::int32_t SampleSize, TNZGKCreateBufferFunction CreateFunction,
                          TNZGKUpdateBufferFunction UpdateFunction);
const TNZGKStreamTypeEntry* FindNZStreamType(const platform::Guid& ID);
std::size_t NZStreamTypeCount();

void NZStreamTypesInitialization();
void NZStreamTypesFinalization();
void KRStreamTypesInitialization();
void KRStreamTypesFinalization();
