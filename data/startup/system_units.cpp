#include "data/startup/system_units.h"

#include <string_view>

#include "data/buffers/smart_buffer_manager.h"
#include "data/streams/stream_types_unit.h"
#include "data/threads/clock_gen.h"
#include "framework/registry/gk_pins_unit.h"
#include "framework/types/std_types_unit.h"
#include "primitives/binding/startup.h"

namespace {

// The storage and stream-format units sit in the primitives' order after
// this unit: buffers call its entry points as soon as they exist.
constexpr std::string_view kDataUnitsAfter = "NZBasicDispatcher";

void StartDataUnits()
{
    NZInternalStoreInitialization();
    NZStreamTypesInitialization();
    KRStreamTypesInitialization();
}

void FinalizeDataUnits()
{
    // A clock that ended itself from its tick may still be on its way out
    // and hold buffers: it goes before the stream types and the pool.
    NZClockGenFinalization();
    KRStreamTypesFinalization();
    NZStreamTypesFinalization();
    NZInternalStoreFinalization();
}

} // namespace

TStreamUnits::TStreamUnits()
{
    GKPinsInitialization();
    GKStdTypesInitialization();
    NZStreamTypesInitialization();
    KRStreamTypesInitialization();
}

TStreamUnits::~TStreamUnits()
{
    KRStreamTypesFinalization();
    NZStreamTypesFinalization();
    GKStdTypesFinalization();
    GKPinsFinalization();
}

void StartUpSystemUnits()
{
    GKPinsInitialization();
    GKStdTypesInitialization();
    bool dataStarted = false;
    for (const auto& unit : PrimitivesUnits()) {
        unit.initialize();
        if (unit.name == kDataUnitsAfter) {
            StartDataUnits();
            dataStarted = true;
        }
    }
    if (!dataStarted) StartDataUnits();
}

void FinalizeSystemUnits()
{
    const auto units = PrimitivesUnits();
    bool dataStarted = false;
    for (const auto& unit : units)
        if (unit.name == kDataUnitsAfter) dataStarted = true;
    if (!dataStarted) FinalizeDataUnits();
    for (auto it = units.rbegin(); it != units.rend(); ++it) {
        if (it->name == kDataUnitsAfter) FinalizeDataUnits();
        it->finalize();
    }
    GKStdTypesFinalization();
    GKPinsFinalization();
}
