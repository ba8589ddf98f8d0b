#include "data/startup/system_units.h"

#include <string_view>

#include "data/buffers/smart_buffer_manager.h"
#include "data/streams/stream_types_unit.h"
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
