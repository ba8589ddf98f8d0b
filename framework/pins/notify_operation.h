#pragma once
// What pins pass: a counted notify operation whose class says what happens
// (start, stop, a supplied buffer, a value, ...), with the flag sets of one
// delivery and of its result.

#include <cstdint>

#include "framework/locks/section_pool.h"
#include "platform/base/guid.h"
#include "platform/base/ref.h"
#include "platform/classes/set.h"

// Flags of one delivery: it announces a new link; it is the last of a broadcast.
enum TGKNotifyStateItem { nsNewLink, nsLastIteration };
using TGKNotifyState = platform::TSet<TGKNotifyStateItem>;

// Result of one delivery: the receiver changed its data.
enum TGKNotifyResultItem { nrDataChanged };
using TGKNotifyResult = platform::TSet<TGKNotifyResultItem>;

class TGKNotifyOperation;

class IGKNotifyOperation : public virtual platform::RefCounted {
public:
    static constexpr platform::Guid IID{0xAC2714E1, 0x1E70, 0x4C60, {0xAB, 0xBB, 0xEA, 0x27, 0x73, 0x7C, 0xEE, 0x74}};

    // The object behind the interface; receivers tell operations apart by its class.
    virtual TGKNotifyOperation* Instance() = 0;
};

// The base class is itself sent as the empty operation of a new-link
// announcement. Every delivered buffer travels in a new operation, so their
// memory is pooled like the lock sections'.
class TGKNotifyOperation : public IGKNotifyOperation, public TGKPooledObject {
public:
    // Takes the next process-wide identifier: the first operation of the
    // process has 1, and the counter wraps after 4294967295. Any thread may
    // create operations.
    TGKNotifyOperation();

    static platform::Ref<IGKNotifyOperation> Create()
    {
        return platform::Ref<IGKNotifyOperation>(new TGKNotifyOperation);
    }

    TGKNotifyOperation* Instance() override { return this; }
    std::uint32_t OperationID() const { return FOperationID; }

private:
    std::uint32_t FOperationID;
};
