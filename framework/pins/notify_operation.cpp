/*
 * Stamps each new operation with a number drawn from one atomic counter.
 */
#include "framework/pins/notify_operation.h"

#include <atomic>

namespace {

std::atomic<std::uint32_t> gLastOperationID{0};

} // namespace

TGKNotifyOperation::TGKNotifyOperation() : FOperationID(gLastOperationID.fetch_add(1, std::memory_order_relaxed) + 1) {}
