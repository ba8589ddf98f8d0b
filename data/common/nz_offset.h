#pragma once
// Offset property objects of the display's labels: CX, CY and, for a
// coordinate offset, the corner or centre it is measured from. They share
// their owner's lock; a change fires OnChange.

#include <cstdint>

#include "data/common/nz_filter_types.h"
#include "framework/components/rq_persistent.h"

class TNZOffset : public TRQPersistentNotify {
    PLATFORM_CLASS(TNZOffset, TRQPersistentNotify)
public:
    using TRQPersistentNotify::TRQPersistentNotify;

    std::int32_t CX() const { return FCX; }
    void SetCX(std::int32_t Value) { FLock->Setter(FCX, Value); }
    std::int32_t CY() const { return FCY; }
    void SetCY(std::int32_t Value) { FLock->Setter(FCY, Value); }

protected:
    std::int32_t FCX = 0;
    std::int32_t FCY = 0;
};

class TNZCoordinateOffset : public TNZOffset {
    PLATFORM_CLASS(TNZCoordinateOffset, TNZOffset)
public:
    using TNZOffset::TNZOffset;

    TNZCoordinateMode CoordinateMode() const { return FCoordinateMode; }
    // Under the write lock; a different value is stored and notified.
    void SetCoordinateMode(TNZCoordinateMode Value);

protected:
    TNZCoordinateMode FCoordinateMode = TNZCoordinateMode::cmLeftTop;
};
