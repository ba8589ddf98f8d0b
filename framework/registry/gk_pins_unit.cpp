#include "framework/registry/gk_pins_unit.h"

#include "framework/registry/converter_registry.h"
#include "framework/registry/data_type_registry.h"
#include "framework/registry/pin_registry.h"
#include "framework/pins/state_dispatcher.h"
#include "framework/links/unloaded_pin.h"

namespace {

int initCount = 0;
bool initialised = false;

} // namespace

void GKPinsInitialization()
{
    if (initCount++ > 0) return;
    // The registries are made on first use; making them here, in start-up
    // order, keeps their making out of the first pin's construction.
    GetPinRegistrySection();
    TGKStateDispatcher::GetByName({}, true);
    GetAllPins();
    GetUnloadedPins();
    initialised = true;
}

void GKPinsFinalization()
{
    if (initCount == 0 || --initCount > 0) return;
    if (initialised) {
        ReleaseAllUnloadedPins();
        initialised = false;
    }
    ClearStreamTypes();
    ClearTypeConverters();
}

int GKPinsInitCount() { return initCount; }
