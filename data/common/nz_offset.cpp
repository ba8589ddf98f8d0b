/*
 * Publishes the offset properties and stores a changed coordinate mode under the shared lock,
 * notifying the owner afterwards.
 */
#include "data/common/nz_offset.h"

using platform::TClassBuilder;
using platform::TClassInfo;

const TClassInfo& TNZOffset::StaticClassInfo()
{
    // Both defaults equal the initial values of FCX and FCY; change them together.
    static const TClassInfo& info = TClassBuilder<TNZOffset>("TNZOffset")
                                        .Property("CX", &TNZOffset::CX, &TNZOffset::SetCX)
                                        .Default(0)
                                        .Property("CY", &TNZOffset::CY, &TNZOffset::SetCY)
                                        .Default(0)
                                        .Build();
    return info;
}

const TClassInfo& TNZCoordinateOffset::StaticClassInfo()
{
    static const TClassInfo& info =
        TClassBuilder<TNZCoordinateOffset>("TNZCoordinateOffset")
            .Property("CoordinateMode", &TNZCoordinateOffset::CoordinateMode, &TNZCoordinateOffset::SetCoordinateMode)
            .Default(static_cast<int>(TNZCoordinateMode::cmLeftTop))
            .Build();
    return info;
}

void TNZCoordinateOffset::SetCoordinateMode(TNZCoordinateMode Value)
{
    auto section = FLock->WriteLock();
    // A denied lock leaves the mode untouched, and writing the current mode again notifies nobody.
    if (!RQSectionHeld(section) || FCoordinateMode == Value) return;
    FCoordinateMode = Value;
    // Runs with the write lock still held, after the store, so a handler reads the new mode.
    PropertyChanged();
}
